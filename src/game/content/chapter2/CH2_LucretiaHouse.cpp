/*
 * Runs Lucretia's house: its table, notes, masks stand, Lucretia herself, stained glass and casket
 * close-ups, all driven by scene flags. A click on a close-up's catcher is routed by catcher name
 * to a handler that checks the held item, gives items, marks tasks and sets flags. The Update…CU
 * methods then redraw each close-up and its patches in the house from those flags, and close the
 * close-up and disable its catcher once everything in it is taken. Animated steps block the mouse
 * and finish through a timer or a vertex animation's end. Lucretia's first talk leads into the
 * video story, which plays once per game.
 */
#include "game/content/chapter2/CH2_LucretiaHouse.h"

#include <vector>

#include "core/Interpolate.h"
#include "game/content/chapter2/CH2_Frame.h"
#include "game/guidance/HoMsg.h"
#include "game/guidance/JournalSystem.h"
#include "game/guidance/TaskList.h"
#include "game/inventory/InventoryItems.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "game/scenes/MotionCatcher.h"
#include "media/SoundEffects.h"
#include "objects/MovieObj.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

// Close-ups.
const char kTableCU[] = "CH2-LucretiaHouse-TableCU";
// The notes' own close-up, opened over the table; closing it is what marks the notes read, in
// OnCloseUpClosed.
const char kNotesCU[] = "CH2-LucretiaHouse-TableCUnotes";
const char kStandCU[] = "CH2-LucretiaHouse-MasksStandCU";
const char kLucretiaCU[] = "CH2-LucretiaHouse-LucretiaCU";
const char kGlassCU[] = "CH2-LucretiaHouse-GlassCU";
const char kCasketCU[] = "CH2-LucretiaHouse-CasketCU";

// Items.
const wchar_t kNothing[] = L"NOTHING";
// Held items the catchers accept; holding anything else except the empty hand gets the wrong-item
// bubble.
const wchar_t kMask[] = L"CH2-CARNAVAL-MASK";
const wchar_t kPliers[] = L"CH2-PLIERS";
const wchar_t kDancer[] = L"CH2-ROMAL-DANCER";

// Scene flags.
const wchar_t kPendantTaken[] = L"Pm_isSquirrelPendantTaken";
const wchar_t kAlphaOmegaTaken[] = L"Pm_isAlphaOmegaTaken";
const wchar_t kGloveTaken[] = L"Pm_isGloveTaken";
const wchar_t kNoteRead[] = L"Pm_isNoteReaded";
const wchar_t kMaskSet[] = L"Pm_isMaskSet";
const wchar_t kMaskTaken[] = L"Pm_isMaskTaken";
const wchar_t kTalked[] = L"Pm_isLucretiaTalk1";
const wchar_t kTiaraTaken[] = L"Pm_isTiaraTaken";
const wchar_t kPliersSet[] = L"Pm_isPliersSet";
const wchar_t kGlassTaken[] = L"Pm_isGlassTaken";
// Both dancer flags are only written together with kCasketOpen, in OnCasketUnlocked.
const wchar_t kDancerSet1[] = L"Pm_isDancerSet1";
const wchar_t kDancerSet2[] = L"Pm_isDancerSet2";
const wchar_t kCasketOpen[] = L"Pm_isCasketOpen";
const wchar_t kGrenadeTaken[] = L"Pm_isGrenadeTaken";
// A scene flag set when the story starts, so this scene starts it only once; kVideoPlayed below is
// game-wide and is set when the story closes.
const wchar_t kVideoStarted[] = L"VIDEO_MOVIE_PLAY_START";

// Game-wide entries.
const wchar_t kVideoPlayed[] = L"Is_Video_CH2_LucretiaHouse_Played";

// The things of the table: the item, its task and the flag it sets once taken, and its picture in the house.
struct TableItem {
    // The game item as named in the inventory, compared with what OnItemTaken receives.
    const wchar_t *mItem;
    int mTask;
    const wchar_t *mFlag;
    const char *mScenePicture;
};
// OnItemTaken and UpdateTableCU both walk this table, so an entry here adds a task, a flag and one
// more condition for closing the table.
const TableItem kTableItems[] = {
    {L"CH2-SQUIRREL-PENDANT-DRAWING", 268, kPendantTaken, "CH2-LucretiaHouse_squirrel-pendant-drawing_f"},
    {L"CH2-ALPHA-OMEGA", 269, kAlphaOmegaTaken, "CH2-LucretiaHouse_alpha-omega_f"},
    {L"CH2-GLOVE", 270, kGloveTaken, "CH2-LucretiaHouse_glove_f"},
};

