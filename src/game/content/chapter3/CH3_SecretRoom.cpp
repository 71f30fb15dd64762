/*
 * Runs the secret room: its door, the bucket, the cache close-up and the journal close-up.
 * Progress lives in scene flags and in game-wide values written by the trap and necklace puzzles.
 * Init and the Update methods read them to set pictures and catchers, so every visit rebuilds the
 * room. Both films follow one path: StartMonolog makes a skippable, text-less monologue, its start
 * calls StartMovie, the movie's end lets the monologue finish, and OnCutSceneEnd ends the movie
 * and applies the result. The cache goes relief, then a timed slide, then the note, crystal and
 * mask; the journal gives the mosaic and the handle.
 */
#include "game/content/chapter3/CH3_SecretRoom.h"

#include <vector>

#include "core/Interpolate.h"
#include "game/achievements/AchievementsViewSistem.h"
#include "game/guidance/HoMsg.h"
#include "game/guidance/JournalSystem.h"
#include "game/guidance/TaskList.h"
#include "game/inventory/InventoryItems.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "game/scenes/MotionCatcher.h"
#include "kit/KitLog.h"
#include "media/SoundEffects.h"
#include "objects/MovieObj.h"
#include "objects/VaoDoors.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

// Close-ups.
const char kCacheCU[] = "CH3-Secret-room-CacheCU";
const char kNoteCU[] = "CH3-Secret-room-CacheNoteCU";
const char kJournalCU[] = "CH3-Secret-room-JournalCU";

// Items.
const wchar_t kNothing[] = L"NOTHING";
const wchar_t kStoat[] = L"CH1-STOAT";
const wchar_t kRelief[] = L"CH2-BAS-RELIEF";
const wchar_t kCrystal[] = L"CH3-NECKLASE-CRYSTALL";
const wchar_t kMask[] = L"CH3-CHOLERA-MASK";
const wchar_t kMosaic[] = L"CH1-MOSAIC-PART";
const wchar_t kHandle[] = L"CH3-SOFA-HANDLE";

// Scene flags.
const wchar_t kFirstVideoPlayed[] = L"Pm_IsFirstVideoPlayed";
const wchar_t kBucketTaken[] = L"Pm_IsBucketTaken";
const wchar_t kReliefUsed[] = L"Pm_Cache_IsBasReliefUsed";
const wchar_t kNoteRead[] = L"Pm_Cache_IsNoteRead";
const wchar_t kCrystalTaken[] = L"Pm_Cache_IsCrystallTaken";
const wchar_t kMaskTaken[] = L"Pm_Cache_IsMaskTaken";
const wchar_t kMosaicTaken[] = L"Pm_Journal_IsMosaicTaken";
const wchar_t kHandleTaken[] = L"Pm_Journal_IsHandleTaken";

// Game-wide entries the puzzles write.
const wchar_t kTrapState[] = L"CH3-Secret-room-DiamondTrapMG_GAME_STATE";
const wchar_t kNecklaceState[] = L"CH3-Secret-room-necklaceMG_GAME_STATE";
const wchar_t kKeyTaken[] = L"is_SecretRoomNecklaceMG_KeyTaken";
// A puzzle never entered reads as kPuzzleNotStarted; only kPuzzleSolved is tested.
constexpr int kPuzzleNotStarted = 2, kPuzzleSolved = 1;

// Catchers and objects.
const char kDoorWay[] = "CATHCER_TELEPORT_CH3_COLISEUM_EXTERIOR";
const char kTrapWay[] = "CATHCER_TELEPORT_DIAMOND_TRAP_MG";
const char kNecklaceWay[] = "CATHCER_TELEPORT_NECKLACE_MG";
const char kBucketCatcher[] = "CATHCER_BUCKET";
const char kBucket[] = "CH3-SecretRoom_CH3-BUCKET_o";
const char kReliefSlot[] = "CATHCER_CACHE_BAS_RELIEF";
const char kNoteCatcher[] = "CATCHER_CU_CACHE_NOTE";
const char kInsertedRelief[] = "CH3-Secret-room-CacheCU_CH2-BAS-RELIEF_f";
const char kReliefPanel[] = "CH3-Secret-room-CacheCU_relief_f";
const char kFirstMovie[] = "CH3_SECRET_ROOM_AFTER_2_MOVIE";
const char kStoatMovie[] = "HOREK_MOVIE";

