/*
 * The bonus chapter's treasury room: four display close-ups (showcase, golden eagle, golden cups,
 * fruits) each take held items through catchers, and the room's pictures follow. A right item goes
 * through PlaceHeldItem, which writes its scene flag and blocks the mouse. A chain of timers or an
 * animation then plays the step and ends by freeing the mouse and calling that spot's Update
 * method. Each Update method resets the room and the open close-up and rebuilds both from the
 * flags alone, so a visit left mid-step still comes back in its final state. The first entry plays
 * a film under a monologue, and the box puzzle's saved state is turned into scene flags before the
 * box is drawn.
 */
#include "game/content/bonus_chapter/CE_DresdenTreasury.h"

#include <iterator>
#include <vector>

#include "game/guidance/HoMsg.h"
#include "game/guidance/JournalSystem.h"
#include "game/guidance/TaskList.h"
#include "game/inventory/InventoryItems.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "kit/KitLog.h"
#include "media/SoundEffects.h"
#include "objects/MovieObj.h"
#include "objects/VertexAnimObj.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

// Close-ups.
const char kShowcaseCU[] = "CE-DresdenTreasury-ShowcaseCU";
const char kEagleCU[] = "CE-DresdenTreasury-GoldenEagleCU";
const char kCupsCU[] = "CE-DresdenTreasury-GoldenCupsCU";
const char kFruitsCU[] = "CE-DresdenTreasury-FruitsCU";
// Close-ups opened from inside the cups and fruits close-ups; OnCloseUpClosed treats closing them
// as reading the plan or the note.
const char kPlanCU[] = "CE-DresdenTreasury-GoldenCups-PlanCU";
const char kNoteCU[] = "CE-DresdenTreasury-FruitsCU-NoteCU";

// Items.
const wchar_t kNothing[] = L"NOTHING";
const wchar_t kCrystal[] = L"CE-HOT-CRYSTALL";
const wchar_t kWings[] = L"CE-BIRD-WING";
const wchar_t kBlueprint[] = L"CE-JEWELRY-PINEAPPLE-BLUEPRINT";
const wchar_t kBrooch[] = L"CE-PRECIOUS-BROOCH";
const wchar_t kWeights[] = L"CE-WEIGHTS";
const wchar_t kElephant[] = L"CE-ELEPHANT-FIGURINE";
const wchar_t kRapier[] = L"CE-RAPIER";
const wchar_t kLockpick[] = L"CE-GOLDEN-LOCKPICK";

// Scene flags.
const wchar_t kFirstEnter[] = L"Pm_isFirstEnterScene";
// Scene bools read through Flag; this file only ever sets them to true, so every step, once done,
// stays done.
const wchar_t kBlueprintTaken[] = L"Pm_isPineappleBlueprintTaken";
const wchar_t kCrystalAdded[] = L"Pm_isHotCrystalAdded";
const wchar_t kBroochTaken[] = L"Pm_isPreciousBroochTaken";
const wchar_t kWingsAdded[] = L"Pm_isWingsAdded";
const wchar_t kWeightTaken[] = L"Pm_isWeightTaken";
const wchar_t kPlanRead[] = L"Pm_isPlanReaded";
const wchar_t kElephantTaken[] = L"Pm_isElephantTaken";
const wchar_t kSmallCupAdded[] = L"Pm_isSmallCupAdded";
const wchar_t kMiddleCupAdded[] = L"Pm_isMiddleCupAdded";
const wchar_t kBigCupAdded[] = L"Pm_isBigCupAdded";
const wchar_t kRapierTaken[] = L"Pm_isRapierTaken";
const wchar_t kNoteRead[] = L"Pm_isFruitsNoteRead";
const wchar_t kAnanasAdded[] = L"Pm_isAnanasAdded";
const wchar_t kAppleAdded[] = L"Pm_isAppleAdded";
const wchar_t kPeachAdded[] = L"Pm_isPeachAdded";
const wchar_t kLockpickTaken[] = L"Pm_isLockpickTaken";
// Set by ReadBoxProgress from the puzzle's saved state and read by UpdateBoxMG.
const wchar_t kBoxActivated[] = L"IS_MG_Activated";
const wchar_t kBoxWithInventory[] = L"IS_MG_NOT_COMPLETE_WITH_INVENTORY";
const wchar_t kBoxWon[] = L"IS_TOY_MG_WIN";

