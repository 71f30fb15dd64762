// The jewellery-workshop hidden-object scene "CH1-Jewelry-WorkshopHO": a hammer breaks the glass over a small key,
// the key opens a casket, two gems free a ring, three drawers open and close (the third drops an eagle). It is
// also where the tutorial teaches hidden-object play (steps 8 and 9).
#pragma once

#include <string>

#include "game/scene_bases/HidenSceneBase.h"

namespace Vesk {

class DreamInteractiveObjExt;

class CH1_Jewelry_WorkshopHO : public HidenSceneBase {
public:
    // Scene timers: the gem box's light fades out; the earrings take the mouse.
    static constexpr int kLightTimer = 0;
    static constexpr int kEarringsTimer = 1;
    // Tutorial steps: find an object; use an object of the scene.
    static constexpr int kFindStep = 8;
    static constexpr int kUseStep = 9;

    // Shows the tutorial's arrows, box and covers of steps 8 and 9; a scene object, deleted with the scene.
    class TutorialListener;

    CH1_Jewelry_WorkshopHO(EngineAppBase *app, const std::string &backScene);

    void Init() override;
    void OnTimer(int id) override;
    void OnObjectFound(HidenObj *object) override;
    bool GetHintTarget(bool &hasTarget, FPoint &target) override;
    void OnCatcherClick(const std::string &name, bool ok) override;
    void OnVaoAnimationEnd(VertexAnimObj *anim) override;
    void OnVaoMarkerOn(VertexAnimObj *anim, VertexAnimObj::Marker *marker, int id, int frame) override;
    void OnInteractiveDropped(DreamInteractiveObj *item) override;
    void OnInteractiveReturned(DreamInteractiveObj *item) override;
    // Glass, key and casket from the flags; fadeTime in seconds.
    void UpdateCasket(float fadeTime);
    // The two gems and the ring they free.
    void UpdateGemBox(float fadeTime);
    void UpdateDrawers();
    // Starts step 8 while nothing is found here, then step 9.
    static void AdvanceTutorial();

    DreamInteractiveObjExt *GetHammerItem() const { return hammerItem; }

private:
    TutorialListener *tutorialListener = nullptr;  // owned by the render lists
    // The drag items, owned by the render lists.
    DreamInteractiveObjExt *emeraldItem = nullptr;
    DreamInteractiveObjExt *keyItem = nullptr;
    DreamInteractiveObjExt *hammerItem = nullptr;
    DreamInteractiveObjExt *amethystItem = nullptr;
};

}  // namespace Vesk