const wchar_t kAmbience[] = L"Res/Sounds/ambients/interior_ambience.ogg";

enum { kReliefTimer = 0 };
constexpr int kDiaryNote = 27;
constexpr int kNecklaceObjective = 20;
constexpr int kStoatAchievement = 11;
constexpr int kDoorRenderLayer = 11;
constexpr int kBlockedLayer = 1;
constexpr int kMonologMouseLayer = 2;
constexpr float kStepFade = 0.25f;  // seconds
// Used both as the slide's duration and as the relief timer's delay, so input comes back as the
// slide ends.
constexpr float kReliefSlide = 2.0f;
// The opening of the cache that the panel and the inserted relief fill, and the height they slide down to.
constexpr float kOpeningX = 310, kOpeningY = 257, kOpeningWidth = 332, kOpeningHeight = 310;
// Example: the opening's bottom is at 257 + 310 = 567, and the pieces slide to y 571, past it.
constexpr float kInsertedSlideX = 309, kPanelSlideX = 310, kSlideY = 571;

// A picture the close-up lacks is skipped.
void ClipToOpening(CloseUpLoaderBase *cache, const char *name) {
    if (BaseGameObj *obj = cache->FindObject(name))
        obj->SetClipRect(kOpeningX, kOpeningY, kOpeningWidth, kOpeningHeight);
}

void SlideDown(CloseUpLoaderBase *cache, const char *name, float x) {
    if (BaseGameObj *obj = cache->FindObject(name))
        obj->MoveTo(kInterpolateLinear, kReliefSlide, x, kSlideY);
}

}  // namespace

CH3_SecretRoom::CH3_SecretRoom(EngineAppBase *app, const std::string &backScene)
    : KeySceneBase(app, backScene, true) {}

void CH3_SecretRoom::Init() {
    HoGameScene::Init();
    PlayAmbience(kAmbience, true);
    // The door's hot area is its way; the lookup reports a missing one and the room goes on without the door.
    VaoDoors *door = nullptr;
    // The door is built only from an existing way catcher, so every later use checks it for null.
    if (MotionCatcher *way = GetCatcher(kDoorWay))
        door = new VaoDoors(this, L"SecretRoomDoor", kDoorRenderLayer, way, this);
    const int trap = GetGameInt(kTrapState, kPuzzleNotStarted);
    // The flag is set only when the film's monologue ends, so a visit left during the film plays
    // it again next time.
    if (!Flag(kFirstVideoPlayed)) {
        StartMonolog(kFirstVisitMonolog);
        SetBaseObjectsHidden(true);
    }
    // Example: a trap never entered reads 2, so the door and its way stay off and the trap's way
    // stays on; after a solve (1) they swap.
    if (trap == kPuzzleSolved) {
        DisableCatcher(kTrapWay);
        EnableCatcher(kDoorWay);
        if (door)
            door->SetHotAreaEnabled(true);
    } else {
        if (door)
            door->SetHotAreaEnabled(false);
        DisableCatcher(kDoorWay);
    }
    // Repeated on every visit after the solve, along with hiding the necklace and turning off its
    // way.
    if (GetGameInt(kNecklaceState, kPuzzleNotStarted) == kPuzzleSolved) {
        TaskList::Complete(kNecklaceObjective);
        HideObject("CH3-SecretRoom_CH3-VILLIAIN-NECKLACE_f", 0, 0);
        DisableCatcher(kNecklaceWay);
    }
    if (GetGameBool(kKeyTaken, false))
        HideObject("CH3-SecretRoom_CH3-DUNGEON-KEY_f", 0, 0);
    if (Flag(kBucketTaken)) {
        HideObject(kBucket, 0, 0);
        DisableCatcher(kBucketCatcher);
    }
    // A fade of 0 sets the close-ups' pictures at once.
    UpdateCacheCU(0);
    UpdateJournalCU(0);
}

void CH3_SecretRoom::OnTimer(int id) {
    if (id != kReliefTimer)
        return;
    // The slide is over: input comes back, and since the relief flag is set, the refresh now hides
    // both slid pictures and turns off the slot.
    SetMouseLayer(0);
    UpdateCacheCU(kStepFade);
}

