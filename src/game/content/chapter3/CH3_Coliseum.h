// Inside the Coliseum "CH3-Coliseum": the first visit opens with the film of the new victim; the public agent
// talks on the first opening of his close-up and leaves once a later visit follows the talk; the noble emblem is
// taken from the wall; the horseman symbol unlocks the cart, which gives a part of the necklace crystal. Every
// visit rebuilds the arena from its flags.
#pragma once

#include <string>

#include "game/scene_bases/KeySceneBase.h"
#include "objects/CutSceneMonolog.h"
#include "objects/GameObjRef.h"

namespace Vesk {

class CH3_Coliseum : public KeySceneBase {
public:
    // Monologue ids: the first visit's film, and the agent's talk or idle line.
    static constexpr int kFilmMonolog = 0, kAgentMonolog = 1;
    // Timers of the cart: the crystal's cover fades, then input comes back.
    static constexpr int kCoverTimer = 0, kInputTimer = 1;

    CH3_Coliseum(EngineAppBase *app, const std::string &backScene);

    void Init() override;
    void OnTimer(int id) override;
    void OnCatcherClick(const std::string &name, bool ok) override;
    void OnCloseUpCatcherClick(const std::string &name, bool ok) override;
    void OnItemTaken(PickUpObject *obj, std::wstring item) override;
    void OnCloseUpOpened(std::string closeUp) override;
    void OnMovieEnd(MovieObj *movie) override;
    void OnCutSceneFirstLine(int id) override;
    void OnCutSceneClosing(int id) override;
    void OnCutSceneEnd(int id) override;
    void OnCutSceneLineEnd(int id, int line) override;
    void OnCutSceneLineCue(int id, int line) override;

    // Each brings one spot, in the arena and in its close-up while that is the open one, in line with the flags.
    void UpdateMarcLiviy();
    void UpdateCart();
    void UpdatePublicAgent();

    // The monologue made last; null once it has ended.
    CutSceneMonolog *GetMonolog() const { return mMonolog.Get(); }

private:
    void OnAddHorsemanSymbol(const std::wstring &held);
    void OnTakeCrystal(const std::wstring &held);
    void StartMonolog(int id, const wchar_t *line, float cue);
    // The agent in his open close-up: talking, or silent with his text still shown.
    void AgentTalks(bool talking);
    std::wstring CurrentLineKey() const;

    // The arena's flags, under "CH3-Coliseum_"; false until written.
    static bool Flag(const wchar_t *flag);
    static void SetFlag(const wchar_t *flag);

    GameObjRef<CutSceneMonolog> mMonolog;  // cleared when it ends
};

}  // namespace Vesk
