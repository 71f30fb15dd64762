/*
 * Runs the square scene. Init rebuilds the scene from scene flags and two game-wide entries: the
 * lock state and the hidden-object result. The click handlers, item pickups and close-up events
 * set flags, mark tasks done, and call the Update* methods for the area that changed. Steps that
 * play a movie or vertex animation first block input with SetMouseLayer(kBlockedLayer). OnMovieEnd
 * or OnVaoAnimationEnd later calls the matching On* finisher, which gives input back and refreshes
 * the area. When the movie or animation is missing, the finisher is called at once. The arrival
 * monologue and the pet name dialog are held through GameObjRef members, so that later events can
 * reach them while they exist.
 */
#include "game/content/chapter1/CH1_Spain_Square.h"

#include <vector>

#include "core/Strings.h"
#include "game/content/chapter1/CH1_Clouds.h"
#include "game/frontend/widgets/UserNameDlg.h"
#include "game/guidance/HintObjSystem.h"
#include "game/guidance/HoMsg.h"
#include "game/guidance/JournalSystem.h"
#include "game/guidance/TaskList.h"
#include "game/inventory/InventoryItems.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "game/scenes/MotionCatcher.h"
#include "kit/WindowEvent.h"
#include "media/SoundEffects.h"
#include "objects/CutSceneMonolog.h"
#include "objects/MovieObj.h"
#include "objects/VaoDoors.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

// Close-ups.
const char kCageCU[] = "CH1-Spain-Square-CageCU";
const char kTradeCounterCU[] = "CH1-Spain-Square-TradeCounterCU";
const char kDanteCU[] = "CH1-Spain-Square-DanteCU";
const char kBarrelCU[] = "CH1-Spain-Square-BarrelCU";
const char kPosterCU[] = "CH1-Spain-Square-PosterCU";
const char kNewspaperCU[] = "CH1-Spain-Square-newspaperCU";

// Items.
const wchar_t kNothing[] = L"NOTHING";
const wchar_t kSpike[] = L"CH1-SPIKE";
const wchar_t kMallet[] = L"CH1-MALLET";
const wchar_t kCageKey[] = L"CH1-CAGE-KEY";
const wchar_t kGoldenWedge[] = L"CH1-GOLDEN-WEDGE";
const wchar_t kStoat[] = L"CH1-STOAT";
const wchar_t kAmberEye[] = L"CH1-AMBER-EYE";
const wchar_t kFountainSign[] = L"CH1-FOUNTAIN-TREVI-SIGN";

// Scene flags.
const wchar_t kFirstOnScene[] = L"IS_FIRST_ON_SCENE";
const wchar_t kSpikeTaken[] = L"IS_SPRIKE_TAKEN";
const wchar_t kKeyPut[] = L"IS_KEY_PUT";
const wchar_t kCageOpened[] = L"IS_CAGE_OPENED";
const wchar_t kStoatTaken[] = L"IS_PESEC_TAKEN";
const wchar_t kNeedsName[] = L"Is_animal_need_rename";
const wchar_t kStoatUsed[] = L"IS_ANIMAL_USED";
const wchar_t kPlateTaken[] = L"IS_PLATE_TAKEN";
const wchar_t kSpikePut[] = L"IS_SPIKE_PUT";
const wchar_t kMalletPut[] = L"IS_MALLET_PUT";
const wchar_t kAmberEyeTaken[] = L"IS_AMBER_EYE_TAKEN";
const wchar_t kSignTaken[] = L"isPointerTaken";
const wchar_t kNewspaperRead[] = L"isNewspaperRead";
const wchar_t kWedgePut[] = L"IS_GOLDEN_WEDGE_PUT";

// Game-wide entries of the square's puzzle and hidden-object scene.
const wchar_t kLockState[] = L"CH1-Spain-Square-ColonnaSquareEntranceMG_GAME_STATE";
const wchar_t kHiddenComplete[] = L"CH1-Spain-SquareHO_complete_no_object_name";
// The lock entry reads kLockNotStarted when absent. Only the value kLockSolved counts as solved.
constexpr int kLockNotStarted = 2, kLockSolved = 1;

