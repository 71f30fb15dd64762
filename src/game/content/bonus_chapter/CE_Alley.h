// The alley "CE-Alley" behind the port: the stray cat takes milk and leaves her fish; the bakery's window gives the
// big cup and, once the golden lockpick has opened its grille, the milk; the shovel digs the weights out of the
// flower bed; the wagon wheel mends the carriage and opens the passage to the main square; the brooch opens the
// abandoned cupboard onto the hidden-object scene; the azure light waits for the light box; the door stays locked.
// The first visit opens with a film. Every visit rebuilds the alley from its flags.
#pragma once

#include <string>

#include "game/scene_bases/KeySceneBase.h"
#include "objects/CutSceneDoorListener.h"
#include "objects/CutSceneMonolog.h"
#include "objects/GameObjRef.h"

namespace Vesk {

class CE_Alley : public KeySceneBase, public CutSceneDoorListener {
public:
    static constexpr int kFirstVisitMonolog = 0;

    CE_Alley(EngineAppBase *app, const std::string &backScene);

    void Init() override;
    void OnTimer(int id) override;
    void OnCloseUpOpened(std::string closeUp) override;
    void OnCloseUpClosed(std::string closeUp) override;
    void OnCatcherClick(const std::string &name, bool ok) override;
    void OnCloseUpCatcherClick(const std::string &name, bool ok) override;
    void OnVaoAnimationEnd(VertexAnimObj *anim) override;
    void OnVaoMarkerOn(VertexAnimObj *anim, VertexAnimObj::Marker *marker, int id, int frame) override;
    void OnMovieEnd(MovieObj *movie) override;
    void OnCutSceneStart(int id) override;
    void OnCutSceneClosing(int id) override;
    void OnCutSceneEnd(int id) override;

    // Each brings one part of the alley, and its close-up while that is the open one, in line with the flags;
    // fades in seconds.
    void UpdateCat(float fade);
    void UpdateBakery(float fade);
    void UpdateFlowers();
    void UpdateCarriage();
    void UpdateCupboard();

    // The first visit's film while it runs; null before and after.
    CutSceneMonolog *GetMonolog() const { return mMonolog.Get(); }

private:
    void CatchLight();
    void FeedCat();
    void HissAtEmptyHand();
    void TakeFish();
    void TakeCup();
    void UseLockpick();
    void TakeMilk();
    void UseShovel();
    void TakeWeights();
    void UseWheel();
    void UseBrooch();
    // The steps that follow an animation's end; each also ends a step whose animation cannot play.
    void OnCatAngryEnd();
    void OnCatMilkEnd();
    void OnLockPickEnd();
    void OnGroundDug();
    // The object of the open close-up clipped to its picture frame.
    static void ClipToFrame(CloseUpLoaderBase *closeUp, const char *name);

    GameObjRef<CutSceneMonolog> mMonolog;  // cleared when it ends
};

}  // namespace Vesk
