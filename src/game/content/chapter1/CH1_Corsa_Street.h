// The location "CH1-Corsa-Street" on the way to the Pantheon: trying to pass brings the scaffolding down (the
// start of chapter 2), Antonio's bundle holds the key to Bruno's house and his note, the chef's toque opens the
// bakery, a bomb, powder and a burning candle blow the scaffolding away, and a hatch key opens the trapdoor to the
// manhole's hidden-object scene. Every visit rebuilds the street from its flags.
#pragma once

#include <string>

#include "game/scene_bases/KeySceneBase.h"
#include "objects/CutSceneMonolog.h"
#include "objects/GameObjRef.h"

namespace Vesk {

class VaoDoors;

class CH1_Corsa_Street : public KeySceneBase {
public:
    // Monologue ids: the crash and the explosion.
    static constexpr int kWayBlockMonolog = 0;
    static constexpr int kExplosionMonolog = 1;

    CH1_Corsa_Street(EngineAppBase *app, const std::string &backScene);

    void Init() override;
    void OnTimer(int id) override;
    void OnCloseUpOpened(std::string closeUp) override;
    void OnCloseUpClosed(std::string closeUp) override;
    bool IsItemForCloseUp(std::string closeUp, std::string item) override;
    void OnItemTaken(PickUpObject *obj, std::wstring item) override;
    void OnCatcherClick(const std::string &name, bool ok) override;
    void OnCloseUpCatcherClick(const std::string &name, bool ok) override;
    void OnMovieEnd(MovieObj *movie) override;
    void OnVaoAnimationEnd(VertexAnimObj *anim) override;
    void OnVaoMarkerOn(VertexAnimObj *anim, VertexAnimObj::Marker *marker, int id, int frame) override;
    void OnVaoMarkerOff(VertexAnimObj *anim, VertexAnimObj::Marker *marker, int id, int frame) override;
    void OnCutSceneFirstLine(int id) override;
    void OnCutSceneLineStart(int id, int line) override;
    void OnCutSceneClosing(int id) override;
    void OnCutSceneEnd(int id) override;

    // Each brings one area in line with the flags; fades in seconds; opened: called as its close-up opens.
    void UpdateWayBlock();
    void UpdatePantheonEntrance(float fade, bool opened);
    void UpdateAntonioThings(bool opened);
    void UpdateBakeryDoor(bool opened);
    void UpdateTrapdoor(float fade);

    // Null once the monologue has ended.
    CutSceneMonolog *GetMonolog() const { return mMonolog.Get(); }
    // Null when the description lacks the door's hot area.
    VaoDoors *GetBakeryDoor() const { return mBakeryDoor; }

private:
    void StartMonolog(int id);
    // Plays an animation of the open close-up; without it, what its end does happens at once.
    void PlayCloseUpVao(const std::string &name);
    void OnCloseUpVaoEnd(const std::string &name);
    // The scene's particles onto the marker, following it and dying with it.
    void AttachParticles(const char *name, VertexAnimObj::Marker *marker);
    void StopMovie(const char *name);

    GameObjRef<CutSceneMonolog> mMonolog;  // it removes itself when it ends
    VaoDoors *mBakeryDoor = nullptr;       // owned by the render lists
};

}  // namespace Vesk