// Scene objects the story names more than once.
const char kArrivalMovie[] = "video_FIRST";
const char kVideoPatch[] = "CH1-Spain-Square-CageCU_video-patch_f";
const char kCageKeyIn[] = "CH1-Spain-Square-CageCU_key-in_f";
const char kCageKeyOpen[] = "CH1-Spain-Square-CageCU_key-open_f";
const wchar_t kTownAmbience[] = L"Res/Sounds/ambients/town_ambience.ogg";

constexpr int kBlockedLayer = 1;
constexpr int kDialogMouseLayer = 2;
constexpr int kGateRenderLayer = 10;
constexpr int kEndWalkDirection = 9;

// There is no cloud3 over the square.
constexpr int kMissingCloud = 3;

// Every scene flag reads false until it has been set.
bool Flag(const wchar_t *key) { return GetSceneBool(key, false); }

void SetFlag(const wchar_t *key, bool value = true) { SetSceneBool(key, value); }

// The close-up's movie stopped at once and faded out.
void StopCloseUpMovie(CloseUpLoaderBase *closeUp, const char *name) {
    // A null close-up is allowed. OnStoatTaken and OnStoatUsed pass OpenCloseUpNamed's result
    // straight in, and may do so when that close-up is not open.
    if (!closeUp)
        return;
    if (MovieObj *movie = closeUp->GetMovie(name))
        movie->Stop(-1);
    // The object is hidden even when the close-up has no movie of that name.
    closeUp->HideObject(name, 0.5f);
}

}  // namespace

CH1_Spain_Square::CH1_Spain_Square(EngineAppBase *app, const std::string &backScene)
    : KeySceneBase(app, backScene, true) {}

void CH1_Spain_Square::Init() {
    HoGameScene::Init();
    PlayAmbience(kTownAmbience, true);
    CH1_Clouds::Start(this, 27, 100, kMissingCloud);
    // Without its hot area the square goes on without the gate.
    if (MotionCatcher *gates = GetCatcher("CATHCER_GATES")) {
        // Stays null when the hot area is missing. Later uses test mGate first.
        mGate = new VaoDoors(this, L"Grates", kGateRenderLayer, gates, nullptr);
        mGate->SetOpenSound("CH1-Spain-Square/open_metal_gate_latch");
    }
    // The gate's catcher stays disabled; the gate object's own hot area is switched on only once
    // the lock is solved.
    DisableCatcher("CATHCER_GATES");
    if (MotionCatcher *end = GetCatcher("CATHCER_THE_END")) {
        end->SetCursorKind(kCursorWalk);
        end->SetWalkDirection(kEndWalkDirection);
    }
    // Each Update* is called with fade 0, so that the square is already in its saved state when it
    // first shows.
    UpdateCage(0);
    UpdateTradeCounter(0);
    UpdateDante(0);
    UpdateBarrel(0);
    HideObject(kVideoPatch, 0, 0);
    // A save made after taking the stoat but before naming it reopens the name dialog here.
    if (Flag(kNeedsName))
        OpenPetNameDialog();
    DisableCatcher("CATHCER_COLUMN_SQUARE_UP");
    // Example: with no saved lock entry the read gives 2, which is not 1. The column catcher then
    // stays disabled and the lock catcher stays on.
    if (GetGameInt(kLockState, kLockNotStarted) == kLockSolved) {
        EnableCatcher("CATHCER_COLUMN_SQUARE_UP");
        DisableCatcher("CATHCER_MG");
        if (mGate)
            mGate->SetHotAreaEnabled(true);
    }
}

void CH1_Spain_Square::OnTimer(int id) {
    // Only the cage timer is handled. The cage key click sets it with 0.5 seconds after blocking
    // input.
    if (id != kCageOpenedTimer)
        return;
    SetMouseLayer(0);
    // The cage-opened flag is already set at this point, so this refresh shows the open cage and
    // hides the turned key.
    UpdateCage(0);
}

void CH1_Spain_Square::KeyDown(int key) {
    UserNameDlg *dialog = mPetNameDialog.Get();
    // Return acts as the OK button only while a name dialog exists and is not already closing.
    if (key == KIT_VK_RETURN && dialog && !dialog->IsClosing())
        dialog->PressOk();
}

