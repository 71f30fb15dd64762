// The hidden-object scene outside the Coliseum "CH3-Coliseum-exterior-HO": a cookie fed to the rat frees the gem, a
// glass of water opens the flower that holds the secret-box opener, and four found objects take their painted
// shadows with them.
#pragma once

#include <string>

#include "game/scene_bases/HidenSceneBase.h"

namespace Vesk {

class DreamInteractiveObjExt;

class CH3_Coliseum_exterior_HO : public HidenSceneBase {
public:
    // The scene timer that settles the fed rat.
    static constexpr int kRatTimer = 0;

    CH3_Coliseum_exterior_HO(EngineAppBase *app, const std::string &backScene);

    void Init() override;
    void OnTimer(int id) override;
    void OnObjectFound(HidenObj *object) override;
    bool GetHintTarget(bool &hasTarget, FPoint &target) override;
    void OnCatcherClick(const std::string &name, bool ok) override;
    void OnInteractiveDropped(DreamInteractiveObj *item) override;
    void OnVaoAnimationEnd(VertexAnimObj *anim) override;
    // The end of the named animation; at once when the description lacks it, so that input comes back.
    void OnAnimationDone(const std::string &name);
    void OnVaoMarkerOn(VertexAnimObj *anim, VertexAnimObj::Marker *marker, int id, int frame) override;

    // Each step's look from its flags; fadeTime in seconds.
    void RefreshRat(float fadeTime);
    void RefreshFlower(float fadeTime);
    void RefreshShadows(float fadeTime);

    static bool GetPm_isRatSet();
    static void SetPm_isRatSet();
    static bool GetPm_isFlowerSet();
    static void SetPm_isFlowerSet();
    static bool GetPm_isRatTaken();
    static void SetPm_isRatTaken();
    static bool GetPm_isFlowerTaken();
    static void SetPm_isFlowerTaken();
    static bool GetPm_isBalerineTaken();
    static void SetPm_isBalerineTaken();
    static bool GetPm_isEggTaken();
    static void SetPm_isEggTaken();
    static bool GetPm_isShoeTaken();
    static void SetPm_isShoeTaken();
    static bool GetPm_isSlingshotTaken();
    static void SetPm_isSlingshotTaken();

private:
    // The drag items, owned by the render lists.
    DreamInteractiveObjExt *glassOfWater = nullptr;
    DreamInteractiveObjExt *cookie = nullptr;
};

}  // namespace Vesk