// The puzzle's and the hidden-object scene's entries.
const wchar_t kBoxState[] = L"CE-DresdenTreasury-boxMG_GAME_STATE";
// A game int; any non-zero value makes Init disable the hidden-object catcher and mark its task
// done.
const wchar_t kHoComplete[] = L"CE-DresdenTreasuryHO_complete_no_object_name";
// The default when the puzzle's state has never been saved; it matches the table's first row.
constexpr int kBoxNotStarted = 2;

// A state of the puzzle, the bookkeeping flag of its first sighting and the picture flag it brings (or null).
struct BoxProgress {
    int mState;
    const wchar_t *mSeen;
    const wchar_t *mPicture;
};
// States are unique, so ReadBoxProgress acts on at most one row per call. For example, a saved
// state of 4 sets that row's seen flag and kBoxWithInventory, and UpdateBoxMG then hides both box
// pictures; a second visit in the same state finds the seen flag set and skips the row.
const BoxProgress kBoxProgress[] = {
    {2, L"CE-DresdenTreasury-boxMG_log_GAME_NOT_STARTED", nullptr},
    {0, L"CE-DresdenTreasury-boxMG_log_GAME_IN_PROCESS", kBoxActivated},
    {3, L"CE-DresdenTreasury-boxMG_log_GAME_WIN_NOT_COMPLETE_WITHOUT_INVENTORY", nullptr},
    {4, L"CE-DresdenTreasury-boxMG_log_GAME_WIN_NOT_COMPLETE_WITH_INVENTORY", kBoxWithInventory},
    {1, L"CE-DresdenTreasury-boxMG_log_GAME_WIN", kBoxWon},
};

// A placed item of a display piece: the item, its flag, its task and its picture in the close-up.
struct Placement {
    const wchar_t *mItem, *mFlag;
    int mTask;
    const char *mPicture;
};
// The index is shared with kRoomCups: the i-th cup's flag also shows kRoomCups[i] in the room. The
// lookup in OnCupsClick tries the rows in this order.
const Placement kCups[] = {
    {L"CE-SMALL-CUP", kSmallCupAdded, 467, "CE-DresdenTreasury-GoldenCupsCU_small-cup_f"},
    {L"CE-MIDDLE-CUP", kMiddleCupAdded, 468, "CE-DresdenTreasury-GoldenCupsCU_Intermediate-cup_f"},
    {L"CE-BIG-CUP", kBigCupAdded, 469, "CE-DresdenTreasury-GoldenCupsCU_big-cup_f"},
};
// The index is shared with kRoomFruits, and OnFruitsClick matches the held item against these
// rows.
const Placement kFruits[] = {
    {L"CE-JEWELRY-PINEAPPLE", kAnanasAdded, 472, "CE-DresdenTreasury-FruitsCU_ananas_f"},
    {L"CE-GOLDEN-APPLE", kAppleAdded, 473, "CE-DresdenTreasury-FruitsCU_apple_f"},
    {L"CE-GOLDEN-PEAR", kPeachAdded, 474, "CE-DresdenTreasury-FruitsCU_peach_f"},
};
// The fruits' pictures in the room, in the order of the table above.
const char *const kRoomFruits[] = {"CE-DresdenTreasury_ananas_f", "CE-DresdenTreasury_apple_f",
                                   "CE-DresdenTreasury_peach_f"};
// Indexed like kCups, so the small cup shows "_cup_f", the middle cup "_cup2_f" and the big cup
// "_cup1_f".
const char *const kRoomCups[] = {"CE-DresdenTreasury_cup_f", "CE-DresdenTreasury_cup2_f",
                                 "CE-DresdenTreasury_cup1_f"};
// The timers hide these one by one after the last cup; UpdateGoldenCups hides all three at once
// when it rebuilds.
const char *const kLatches[] = {"CE-DresdenTreasury-GoldenCupsCU_latch1_f", "CE-DresdenTreasury-GoldenCupsCU_latch2_f",
                                "CE-DresdenTreasury-GoldenCupsCU_latch3_f"};