// Objects.
const char kMovie[] = "LUCRETIA_START_MOVIE";
const char kSpeak[] = "LucretiaSpeakIdle_vao";
const char kHead[] = "LucretiaHeadIdle_vao";
const char kTiara[] = "CH2-LucretiaHouse-LucretiaCU_CH2-TIARA_o";
const char kGlassVao[] = "GlassRelease_vao";
const char kCasketVao[] = "UnlockCasket_vao";

const wchar_t kAmbience[] = L"Res/Sounds/ambients/interior_ambience.ogg";
// Compared with the monologue's current line to choose Lucretia's voice and to start and stop her
// speaking animation.
const wchar_t kTalkLine[] = L"TT_CS_ID_CH2_LUCRETIAHOUSE_MONOLOG_TALK_TEXT1";
const wchar_t kIdleLine[] = L"TT_CS_ID_CH2_LUCRETIAHOUSE_MONOLOG_IDLE_TALK_TEXT1";

// kMaskTimer ends the mask's insertion; kCasketTimer starts the casket's animation after the
// dancer is placed.
enum Timer { kMaskTimer = 1, kCasketTimer = 2 };

// Set while a step animates so clicks are ignored; SetMouseLayer(0) gives the mouse back.
constexpr int kBlockedLayer = 1;
constexpr int kMonologMouseLayer = 2;
// Fades are in seconds.
constexpr float kHeldItemFade = 0.25f;
constexpr float kStepFade = 0.3f;
constexpr float kMovieEndFade = 0.3f;

// Tolerates a missing object; a zero-time fade sets the alpha at once.
void FadeAtOnce(BaseGameObj *obj, int alpha) {
    if (obj)
        obj->FadeTo(alpha, 0, kInterpolateLinear);
}

}  // namespace

CH2_LucretiaHouse::CH2_LucretiaHouse(EngineAppBase *app, const std::string &backScene)
    : KeySceneBase(app, backScene, true) {}

// Each visit redraws all five close-ups and their patches in the house with no fade, so a saved
// game comes back as it was left.
void CH2_LucretiaHouse::Init() {
    HoGameScene::Init();
    PlayAmbience(kAmbience, true);
    UpdateCasketCU(0);
    UpdateGlassCU(0);
    UpdateLucretiaCU(0);
    UpdateMasksStandCU(0);
    UpdateTableCU(0);
}

void CH2_LucretiaHouse::OnTimer(int id) {
    if (id == kMaskTimer) {
        // The stand's catcher is rearmed and the mouse unblocked only now, once the mask's fade
        // has ended.
        RearmCloseUpCatcher(kStandCU, "CATCHER_STAND_ACTIVE");
        SetMouseLayer(0);
        UpdateMasksStandCU(0);
    } else if (id == kCasketTimer) {
        // Without the casket animation the casket opens at once instead of waiting for
        // OnVaoAnimationEnd.
        if (!PlayCloseUpVao(kCasketCU, kCasketVao))
            OnCasketUnlocked();
    }
}

void CH2_LucretiaHouse::OnCloseUpOpened(std::string closeUp) {
    if (closeUp == kTableCU) {
        UpdateTableCU(0);
    } else if (closeUp == kStandCU) {
        UpdateMasksStandCU(0);
    } else if (closeUp == kCasketCU) {
        UpdateCasketCU(0);
    } else if (closeUp == kGlassCU) {
        CloseUpLoaderBase *glass = OpenCloseUpNamed(kGlassCU);
        BaseGameObj *release = glass ? glass->FindObject(kGlassVao) : nullptr;
        BaseGameObj *background = glass ? glass->FindObject("CH2-LucretiaHouse-GlassCU_background_f") : nullptr;
        // The release animation is clipped to the background's box, 300 wider and 10 shorter, and
        // only when both objects are found.
        if (release && background)
            release->SetClipRect(background->GetX(), background->GetY(), background->GetWidth() + 300,
                                 background->GetHeight() - 10);
        UpdateGlassCU(0);
    } else if (closeUp == kLucretiaCU) {
        // Tiara and speaking animation start hidden; UpdateLucretiaCU shows the tiara only when it
        // is due.
        if (CloseUpLoaderBase *lucretia = OpenCloseUpNamed(kLucretiaCU)) {
            lucretia->HideObject(kTiara, 0);
            lucretia->HideObject(kSpeak, 0);
        }
        UpdateLucretiaCU(0);
    }
}