void CH1_Spain_Square::OnCloseUpOpened(std::string closeUp) {
    struct Opening {
        const char *mCloseUp;
        const wchar_t *mRemark;
        void (CH1_Spain_Square::*mUpdate)(float);
    };
    // The poster has no update, so opening it only shows its remark. Close-ups not in the table,
    // such as the newspaper, get neither a remark nor an update.
    static const Opening kOpenings[] = {
        {kCageCU, L"BB_CH1_Spain_Square_CageCU_OPENED", &CH1_Spain_Square::UpdateCage},
        {kTradeCounterCU, L"BB_CH1_Spain_Square_TradeCounterCU_OPENED", &CH1_Spain_Square::UpdateTradeCounter},
        {kDanteCU, L"BB_CH1_Spain_Square_DanteCU_OPENED", &CH1_Spain_Square::UpdateDante},
        {kBarrelCU, L"BB_CH1_Spain_Square_BarrelCU_OPENED", &CH1_Spain_Square::UpdateBarrel},
        {kPosterCU, L"BB_CH1_Spain_Square_PosterCU_OPENED", nullptr},
    };
    for (const Opening &opening : kOpenings) {
        if (closeUp != opening.mCloseUp)
            continue;
        HoMsg::ShowRemark(opening.mRemark, 0);
        if (opening.mUpdate)
            (this->*opening.mUpdate)(0);
        // The first matching entry ends the search.
        return;
    }
}

bool CH1_Spain_Square::IsItemForCloseUp(std::string closeUp, std::string narrowItem) {
    const std::wstring item = WidenString(narrowItem);
    // The key is offered to the cage only after the spike has been taken, which is when UpdateCage
    // enables the key catcher. Example: the cage key plus the spike-taken flag unset gives false.
    return (closeUp == kBarrelCU && (item == kSpike || item == kMallet)) ||
           (closeUp == kCageCU && item == kCageKey && Flag(kSpikeTaken)) ||
           (closeUp == kTradeCounterCU && item == kGoldenWedge) || (closeUp == kDanteCU && item == kStoat);
}

void CH1_Spain_Square::OnCloseUpClosed(std::string closeUp) {
    // Closing the newspaper is what counts as reading it.
    if (closeUp != kNewspaperCU)
        return;
    SetTaskDone(45);
    SetFlag(kNewspaperRead);
    // The read flag is one of the three conditions for the scales catcher. The others are the
    // amber eye and the sign taken.
    UpdateTradeCounter(0.25f);
    JournalSystem::AddNote(14, this, true);
}

void CH1_Spain_Square::OnItemTaken(PickUpObject *, std::wstring item) {
    // Items not named here change nothing.
    if (item == kSpike) {
        SetFlag(kSpikeTaken);
        SetTaskDone(36);
        UpdateCage(0.25f);
    } else if (item == kAmberEye) {
        SetFlag(kAmberEyeTaken);
        SetTaskDone(44);
        UpdateTradeCounter(0.25f);
    } else if (item == kFountainSign) {
        SetFlag(kSignTaken);
        SetTaskDone(48);
        // Fade 0 here, unlike the other pickups' 0.25.
        UpdateTradeCounter(0);
    }
}

void CH1_Spain_Square::OnCatcherClick(const std::string &name, bool) {
    // The arrival only starts on a first visit with an empty hand. After the arrival, UpdateBarrel
    // keeps this catcher disabled until the barrel is broken.
    if (name != "CATHCER_THE_END" || Flag(kFirstOnScene) || !IsHandEmpty())
        return;
    // A single line with empty text. Its end is driven by OnMovieEnd calling
    // FinishAfterCurrentLine when the arrival movie stops, and OnCutSceneStart starts that movie.
    const std::vector<MonologLine> lines = {MonologLine(L"", 1000, -1, true, -1)};
    auto *arrival = new CutSceneMonolog(this, kDialogMouseLayer, kArrivalMonolog, lines, this, true, false, true,
                                        false, true);
    // Kept as a GameObjRef so that OnMovieEnd finds nothing once the monologue has gone.
    mArrivalMonolog = GameObjRef<CutSceneMonolog>(arrival);
    arrival->AllowSkip();
}

