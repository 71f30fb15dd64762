// The location "CH2-JewelerHouse", the jeweller's house found on fire: a first visit watches the fire; the axe breaks
// the water pipe, which puts the fire out and opens the way to the confidant's board; the bargainer's symbol lies
// on the floor; the notes tell Lucretia's story over a video once and then give a part of the Roman dancer; the sofa
// gives the small pick and the carnival mask, and its handle opens it into the hidden-object scene. Every visit
// rebuilds the house from its flags.
#pragma once

#include <string>
#include <vector>

#include "game/scene_bases/KeySceneBase.h"
#include "objects/CutSceneMonolog.h"
#include "objects/GameObjRef.h"

namespace Vesk {

class EmitterParticleEffect;

class CH2_JewelerHouse : public KeySceneBase {
public:
    // Monologue ids: the fire on the first visit, Lucretia's story over her notes.
    static constexpr int kFireMonolog = 0, kLucretiaMonolog = 1;
    // Timer ids: the water done with after the axe's blow, the sofa opened by its handle.
    static constexpr int kWaterTimer = 0, kSofaTimer = 1;
    static constexpr int kBlowMarker = -210;

    CH2_JewelerHouse(EngineAppBase *app, const std::string &backScene);
    // The smoke list goes; the effects themselves are the scene's.
    ~CH2_JewelerHouse() override;

    void Init() override;
    void OnTimer(int id) override;
    void OnCloseUpOpened(std::string closeUp) override;
    void OnCatcherClick(const std::string &name, bool ok) override;
    void OnCloseUpCatcherClick(const std::string &name, bool ok) override;
    void OnVaoMarkerOn(VertexAnimObj *anim, VertexAnimObj::Marker *marker, int id, int frame) override;
    void OnMovieEnd(MovieObj *movie) override;
    void OnCutSceneStart(int id) override;
    void OnCutSceneClosing(int id) override;
    void OnCutSceneEnd(int id) override;
    void OnCutSceneLineStart(int id, int line) override;

    // Each brings one close-up, while it is the open one, and its traces in the house in line with the flags;
    // fades in seconds.
    void UpdateNotesCU(float fade);
    void UpdateSofaCU(float fade);

    // The monologue made last; null once it has ended.
    CutSceneMonolog *GetMonolog() const { return mMonolog.Get(); }
    // The smoke over the fire, made while it burns.
    const std::vector<EmitterParticleEffect *> &GetSmoke() const { return mSmoke; }

private:
    void RestoreFire();
    void RestoreConfidantBoard();
    void MakeSmoke();
    void StartMonolog(int id);
    // The four fire effects stop: at once, or letting their flames die down.
    void StopFire(bool atOnce);

    void TakeSymbol();
    void UseAxe();
    void OnBlow();
    void TakeFigure();
    void UseHandle();
    void OnSofaOpened();

    // The house's flags, under "CH2-JewelerHouse_"; false until written.
    static bool Flag(const wchar_t *flag);
    static void SetFlag(const wchar_t *flag);

    GameObjRef<CutSceneMonolog> mMonolog;         // cleared when it ends
    std::vector<EmitterParticleEffect *> mSmoke;  // not owned: the scene's lists hold the effects
};

}  // namespace Vesk