// Putting the notes down marks task 271, adds journal note 24 and sets kNoteRead; the table then
// drops its scroll.
void CH2_LucretiaHouse::OnCloseUpClosed(std::string closeUp) {
    if (closeUp != kNotesCU)
        return;
    SetTaskDone(271);
    JournalSystem::AddNote(24, this, true);
    SetFlag(kNoteRead);
    UpdateTableCU(0);
}

void CH2_LucretiaHouse::OnCloseUpPopped() {
    KeySceneBase::OnCloseUpPopped();
    // The table is back on top once its notes are put down: it takes in what reading them changed.
    if (GetOpenCloseUp() == kTableCU)
        UpdateTableCU(0);
}

// Only the three table items count here; any other taken item is ignored.
void CH2_LucretiaHouse::OnItemTaken(PickUpObject *, std::wstring item) {
    for (const TableItem &thing : kTableItems) {
        if (item != thing.mItem)
            continue;
        SetTaskDone(thing.mTask);
        SetFlag(thing.mFlag);
        UpdateTableCU(kStepFade);
        return;
    }
}

// The catcher's ok flag is not used; the held item decides what each handler does.
void CH2_LucretiaHouse::OnCloseUpCatcherClick(const std::string &name, bool) {
    const std::wstring held = HeldItem();
    if (name == "CATCHER_NOTES_ACTIVE")
        OnNotesClick(held);
    else if (name == "CATCHER_STAND_ACTIVE")
        OnStandClick(held);
    else if (name == "CATCHER_LUCRETIA_ACTIVE")
        OnLucretiaClick(held);
    else if (name == "CATCHER_GLASS_ACTIVE")
        OnGlassClick(held);
    else if (name == "CATCHER_CASKET_ACTIVE")
        OnCasketClick(held);
}

// The ends of the two step animations finish their steps; other animations are ignored.
void CH2_LucretiaHouse::OnVaoAnimationEnd(VertexAnimObj *anim) {
    if (!anim)
        return;
    if (anim->GetName() == kGlassVao)
        OnGlassReleased();
    else if (anim->GetName() == kCasketVao)
        OnCasketUnlocked();
}

void CH2_LucretiaHouse::OnMovieEnd(MovieObj *movie) {
    // Passes the current monologue, which may be null once it has ended.
    if (movie && movie->GetName() == kMovie)
        CH2_Frame::OnMovieEnd(mMonolog.Get());
}

void CH2_LucretiaHouse::OnCutSceneStart(int id) {
    KeySceneBase::OnCutSceneStart(id);
    // Only the video story changes the music and voice.
    if (id != kVideoMonolog)
        return;
    PlayAmbience(L"Res/Sounds/Music/ambients_video/LucretiaStartMovie.ogg", false);
    PlayVoice(L"Res/Sounds/voices/lucretia_3.ogg");
    // Its end finishes the story; without the movie (the lookup reports it) the story finishes at once.
    if (GetMovie(kMovie))
        ShowCutSceneMovie(kMovie, 0);
    else
        CH2_Frame::OnMovieEnd(mMonolog.Get());
}

// The story's close restores the looping ambience, fades its movie out and records it as played
// for the whole game; any other monologue leaves Lucretia at rest, and the first talk also sets
// kTalked.
void CH2_LucretiaHouse::OnCutSceneClosing(int id) {
    if (id == kVideoMonolog) {
        PlayAmbience(kAmbience, true);
        EndCutSceneMovie(kMovie, kMovieEndFade);
        SetGameInt(kVideoPlayed, 1);
        UpdateLucretiaCU(0);
        return;
    }
    LucretiaRests();
    if (id == kTalkMonolog) {
        SetTaskDone(274);
        SetFlag(kTalked);
        TaskList::Complete(13);
    }
}

