// The manhole hidden-object scene "CH1-Via-del-Corso-Manhole-HO" on the Via del Corso: two wheels fixed to a toy
// car make the car findable, a ribbon opens a bundle and frees the bag of coins. Its reward, the tusk, is an item
// of two parts: finding it counts one part.
#pragma once

#include <string>

#include "game/scene_bases/HidenSceneBase.h"

namespace Vesk {

class DreamInteractiveObjExt;

class CH1_Via_del_Corso_Manhole_HO : public HidenSceneBase {
public:
    CH1_Via_del_Corso_Manhole_HO(EngineAppBase *app, const std::string &backScene);

    void Init() override;
    void OnObjectFound(HidenObj *object) override;
    bool GetHintTarget(bool &hasTarget, FPoint &target) override;
    void OnCatcherClick(const std::string &name, bool ok) override;
    void OnVaoAnimationEnd(VertexAnimObj *anim) override;
    void OnInteractiveDropped(DreamInteractiveObj *item) override;
    // Each step's look from its flags; fadeTime in seconds.
    void UpdateCar(float fadeTime);
    void UpdateBag(float fadeTime);
    void UpdateShadows(float fadeTime);

    // The scene's "Pm_" flags: false until set.
    static bool GetPm_isRibbonSet();
    static void SetPm_isRibbonSet();
    static bool GetPm_isWheel1Set();
    static void SetPm_isWheel1Set();
    static bool GetPm_isWheel2Set();
    static void SetPm_isWheel2Set();
    static bool GetPm_isBagTaken();
    static void SetPm_isBagTaken();
    static bool GetPm_isCarTaken();
    static void SetPm_isCarTaken();
    static bool GetPm_isKettleTaken();
    static void SetPm_isKettleTaken();
    static bool GetPm_isFeatherTaken();
    static void SetPm_isFeatherTaken();
    static bool GetPm_isCrownTaken();
    static void SetPm_isCrownTaken();

private:
    // The drag items, owned by the render lists.
    DreamInteractiveObjExt *wheel1Item = nullptr;
    DreamInteractiveObjExt *wheel2Item = nullptr;
    DreamInteractiveObjExt *ribbonItem = nullptr;
};

}  // namespace Vesk