// Objects.
const char kMovie[] = "firstEnterTreasury_MOVIE";
// Catchers inside the close-ups; OnCloseUpCatcherClick sends each one to its click handler.
const char kAddCrystal[] = "CATHCER_ADD_HOT_CRYSTALL";
const char kNonCrystal[] = "CE-DresdenTreasury-ShowcaseCU_non-crystal_f";
const char kWarmingCrystal[] = "CE-DresdenTreasury-ShowcaseCU_crystal-warmingup_f";
const char kGlass[] = "CE-DresdenTreasury-ShowcaseCU_closed_f";
const char kAddWings[] = "CATHCER_ADD_WINGS";
const char kEagleWings[] = "CE-DresdenTreasury-GoldenEagleCU_krila_f";
const char kEagleOpen[] = "CE-DresdenTreasury-GoldenEagleCU_open_f";
const char kEagleWeight[] = "CE-DresdenTreasury-GoldenEagleCU_gruzik_f";
// When this animation ends, or when it cannot play, OnEagleOpened finishes the wings step.
const char kWeightVao[] = "TreasuryEagleWeight_VAO";
const char kWeightPickUp[] = "inv_CE-WEIGHTS_o";
const char kAddCups[] = "CATHCER_ADD_CUPS";
const char kRapierPickUp[] = "inv_CE-RAPIER_o";
const char kAddFruits[] = "CATHCER_ADD_FRUITS";
const char kPumpkin[] = "CE-DresdenTreasury-FruitsCU_open-pumpkin_f";
const char kLockpickPickUp[] = "inv_CE-GOLDEN-LOCKPICK_o";

const wchar_t kAmbience[] = L"Res/Sounds/ambients/interior_ambience.ogg";

constexpr int kArrivalNote = 38, kPlanNote = 39;
constexpr int kArrivalObjective = 24;
// Set by PlaceHeldItem while a step plays; each step's last timer or callback restores layer 0.
constexpr int kBlockedLayer = 1;
constexpr int kMonologMouseLayer = 2;
// The fade of every picture that ShowInCloseUp shows or hides, and of the pumpkin after the last
// fruit.
constexpr float kStepFade = 0.25f;  // seconds
constexpr float kMovieEndFade = 0.5f;

// An object missing from the close-up is skipped without a message.
void SetMouse(CloseUpLoaderBase *closeUp, const char *name, bool enabled) {
    if (BaseGameObj *obj = closeUp->FindObject(name))
        obj->SetMouseEnabled(enabled);
}

}  // namespace

CE_DresdenTreasury::CE_DresdenTreasury(EngineAppBase *app, const std::string &backScene)
    : KeySceneBase(app, backScene, true) {}

// The order matters: ReadBoxProgress must write its flags before UpdateBoxMG reads them. The
// Update calls then rebuild every spot from the flags, with no fade for the fruits.
void CE_DresdenTreasury::Init() {
    HoGameScene::Init();
    PlayAmbience(kAmbience, true);
    if (!Flag(kFirstEnter)) {
        // Written before the film plays, so that a visit left during it never shows it again.
        SetFlag(kFirstEnter);
        // The room's objects stay hidden until OnCutSceneClosing shows them again.
        SetBaseObjectsHidden(true);
        JournalSystem::AddNote(kArrivalNote, this, false);
        TaskList::Complete(kArrivalObjective);
        const std::vector<MonologLine> lines = {
            MonologLine(L"TT_CE_DRESDEN_TREASURY_FIRST_ENTER", 1000, -1, true, -1)};
        // Its id, kFilmMonolog, is what OnCutSceneStart, OnCutSceneClosing and OnCutSceneEnd react
        // to. OnMovieEnd ends it once the film finishes.
        auto *monolog =
            new CutSceneMonolog(this, kMonologMouseLayer, kFilmMonolog, lines, this, false, true, true, false, true);
        monolog->AllowSkip();
        mMonolog = GameObjRef<CutSceneMonolog>(monolog);
    }
    ReadBoxProgress();
    if (GetGameInt(kHoComplete, 0) != 0) {
        DisableCatcher("CATCHER_HO");
        SetTaskDone(476);
    }
    UpdateShowcase();
    UpdateGoldenEagle();
    UpdateGoldenCups();
    UpdateFruits(0);
    UpdateBoxMG();
}