void CH3_SecretRoom::OnCloseUpOpened(std::string closeUp) {
    if (closeUp == kCacheCU) {
        UpdateCacheCU(0);
    } else if (closeUp == kJournalCU) {
        // Added each time the journal close-up opens.
        JournalSystem::AddNote(kDiaryNote, this, true);
        UpdateJournalCU(0);
    }
}

void CH3_SecretRoom::OnCloseUpClosed(std::string closeUp) {
    if (closeUp != kNoteCU)
        return;
    // Any closing of the note's close-up counts as reading it.
    SetFlag(kNoteRead);
    SetTaskDone(320);
    UpdateCacheCU(kStepFade);
    // The note's close-up has left the stack: the cache's is the open one again.
    if (Flag(kCrystalTaken) && Flag(kMaskTaken))
        if (CloseUpLoaderBase *cache = OpenCloseUpNamed(kCacheCU))
            cache->Close();
}

void CH3_SecretRoom::OnCatcherClick(const std::string &name, bool) {
    // Only the bucket's catcher is handled in the room itself.
    if (name == kBucketCatcher)
        OnBucketClick(HeldItem());
}

void CH3_SecretRoom::OnCloseUpCatcherClick(const std::string &name, bool) {
    const std::wstring held = HeldItem();
    // The numbers passed are the task marks for each taking.
    if (name == kReliefSlot)
        OnReliefClick(held);
    else if (name == "CATHCER_CACHE_NOTE_CLOSE")
        OnNoteCloseClick(held);
    else if (name == "CATHCER_CACHE_CRYSTALL")
        TakeFromCache(kCrystal, kCrystalTaken, 321);
    else if (name == "CATHCER_CACHE_MASK")
        TakeFromCache(kMask, kMaskTaken, 322);
    else if (name == "CATHCER_JOURNAL_MOSAIC")
        TakeFromDesk(kMosaic, kMosaicTaken, 324);
    else if (name == "CATHCER_JOURNAL_HANDLE")
        TakeFromDesk(kHandle, kHandleTaken, 323);
}

void CH3_SecretRoom::OnCutSceneStart(int id) {
    KeySceneBase::OnCutSceneStart(id);
    // Each film starts its movie and music as its monologue begins.
    if (id == kFirstVisitMonolog)
        StartMovie(kFirstMovie, L"Res/Sounds/Music/ambients_video/CH3_Secret_room_after_2.ogg");
    else if (id == kStoatMonolog)
        StartMovie(kStoatMovie, L"Res/Sounds/Music/ambients_video/horek.ogg");
}

void CH3_SecretRoom::OnCutSceneClosing(int id) {
    // Every monologue's closing brings the room's ambience back in place of the film's music.
    PlayAmbience(kAmbience, true);
    if (id != kFirstVisitMonolog)
        return;
    StartMusicTrack7();
    PlayAmbience(kAmbience, true);
}

void CH3_SecretRoom::OnCutSceneEnd(int id) {
    KeySceneBase::OnCutSceneEnd(id);
    // Cleared for either id, so a later OnMovieEnd finds nothing to finish.
    mMonolog = GameObjRef<CutSceneMonolog>();
    if (id == kFirstVisitMonolog) {
        EndCutSceneMovie(kFirstMovie, 0);
        SetBaseObjectsHidden(false);
        // The only place this flag is written.
        SetFlag(kFirstVideoPlayed);
        HoMsg::ShowMessage(L"BB_CH3_SECRETROOM_FIRST_VIDEO_SOME_BBT", 0);
    } else if (id == kStoatMonolog) {
        EndCutSceneMovie(kStoatMovie, 0);
        GetAchievementsView().OnProgress(kStoatAchievement, AchievementsViewSistem::kShowAnywhere);
        // The stoat, hidden at the click, is shown and put back rather than removed; the bucket is
        // then given and its room picture and catcher removed.
        InventoryPanel *panel = GetInventoryPanel();
        panel->ShowHeldItem(kStepFade);
        panel->ReturnHeldItem();
        GiveItem(L"CH3-BUCKET");
        SetTaskDone(318);
        SetFlag(kBucketTaken);
        HideObject(kBucket, kStepFade, 0);
        DisableCatcher(kBucketCatcher);
    }
}

void CH3_SecretRoom::OnMovieEnd(MovieObj *) {
    if (CutSceneMonolog *monolog = mMonolog.Get())
        monolog->FinishAfterCurrentLine();
}

