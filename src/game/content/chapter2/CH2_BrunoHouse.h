// The location "CH2-BrunoHouse", where chapter 2 begins: the whole legionary opens the secretary onto its
// hidden-object scene, the twins at the she-wolf give up the trumpet drawing, the table gives the kernels and the
// bomb filled from the powder horn, and the stoat fetches the cap from the bookshelf. A first visit opens with the
// window's shadow over the unlit room. Every visit rebuilds the room from its flags.
#pragma once

#include <string>

#include "game/scene_bases/KeySceneBase.h"
#include "objects/CutSceneMonolog.h"
#include "objects/GameObjRef.h"

namespace Vesk {

class CH2_BrunoHouse : public KeySceneBase {
public:
    // The first visit's monologue id.
    static constexpr int kFirstVisitMonolog = 0;

    CH2_BrunoHouse(EngineAppBase *app, const std::string &backScene);

    void Init() override;
    void OnCloseUpOpened(std::string closeUp) override;
    void OnCloseUpClosed(std::string closeUp) override;
    void OnCatcherHover(const std::string &name, bool over) override;
    void OnCloseUpCatcherClick(const std::string &name, bool ok) override;
    void OnVaoAnimationEnd(VertexAnimObj *anim) override;
    void OnVaoMarkerOn(VertexAnimObj *anim, VertexAnimObj::Marker *marker, int id, int frame) override;
    void OnMovieEnd(MovieObj *movie) override;
    void OnCutSceneStart(int id) override;
    void OnCutSceneClosing(int id) override;
    void OnCutSceneEnd(int id) override;

    // The bedroom's closed door goes while the mouse is over its way, and comes back when it leaves.
    virtual void HideExitDoor(const std::string &catcher);
    virtual void ShowExitDoor(const std::string &catcher);

    // Each brings one corner of the room, and its close-up when that is the open one, in line with the flags;
    // fades in seconds.
    void UpdateSecretaryCU();
    void UpdateBitchwolfCU(float fade);
    void UpdateTableCU(float fade);
    void UpdateBookshelfCU();

    // Null once the monologue has ended.
    CutSceneMonolog *GetMonolog() const { return mMonolog.Get(); }

private:
    void OnFigurine();
    void OnTwin(const std::wstring &twin);
    void OnMallet();
    void OnHorn();
    void OnStoat();
    // Plays an animation of the open table close-up with its marker; without it, its marker and end come at once.
    void PlayTableVao(const char *name);
    void OnTableVaoMarker(const std::string &name);
    void OnTableVaoEnd(const std::string &name);
    void OnStoatBack();

    float mDoorFade;                       // seconds
    GameObjRef<CutSceneMonolog> mMonolog;  // it removes itself when it ends
};

}  // namespace Vesk
