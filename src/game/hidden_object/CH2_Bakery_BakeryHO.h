// The bakery hidden-object scene "CH2-Bakery-BakeryHO": a mushroom fed to a hedgehog frees its crew cut, scissors
// cut a cloth and free the sailfish behind it; the hedgehog peeks out once per visit when its place is clicked.
#pragma once

#include <string>

#include "game/scene_bases/HidenSceneBase.h"

namespace Vesk {

class DreamInteractiveObjExt;

class CH2_Bakery_BakeryHO : public HidenSceneBase {
public:
    // Scene timer that starts the hedgehog's animation after the feeding.
    static constexpr int kFeedTimer = 0;

    CH2_Bakery_BakeryHO(EngineAppBase *app, const std::string &backScene);

    void Init() override;
    void OnTimer(int id) override;
    void OnObjectFound(HidenObj *object) override;
    bool GetHintTarget(bool &hasTarget, FPoint &target) override;
    void OnCatcherClick(const std::string &name, bool ok) override;
    void OnVaoAnimationEnd(VertexAnimObj *anim) override;
    void OnInteractiveDropped(DreamInteractiveObj *item) override;
    // Each step's look from its flags; fadeTime in seconds.
    void UpdateMushroom(float fadeTime);
    void UpdateScissors(float fadeTime);

    // The scene's "Pm_" flags: false until set.
    static bool GetPm_isMushroomSet();
    static void SetPm_isMushroomSet();
    static bool GetPm_isScissorsSet();
    static void SetPm_isScissorsSet();
    static bool GetPm_isSailfishTaken();
    static void SetPm_isSailfishTaken();
    static bool GetPm_isCrewCutTaken();
    static void SetPm_isCrewCutTaken();
    // True while a click on the hedgehog's place may start its peek.
    static bool GetPm_isSuspect_release();
    static void SetPm_isSuspect_release(bool value);

private:
    // The drag items, owned by the render lists.
    DreamInteractiveObjExt *mushroomItem = nullptr;
    DreamInteractiveObjExt *scissorsItem = nullptr;
};

}  // namespace Vesk