// Each flag block only hides or disables, so any combination of flags applies cleanly; the
// unused-relief branch also clips both slide pictures to the opening ahead of the slide.
void CH3_SecretRoom::UpdateCacheCU(float fade) {
    CloseUpLoaderBase *cache = OpenCloseUpNamed(kCacheCU);
    if (Flag(kReliefUsed)) {
        if (cache) {
            cache->DisableCatcher(kReliefSlot);
            cache->HideObject(kInsertedRelief, 0);
            cache->HideObject(kReliefPanel, 0);
        }
        HideObject("CH3-SecretRoom_bas-relief_f", 0, 0);
    } else if (cache) {
        // The note can't be clicked until the relief is in; OnReliefClick enables it.
        cache->DisableCatcher(kNoteCatcher);
        cache->HideObject(kInsertedRelief, fade);
        ClipToOpening(cache, kInsertedRelief);
        ClipToOpening(cache, kReliefPanel);
    }
    if (Flag(kNoteRead)) {
        if (cache) {
            cache->DisableCatcher(kNoteCatcher);
            cache->HideObject("CH3-Secret-room-CacheCU_note_f", fade);
        }
        HideObject("CH3-SecretRoom_note-off_f", 0, 0);
    }
    if (Flag(kCrystalTaken)) {
        if (cache) {
            cache->DisableCatcher("CATHCER_CACHE_CRYSTALL");
            cache->HideObject("CH3-Secret-room-CacheCU_CH3-NECKLASE-CRYSTALL_o", fade);
            cache->HideObject("CH3-Secret-room-CacheCU_light-crystall01_lm2", fade);
        }
        HideObject("CH3-SecretRoom_CH3-NECKLASE-CRYSTALL2_f", 0, 0);
    }
    if (Flag(kMaskTaken)) {
        if (cache) {
            cache->DisableCatcher("CATHCER_CACHE_MASK");
            cache->HideObject("CH3-Secret-room-CacheCU_CH3-CHOLERA-MASK_o", fade);
        }
        HideObject("CH3-SecretRoom_CH3-CHOLERA-MASK_f", 0, 0);
    }
    // All three steps are done, so the room's cache catcher goes off.
    if (IsCacheDone())
        DisableCatcher("CATCHER_CU_CACHE");
}

void CH3_SecretRoom::UpdateJournalCU(float fade) {
    CloseUpLoaderBase *journal = OpenCloseUpNamed(kJournalCU);
    // Set on every refresh while the journal close-up is open.
    if (journal)
        if (BaseGameObj *light = journal->FindObject("CH3-Secret-room-JournalCU_light-ADD_f"))
            light->SetAdditive(true);
    if (Flag(kMosaicTaken)) {
        if (journal) {
            journal->DisableCatcher("CATHCER_JOURNAL_MOSAIC");
            journal->HideObject("CH3-Secret-room-JournalCU_CH1-MOSAIC-PART_o", fade);
        }
        HideObject("CH3-SecretRoom_CH1-MOSAIC-PART5_f", 0, 0);
    }
    if (Flag(kHandleTaken)) {
        if (journal) {
            journal->DisableCatcher("CATHCER_JOURNAL_HANDLE");
            journal->HideObject("CH3-Secret-room-JournalCU_CH3-SOFA-HANDLE_o", fade);
        }
        HideObject("CH3-SecretRoom_CH3-SOFA-HANDLE_f", 0, 0);
        // The room catcher goes off only with both items gone; with the handle taken and the
        // mosaic not, it stays on.
        if (Flag(kMosaicTaken))
            DisableCatcher("CATCHER_CU_JOURNAL");
    }
}

void CH3_SecretRoom::OnBucketClick(const std::wstring &held) {
    // Any item but the stoat, or an empty hand, gets the remark.
    if (held != kStoat) {
        RemarkOrWrongItem(L"BB_CH3_SECRETROOM_STOAT_MUST_BE_USED_HERE");
        return;
    }
    GetInventoryPanel()->HideHeldItem(kStepFade);
    StartMonolog(kStoatMonolog);
}