void CH1_Spain_Square::OnCloseUpCatcherClick(const std::string &name, bool) {
    InventoryPanel *panel = GetInventoryPanel();
    const std::wstring held = panel->GetHeldItem();
    // The panel reports an empty hand as the NOTHING item.
    const bool empty = held == kNothing;
    CloseUpLoaderBase *open = GetCurrentCloseUp();
    if (name == "CATHCER_PUT_KEY") {
        // The key takes two clicks: the first inserts it while it is held, and the second, with an
        // empty hand, turns it.
        if (held == kCageKey) {
            PlaySfx("CH1-Spain-Square/key_small_insert");
            SetTaskDone(37);
            SetFlag(kKeyPut);
            panel->RemoveHeldItem();
            UpdateCage(0.25f);
        } else if (empty && Flag(kKeyPut)) {
            PlaySfx("CH1-Spain-Square/turn_small_key_open_cage");
            // Input stays blocked until OnTimer(kCageOpenedTimer) gives it back 0.5 seconds later.
            SetMouseLayer(kBlockedLayer);
            SetTaskDone(38);
            if (open) {
                // The turned-key image shows only for this moment. The refresh from OnTimer hides
                // it again.
                open->ShowObject(kCageKeyOpen, 0.25f);
                open->HideObject(kCageKeyIn, 0.25f);
            }
            SetFlag(kCageOpened);
            SetTimer(kCageOpenedTimer, 0.5f);
        } else if (empty) {
            PlaySfx("CH1-Spain-Square/closed_cage");
            HoMsg::ShowRemark(L"BB_CH1-Spain-Square-CageCU_NEED_KEY", 0);
        } else {
            ShowWrongItemBubble();
        }
    } else if (name == "CATHCER_TAKE_PESEC") {
        // Ignored with anything in hand, or once the stoat is out.
        if (!empty || Flag(kStoatTaken))
            return;
        SetMouseLayer(kBlockedLayer);
        ShowObject(kVideoPatch, 0, 0);
        // The cage sound is swapped back to the town ambience by OnStoatTaken.
        PlayAmbience(L"Res/Sounds/Music/ambients_video/stoat_cage.ogg", false);
        // Without the movie nothing would give the input back: the stoat comes out at once.
        if (open && open->GetMovie("MOV_STOAT_CAGE"))
            open->PlayMovie("MOV_STOAT_CAGE", 0);
        else
            OnStoatTaken();
    } else if (name == "CATHCER_PUT_PLUMMET") {
        if (held == kGoldenWedge) {
            PlaySfx("CH1-Spain-Square/put_weight_scales");
            SetTaskDone(46);
            SetFlag(kWedgePut);
            // The wedge leaves the inventory for good, while the stoat and the mallet are only
            // returned.
            panel->RemoveHeldItem();
            SetMouseLayer(kBlockedLayer);
            // The end of vao_Weights reaches OnScalesWeighed through OnVaoAnimationEnd.
            if (open && open->GetVertexAnim("vao_Weights"))
                open->PlayVao("vao_Weights", 0);
            else
                OnScalesWeighed();
        } else {
            RemarkOrWrongItem(L"BB_CH1-Spain-Square-TradeCounterCU_NEED_GOLDEN_WEDGE");
        }
    } else if (name == "CATHCER_USE_ANIMAL") {
        if (held == kStoat) {
            // A second use is ignored. UpdateDante also disables this catcher once the flag is
            // set.
            if (Flag(kStoatUsed))
                return;
            // The stoat goes back to the inventory rather than being used up.
            panel->ReturnHeldItem();
            SetMouseLayer(kBlockedLayer);
            const bool movie = open && open->GetMovie("MOV_STOAT_DANTE");
            // When the movie plays, its end reaches OnStoatUsed through OnMovieEnd.
            if (movie)
                open->PlayMovie("MOV_STOAT_DANTE", 0);
            PlayAmbience(L"Res/Sounds/Music/ambients_video/stoat_dante.ogg", false);
            // Without the movie nothing would give the input back: the stoat comes back at once.
            if (!movie)
                OnStoatUsed();
        } else {
            RemarkOrWrongItem(L"BB_CH1-Spain-Square-DanteCU_NEED_ANIMAL");
        }
    } else if (name == "CATHCER_TAKE_PLATE") {
        if (!empty) {
            ShowWrongItemBubble();
            return;
        }
        // This records part TWO of the plate; the plate item is added here by hand.
        RecordItemPartTaken(L"CH1-PLATE-PART", L"TWO");
        panel->AddItem(L"CH1-PLATE-PART", 0, 0, 0, 0, false);
        SetFlag(kPlateTaken);
        SetTaskDone(43);
        UpdateDante(0.25f);
        // With the stoat already used, taking the plate finishes the Dante close-up, so it is
        // closed if it is still the open one.
        if (Flag(kStoatUsed) && GetOpenCloseUp() == kDanteCU)
            CloseOpenCloseUp();
    } else if (name == "CATHCER_USE_SPIKE_MALLET") {
        // The spike must go in before the mallet. The branch order sends a mallet held before that
        // to the first-need-spike remark.
        if (held == kSpike) {
            PlaySfx("CH1-Spain-Square/insert_wood_chisel");
            SetTaskDone(40);
            SetFlag(kSpikePut);
            panel->RemoveHeldItem();
            UpdateBarrel(0.25f);
        } else if (held == kMallet && Flag(kSpikePut)) {
            PlaySfx("CH1-Spain-Square/break_barrel");
            SetTaskDone(41);
            SetFlag(kMalletPut);
            // The mallet is returned to the inventory, not removed.
            panel->ReturnHeldItem();
            SetMouseLayer(kBlockedLayer);
            // Animation 2 runs the hammer. Its end reaches OnBarrelBroken, which unblocks input.
            if (VertexAnimObj *hammer = open ? open->GetVertexAnim("vao_HammerCracksBarrel") : nullptr)
                hammer->PlayAnimation(2);
            else
                OnBarrelBroken();
        } else if (held == kMallet) {
            HoMsg::ShowRemark(L"BB_CH1-Spain-Square-BarrelCU_FIRST_NEED_SPIKE", 0);
        } else if (empty) {
            // With an empty hand, the remark names only what is still missing. Example: spike
            // already put gives the need-mallet remark.
            HoMsg::ShowRemark(Flag(kSpikePut) ? L"BB_CH1-Spain-Square-BarrelCU_NEED_MALLET"
                                              : L"BB_CH1-Spain-Square-BarrelCU_NEED_SPIKE_MALLET",
                              0);
        } else {
            ShowWrongItemBubble();
        }
    } else if (name == "CATHCER_CLOSE_POSTER" || name == "CATHCER_READ") {
        CloseOpenCloseUp();
    }
}