// Each timed step runs as a chain here, with each case arming the next. Steps that never reach a
// case that frees the mouse stay blocked on kBlockedLayer.
void CE_DresdenTreasury::OnTimer(int id) {
    switch (id) {
    // The crystal chain: 0.5 s after placing, the warming crystal fades; 1.0 s later the glass
    // fades; 0.25 s later input returns. That is 1.75 s in all.
    case kCrystalTimer:
        ShowInCloseUp(kShowcaseCU, kWarmingCrystal, false);
        SetTimer(kGlassTimer, 1.0f);
        break;
    case kGlassTimer:
        ShowInCloseUp(kShowcaseCU, kGlass, false);
        SetTimer(kShowcaseOpenTimer, 0.25f);
        break;
    case kShowcaseOpenTimer:
        SetMouseLayer(0);
        UpdateShowcase();
        break;
    // The eagle opens and its still weight hides, then the weight animation plays. If it cannot
    // play, the step ends here without waiting for OnVaoAnimationEnd.
    case kWingsTimer:
        if (CloseUpLoaderBase *eagle = OpenCloseUpNamed(kEagleCU)) {
            eagle->ShowObject(kEagleOpen, kStepFade);
            eagle->HideObject(kEagleWeight, 0);
        }
        if (!PlayCloseUpVao(kEagleCU, kWeightVao))
            OnEagleOpened();
        break;
    // Arrives 0.25 s after each cup. Before the third cup this only frees the mouse; after it the
    // latch chain starts.
    case kCupTimer:
        if (!AllCupsPlaced()) {
            SetMouseLayer(0);
            UpdateGoldenCups();
            break;
        }
        // The latches fall at 0.25, 1.05 and 1.35 s after the last cup, and the mouse returns at
        // 1.65 s.
        ShowInCloseUp(kCupsCU, kLatches[0], false);
        SetTimer(kLatch2Timer, 0.8f);
        PlaySfx("CE-DresdenTreasury/release_sword");
        break;
    case kLatch2Timer:
        ShowInCloseUp(kCupsCU, kLatches[1], false);
        SetTimer(kLatch3Timer, 0.3f);
        break;
    case kLatch3Timer:
        ShowInCloseUp(kCupsCU, kLatches[2], false);
        SetTimer(kRapierTimer, 0.3f);
        break;
    // With all cups placed, UpdateGoldenCups now lets the mouse reach the rapier pick-up.
    case kRapierTimer:
        SetMouseLayer(0);
        UpdateGoldenCups();
        break;
    // 0.25 s after each fruit. Only the third one leads on, through another 0.8 s, to the pumpkin
    // opening.
    case kFruitTimer:
        if (AllFruitsPlaced()) {
            SetTimer(kPumpkinTimer, 0.8f);
        } else {
            SetMouseLayer(0);
            UpdateFruits(0);
        }
        break;
    // The non-zero fade lets the open pumpkin and the lockpick fade in at this moment only;
    // rebuilds elsewhere show them at once.
    case kPumpkinTimer:
        PlaySfx("CE-DresdenTreasury/open_fruit");
        SetMouseLayer(0);
        UpdateFruits(kStepFade);
        break;
    default:
        break;
    }
}

// The light objects of these two close-ups are kept from taking the mouse; then the close-up is
// brought in line with the flags.
void CE_DresdenTreasury::OnCloseUpOpened(std::string closeUp) {
    if (closeUp == kShowcaseCU) {
        if (CloseUpLoaderBase *showcase = OpenCloseUpNamed(kShowcaseCU))
            SetMouse(showcase, "CE-DresdenTreasury-ShowcaseCU_light_lm2", false);
        UpdateShowcase();
    } else if (closeUp == kEagleCU) {
        UpdateGoldenEagle();
    } else if (closeUp == kCupsCU) {
        if (CloseUpLoaderBase *cups = OpenCloseUpNamed(kCupsCU))
            SetMouse(cups, "CE-DresdenTreasury-GoldenCupsCU_light_lm2", false);
        UpdateGoldenCups();
    } else if (closeUp == kFruitsCU) {
        UpdateFruits(0);
    }
}

// Closing the plan or the note counts as reading it. The flag written here enables that close-up's
// placement catcher on rebuild.
void CE_DresdenTreasury::OnCloseUpClosed(std::string closeUp) {
    if (closeUp == kPlanCU) {
        JournalSystem::AddNote(kPlanNote, this, true);
        SetTaskDone(465);
        SetFlag(kPlanRead);
        UpdateGoldenCups();
    } else if (closeUp == kNoteCU) {
        SetTaskDone(471);
        SetFlag(kNoteRead);
        UpdateFruits(0);
    }
}

void CE_DresdenTreasury::OnItemPickUp(PickUpObject *, std::wstring item) {
    // The parts are counted before the bar shows them.
    if (item == kElephant || item == kWeights)
        CountItemPartTaken(item);
}

