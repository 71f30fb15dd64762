// The treasury hidden-object scene "CE-DresdenTreasuryHO" in Dresden: all twelve objects are locked behind eleven
// small puzzles. A tool of the scene dragged onto its spot (or a click on a spot) plays an animation and frees the
// object behind it; the face needs the chisel before the hammer, the key all four of its parts in any order.
#pragma once

#include <initializer_list>
#include <string>

#include "game/scene_bases/HidenSceneBase.h"

namespace Vesk {

class DreamInteractiveObjExt;

class CE_DresdenTreasuryHO : public HidenSceneBase {
public:
    CE_DresdenTreasuryHO(EngineAppBase *app, const std::string &backScene);

    void Init() override;
    void OnObjectFound(HidenObj *object) override;
    bool GetHintTarget(bool &hasTarget, FPoint &target) override;
    void OnCatcherClick(const std::string &name, bool ok) override;
    void OnVaoAnimationEnd(VertexAnimObj *anim) override;
    void OnVaoMarkerOn(VertexAnimObj *anim, VertexAnimObj::Marker *marker, int id, int frame) override;
    void OnInteractiveDropped(DreamInteractiveObj *item) override;
    void OnInteractiveReturned(DreamInteractiveObj *item) override;
    // Each step's look from its flags; seconds.
    void RefreshFace(float fadeTime);
    void RefreshPencil(float fadeTime);
    void RefreshCover(float fadeTime);
    void RefreshStar(float fadeTime);
    void RefreshAfrica(float fadeTime);
    void RefreshRing(float fadeTime);
    void RefreshRainbow(float fadeTime);
    void RefreshPegasus(float fadeTime);
    void RefreshCameo(float fadeTime);
    void RefreshAcorn(float fadeTime);
    void RefreshKey(float fadeTime);

    // The scene's "Pm_" flags: the tools' work done, then the objects found; false until set.
    static bool GetPm_isDolotoSet();
    static void SetPm_isDolotoSet();
    static bool GetPm_isHammerSet();
    static void SetPm_isHammerSet();
    static bool GetPm_isKnifeSet();
    static void SetPm_isKnifeSet();
    static bool GetPm_isPartSet();
    static void SetPm_isPartSet();
    static bool GetPm_isSandSet();
    static void SetPm_isSandSet();
    static bool GetPm_isBrushSet();
    static void SetPm_isBrushSet();
    static bool GetPm_isTweezSet();
    static void SetPm_isTweezSet();
    static bool GetPm_isPrizmSet();
    static void SetPm_isPrizmSet();
    static bool GetPm_isWingsSet();
    static void SetPm_isWingsSet();
    static bool GetPm_isBlueSet();
    static void SetPm_isBlueSet();
    static bool GetPm_isRedSet();
    static void SetPm_isRedSet();
    static bool GetPm_isKeySet1();
    static void SetPm_isKeySet1();
    static bool GetPm_isKeySet2();
    static void SetPm_isKeySet2();
    static bool GetPm_isKeySet3();
    static void SetPm_isKeySet3();
    static bool GetPm_isKeySet4();
    static void SetPm_isKeySet4();
    static bool GetPm_isHammerTaken();
    static void SetPm_isHammerTaken();
    static bool GetPm_isKnifeTaken();
    static void SetPm_isKnifeTaken();
    static bool GetPm_isOficerTaken();
    static void SetPm_isOficerTaken();
    static bool GetPm_isEggTaken();
    static void SetPm_isEggTaken();
    static bool GetPm_isStarTaken();
    static void SetPm_isStarTaken();
    static bool GetPm_isAfricaTaken();
    static void SetPm_isAfricaTaken();
    static bool GetPm_isRingTaken();
    static void SetPm_isRingTaken();
    static bool GetPm_isRainbowTaken();
    static void SetPm_isRainbowTaken();
    static bool GetPm_isPegasTaken();
    static void SetPm_isPegasTaken();
    static bool GetPm_isCameoTaken();
    static void SetPm_isCameoTaken();
    static bool GetPm_isAcornTaken();
    static void SetPm_isAcornTaken();
    static bool GetPm_isKeyTaken();
    static void SetPm_isKeyTaken();

private:
    // An object a step frees, whether it was found, and its shadow picture (null for none).
    struct Freed {
        std::string object;
        bool taken;
        const char *shadow;
    };
    // The common shape of a step: locked, the objects take no clicks; done, the tool and the covers go, the objects
    // come free and take clicks until found, the spot is disabled; found, the shadows go.
    void RefreshStep(bool done, DreamInteractiveObjExt *tool, std::initializer_list<const char *> covers,
                     const char *catcher, std::initializer_list<Freed> objects, float fadeTime);
    DreamInteractiveObjExt *KeyItem(int part) const;

    // The drag items, owned by the render lists.
    DreamInteractiveObjExt *partItem = nullptr;
    DreamInteractiveObjExt *knifeItem = nullptr;
    DreamInteractiveObjExt *hammerItem = nullptr;
    DreamInteractiveObjExt *chiselItem = nullptr;
    DreamInteractiveObjExt *arrowsItem = nullptr;  // the wings
    DreamInteractiveObjExt *tweezersItem = nullptr;
    DreamInteractiveObjExt *key1Item = nullptr;
    DreamInteractiveObjExt *key2Item = nullptr;
    DreamInteractiveObjExt *key3Item = nullptr;
    DreamInteractiveObjExt *key4Item = nullptr;
    DreamInteractiveObjExt *brushItem = nullptr;  // the dust brush
    DreamInteractiveObjExt *blueBrushItem = nullptr;
    DreamInteractiveObjExt *redBrushItem = nullptr;
};

}  // namespace Vesk