void CH1_Spain_Square::OnVaoAnimationEnd(VertexAnimObj *anim) {
    // A null animation gives an empty name, which matches no branch.
    const std::string name = anim ? anim->GetName() : std::string();
    if (name == "vao_Weights")
        OnScalesWeighed();
    else if (name == "vao_HammerCracksBarrel")
        OnBarrelBroken();
    else if (name == "vao_CurtainScene")
        OnCurtainOpened();
}

void CH1_Spain_Square::OnMovieEnd(MovieObj *movie) {
    const std::string name = movie ? movie->GetName() : std::string();
    // The arrival movie does not end the cut-scene itself; it lets the monologue finish after its
    // current line.
    if (name == kArrivalMovie) {
        if (CutSceneMonolog *arrival = mArrivalMonolog.Get())
            arrival->FinishAfterCurrentLine();
    } else if (name == "MOV_STOAT_DANTE") {
        OnStoatUsed();
    } else if (name == "MOV_STOAT_CAGE") {
        OnStoatTaken();
    }
}

void CH1_Spain_Square::OnCutSceneStart(int id) {
    // The base class runs first for every cut-scene id.
    HoGameScene::OnCutSceneStart(id);
    if (id != kArrivalMonolog)
        return;
    PlayMovie(kArrivalMovie, 0);
    PlayAmbience(L"Res/Sounds/video/Spain_Square.ogg", false);
}

void CH1_Spain_Square::OnCutSceneClosing(int id) {
    if (id != kArrivalMonolog)
        return;
    if (MovieObj *movie = GetMovie(kArrivalMovie))
        movie->Stop(-1);
    HideObject(kArrivalMovie, 0.5f, 0);
    // The flag is set before UpdateBarrel, so the refresh shows the barrel and the telega object
    // and enables the barrel close-up.
    SetFlag(kFirstOnScene);
    // Also marks task 2 complete and adds journal note 8, once per arrival.
    TaskList::Complete(2);
    JournalSystem::AddNote(8, this, true);
    UpdateBarrel(0);
}