// Each taken item marks its task, writes its flag and rebuilds its spot, which may close the
// close-up and disable the room's catcher.
void CE_DresdenTreasury::OnItemTaken(PickUpObject *, std::wstring item) {
    if (item == kBlueprint) {
        SetTaskDone(460);
        SetFlag(kBlueprintTaken);
        UpdateShowcase();
    } else if (item == kBrooch) {
        SetTaskDone(462);
        SetFlag(kBroochTaken);
        UpdateShowcase();
    } else if (item == kWeights) {
        SetTaskDone(464);
        SetFlag(kWeightTaken);
        UpdateGoldenEagle();
    } else if (item == kElephant) {
        SetTaskDone(466);
        SetFlag(kElephantTaken);
        UpdateGoldenCups();
    } else if (item == kRapier) {
        SetTaskDone(470);
        SetFlag(kRapierTaken);
        UpdateGoldenCups();
    } else if (item == kLockpick) {
        SetTaskDone(475);
        SetFlag(kLockpickTaken);
        UpdateFruits(0);
    }
}

// The held item is read once and passed on. A click with the wrong item or with nothing held goes
// to RemarkOrWrongItem in the handler.
void CE_DresdenTreasury::OnCloseUpCatcherClick(const std::string &name, bool) {
    const std::wstring held = HeldItem();
    if (name == kAddCrystal)
        OnCrystalClick(held);
    else if (name == kAddWings)
        OnWingsClick(held);
    else if (name == kAddCups)
        OnCupsClick(held);
    else if (name == kAddFruits)
        OnFruitsClick(held);
    else if (name == "CATHCER_CLOSE_CU")
        CloseOpenCloseUp();
}

// Only the eagle's weight animation is handled; a null anim is ignored.
void CE_DresdenTreasury::OnVaoAnimationEnd(VertexAnimObj *anim) {
    if (anim && anim->GetName() == kWeightVao)
        OnEagleOpened();
}

// Called with null when the film cannot play. It does nothing once OnCutSceneEnd has cleared
// mMonolog.
void CE_DresdenTreasury::OnMovieEnd(MovieObj *) {
    if (CutSceneMonolog *monolog = mMonolog.Get())
        monolog->FinishAfterCurrentLine();
}

// The base runs first for every cut scene; only the film monologue adds the voice, a one-shot
// ambience and the film.
void CE_DresdenTreasury::OnCutSceneStart(int id) {
    KeySceneBase::OnCutSceneStart(id);
    if (id != kFilmMonolog)
        return;
    PlayVoice(L"Res/Sounds/voices/max_4.ogg");
    PlayAmbience(L"Res/Sounds/Music/ambients_video/firstEnterTreasury.ogg", false);
    if (GetMovie(kMovie)) {
        ShowCutSceneMovie(kMovie, 0);
        return;
    }
    // The lookup has reported the missing film; its monologue must not wait for an end that never comes.
    KitLog::write("%s: the movie \"%s\" cannot play; its cut scene ends at once", GetSceneName().c_str(), kMovie);
    OnMovieEnd(nullptr);
}

// Undoes what Init and OnCutSceneStart set up: the film fades out, the room's objects return and
// the looping ambience resumes.
void CE_DresdenTreasury::OnCutSceneClosing(int id) {
    if (id != kFilmMonolog)
        return;
    EndCutSceneMovie(kMovie, kMovieEndFade);
    SetBaseObjectsHidden(false);
    StopVoice();
    PlayAmbience(kAmbience, true);
}

// The reference is cleared before the note and message, so a later OnMovieEnd no longer reaches
// the finished monologue.
void CE_DresdenTreasury::OnCutSceneEnd(int id) {
    KeySceneBase::OnCutSceneEnd(id);
    if (id != kFilmMonolog)
        return;
    mMonolog = GameObjRef<CutSceneMonolog>();
    JournalSystem::ReAddNote(kArrivalNote, this, true);
    HoMsg::ShowMessage(L"BB_CE_DRESDEN_TREASURY_FIRST_ENTER", 0);
}