void CH2_LucretiaHouse::OnCutSceneEnd(int id) {
    KeySceneBase::OnCutSceneEnd(id);
    // The reference is cleared so GetMonolog and the line handlers see no ended monologue.
    mMonolog = GameObjRef<CutSceneMonolog>();
    // The story follows only the talk, and only if this scene has not started it and the game has
    // not played it; e.g. a second talk after the video finds kVideoPlayed at 1 and stops here.
    if (id != kTalkMonolog || GetSceneBool(kVideoStarted, false) || GetGameInt(kVideoPlayed, 0) != 0)
        return;
    SetSceneBool(kVideoStarted, true);
    StartMonolog(kVideoMonolog);
}

// Each talk line starts its own voice and Lucretia's mouth; any other line, including the story's,
// returns before LucretiaSpeaks.
void CH2_LucretiaHouse::OnCutSceneLineStart(int id, int) {
    CutSceneMonolog *monolog = mMonolog.Get();
    const std::wstring line = monolog ? monolog->GetCurrentLineKey() : std::wstring();
    if (id == kTalkMonolog && line == kTalkLine)
        PlayVoice(L"Res/Sounds/voices/lucretia_1.ogg");
    else if (id == kIdleMonolog && line == kIdleLine)
        PlayVoice(L"Res/Sounds/voices/lucretia_2.ogg");
    else
        return;
    LucretiaSpeaks();
}

// At the line's cue time (16 s for the talk, 4 s for the idle line) Lucretia returns to rest; the
// story's key matches neither line, so it never triggers this.
void CH2_LucretiaHouse::OnCutSceneLineCue(int id, int) {
    CutSceneMonolog *monolog = mMonolog.Get();
    const std::wstring line = monolog ? monolog->GetCurrentLineKey() : std::wstring();
    if (line == (id == kIdleMonolog ? kIdleLine : kTalkLine))
        LucretiaRests();
}

// The open casket hides the shut casket and its empty dancer slots; once the grenade is taken the
// close-up closes for good and its house catcher is disabled.
void CH2_LucretiaHouse::UpdateCasketCU(float fade) {
    CloseUpLoaderBase *casket = OpenCloseUpNamed(kCasketCU);
    if (Flag(kCasketOpen)) {
        HideObject("CH2-LucretiaHouse_scene-dancer-patch_f", fade, 0);
        if (casket) {
            casket->HideObject("CH2-LucretiaHouse-CasketCU_without-dancer-01_f", fade);
            casket->HideObject("CH2-LucretiaHouse-CasketCU_without-dancer-02_f", fade);
            casket->SetCatcherCursor("CATCHER_CASKET_ACTIVE", kCursorTake);
            casket->HideObject("CH2-LucretiaHouse-CasketCU_caskel-close_f", fade);
        }
        HideObject("CH2-LucretiaHouse_casket-patch_f", fade, 0);
        if (casket)
            casket->HideObject(kCasketVao, fade);
    }
    if (!Flag(kGrenadeTaken))
        return;
    HideObject("CH2-LucretiaHouse_red-grenade_f", fade, 0);
    if (casket)
        casket->Close();
    DisableCatcher("CATCHER_CASKET");
}

// With the pliers used, the glass shows the release animation's last frame and offers the take
// cursor; once the fragment is taken the close-up closes and its catcher is disabled.
void CH2_LucretiaHouse::UpdateGlassCU(float fade) {
    CloseUpLoaderBase *glass = OpenCloseUpNamed(kGlassCU);
    if (Flag(kPliersSet)) {
        HideObject("CH2-LucretiaHouse_glass-piece_f", fade, 0);
        if (glass) {
            glass->SetCatcherCursor("CATCHER_GLASS_ACTIVE", kCursorTake);
            glass->ShowVaoLastFrame(kGlassVao, 0);
        }
    }
    if (!Flag(kGlassTaken))
        return;
    HideObject("CH2-LucretiaHouse_colored-fragment-patch_f", fade, 0);
    if (glass)
        glass->Close();
    DisableCatcher("CATCHER_GLASS");
}