void CH1_Spain_Square::OnCutSceneEnd(int id) {
    HoGameScene::OnCutSceneEnd(id);
    if (id != kArrivalMonolog)
        return;
    // The town ambience comes back only here, after the closing steps have run.
    HoMsg::ShowMessage(L"BB_CH1_SPAIN_SQUARE_AFTER_MOVIE_BARRELS", 0);
    PlayAmbience(kTownAmbience, true);
}

void CH1_Spain_Square::OnInventoryItemCompleted(std::wstring item) {
    // The name dialog opens when the stoat item is completed and still has no name.
    if (item == kStoat && Flag(kNeedsName))
        OpenPetNameDialog();
}

void CH1_Spain_Square::OnUserNameEntered(const std::wstring &name) {
    if (name.empty()) {
        OpenPetNameDialog();
        return;
    }
    SetFlag(kNeedsName, false);
    // The name is stored game-wide under IS_ANIMAL_HAS_NAME, not in the scene flags.
    SetGameString(L"IS_ANIMAL_HAS_NAME", name);
}

void CH1_Spain_Square::UpdateCage(float fade) {
    // The flags are read once at the start, so both the close-up and the square below use the same
    // state.
    const bool spikeTaken = Flag(kSpikeTaken), keyPut = Flag(kKeyPut), opened = Flag(kCageOpened);
    const bool stoatTaken = Flag(kStoatTaken);
    // The close-up part runs only when the cage close-up is open. The square objects after it are
    // updated on every call.
    if (CloseUpLoaderBase *cage = OpenCloseUpNamed(kCageCU)) {
        cage->HideObject("CE-TribuneTowerHall_cage-open_f", fade);
        if (spikeTaken)
            cage->EnableCatcher("CATHCER_PUT_KEY");
        else
            cage->DisableCatcher("CATHCER_PUT_KEY");
        // When the cage is open, the next branch hides the inserted key again, so the open state
        // wins over the key-put state.
        if (keyPut)
            cage->ShowObject(kCageKeyIn, fade);
        else
            cage->HideObject(kCageKeyIn, fade);
        // The turned-key image is always hidden by a refresh.
        cage->HideObject(kCageKeyOpen, fade);
        if (opened) {
            cage->HideObject(kCageKeyIn, fade);
            cage->HideObject("CH1-Spain-Square-CageCU_cage-closed_f", fade);
            cage->ShowObject("CH1-Spain-Square-CageCU_cage-open_f", fade);
            cage->ShowObject("CE-TribuneTowerHall_cage-open_f", fade);
            cage->HideObject("CE-TribuneTowerHall_cage-closed_f", fade);
            cage->DisableCatcher("CATHCER_PUT_KEY");
            cage->EnableCatcher("CATHCER_TAKE_PESEC");
        } else {
            cage->DisableCatcher("CATHCER_TAKE_PESEC");
            cage->ShowObject("CH1-Spain-Square-CageCU_cage-closed_f", fade);
            cage->HideObject("CH1-Spain-Square-CageCU_cage-open_f", fade);
        }
        // Taking the stoat ends the cage close-up, which is closed even if it was only just
        // opened.
        if (stoatTaken) {
            cage->HideObject("FERRETIDLECU_VAO", fade);
            cage->DisableCatcher("CATHCER_TAKE_PESEC");
            cage->Close();
        }
    }
    if (spikeTaken)
        HideObject("CH1-Spain-Square_cage-SPIKE_f", fade, 0);
    if (keyPut)
        ShowObject("CH1-Spain-Square_cage-key-in_f", fade, 0);
    else
        HideObject("CH1-Spain-Square_cage-key-in_f", fade, 0);
    if (opened) {
        HideObject("CH1-Spain-Square_cage-key-in_f", fade, 0);
        HideObject("CH1-Spain-Square_cage-door-close_f", fade, 0);
        ShowObject("CH1-Spain-Square_cage-door-open_f", fade, 0);
    } else {
        ShowObject("CH1-Spain-Square_cage-door-close_f", fade, 0);
        HideObject("CH1-Spain-Square_cage-door-open_f", fade, 0);
    }
    if (stoatTaken) {
        HideObject("CH1-Spain-Square_CH1-STOAT_f", fade, 0);
        HideObject("VAO_FERRETIDLESCENE", fade, 0);
        // With the stoat gone, the cage close-up cannot be opened again.
        DisableCatcher("CATCHER_CageCU");
    }
}

