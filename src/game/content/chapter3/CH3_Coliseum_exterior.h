// The square before the Coliseum "CH3-Coliseum-exterior": the salamander symbol in the gate's lock draws its two
// bolts and opens the gate onto the Coliseum; the noble emblem on the information stand makes its horseman drop
// the horseman symbol, which is taken from the stand; the hidden-object scene lies beside them. A first visit opens
// with a film over the hidden square. Every visit rebuilds the square from its flags.
#pragma once

#include <string>

#include "game/scene_bases/KeySceneBase.h"
#include "objects/CutSceneMonolog.h"
#include "objects/GameObjRef.h"

namespace Vesk {

class VaoDoors;

class CH3_Coliseum_exterior : public KeySceneBase {
public:
    static constexpr int kFirstVisitMonolog = 1;

    CH3_Coliseum_exterior(EngineAppBase *app, const std::string &backScene);

    void Init() override;
    void OnTimer(int id) override;
    void OnCloseUpOpened(std::string closeUp) override;
    void OnItemTaken(PickUpObject *obj, std::wstring item) override;
    void OnCatcherClick(const std::string &name, bool ok) override;
    void OnCloseUpCatcherClick(const std::string &name, bool ok) override;
    void OnVaoAnimationEnd(VertexAnimObj *anim) override;
    void OnMovieEnd(MovieObj *movie) override;
    void OnCutSceneStart(int id) override;
    void OnCutSceneClosing(int id) override;
    void OnCutSceneEnd(int id) override;

    // Each brings its spot, and its close-up while that is the open one, in line with the flags.
    void UpdateGate();
    void UpdateStand();

    // The first visit's film while it runs; null before and after.
    CutSceneMonolog *GetMonolog() const { return mMonolog.Get(); }
    // The gate's door; null when the scene has no teleport to the Coliseum.
    VaoDoors *GetGate() const { return mGate; }

private:
    void StartFirstVisitFilm();
    void AddSalamanderSymbol();
    void AddNobleEmblem();
    // A bolt of the open gate close-up slides right by `pixels` over the bolt time.
    void SlideBolt(const char *name, float pixels);
    // The stand's drop is over: input back, the symbol lies ready.
    void OnSymbolDropped();

    GameObjRef<CutSceneMonolog> mMonolog;  // cleared when it ends
    VaoDoors *mGate = nullptr;             // a game object of the scene
};

}  // namespace Vesk
