// The Borghese gardens hidden-object scene "CH3-Borghese-gardensHO": the hearts of the mannequin collected on one
// line; the knife cuts the apple off heart 3 and the brush draws heart 12, which is not there until then.
#pragma once

#include <string>

#include "game/scene_bases/HidenSceneBase.h"

namespace Vesk {

class DreamInteractiveObjExt;

class CH3_Borghese_gardensHO : public HidenSceneBase {
public:
    CH3_Borghese_gardensHO(EngineAppBase *app, const std::string &backScene);

    void Init() override;
    void OnObjectFound(HidenObj *object) override;
    bool GetHintTarget(bool &hasTarget, FPoint &target) override;
    void OnCatcherClick(const std::string &name, bool ok) override;
    void OnInteractiveDropped(DreamInteractiveObj *item) override;
    void OnVaoAnimationEnd(VertexAnimObj *anim) override;
    // The end of the named animation; at once when the description lacks it, so that input comes back.
    void OnAnimationDone(const std::string &name);

    static bool GetPm_isKnifeUsed();
    static void SetPm_isKnifeUsed();
    static bool GetPm_isBrushUsed();
    static void SetPm_isBrushUsed();
    static bool GetPm_isBrushHeartTaken();
    static void SetPm_isBrushHeartTaken();

private:
    // Each tool's step from its flags, at once.
    void RefreshKnife();
    void RefreshBrush();

    // The drag items, owned by the render lists.
    DreamInteractiveObjExt *knife = nullptr;
    DreamInteractiveObjExt *brush = nullptr;
};

}  // namespace Vesk