// Nothing changes before the first talk; after it, the tiara is offered until taken, then the
// cursor becomes a talk cursor for the idle line.
void CH2_LucretiaHouse::UpdateLucretiaCU(float fade) {
    CloseUpLoaderBase *lucretia = OpenCloseUpNamed(kLucretiaCU);
    if (!lucretia || !Flag(kTalked))
        return;
    if (!Flag(kTiaraTaken)) {
        lucretia->SetCatcherCursor("CATCHER_LUCRETIA_ACTIVE", kCursorTake);
        lucretia->HideObject(kSpeak, fade);
        lucretia->ShowObject(kTiara, 0);
    } else {
        lucretia->SetCatcherCursor("CATCHER_LUCRETIA_ACTIVE", kCursorTalk);
        lucretia->HideObject(kTiara, fade);
        lucretia->HideObject(kSpeak, fade);
    }
}

// A set mask opens the stand; taking the bas-relief closes the close-up and disables the house
// catcher.
void CH2_LucretiaHouse::UpdateMasksStandCU(float fade) {
    CloseUpLoaderBase *stand = OpenCloseUpNamed(kStandCU);
    if (Flag(kMaskSet)) {
        HideObject("CH2-LucretiaHouse_close-box_f", fade, 0);
        if (stand) {
            stand->SetCatcherCursor("CATCHER_STAND_ACTIVE", kCursorTake);
            stand->HideObject("CH2-LucretiaHouse-MasksStandCU_without-mask_f", fade);
            stand->HideObject("CH2-LucretiaHouse-MasksStandCU_close-stand_f", fade);
        }
    }
    if (!Flag(kMaskTaken))
        return;
    if (stand)
        stand->Close();
    DisableCatcher("CATCHER_STAND");
}

// The table closes only when the notes are read and all three items taken.
void CH2_LucretiaHouse::UpdateTableCU(float fade) {
    if (Flag(kNoteRead)) {
        if (CloseUpLoaderBase *notes = OpenCloseUpNamed(kNotesCU))
            notes->DisableCatcher("CATCHER_NOTES_ACTIVE");
        if (CloseUpLoaderBase *table = OpenCloseUpNamed(kTableCU)) {
            table->DisableCatcher("CATCHER_NOTES");
            table->HideObject("CH2-LucretiaHouse-TableCU_scroll_f", fade);
        }
        HideObject("CH2-LucretiaHouse_scene-scroll_f", fade, 0);
    }
    // E.g. notes read, pendant and glove taken but not the alpha-omega: finished becomes false and
    // the table stays open.
    bool finished = Flag(kNoteRead);
    for (const TableItem &thing : kTableItems) {
        if (Flag(thing.mFlag))
            HideObject(thing.mScenePicture, fade, 0);
        else
            finished = false;
    }
    if (!finished)
        return;
    if (CloseUpLoaderBase *table = OpenCloseUpNamed(kTableCU))
        table->Close();
    DisableCatcher("CATCHER_TABLE");
}

// With the empty hand a click puts the notes down by closing their close-up.
void CH2_LucretiaHouse::OnNotesClick(const std::wstring &held) {
    if (held != kNothing)
        ShowWrongItemBubble();
    else if (CloseUpLoaderBase *notes = OpenCloseUpNamed(kNotesCU))
        notes->Close();
}

// Order matters: the mask first, then any other item refused, then the remark while the stand is
// shut, then the bas-relief once; later clicks do nothing.
void CH2_LucretiaHouse::OnStandClick(const std::wstring &held) {
    if (held == kMask) {
        SetMask();
    } else if (held != kNothing) {
        ShowWrongItemBubble();
    } else if (!Flag(kMaskSet)) {
        HoMsg::ShowRemark(L"BB_CH2_LUCRETIAHOUSE_USE_CH2_CARNAVAL_MASK", 0);
        PlaySfx("CH2-LucretiaHouse/closed_drawer");
    } else if (!Flag(kMaskTaken)) {
        // Records this part of the bas-relief before the item is given.
        RecordItemPartTaken(L"CH2-BAS-RELIEF", L"TWO");
        GiveItem(L"CH2-BAS-RELIEF");
        SetTaskDone(273);
        SetFlag(kMaskTaken);
        UpdateMasksStandCU(0);
    }
}

