/*
 * Wins the main game when the villain's necklace is used on the ring catcher. The click starts a
 * one-line monologue with id kWinMonolog. Its start plays the winning movie and voice over the
 * hidden scene, and the movie's end lets the monologue finish. Its closing brings the ambience
 * back and fades the movie. Its end clears the monologue and runs Win, which takes the necklace,
 * records the win and leaves for the credits. The win is kept game-wide, so Init turns the ring
 * off on later visits.
 */
#include "game/content/chapter3/CH3_Dungeon.h"

#include <vector>

#include "game/guidance/JournalSystem.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/QuitToMainMenu.h"
#include "media/SoundEffects.h"
#include "objects/MovieObj.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

const char kRing[] = "CATHCER_USE_RING";
const char kMovie[] = "WIN_MOV";
const wchar_t kNecklace[] = L"CH3-VILLIAIN-NECKLACE";
const wchar_t kWinKey[] = L"IS_GAME_WIN_113";
const wchar_t kAmbience[] = L"Res/Sounds/ambients/interior_ambience.ogg";
const char kAmbienceLoop[] = "CH3-Dungeon/dangeon_amb_loop";

constexpr float kLoopFadeIn = 5.0f;
constexpr int kMonologMouseLayer = 2;
constexpr float kHeldItemFade = 0.25f;  // seconds
constexpr float kMovieEndFade = 0.2f;   // seconds
constexpr int kWinNote = 22;
constexpr int kWinTask = 325;
constexpr int kWinAchievement = 5;

}  // namespace

CH3_Dungeon::CH3_Dungeon(EngineAppBase *app, std::string backScene) : KeySceneBase(app, backScene, true) {}

void CH3_Dungeon::Init() {
    HoGameScene::Init();
    PlayAmbience(kAmbience, true);
    // A game-wide value, not a scene flag, read as 0 when never written; 1 is what Win stores.
    if (GetGameInt(kWinKey, 0) == 1)
        DisableCatcher(kRing);
    LoopSfx(kAmbienceLoop, kLoopFadeIn);
}

void CH3_Dungeon::OnCatcherClick(const std::string &name, bool) {
    if (name != kRing)
        return;
    // Any other item, or an empty hand, gets the remark and nothing else changes.
    if (HeldItem() == kNecklace)
        StartWinningFilm();
    else
        RemarkOrWrongItem(L"CH3_DUNGEON_USE_CH3_VILLIAIN_NECKLACE");
}

void CH3_Dungeon::OnMovieEnd(MovieObj *) {
    // Finishing after the current line, not at once, lets the monologue run its closing and end
    // callbacks; with the monologue already cleared nothing happens.
    if (CutSceneMonolog *monolog = mMonolog.Get())
        monolog->FinishAfterCurrentLine();
}

void CH3_Dungeon::OnCutSceneStart(int id) {
    HoGameScene::OnCutSceneStart(id);
    if (id != kWinMonolog)
        return;
    PlayAmbience(L"Res/Sounds/Music/ambients_video/WIN_MOV.ogg", false);
    SetBaseObjectsHidden(true);
    ShowCutSceneMovie(kMovie, 0);
    PlayVoice(L"Res/Sounds/voices/max_3.ogg");
    // The play reports a missing movie; its end, which finishes the film, comes at once.
    if (!GetMovie(kMovie))
        OnMovieEnd(nullptr);
}

void CH3_Dungeon::OnCutSceneClosing(int id) {
    if (id != kWinMonolog)
        return;
    PlayAmbience(kAmbience, true);
    StopVoice();
    EndCutSceneMovie(kMovie, kMovieEndFade);
}

void CH3_Dungeon::OnCutSceneEnd(int id) {
    HoGameScene::OnCutSceneEnd(id);
    if (id != kWinMonolog)
        return;
    mMonolog = GameObjRef<CutSceneMonolog>();
    Win();
}

void CH3_Dungeon::OnInfoDlgClosed(int) { QuitToMainMenu(this); }

void CH3_Dungeon::StartWinningFilm() {
    // The necklace is only hidden here and stays held; Win shows it again and removes it.
    GetInventoryPanel()->HideHeldItem(kHeldItemFade);
    const std::vector<MonologLine> lines = {MonologLine(L"CH3_DUNGEON_CUT_WIN", 1000.0f, -1.0f, true, -1.0f)};
    mMonolog = GameObjRef<CutSceneMonolog>(
        new CutSceneMonolog(this, kMonologMouseLayer, kWinMonolog, lines, this, false, true, true, false, true));
}

// Written only here, at the film's end: a game left during it is not won and keeps the necklace.
void CH3_Dungeon::Win() {
    InventoryPanel *panel = GetInventoryPanel();
    panel->ShowHeldItem(kHeldItemFade);
    panel->RemoveHeldItem();
    DisableCatcher(kRing);
    // Read back by Init on every later visit.
    SetGameInt(kWinKey, 1);
    JournalSystem::AddNote(kWinNote, this, true);
    SetTaskDone(kWinTask);
    GetAchievementsView().OnProgress(kWinAchievement, AchievementsViewSistem::kShowInMainMenu);
    // The scene stays hidden behind the film until it is released.
    QuitToCredits(this);
}

}  // namespace Vesk
