// The Noymarket square "CE-NoymarketSquare", the hub of the bonus chapter's second half: the first visit opens with
// a film; the newspaper boy talks and hands over the exhibition map; the treasury key opens the treasury door, the
// hacksaw and a cobble open the estate window, the port symbol opens the gate to the port; the sea monument takes
// the anchor symbol and the ship figurine and gives the port symbol and the golden turtle; the motley stone mends
// the pavement and opens its hidden-object scene. Every visit rebuilds the square from its flags.
#pragma once

#include <string>

#include "game/scene_bases/KeySceneBase.h"
#include "objects/CutSceneMonolog.h"
#include "objects/GameObjRef.h"

namespace Vesk {

class VaoDoors;

class CE_NoymarketSquare : public KeySceneBase {
public:
    // Monologue ids: the first visit's film, the boy's talk or idle line.
    static constexpr int kFilmMonolog = 0, kBoyMonolog = 1;
    // Timers: the turned key's doors and input, the gate's symbol and input, the monument's side opened, the
    // pavement's stones set.
    static constexpr int kKeyTurnedTimer = 0, kDoorOpenTimer = 1, kGateSymbolTimer = 2, kGateOpenTimer = 3,
                         kMonumentTimer = 4, kStonesTimer = 5;

    CE_NoymarketSquare(EngineAppBase *app, const std::string &backScene);

    void Init() override;
    void OnTimer(int id) override;
    void OnCloseUpOpened(std::string closeUp) override;
    void OnItemTaken(PickUpObject *obj, std::wstring item) override;
    void OnItemPickUp(PickUpObject *obj, std::wstring item) override;
    void OnCloseUpCatcherClick(const std::string &name, bool ok) override;
    void OnVaoAnimationEnd(VertexAnimObj *anim) override;
    // Whatever movie ended, the monologue framing it finishes after its current line.
    void OnMovieEnd(MovieObj *movie) override;
    void OnCutSceneStart(int id) override;
    void OnCutSceneClosing(int id) override;
    void OnCutSceneEnd(int id) override;
    void OnCutSceneLineEnd(int id, int line) override;
    void OnCutSceneLineCue(int id, int line) override;
    void OnCutSceneFirstLine(int id) override;

    // Each brings one spot, in the square and in its close-up while that is the open one, in line with the flags;
    // fades in seconds, for what appears.
    void UpdateBoy();
    void UpdateTreasuryDoor(float fade);
    void UpdateWindow(float fade);
    void UpdatePortGate();
    void UpdateSeaMonument(float fade);
    void UpdateColorPavers();

    // The monologue made last; null once it has ended.
    CutSceneMonolog *GetMonolog() const { return mMonolog.Get(); }
    // The treasury door of this visit; null when its doorway is missing.
    VaoDoors *GetDoor() const { return mDoor.Get(); }

private:
    void OnTalkClick(const std::wstring &held);
    void OnTakeMapClick(const std::wstring &held);
    void OnKeyClick(const std::wstring &held);
    void OnWindowClick(const std::wstring &held);
    void OnPortSymbolClick(const std::wstring &held);
    void OnMonumentClick(const std::wstring &held, const wchar_t *item, const wchar_t *flag, int task,
                         const char *picture, const wchar_t *remark);
    void OnStonesClick(const std::wstring &held);
    // The held item used up: its sound, task and flag, and input blocked until the step ends.
    void UseHeldItem(const char *sound, int task, const wchar_t *flag);
    // Each ends a step of the window or the pavement; called by its animation's end, or at once without it.
    void OnGrilleSawn();
    void OnStoneThrown();
    void OnGlassBroken();
    void OnStonesSet();
    void StartMonolog(int id, const wchar_t *line, float cue);
    // The boy of the open close-up talking, or silent with his words still shown.
    void BoyTalks(bool talking);
    std::wstring CurrentLineKey() const;

    // The square's flags, under "CE-NoymarketSquare_"; false until written.
    static bool Flag(const wchar_t *flag);
    static void SetFlag(const wchar_t *flag);

    GameObjRef<CutSceneMonolog> mMonolog;  // cleared when it ends
    GameObjRef<VaoDoors> mDoor;
};

}  // namespace Vesk
