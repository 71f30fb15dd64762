// The Dresden treasury "CE-DresdenTreasury": the first visit opens with a film; four display pieces each opened by
// their own items (the showcase by the hot crystal, the golden eagle by its wings, the cups' stand by the three
// cups once the plan is read, the fruits' pumpkin by three golden fruits once the note is read); a hidden-object
// scene and the toy-box puzzle, whose progress the room reads on every entry. Every visit rebuilds the room from
// its flags.
#pragma once

#include <string>

#include "game/scene_bases/KeySceneBase.h"
#include "objects/CutSceneMonolog.h"
#include "objects/GameObjRef.h"

namespace Vesk {

class CE_DresdenTreasury : public KeySceneBase {
public:
    // The only monologue: the first visit's film.
    static constexpr int kFilmMonolog = 0;
    // Timers: the showcase's glass melting (0-2), the eagle opening (3), the cups' latches (5-8), the pumpkin (9-10).
    static constexpr int kCrystalTimer = 0, kGlassTimer = 1, kShowcaseOpenTimer = 2, kWingsTimer = 3,
                         kCupTimer = 5, kLatch2Timer = 6, kLatch3Timer = 7, kRapierTimer = 8, kFruitTimer = 9,
                         kPumpkinTimer = 10;

    CE_DresdenTreasury(EngineAppBase *app, const std::string &backScene);

    void Init() override;
    void OnTimer(int id) override;
    void OnCloseUpOpened(std::string closeUp) override;
    void OnCloseUpClosed(std::string closeUp) override;
    void OnItemPickUp(PickUpObject *obj, std::wstring item) override;
    void OnItemTaken(PickUpObject *obj, std::wstring item) override;
    void OnCloseUpCatcherClick(const std::string &name, bool ok) override;
    void OnVaoAnimationEnd(VertexAnimObj *anim) override;
    // Whatever movie ended, the monologue framing it finishes after its current line.
    void OnMovieEnd(MovieObj *movie) override;
    void OnCutSceneStart(int id) override;
    void OnCutSceneClosing(int id) override;
    void OnCutSceneEnd(int id) override;

    // Each brings one display piece, in the room and in its close-up while that is the open one, in line with the
    // flags; the fade, in seconds, is the opened pumpkin's and the lockpick's.
    void UpdateShowcase();
    void UpdateGoldenEagle();
    void UpdateGoldenCups();
    void UpdateFruits(float fade);
    // The toy box by the puzzle's progress seen so far.
    void UpdateBoxMG();

    // The monologue of the film; null once it has ended.
    CutSceneMonolog *GetMonolog() const { return mMonolog.Get(); }

private:
    void OnCrystalClick(const std::wstring &held);
    void OnWingsClick(const std::wstring &held);
    void OnCupsClick(const std::wstring &held);
    void OnFruitsClick(const std::wstring &held);
    // The held item put in its place: its sound, task and flag, and input blocked until the step ends.
    void PlaceHeldItem(const char *sound, int task, const wchar_t *flag);
    // The picture of the open close-up shown or hidden with the step's fade.
    void ShowInCloseUp(const char *closeUp, const char *picture, bool show);
    void OnEagleOpened();
    bool AllCupsPlaced() const;
    bool AllFruitsPlaced() const;
    // Each state of the puzzle seen for the first time is written down once, with the picture flag it brings.
    void ReadBoxProgress();

    // The room's flags, under "CE-DresdenTreasury_"; false until written.
    static bool Flag(const wchar_t *flag);
    static void SetFlag(const wchar_t *flag);

    GameObjRef<CutSceneMonolog> mMonolog;  // cleared when it ends
};

}  // namespace Vesk