void CH3_SecretRoom::OnReliefClick(const std::wstring &held) {
    // The relief counts only with all its parts.
    if (held != kRelief || !GetInventoryPanel()->IsItemComplete(kRelief)) {
        RemarkOrWrongItem(L"BB_CH3_SECRETROOM_BASRELIEF_MUST_BE_USED_HERE");
        return;
    }
    PlaySfx("CH3-SecretRoom/insert_barelief");
    SetFlag(kReliefUsed);
    SetTaskDone(319);
    GetInventoryPanel()->RemoveHeldItem();
    CloseUpLoaderBase *cache = OpenCloseUpNamed(kCacheCU);
    if (cache) {
        cache->EnableCatcher(kNoteCatcher);
        cache->ShowObject(kInsertedRelief, kStepFade);
    }
    SetMouseLayer(kBlockedLayer);
    // Input stays blocked until the timer fires at the end of the slide.
    SetTimer(kReliefTimer, kReliefSlide);
    // Both leave the opening through its bottom edge, uncovering the cache.
    if (cache) {
        SlideDown(cache, kInsertedRelief, kInsertedSlideX);
        SlideDown(cache, kReliefPanel, kPanelSlideX);
    }
}

void CH3_SecretRoom::OnNoteCloseClick(const std::wstring &held) {
    // The close button works only with an empty hand; the note is marked read in OnCloseUpClosed.
    if (held != kNothing)
        return;
    if (CloseUpLoaderBase *note = OpenCloseUpNamed(kNoteCU))
        note->Close();
}

void CH3_SecretRoom::TakeFromCache(const wchar_t *item, const wchar_t *flag, int task) {
    // A held item stops the taking with nothing changed.
    if (!Take(item, flag, task))
        return;
    UpdateCacheCU(kStepFade);
    // Example: with the note read and the crystal taken, taking the mask completes all three steps
    // and the close-up closes.
    if (IsCacheDone())
        if (CloseUpLoaderBase *cache = OpenCloseUpNamed(kCacheCU))
            cache->Close();
}

void CH3_SecretRoom::TakeFromDesk(const wchar_t *item, const wchar_t *flag, int task) {
    if (!Take(item, flag, task))
        return;
    UpdateJournalCU(kStepFade);
    // The journal closes once both its items are gone.
    if (Flag(kMosaicTaken) && Flag(kHandleTaken))
        if (CloseUpLoaderBase *journal = OpenCloseUpNamed(kJournalCU))
            journal->Close();
}

bool CH3_SecretRoom::Take(const wchar_t *item, const wchar_t *flag, int task) {
    // The hand must be empty; otherwise the item bubble shows and no flag or item changes.
    if (!IsHandEmpty()) {
        ShowItemOnItemBubble();
        return false;
    }
    // A part of a many-part item (the crystal, the mosaic) is counted before the bar shows it.
    CountItemPartTaken(item);
    GiveItem(item);
    SetFlag(flag);
    SetTaskDone(task);
    return true;
}

// Used for both films; the id is kFirstVisitMonolog or kStoatMonolog, which the cut-scene
// callbacks tell apart.
void CH3_SecretRoom::StartMonolog(int id) {
    // No text: the monologue only dims the room, takes the input and offers its skip button while the movie runs.
    const std::vector<MonologLine> lines = {MonologLine(L"", 1000, -1, true, -1)};
    auto *monolog = new CutSceneMonolog(this, kMonologMouseLayer, id, lines, this, true, true, true, false, true);
    monolog->AllowSkip();
    mMonolog = GameObjRef<CutSceneMonolog>(monolog);
}

void CH3_SecretRoom::StartMovie(const char *movie, const wchar_t *music) {
    // The film's music plays even when its movie is missing.
    PlayAmbience(music, false);
    if (GetMovie(movie)) {
        ShowCutSceneMovie(movie, 0);
        return;
    }
    // The lookup has reported the missing movie; its monologue must not wait for an end that never comes.
    KitLog::write("%s: the movie \"%s\" cannot play; its cut scene ends at once", GetSceneName().c_str(), movie);
    if (CutSceneMonolog *monolog = mMonolog.Get())
        monolog->FinishAfterCurrentLine();
}

bool CH3_SecretRoom::IsCacheDone() const {
    return Flag(kNoteRead) && Flag(kCrystalTaken) && Flag(kMaskTaken);
}

// Unset flags read as false.
bool CH3_SecretRoom::Flag(const wchar_t *flag) { return GetSceneBool(flag, false); }

void CH3_SecretRoom::SetFlag(const wchar_t *flag) { SetSceneBool(flag, true); }

}  // namespace Vesk
