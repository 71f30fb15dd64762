// The burned pavilion "CE-BurnedPavilion": a first visit opens with a film of the smouldering room. The water bucket
// puts out the wardrobe's fire and opens the hidden-object scene; the glove takes the hot crystal; the note read
// frees the knife; the rope with hook pulls the way down to the cellar, taken through a film; back from the cellar
// the complete golden ring turns the lions of the secret passage door, which opens on to the secret room. Every
// visit rebuilds the room from its flags.
#pragma once

#include <string>

#include "game/scene_bases/KeySceneBase.h"
#include "objects/CutSceneMonolog.h"
#include "objects/GameObjRef.h"

namespace Vesk {

class VaoDoors;

class CE_BurnedPavilion : public KeySceneBase {
public:
    // Monologue ids: the first visit's film, the way down.
    static constexpr int kFirstVisitMonolog = 0, kWayDownMonolog = 1;

    CE_BurnedPavilion(EngineAppBase *app, const std::string &backScene);

    void Init() override;
    void OnTimer(int id) override;
    void OnCatcherClick(const std::string &name, bool ok) override;
    void OnCloseUpCatcherClick(const std::string &name, bool ok) override;
    void OnVaoAnimationEnd(VertexAnimObj *anim) override;
    void OnVaoMarkerOn(VertexAnimObj *anim, VertexAnimObj::Marker *marker, int id, int frame) override;
    void OnItemTaken(PickUpObject *obj, std::wstring item) override;
    void OnCloseUpOpened(std::string closeUp) override;
    void OnCloseUpClosed(std::string closeUp) override;
    void OnCutSceneStart(int id) override;
    void OnCutSceneClosing(int id) override;
    void OnCutSceneEnd(int id) override;
    // Whatever movie ended, the monologue framing it finishes after its current line.
    void OnMovieEnd(MovieObj *movie) override;

    // Each brings its spot, and its close-up while that is the open one, in line with the flags.
    void UpdateCrystalCU();
    void UpdateKnifeCU();
    void UpdateWay();
    void UpdateSecretDoor();
    // Seconds.
    void UpdateFire(float fade);

    // The film running; null before and after.
    CutSceneMonolog *GetMonolog() const { return mMonolog.Get(); }
    // The secret passage door; null when the scene has no way on to the secret room.
    VaoDoors *GetDoor() const { return mDoor; }

private:
    void ThrowHook();
    void PourWater();
    void UseGlove();
    void TakeKnife();
    void PutRingsIn();
    // The ends of the animations; each also runs at once when its animation cannot play.
    void OnWayPulledDown();
    void OnCrystalTaken();
    void OnFireOut();
    void StartMonolog(int id);
    // The movie of the monologue moved up to mouse layer 1 and played; without it the monologue finishes at once.
    void StartMovie(const char *movie);
    // The effects of the burning fire.
    void SetFireEffects(bool on);

    // The room's flags, under "CE-BurnedPavilion_"; false until written.
    static bool Flag(const wchar_t *flag);
    static void SetFlag(const wchar_t *flag);

    GameObjRef<CutSceneMonolog> mMonolog;  // cleared when it ends
    VaoDoors *mDoor = nullptr;             // a game object of the scene
};

}  // namespace Vesk