void CH1_Spain_Square::UpdateTradeCounter(float fade) {
    const bool amberTaken = Flag(kAmberEyeTaken), signTaken = Flag(kSignTaken), read = Flag(kNewspaperRead);
    const bool wedgePut = Flag(kWedgePut);
    // The light is made to pass clicks through on each refresh while the close-up is open.
    if (CloseUpLoaderBase *counter = OpenCloseUpNamed(kTradeCounterCU)) {
        // The light over the scales lets the presses through to the catchers below it.
        if (BaseGameObj *light = counter->FindObject("CH1-Spain-Square-TradeCounterCU_light-03_lm2"))
            light->SetMouseBlocker(false);
        // The scales catcher is switched off first and turned back on below only when every
        // condition holds.
        counter->DisableCatcher("CATHCER_PUT_PLUMMET");
        if (signTaken)
            counter->EnableCatcher("CATCHER_NEWSPAPER");
        else
            counter->DisableCatcher("CATCHER_NEWSPAPER");
        if (read) {
            // Reading the newspaper overrides the sign flag and turns the newspaper catcher back
            // off.
            counter->DisableCatcher("CATCHER_NEWSPAPER");
            counter->HideObject("CH1-Spain-Square-TradeCounternewspaperCU_plakat_f", fade);
        }
        if (wedgePut) {
            counter->Close();
        } else {
            counter->HideObject("CH1-Spain-Square-TradeCounterCU_PLUMMET_f", fade);
            // Example: amber eye and sign taken but newspaper unread gives a disabled scales
            // catcher.
            if (read && signTaken && amberTaken)
                counter->EnableCatcher("CATHCER_PUT_PLUMMET");
        }
    }
    // These square objects are hidden without fade, whatever fade was passed.
    if (amberTaken)
        HideObject("CH1-Spain-Square_amber-eye_f", 0, 0);
    if (read)
        HideObject("CH1-Spain-Square_plakat_f", 0, 0);
    if (signTaken)
        HideObject("CH1-Spain-Square_CH1-FOUNTAIN-TREVI-SIGN_f", 0, 0);
    if (wedgePut) {
        HideObject("CH1-Spain-Square_trade_f", fade, 0);
        // Once the wedge is put, the curtain is shown at its last frame. This keeps it open on
        // later visits without playing it again.
        ShowVaoLastFrame("vao_CurtainScene", 0);
        DisableCatcher("CATCHER_TradeCounterCU");
        EnableCatcher("CATHCER_HIDDEN");
    } else {
        DisableCatcher("CATHCER_HIDDEN");
    }
    // A completed hidden-object scene overrides the enable above and marks task 47 done, on every
    // refresh.
    if (GetGameInt(kHiddenComplete, 0) == 1) {
        DisableCatcher("CATHCER_HIDDEN");
        SetTaskDone(47);
    }
}

void CH1_Spain_Square::UpdateDante(float fade) {
    const bool used = Flag(kStoatUsed), plateTaken = Flag(kPlateTaken);
    if (CloseUpLoaderBase *dante = OpenCloseUpNamed(kDanteCU)) {
        if (used) {
            dante->HideObject("inv_CH1-CLOWN-NOSE_o", fade);
            dante->DisableCatcher("CATHCER_USE_ANIMAL");
        }
        if (plateTaken) {
            dante->DisableCatcher("CATHCER_TAKE_PLATE");
            dante->HideObject("CH1-Spain-Square-DanteCU_CH1-PLATE-PART_o", fade);
        }
        // The Dante close-up and its square catcher are finished only when both the stoat has been
        // used and the plate has been taken.
        if (used && plateTaken)
            dante->Close();
    }
    if (used && plateTaken) {
        HideObject("CH1-Spain-Square_CH1-CLOWN-NOSE_f", fade, 0);
        DisableCatcher("CATCHER_DanteCU");
    }
}