// The crystal catcher is disabled first, enabled when the blueprint is taken, and disabled again
// once the crystal is in. It only takes clicks between those two steps. Taking the brooch closes
// the showcase for good.
void CE_DresdenTreasury::UpdateShowcase() {
    CloseUpLoaderBase *showcase = OpenCloseUpNamed(kShowcaseCU);
    if (showcase)
        showcase->DisableCatcher(kAddCrystal);
    HideObject("CE-DresdenTreasury_warm-crystal_f", 0, 0);
    HideObject("CE-DresdenTreasury_showcase-open_f", 0, 0);
    if (Flag(kBlueprintTaken)) {
        if (showcase)
            showcase->EnableCatcher(kAddCrystal);
        HideObject("CE-DresdenTreasury_blueprint_f", 0, 0);
    }
    if (Flag(kCrystalAdded)) {
        if (showcase) {
            showcase->HideObject(kWarmingCrystal, 0);
            showcase->HideObject(kGlass, 0);
            showcase->HideObject(kNonCrystal, 0);
            showcase->DisableCatcher(kAddCrystal);
        }
        ShowObject("CE-DresdenTreasury_warm-crystal_f", 0, 0);
        ShowObject("CE-DresdenTreasury_showcase-open_f", 0, 0);
        HideObject("CE-DresdenTreasury_showcase-closed_f", 0, 0);
    }
    if (Flag(kBroochTaken)) {
        if (showcase)
            showcase->Close();
        DisableCatcher("CATCHER_CU_SHOWCASE");
        HideObject("CE-DresdenTreasury_brosh_f", 0, 0);
    }
}

// Every wing and weight picture is hidden first, then shown again from the flags. The weight
// pick-up shows only while the wings are in and the weight is still there.
void CE_DresdenTreasury::UpdateGoldenEagle() {
    CloseUpLoaderBase *eagle = OpenCloseUpNamed(kEagleCU);
    HideObject("CE-DresdenTreasury_left-wing_f", 0, 0);
    HideObject("CE-DresdenTreasury_right-wing_f", 0, 0);
    HideObject("CE-DresdenTreasury_weight-dropped_f", 0, 0);
    if (eagle) {
        eagle->HideObject(kWeightPickUp, 0);
        eagle->HideObject(kEagleOpen, 0);
        eagle->HideObject(kEagleWings, 0);
    }
    if (Flag(kWingsAdded)) {
        ShowObject("CE-DresdenTreasury_left-wing_f", 0, 0);
        ShowObject("CE-DresdenTreasury_right-wing_f", 0, 0);
        ShowObject("CE-DresdenTreasury_weight-dropped_f", 0, 0);
        HideObject("CE-DresdenTreasury_weight_f", 0, 0);
        if (eagle) {
            if (!Flag(kWeightTaken))
                eagle->ShowObject(kWeightPickUp, 0);
            eagle->ShowObject(kEagleOpen, 0);
            eagle->ShowObject(kEagleWings, 0);
            eagle->HideObject(kEagleWeight, 0);
            eagle->HideObject(kWeightVao, 0);
            eagle->DisableCatcher(kAddWings);
        }
    }
    if (Flag(kWeightTaken)) {
        if (eagle)
            eagle->Close();
        DisableCatcher("CATCHER_CU_GOLDEN_EAGLE");
        HideObject("CE-DresdenTreasury_weight-dropped_f", 0, 0);
    }
}

// The add-cups catcher ends up enabled only once the plan is read and while a cup is missing. The
// rapier pick-up takes the mouse only after all three cups and before the rapier is taken.
void CE_DresdenTreasury::UpdateGoldenCups() {
    CloseUpLoaderBase *cups = OpenCloseUpNamed(kCupsCU);
    if (cups)
        for (const Placement &cup : kCups)
            cups->HideObject(cup.mPicture, 0);
    for (const char *cup : kRoomCups)
        HideObject(cup, 0, 0);
    if (cups) {
        cups->DisableCatcher(kAddCups);
        SetMouse(cups, kRapierPickUp, false);
    }
    if (Flag(kPlanRead)) {
        if (cups) {
            cups->DisableCatcher("CATCHER_CU_PLAN");
            cups->HideObject("CE-DresdenTreasury-GoldenCupsCU_plan_f", 0);
        }
        HideObject("CE-DresdenTreasury_plan_f", 0, 0);
        if (cups)
            cups->EnableCatcher(kAddCups);
    }
    if (Flag(kElephantTaken))
        HideObject("CE-DresdenTreasury_slon_f", 0, 0);
    // Each placed cup shows in both the close-up and the room, matched by index.
    for (size_t i = 0; i < std::size(kCups); ++i) {
        if (!Flag(kCups[i].mFlag))
            continue;
        if (cups)
            cups->ShowObject(kCups[i].mPicture, 0);
        ShowObject(kRoomCups[i], 0, 0);
    }
    if (AllCupsPlaced() && cups) {
        for (const char *latch : kLatches)
            cups->HideObject(latch, 0);
        cups->DisableCatcher(kAddCups);
        // A taken rapier keeps its hidden pick-up from the mouse.
        SetMouse(cups, kRapierPickUp, !Flag(kRapierTaken));
    }
    if (Flag(kRapierTaken)) {
        HideObject("CE-DresdenTreasury_rapier_f", 0, 0);
        if (cups)
            cups->DisableCatcher(kAddCups);
    }
    // The close-up closes only when both the elephant and the rapier are taken, whatever order
    // they come in.
    if (Flag(kElephantTaken) && Flag(kRapierTaken)) {
        if (cups)
            cups->Close();
        DisableCatcher("CATCHER_CU_GOLDEN_CUPS");
    }
}

