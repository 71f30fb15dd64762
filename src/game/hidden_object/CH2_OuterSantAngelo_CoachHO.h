// The coach hidden-object scene "CH2-OuterSantAngelo-CoachHO" outside Sant'Angelo: sticks knock a star loose and
// pincers cut the chain of a toy rabbit that turns with its idle animation; each freed object can be found.
#pragma once

#include <string>

#include "game/scene_bases/HidenSceneBase.h"

namespace Vesk {

class DreamInteractiveObjExt;

class CH2_OuterSantAngelo_CoachHO : public HidenSceneBase {
public:
    CH2_OuterSantAngelo_CoachHO(EngineAppBase *app, const std::string &backScene);

    void Init() override;
    void OnObjectFound(HidenObj *object) override;
    bool GetHintTarget(bool &hasTarget, FPoint &target) override;
    void OnCatcherClick(const std::string &name, bool ok) override;
    void OnVaoAnimationEnd(VertexAnimObj *anim) override;
    void OnVaoMarkerOn(VertexAnimObj *anim, VertexAnimObj::Marker *marker, int id, int frame) override;
    void OnInteractiveDropped(DreamInteractiveObj *item) override;
    // Each step's look from its flags; fadeTime in seconds.
    void UpdateRabbit(float fadeTime);
    void UpdateStar(float fadeTime);

    // The scene's "Pm_" flags: false until set.
    static bool GetPm_isStickSet();
    static void SetPm_isStickSet();
    static bool GetPm_isPincersSet();
    static void SetPm_isPincersSet();
    static bool GetPm_isRabbitTaken();
    static void SetPm_isRabbitTaken();
    static bool GetPm_isStarTaken();
    static void SetPm_isStarTaken();

private:
    // A freed object: its tool's flag, its catcher, the animation that frees it; fadeTime in seconds.
    void UpdateFreed(DreamInteractiveObjExt *tool, bool used, bool found, const std::string &object,
                     const char *catcher, const char *animation, float fadeTime);

    // The drag items, owned by the render lists.
    DreamInteractiveObjExt *sticksItem = nullptr;
    DreamInteractiveObjExt *pincersItem = nullptr;
};

}  // namespace Vesk
