// The wardrobe hidden-object scene in the alley "CE-Alley-HOwardrobe": the pieces of the oiler collected on one
// line; the scissors cut the strap that holds the small tube, the spatula frees the oiler top from the resin.
#pragma once

#include <string>

#include "game/scene_bases/HidenSceneBase.h"

namespace Vesk {

class DreamInteractiveObjExt;

class CE_Alley_HOwardrobe : public HidenSceneBase {
public:
    CE_Alley_HOwardrobe(EngineAppBase *app, const std::string &backScene);

    void Init() override;
    void OnObjectFound(HidenObj *object) override;
    bool GetHintTarget(bool &hasTarget, FPoint &target) override;
    void OnCatcherClick(const std::string &name, bool ok) override;
    void OnVaoAnimationEnd(VertexAnimObj *anim) override;
    // The end of the named animation; at once when the description lacks it, so that input comes back.
    void OnAnimationDone(const std::string &name);
    void OnVaoMarkerOn(VertexAnimObj *anim, VertexAnimObj::Marker *marker, int id, int frame) override;
    void OnInteractiveDropped(DreamInteractiveObj *item) override;
    // The strap and the small tube from their flags; fadeTime in seconds.
    void UpdateBelt(float fadeTime);
    // The resin and the oiler top from their flag, at once.
    void UpdateSpatula();

    static bool GetPm_ScissorsUsed();
    static void SetPm_ScissorsUsed();
    static bool GetPm_SmallTubeTaked();
    static void SetPm_SmallTubeTaked();
    static bool GetPm_SpatulaUsed();
    static void SetPm_SpatulaUsed();

private:
    // The drag items, owned by the render lists.
    DreamInteractiveObjExt *scissorsItem = nullptr;
    DreamInteractiveObjExt *spatulaItem = nullptr;
};

}  // namespace Vesk
