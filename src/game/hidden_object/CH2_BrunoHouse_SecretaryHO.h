// The secretary-desk hidden-object scene "CH2-BrunoHouse-SecretaryHO" in Bruno's house: two lenses make the empty
// glasses findable; matches light a fuse whose spark burns the wick away behind it until a toy horse jumps out on
// its spring and can be found.
#pragma once

#include <string>

#include "game/scene_bases/HidenSceneBase.h"

namespace Vesk {

class DreamInteractiveObjExt;

class CH2_BrunoHouse_SecretaryHO : public HidenSceneBase {
public:
    CH2_BrunoHouse_SecretaryHO(EngineAppBase *app, const std::string &backScene);

    void Init() override;
    // While the spark runs, the wick is clipped at it on every update.
    void UpdateScene(double sceneTime) override;
    void OnObjectFound(HidenObj *object) override;
    bool GetHintTarget(bool &hasTarget, FPoint &target) override;
    void OnCatcherClick(const std::string &name, bool ok) override;
    void OnVaoAnimationEnd(VertexAnimObj *anim) override;
    void OnVaoMarkerOn(VertexAnimObj *anim, VertexAnimObj::Marker *marker, int id, int frame) override;
    void OnInteractiveDropped(DreamInteractiveObj *item) override;
    void UpdateHorse();
    // fadeTime in seconds.
    void UpdateLenses(float fadeTime);
    void UpdateKnifeShadow(float fadeTime);

    // The wick's clip rectangle, scene units.
    float GetWickClipWidth() const { return wickClipWidth; }
    VertexAnimObj::Marker *GetSparkMarker() const { return sparkMarker; }

    // The scene's "Pm_" flags: false until set.
    static bool GetPm_isMatchesSet();
    static void SetPm_isMatchesSet();
    static bool GetPm_isLensSet1();
    static void SetPm_isLensSet1();
    static bool GetPm_isLensSet2();
    static void SetPm_isLensSet2();
    static bool GetPm_isHorseTaken();
    static void SetPm_isHorseTaken();
    static bool GetPm_isGlassesTaken();
    static void SetPm_isGlassesTaken();
    static bool GetPm_isKnifeTaken();
    static void SetPm_isKnifeTaken();

private:
    VertexAnimObj::Marker *sparkMarker = nullptr;  // owned by the scene; null while no spark runs
    float wickClipWidth = 0;
    float wickClipHeight = 0;
    float wickClipCentreX = 0;
    float wickClipCentreY = 0;
    // The drag items, owned by the render lists.
    DreamInteractiveObjExt *lens1Item = nullptr;
    DreamInteractiveObjExt *lens2Item = nullptr;
    DreamInteractiveObjExt *matchesItem = nullptr;
};

}  // namespace Vesk