// The first click starts the talk, the next gives the tiara, and every later click replays the
// idle line.
void CH2_LucretiaHouse::OnLucretiaClick(const std::wstring &held) {
    if (held != kNothing) {
        ShowWrongItemBubble();
    } else if (!Flag(kTalked)) {
        StartMonolog(kTalkMonolog);
    } else if (!Flag(kTiaraTaken)) {
        GiveItem(L"CH2-TIARA");
        RearmCloseUpCatcher(kLucretiaCU, "CATCHER_LUCRETIA_ACTIVE");
        SetFlag(kTiaraTaken);
        SetTaskDone(275);
        UpdateLucretiaCU(0);
    } else {
        StartMonolog(kIdleMonolog);
    }
}

void CH2_LucretiaHouse::OnGlassClick(const std::wstring &held) {
    if (held == kPliers) {
        // The pliers' work ends in OnGlassReleased, by the animation's end or at once.
        UsePliers();
    } else if (held != kNothing) {
        ShowWrongItemBubble();
    } else if (!Flag(kPliersSet)) {
        HoMsg::ShowRemark(L"BB_CH2_LUCRETIAHOUSE_USE_CH2_PLIERS", 0);
    } else if (!Flag(kGlassTaken)) {
        GiveItem(L"CH2-COLORED-FRAGMENT");
        SetTaskDone(277);
        SetFlag(kGlassTaken);
        UpdateGlassCU(0);
    }
}

// An incomplete dancer falls through to the wrong-item bubble.
void CH2_LucretiaHouse::OnCasketClick(const std::wstring &held) {
    // The dancer counts only with both of its halves.
    if (held == kDancer && GetInventoryPanel()->IsItemComplete(kDancer)) {
        SetDancer();
    } else if (held != kNothing) {
        ShowWrongItemBubble();
    } else if (!Flag(kCasketOpen)) {
        HoMsg::ShowRemark(L"BB_CH2_LUCRETIAHOUSE_USE_CH2_ROMAL_DANCER1", 0);
    } else if (!Flag(kGrenadeTaken)) {
        GiveItem(L"CH2-RED-GRENADE");
        SetTaskDone(279);
        SetFlag(kGrenadeTaken);
        UpdateCasketCU(0);
    }
}

// The mask is used up and its flag written at once, so a game left during the fade finds the stand
// open.
void CH2_LucretiaHouse::SetMask() {
    PlaySfx("CH2-LucretiaHouse/insert_mask");
    GetInventoryPanel()->RemoveHeldItem();
    SetFlag(kMaskSet);
    SetTaskDone(272);
    SetMouseLayer(kBlockedLayer);
    if (CloseUpLoaderBase *stand = OpenCloseUpNamed(kStandCU)) {
        stand->HideObject("CH2-LucretiaHouse-MasksStandCU_without-mask_f", kStepFade);
        if (BaseGameObj *box = stand->FindObject("CH2-LucretiaHouse-MasksStandCU_close-stand_f"))
            box->FadeToDelayed(0.9f, 0, kStepFade, kInterpolateLinear);
    }
    // 1.2 s covers the box's 0.9 s delay plus its 0.3 s fade, after which OnTimer unblocks the
    // mouse.
    SetTimer(kMaskTimer, 1.2f);
}

void CH2_LucretiaHouse::UsePliers() {
    SetMouseLayer(kBlockedLayer);
    // The pliers stay held but hidden while they work; OnGlassReleased shows and then removes
    // them.
    GetInventoryPanel()->HideHeldItem(kHeldItemFade);
    const bool playing = PlayCloseUpVao(kGlassCU, kGlassVao);
    PlaySfx("CH2-LucretiaHouse/pliers_work_glass");
    // Without the animation the glass is released at once.
    if (!playing)
        OnGlassReleased();
}