// The fade reaches only the pumpkin and the lockpick pick-up in the close-up; every other picture
// changes at once.
void CE_DresdenTreasury::UpdateFruits(float fade) {
    CloseUpLoaderBase *fruits = OpenCloseUpNamed(kFruitsCU);
    if (fruits) {
        for (const Placement &fruit : kFruits)
            fruits->HideObject(fruit.mPicture, 0);
        fruits->HideObject(kPumpkin, 0);
        fruits->HideObject(kLockpickPickUp, 0);
        fruits->DisableCatcher(kAddFruits);
    }
    HideObject("CE-DresdenTreasury_open-pumpkin_f", 0, 0);
    HideObject("CE-DresdenTreasury_lockpick_f", 0, 0);
    for (const char *fruit : kRoomFruits)
        HideObject(fruit, 0, 0);
    if (Flag(kNoteRead)) {
        if (fruits) {
            fruits->DisableCatcher("CATCHER_CU_NOTE");
            fruits->EnableCatcher(kAddFruits);
            fruits->HideObject("CE-DresdenTreasury-FruitsCU_note_f", 0);
        }
        HideObject("CE-DresdenTreasury_note_f", 0, 0);
    }
    for (size_t i = 0; i < std::size(kFruits); ++i) {
        if (!Flag(kFruits[i].mFlag))
            continue;
        ShowObject(kRoomFruits[i], 0, 0);
        if (fruits)
            fruits->ShowObject(kFruits[i].mPicture, 0);
    }
    // Once all three fruits are in, the add-fruits catcher stays disabled even though the note
    // branch enabled it above.
    if (AllFruitsPlaced()) {
        if (fruits) {
            fruits->ShowObject(kPumpkin, fade);
            if (!Flag(kLockpickTaken))
                fruits->ShowObject(kLockpickPickUp, fade);
            fruits->DisableCatcher(kAddFruits);
        }
        ShowObject("CE-DresdenTreasury_open-pumpkin_f", 0, 0);
        ShowObject("CE-DresdenTreasury_lockpick_f", 0, 0);
    }
    // The room's lockpick, just shown for the open pumpkin, is hidden again once taken.
    if (Flag(kLockpickTaken)) {
        if (fruits)
            fruits->Close();
        DisableCatcher("CATCHER_CU_FRUITS");
        HideObject("CE-DresdenTreasury_lockpick_f", 0, 0);
    }
}

// Only hides pictures; the picture flags are never cleared, so the box never goes back to an
// earlier look.
void CE_DresdenTreasury::UpdateBoxMG() {
    if (Flag(kBoxActivated))
        HideObject("CE-DresdenTreasury_mg-closed_f", 0, 0);
    if (Flag(kBoxWithInventory)) {
        HideObject("CE-DresdenTreasury_mg-open_f", 0, 0);
        HideObject("CE-DresdenTreasury_mg-closed_f", 0, 0);
    }
    if (Flag(kBoxWon)) {
        HideObject("CE-DresdenTreasury_anchor_f", 0, 0);
        HideObject("CE-DresdenTreasury_mg-open_f", 0, 0);
        HideObject("CE-DresdenTreasury_mg-closed_f", 0, 0);
        DisableCatcher("CATCHER_MG");
    }
}

// The flag is written before the animation plays, so leaving mid-chain still finds the crystal
// placed.
void CE_DresdenTreasury::OnCrystalClick(const std::wstring &held) {
    if (held != kCrystal) {
        RemarkOrWrongItem(L"BB_CE_DRESDEN_TREASURY_SHOWCASE_CU_ADD_CRYSTAL");
        return;
    }
    PlaceHeldItem("CE-DresdenTreasury/insert_hot_crystal", 461, kCrystalAdded);
    ShowInCloseUp(kShowcaseCU, kNonCrystal, false);
    SetTimer(kCrystalTimer, 0.5f);
}