void CH1_Spain_Square::UpdateBarrel(float fade) {
    // The three flags advance in order: arrival, spike in, barrel broken.
    const bool arrived = Flag(kFirstOnScene), spikePut = Flag(kSpikePut), malletPut = Flag(kMalletPut);
    if (CloseUpLoaderBase *barrel = OpenCloseUpNamed(kBarrelCU)) {
        // Frame 1 shows the spike in place.
        VertexAnimObj *hammer = spikePut ? barrel->GetVertexAnim("vao_HammerCracksBarrel") : nullptr;
        // The hammer pose is only set when the barrel close-up is open and the spike is in.
        if (hammer)
            hammer->SetFrame(1);
        if (malletPut)
            barrel->Close();
    }
    // Before the arrival, the barrel, the broken barrel and the telega object are hidden and the
    // close-up cannot be opened.
    if (!arrived) {
        DisableCatcher("CATCHER_BarrelCU");
        for (const char *name :
             {"CH1-Spain-Square_barrel_f", "CH1-Spain-Square_barrel-broken_f", "CH1-Spain-Square_telega_f"})
            HideObject(name, 0, 0);
    } else {
        EnableCatcher("CATCHER_BarrelCU");
        ShowObject("CH1-Spain-Square_barrel_f", 0, 0);
        ShowObject("CH1-Spain-Square_telega_f", 0, 0);
    }
    // A broken barrel opens the way to the stairway and retires the barrel close-up.
    if (malletPut) {
        DisableCatcher("CATCHER_BarrelCU");
        EnableCatcher("CATHCER_Spanish_Stairway");
        HideObject("CH1-Spain-Square_barrel_f", fade, 0);
        ShowObject("CH1-Spain-Square_barrel-broken_f", fade, 0);
    } else {
        // After the arrival, the arrival trigger stays off until the barrel is broken.
        if (arrived)
            DisableCatcher("CATHCER_THE_END");
        DisableCatcher("CATHCER_Spanish_Stairway");
        HideObject("CH1-Spain-Square_barrel-broken_f", fade, 0);
    }
}

CutSceneMonolog *CH1_Spain_Square::GetArrivalMonolog() const { return mArrivalMonolog.Get(); }

UserNameDlg *CH1_Spain_Square::GetPetNameDialog() const { return mPetNameDialog.Get(); }

void CH1_Spain_Square::OpenPetNameDialog() {
    // Each call makes a fresh dialog on kDialogMouseLayer and replaces the held reference.
    mPetNameDialog = GameObjRef<UserNameDlg>(new UserNameDlg(this, kDialogMouseLayer, nullptr, this, true));
}

void CH1_Spain_Square::OnStoatTaken() {
    StopCloseUpMovie(OpenCloseUpNamed(kCageCU), "MOV_STOAT_CAGE");
    // Input comes back half a second later, matching the fade of the movie.
    SetMouseLayerDelayed(0, 0.5f);
    HideObject(kVideoPatch, 0, 0);
    GetInventoryPanel()->AddItem(kStoat, 0, 0, 0, 0, false);
    // Setting this flag makes Init and OnInventoryItemCompleted open the name dialog until a name
    // is entered.
    SetFlag(kNeedsName);
    SetFlag(kStoatTaken);
    SetTaskDone(39);
    UpdateCage(0.25f);
    PlayAmbience(kTownAmbience, true);
}

void CH1_Spain_Square::OnStoatUsed() {
    StopCloseUpMovie(OpenCloseUpNamed(kDanteCU), "MOV_STOAT_DANTE");
    SetMouseLayerDelayed(0, 0.5f);
    SetTaskDone(42);
    SetFlag(kStoatUsed);
    // The stoat's run to Dante yields the clown nose.
    GetInventoryPanel()->AddItem(L"CH1-CLOWN-NOSE", 0, 0, 0, 0, false);
    UpdateDante(0.25f);
    PlayAmbience(kTownAmbience, true);
}

void CH1_Spain_Square::OnScalesWeighed() {
    // The trade counter close-up is closed before the curtain plays in the square.
    CloseOpenCloseUp();
    // Without the curtain nothing would give the input back: the stall opens at once.
    if (PlayVao("vao_CurtainScene", 0) < 0)
        OnCurtainOpened();
}

void CH1_Spain_Square::OnBarrelBroken() {
    // Gives back the input blocked by the mallet click.
    SetMouseLayer(0);
    UpdateBarrel(0.25f);
}

void CH1_Spain_Square::OnCurtainOpened() {
    SetMouseLayer(0);
    // With the wedge put, this refresh hides the stall and enables the hidden-object catcher.
    UpdateTradeCounter(0);
}

}  // namespace Vesk