void CH2_LucretiaHouse::SetDancer() {
    PlaySfx("CH2-LucretiaHouse/music_box");
    GetInventoryPanel()->HideHeldItem(kHeldItemFade);
    SetMouseLayer(kBlockedLayer);
    if (CloseUpLoaderBase *casket = OpenCloseUpNamed(kCasketCU)) {
        casket->HideObject("CH2-LucretiaHouse-CasketCU_without-dancer-02_f", kStepFade);
        casket->HideObject("CH2-LucretiaHouse-CasketCU_without-dancer-01_f", kStepFade);
    }
    // After 0.5 s OnTimer plays the casket animation.
    SetTimer(kCasketTimer, 0.5f);
}

void CH2_LucretiaHouse::OnGlassReleased() {
    InventoryPanel *panel = GetInventoryPanel();
    SetMouseLayer(0);
    // The held item is shown again before removal, undoing HideHeldItem.
    panel->ShowHeldItem(kHeldItemFade);
    panel->RemoveHeldItem();
    // kPliersSet is written only now, so a game left mid-animation still finds the pliers in the
    // bar.
    SetFlag(kPliersSet);
    SetTaskDone(276);
    RearmCloseUpCatcher(kGlassCU, "CATCHER_GLASS_ACTIVE");
    UpdateGlassCU(0);
}

void CH2_LucretiaHouse::OnCasketUnlocked() {
    InventoryPanel *panel = GetInventoryPanel();
    SetMouseLayer(0);
    panel->ShowHeldItem(kHeldItemFade);
    // The open casket is written with the dancer's use: a game left while the casket plays finds the casket shut
    // and the dancer still in the bar, as the pliers leave the glass.
    panel->RemoveHeldItem();
    SetTaskDone(278);
    SetFlag(kDancerSet1);
    SetFlag(kDancerSet2);
    SetFlag(kCasketOpen);
    RearmCloseUpCatcher(kCasketCU, "CATCHER_CASKET_ACTIVE");
    // Uses kStepFade so the newly open casket fades in.
    UpdateCasketCU(kStepFade);
}

void CH2_LucretiaHouse::StartMonolog(int id) {
    // By id: the line's text key and cue time (seconds; negative: at the line's end), and whether it is a talk,
    // shown in the text panel and ended by a click, rather than the story, which its movie ends.
    struct Talk {
        const wchar_t *key;
        float cue;
        bool talk;
    };
    static const Talk kVideo = {L"TT_CH2_LUCRETIAHOUSE_COMIX_TEXT", -1, false};
    static const Talk kTalk = {kTalkLine, 16, true};
    static const Talk kIdle = {kIdleLine, 4, true};
    // Any id other than the video or the talk gets the idle line.
    const Talk &talk = id == kVideoMonolog ? kVideo : id == kTalkMonolog ? kTalk : kIdle;
    const std::vector<MonologLine> lines = {MonologLine(talk.key, 1000, talk.cue, talk.talk, -1)};
    auto *monolog = new CutSceneMonolog(this, kMonologMouseLayer, id, lines, this, false, true, true, talk.talk, true);
    monolog->AllowSkip();
    // Kept so the line handlers and movie end can reach it; OnCutSceneEnd clears it.
    mMonolog = GameObjRef<CutSceneMonolog>(monolog);
}

// The idle head is hidden at once and the speaking animation shown in its place; LucretiaRests
// reverses both.
void CH2_LucretiaHouse::LucretiaSpeaks() {
    if (CloseUpLoaderBase *lucretia = OpenCloseUpNamed(kLucretiaCU)) {
        FadeAtOnce(lucretia->FindObject(kHead), 0);
        lucretia->ShowObject(kSpeak, 0);
    }
}

void CH2_LucretiaHouse::LucretiaRests() {
    if (CloseUpLoaderBase *lucretia = OpenCloseUpNamed(kLucretiaCU)) {
        FadeAtOnce(lucretia->FindObject(kSpeak), 0);
        FadeAtOnce(lucretia->FindObject(kHead), 255);
    }
}

// Scene bools default to false, and SetFlag only writes true, so no flag here is ever cleared.
bool CH2_LucretiaHouse::Flag(const wchar_t *key) { return GetSceneBool(key, false); }

void CH2_LucretiaHouse::SetFlag(const wchar_t *key) { SetSceneBool(key, true); }

}  // namespace Vesk