void CE_DresdenTreasury::OnWingsClick(const std::wstring &held) {
    // The wings count only with all their parts.
    if (held != kWings || !GetInventoryPanel()->IsItemComplete(kWings)) {
        RemarkOrWrongItem(L"BB_CE_DRESDEN_TREASURY_GOLDEN_EAGLE_CU_ADD_WINGS");
        return;
    }
    // Blocks the mouse until OnEagleOpened; the wings fade in while the timer waits 0.5 s.
    PlaceHeldItem("CE-DresdenTreasury/insert_wings_eagle", 463, kWingsAdded);
    ShowInCloseUp(kEagleCU, kEagleWings, true);
    SetTimer(kWingsTimer, 0.5f);
}

// Any of the three cups is accepted, in any order; a repeated cup has already left the inventory
// through RemoveHeldItem.
void CE_DresdenTreasury::OnCupsClick(const std::wstring &held) {
    for (const Placement &cup : kCups) {
        if (held != cup.mItem)
            continue;
        PlaceHeldItem("CE-DresdenTreasury/insert_trophey", cup.mTask, cup.mFlag);
        SetTimer(kCupTimer, 0.25f);
        ShowInCloseUp(kCupsCU, cup.mPicture, true);
        return;
    }
    RemarkOrWrongItem(L"BB_CE_DRESDEN_TREASURY_GOLDEN_CUPS_CU_ADD_CUPS");
}

void CE_DresdenTreasury::OnFruitsClick(const std::wstring &held) {
    for (const Placement &fruit : kFruits) {
        if (held != fruit.mItem)
            continue;
        PlaceHeldItem("CE-DresdenTreasury/insert_gold_fruit", fruit.mTask, fruit.mFlag);
        SetTimer(kFruitTimer, 0.25f);
        ShowInCloseUp(kFruitsCU, fruit.mPicture, true);
        return;
    }
    RemarkOrWrongItem(L"BB_CE_DRESDEN_TREASURY_FRUITS_CU_ADD_FRUITS");
}

// The shared start of every placement: sound, task, flag, the held item taken from the inventory,
// and input blocked until the step's last timer.
void CE_DresdenTreasury::PlaceHeldItem(const char *sound, int task, const wchar_t *flag) {
    PlaySfx(sound);
    SetTaskDone(task);
    SetFlag(flag);
    GetInventoryPanel()->RemoveHeldItem();
    SetMouseLayer(kBlockedLayer);
}

// Does nothing when that close-up is not the open one; the next rebuild shows the same end state
// from the flags.
void CE_DresdenTreasury::ShowInCloseUp(const char *closeUp, const char *picture, bool show) {
    CloseUpLoaderBase *open = OpenCloseUpNamed(closeUp);
    if (!open)
        return;
    if (show)
        open->ShowObject(picture, kStepFade);
    else
        open->HideObject(picture, kStepFade);
}

// The end of the wings step, reached from the animation's end or from OnTimer when the animation
// cannot play.
void CE_DresdenTreasury::OnEagleOpened() {
    SetMouseLayer(0);
    UpdateGoldenEagle();
}

// Reads only the flags, so it is true from the moment PlaceHeldItem writes the third one, before
// the latch timers run.
bool CE_DresdenTreasury::AllCupsPlaced() const {
    return Flag(kSmallCupAdded) && Flag(kMiddleCupAdded) && Flag(kBigCupAdded);
}

bool CE_DresdenTreasury::AllFruitsPlaced() const {
    return Flag(kAnanasAdded) && Flag(kAppleAdded) && Flag(kPeachAdded);
}

// The state is looked up in kBoxProgress. A row already marked seen is skipped, so each state's
// flags are written only on its first sighting.
void CE_DresdenTreasury::ReadBoxProgress() {
    const int state = GetGameInt(kBoxState, kBoxNotStarted);
    for (const BoxProgress &progress : kBoxProgress) {
        if (progress.mState != state || Flag(progress.mSeen))
            continue;
        SetFlag(progress.mSeen);
        if (progress.mPicture)
            SetFlag(progress.mPicture);
    }
}

// Unset flags read as false.
bool CE_DresdenTreasury::Flag(const wchar_t *flag) { return GetSceneBool(flag, false); }

void CE_DresdenTreasury::SetFlag(const wchar_t *flag) { SetSceneBool(flag, true); }

}  // namespace Vesk
