// The arms-stand hidden-object scene "CH2-GuardsRoom-ArmsStandHO" in the guards' room: a nutcracker cracks a nut
// and frees its heart; a knife cuts two cobwebs, and the leaves that fall from them can be found.
#pragma once

#include <string>

#include "game/scene_bases/HidenSceneBase.h"

namespace Vesk {

class DreamInteractiveObjExt;

class CH2_GuardsRoom_ArmsStandHO : public HidenSceneBase {
public:
    CH2_GuardsRoom_ArmsStandHO(EngineAppBase *app, const std::string &backScene);

    void Init() override;
    void OnObjectFound(HidenObj *object) override;
    bool GetHintTarget(bool &hasTarget, FPoint &target) override;
    void OnCatcherClick(const std::string &name, bool ok) override;
    void OnVaoAnimationEnd(VertexAnimObj *anim) override;
    void OnVaoMarkerOn(VertexAnimObj *anim, VertexAnimObj::Marker *marker, int id, int frame) override;
    void OnInteractiveDropped(DreamInteractiveObj *item) override;
    // Each step's look from its flags; fadeTime in seconds.
    void UpdateNut(float fadeTime);
    void UpdateLeaves(float fadeTime);
    void UpdateOwl();

    // The scene's "Pm_" flags: false until set.
    static bool GetPm_isNutSet();
    static void SetPm_isNutSet();
    static bool GetPm_isKnifeSet();
    static void SetPm_isKnifeSet();
    static bool GetPm_isNutTaken();
    static void SetPm_isNutTaken();
    static bool GetPm_isOwlTaken();
    static void SetPm_isOwlTaken();
    static bool GetPm_isLeavesTaken();
    static void SetPm_isLeavesTaken();

private:
    // The drag items, owned by the render lists.
    DreamInteractiveObjExt *knifeItem = nullptr;
    DreamInteractiveObjExt *nutcrackerItem = nullptr;
};

}  // namespace Vesk
