// The hidden-object scene at the amphora of the Villa Borghese gallery "CH3-Villa-Borghese-gallery-Amphora-HO": hot
// tea on the mirror brings out the sun; the antiseptic takes the dirty water away and only then can the bandage be
// cleaned, which makes the reward findable.
#pragma once

#include <string>

#include "game/scene_bases/HidenSceneBase.h"

namespace Vesk {

class DreamInteractiveObjExt;

class CH3_Villa_Borghese_gallery_Amphora_HO : public HidenSceneBase {
public:
    CH3_Villa_Borghese_gallery_Amphora_HO(EngineAppBase *app, const std::string &backScene);

    void Init() override;
    bool GetHintTarget(bool &hasTarget, FPoint &target) override;
    void OnCatcherClick(const std::string &name, bool ok) override;
    void OnInteractiveTaken(DreamInteractiveObj *item) override;
    void OnInteractiveDropped(DreamInteractiveObj *item) override;
    void OnInteractiveReturned(DreamInteractiveObj *item) override;
    void OnVaoAnimationEnd(VertexAnimObj *anim) override;
    // The end of the named animation; at once when the description lacks it, so that input comes back.
    void OnAnimationDone(const std::string &name);
    void OnVaoMarkerOn(VertexAnimObj *anim, VertexAnimObj::Marker *marker, int id, int frame) override;
    void OnVaoMarkerOff(VertexAnimObj *anim, VertexAnimObj::Marker *marker, int id, int frame) override;

    static bool GetPm_IsCupUsed();
    static void SetPm_IsCupUsed();
    static bool GetPm_IsAntisepticUsed();
    static void SetPm_IsAntisepticUsed();
    static bool GetPm_IsBandageUsed();
    static void SetPm_IsBandageUsed();

private:
    // The steam of the tea rides on the parent.
    void AttachSteam(BaseGameObj *parent);
    // The antiseptic and the bandage are seen only while carried.
    void ShowWhileCarried(DreamInteractiveObj *item, bool show);

    // The drag items, owned by the render lists; null when their step was done before this visit.
    DreamInteractiveObjExt *cup = nullptr;
    DreamInteractiveObjExt *bandage = nullptr;
    DreamInteractiveObjExt *antiseptic = nullptr;
};

}  // namespace Vesk
