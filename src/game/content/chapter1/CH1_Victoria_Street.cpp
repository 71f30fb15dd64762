/*
 * Runs the Victoria Street scene and rebuilds each spot from scene flags through its own Update
 * method: cloak, workshop door, flower shop, public agent, gates and logo. These methods adjust
 * the street and, when that spot's close-up is the open one, its contents as well. Clicks, item
 * pickups, close-up openings and closings, and cut-scene callbacks set flags and task numbers and
 * then call the matching Update methods. The agent's two talks are CutSceneMonolog objects made by
 * StartTalk; their start, line and closing callbacks swap the talking and idle animations.
 * UpdateTutorial asks a yes/no question once, then triggers at most one tutorial step, chosen from
 * flags and the open close-up.
 */
#include "game/content/chapter1/CH1_Victoria_Street.h"

#include <vector>

#include "core/Interpolate.h"
#include "core/Strings.h"
#include "game/content/chapter1/CH1_Clouds.h"
#include "game/content/chapter1/CH1_Victoria_Street_TutorialListener.h"
#include "game/frontend/widgets/YesNoDlg.h"
#include "game/guidance/HintObjSystem.h"
#include "game/guidance/HoMsg.h"
#include "game/guidance/JournalSystem.h"
#include "game/guidance/TutorialArrow.h"
#include "game/guidance/TutorialInfoDlg.h"
#include "game/guidance/TutorialReCover.h"
#include "game/hud/TaskListBtn.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "game/scenes/CursorHotSpot.h"
#include "game/scenes/MotionCatcher.h"
#include "game/state/GameModes.h"
#include "game/state/Tutorial.h"
#include "media/SoundEffects.h"
#include "objects/CutSceneMonolog.h"
#include "objects/VaoDoors.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

// Close-ups.
const char kCloak[] = "CH1-Victoria-Street-CloakCU";
const char kCloakList[] = "CH1-Victoria-Street-CloakCU-list";
const char kDoorWorkshop[] = "CH1-Victoria-Street-DoorWorkshopCU";
const char kFlowerShop[] = "CH1-Victoria-Street-FlowerShopCU";
const char kFlowerShopPaper[] = "CH1-Victoria-Street-FlowerShop-PaperCU";
const char kPoster[] = "CH1-Victoria-Street-FlowerShopCU-poster";
const char kLogo[] = "CH1-Victoria-Street-LogoCU";
const char kPublicAgent[] = "CH1-Victoria-Street-PublicAgentCU";
const char kGates[] = "CH1-Victoria-Street-SpainSquareGatesCU";
const char kPaper[] = "CH1-Victoria-paperCU";

// Items.
const wchar_t kNothing[] = L"NOTHING";
const wchar_t kPendant[] = L"CH1-JEWELRY-WORKSHOP-PEDANT";
const wchar_t kCross[] = L"CH1-MALTESE-CROSS";
const wchar_t kRasp[] = L"CH1-RASP";
const wchar_t kToque[] = L"CH1-TOQUE";
const wchar_t kRose[] = L"CH1-GOLDEN-ROSE";
const wchar_t kGlass[] = L"CH1-MAGNIFYING-GLASS";
const wchar_t kSketch[] = L"CH1-SKETCH-OF-SUSPECT";

// Scene flags.
const wchar_t kFirstStart[] = L"Pm_IsFirstStartScene";
// Flag() reads these with a false default. kFirstCUOpening alone is read with a true default, in
// OnCloseUpOpened.
const wchar_t kClickedOnCatcher[] = L"isClickedOnCatcher";
const wchar_t kFirstCUOpening[] = L"isFirstCUOpening";
const wchar_t kFirstTalkEnded[] = L"PM_isFirstTalkEnded";
const wchar_t kSketchTaken[] = L"PM_isSketchTaken";
const wchar_t kLetterRead[] = L"PM_isLetterReaded";
const wchar_t kAgentHidden[] = L"PM_isPublicAgentHide";
const wchar_t kNoteRead[] = L"PM_isNoteReaded";
const wchar_t kCulonTaken[] = L"PM_isCulonTaken";
const wchar_t kCulonUsed[] = L"PM_isCulonUsed";
const wchar_t kCrossUsed[] = L"PM_isCrossUsed";
const wchar_t kRaspUsed[] = L"PM_isRaspUsed";
const wchar_t kClickOnDoor[] = L"PM_isClickOnDoor";
const wchar_t kRoseTaken[] = L"PM_isGoldenRoseTaken";
const wchar_t kGlassTaken[] = L"PM_isMagnifyingGlassTaken";
const wchar_t kPosterRead[] = L"Pm_FlowerShopReadPoster";
const wchar_t kPageRead[] = L"IS_READ_PAGE";
const wchar_t kToqueTaken[] = L"PM_isToqueTaken";
const wchar_t kTutorialQuery[] = L"IS_TUTORIAL_QUERY";

using Steps = CH1_Victoria_Street::TutorialListener;

// Time with input blocked on the first visit before UpdateTutorial first runs.
constexpr float kFirstStartPause = 2;  // seconds
constexpr float kOpenAfterUse = 1.5f;  // seconds until the used door or gate opens and its close-up closes
// Layer 1 holds the input during the first-start pause, the rasp sawing and the tutorial question.
constexpr int kBlockedLayer = 1;
constexpr int kTalkMouseLayer = 2;
// Cursor width and height in pixels, used by every SetCursorByName call here.
constexpr float kCursorSize = 64;

// A flag that has never been set reads as false.
bool Flag(const wchar_t *key) { return GetSceneBool(key, false); }

void SetFlag(const wchar_t *key) { SetSceneBool(key, true); }

// As a click of the left button at the object's own place.
void Press(BaseGameObj *obj) {
    // A null object or one without a mouse listener makes Press do nothing, so a missing catcher
    // is skipped quietly.
    if (obj && obj->GetMouseListener())
        obj->GetMouseListener()->MouseDown(obj, obj->GetX(), obj->GetY(), 0, 1);
}

// Both helpers ignore null, so objects absent from a close-up description cause no crash.
void FadeObject(BaseGameObj *obj, unsigned char alpha, float seconds) {
    if (obj)
        obj->FadeTo(alpha, seconds, kInterpolateLinear);
}

void SetObjectAlpha(BaseGameObj *obj, unsigned char alpha) {
    if (obj)
        obj->SetAlpha(alpha);
}

}  // namespace

CH1_Victoria_Street::CH1_Victoria_Street(EngineAppBase *app, const std::string &backScene)
    : KeySceneBase(app, backScene, true) {
    mTutorialListener = new TutorialListener(this);
}

// The order matters. Flags derived from saved state come first, then the doors are built, then the
// Update methods run. This lets UpdateDoorWorkshop and UpdateSpainSquareGates reach mWorkshopDoor
// and mGatesDoor.
void CH1_Victoria_Street::Init() {
    KeySceneBase::Init();
    PlayAmbience(L"Res/Sounds/ambients/town_ambience.ogg", true);
    // The agent leaves once the player has been in the workshop with the page read.
    if (Flag(kSketchTaken) && Flag(kLetterRead) && GetGameBool(L"PM_firstTimeInWorkshop", false))
        SetFlag(kAgentHidden);
    CH1_Clouds::Start(this, 30, 320);
    JournalSystem::AddNote(4, this, true);
    if (Flag(kClickedOnCatcher))
        DisableCatcher("CATHCER_FIRST_CLICK");
    // Each door needs its hot area; a description without it keeps the street playable without the door.
    if (MotionCatcher *left = GetCatcher("CATHCER_TELEPORT_LEFT")) {
        // Its click ends the tutorial's last street step before the teleport leaves.
        left->SetListener(this);
        mWorkshopDoor = new VaoDoors(this, L"DoorWorkshop", 23, left, nullptr);
    }
    if (MotionCatcher *forward = GetCatcher("CATHCER_TELEPORT_FORWARD")) {
        mGatesDoor = new VaoDoors(this, L"Gates", 24, forward, nullptr);
        mGatesDoor->SetOpenSound("CH1-Victoria-Street/open_metal_gate_latch");
    }
    // Fade 0 makes the street appear directly in its saved state.
    UpdateCloak(0);
    UpdateDoorWorkshop(0);
    UpdateFlowerShop(0);
    UpdatePublicAgent();
    UpdateSpainSquareGates(0);
    UpdateLogo();
    // First visit: input is blocked for kFirstStartPause seconds, and OnTimer then unblocks and
    // runs UpdateTutorial. Later visits run the tutorial check at once.
    if (!Flag(kFirstStart)) {
        SetFlag(kFirstStart);
        SetMouseLayer(kBlockedLayer);
        SetTimer(kFirstStartTimer, kFirstStartPause);
    } else {
        UpdateTutorial();
    }
}

void CH1_Victoria_Street::OnTimer(int id) {
    if (id != kFirstStartTimer)
        return;
    SetMouseLayer(0);
    UpdateTutorial();
}

// Opening any close-up completes the zoom step and resets the cursor to the arrow before the
// per-close-up handling.
void CH1_Victoria_Street::OnCloseUpOpened(std::string closeUp) {
    Tutorial::Complete(Steps::kZoomStep);
    SetCursorByName(L"ANIM_CURSOR_ARROW", kCursorHotX, kCursorHotY, kCursorSize, kCursorSize);
    CloseUpLoaderBase *open = GetCurrentCloseUp();
    if (closeUp == kCloak) {
        HoMsg::ShowRemark(L"BB_CH1_VICTORIA_STREET_CU_CLOAK_OPEN", 0);
        UpdateCloak(0);
    } else if (closeUp == kCloakList) {
        JournalSystem::AddNote(6, this, true);
        SetFlag(kNoteRead);
        SetTaskDone(3);
        UpdateTutorial();
        UpdateCloak(0);
    } else if (closeUp == kDoorWorkshop) {
        UpdateTutorial();
        HoMsg::ShowRemark(L"BB_CH1_VICTORIA_STREET_CU_DOOR_WORKSHOP_OPEN", 0);
        UpdateDoorWorkshop(0);
    } else if (closeUp == kFlowerShop) {
        if (!Flag(kRaspUsed))
            HoMsg::ShowRemark(L"BB_CH1_VICTORIA_STREET_CU_FLOWER_SHOP_OPEN", 0);
        UpdateFlowerShop(0);
    } else if (closeUp == kPublicAgent) {
        // The first click starts the first talk itself; a reopening before its end starts it again.
        if (!Flag(kFirstTalkEnded) && !GetSceneBool(kFirstCUOpening, true) && open)
            Press(open->GetCatcher("CU5_TALK"));
        SetSceneBool(kFirstCUOpening, false);
        if (open)
            open->SetCatcherCursor("CATCHER_CU_PAGE_FOTO", kCursorTake);
        HoMsg::ShowRemark(L"BB_CH1_VICTORIA_STREET_CU_PUBLIC_AGENT_OPEN", 0);
        UpdatePublicAgent();
        UpdateTutorial();
    } else if (closeUp == kGates) {
        HoMsg::ShowRemark(L"BB_CH1_VICTORIA_STREET_CU_SPAIN_SQUARE_GATES_OPEN", 0);
        UpdateSpainSquareGates(0);
    } else if (closeUp == kPaper && open) {
        open->HideObject("CH1-SKETCH-OF-SUSPECT", 0);
        // The sketch is offered only between the end of the first talk and its taking. After it is
        // taken and before the letter is read, the same catcher gets the zoom cursor to read the
        // page.
        if (Flag(kFirstTalkEnded) && !Flag(kSketchTaken) && !Flag(kLetterRead)) {
            open->SetCatcherCursor("CATHCER_CLOUSE_PAGE_FOTO", kCursorTake);
            UpdateTutorial();
            open->ShowObject("CH1-SKETCH-OF-SUSPECT", 0);
        } else if (Flag(kFirstTalkEnded) && Flag(kSketchTaken) && !Flag(kLetterRead)) {
            open->SetCatcherCursor("CATHCER_CLOUSE_PAGE_FOTO", kCursorZoom);
        }
    }
}

// An item matches exactly one close-up. For example, CH1-RASP returns true only for the flower
// shop; any other close-up returns false.
bool CH1_Victoria_Street::IsItemForCloseUp(std::string closeUp, std::string item) {
    return (closeUp == kDoorWorkshop && WidenString(item) == kPendant) ||
           (closeUp == kGates && WidenString(item) == kCross) ||
           (closeUp == kFlowerShop && WidenString(item) == kRasp);
}

void CH1_Victoria_Street::OnCloseUpClosed(std::string closeUp) {
    if (closeUp == kCloakList) {
        if (Flag(kCulonTaken))
            CloseOpenCloseUp();
    } else if (closeUp == kFlowerShopPaper) {
        SetFlag(kPageRead);
        UpdateFlowerShop(0);
    } else if (closeUp == kPaper) {
        if (Flag(kSketchTaken)) {
            SetFlag(kLetterRead);
            JournalSystem::AddNote(5, this, true);
            SetTaskDone(14);
        }
        UpdatePublicAgent();
        UpdateTutorial();
    } else if (closeUp == kLogo) {
        UpdateLogo();
    } else if (closeUp == kPoster) {
        JournalSystem::AddNote(10, this, true);
        SetFlag(kPosterRead);
        UpdateFlowerShop(0.25f);
    } else if (closeUp == kDoorWorkshop || closeUp == kPublicAgent || closeUp == kCloak || !Flag(kCulonUsed)) {
        UpdateTutorial();
    }
}

void CH1_Victoria_Street::OnItemTaken(PickUpObject *, std::wstring item) {
    if (item == kPendant) {
        Tutorial::Complete(Steps::kPendantStep);
        SetFlag(kCulonTaken);
        SetTaskDone(4);
        UpdateCloak(0);
    } else if (item == kToque) {
        SetFlag(kToqueTaken);
        SetTaskDone(7);
        UpdateLogo();
    } else if (item == kRose) {
        SetFlag(kRoseTaken);
        SetTaskDone(10);
        UpdateFlowerShop(0);
    } else if (item == kGlass) {
        SetFlag(kGlassTaken);
        SetTaskDone(11);
        UpdateFlowerShop(0);
    } else if (item == kSketch) {
        Tutorial::Complete(Steps::kSketchStep);
        // The paper close-up closes before the flags change, so the following refreshes see no
        // close-up open.
        CloseOpenCloseUp();
        SetFlag(kSketchTaken);
        SetTaskDone(13);
        UpdateTutorial();
        UpdatePublicAgent();
        UpdateDoorWorkshop(0);
    }
}

void CH1_Victoria_Street::OnCatcherClick(const std::string &name, bool) {
    if (name == "CATHCER_DOOR_BB") {
        RemarkOrWrongItem(L"BB_CH1_VICTORIA_STREET_CU_DOOR_CANT_GO_THERE");
    } else if (name == "CATHCER_LOGO_BB") {
        RemarkOrWrongItem(L"BB_CH1_VICTORIA_STREET_CATHCER_LOGO_BB");
    } else if (name == "CATHCER_FIRST_CLICK") {
        // This catcher is one-shot. It opens the agent close-up through its street catcher. If
        // that left the agent close-up open, it also presses talk so the first talk starts.
        DisableCatcher("CATHCER_FIRST_CLICK");
        Press(GetCatcher("CATCHER_CU_PUBLIC_AGENT"));
        if (GetOpenCloseUp() == kPublicAgent)
            Press(GetCurrentCloseUp()->GetCatcher("CU5_TALK"));
        SetFlag(kClickedOnCatcher);
    } else if (name == "CATHCER_TELEPORT_LEFT") {
        Tutorial::Complete(Steps::kLeaveStep);
    }
}

// Only the talk catcher in the open agent close-up is handled. The check after the if/else
// overrides the earlier choice once the sketch is taken.
void CH1_Victoria_Street::OnCloseUpCatcherHover(const std::string &name, bool over) {
    CloseUpLoaderBase *open = GetCurrentCloseUp();
    if (name != "CU5_TALK" || GetOpenCloseUp() != kPublicAgent || !open)
        return;
    MotionCatcher *talk = open->GetCatcher("CU5_TALK");
    const auto setCursor = [this, talk](const wchar_t *cursor) {
        if (talk)
            talk->DisableHoverCursor();
        SetCursorByName(cursor, kCursorHotX, kCursorHotY, kCursorSize, kCursorSize);
    };
    if (!over)
        setCursor(L"ANIM_CURSOR_ARROW");
    else if (Flag(kFirstTalkEnded) && !Flag(kSketchTaken))
        setCursor(L"ANIM_CURSOR_WORK");
    if (Flag(kSketchTaken))
        setCursor(over ? L"ANIM_CURSOR_TALK" : L"ANIM_CURSOR_ARROW");
}

void CH1_Victoria_Street::OnCloseUpCatcherClick(const std::string &name, bool) {
    const std::wstring held = GetInventoryPanel()->GetHeldItem();
    const bool empty = held == kNothing;
    CloseUpLoaderBase *open = GetCurrentCloseUp();
    // These close the page or poster only with an empty hand; a held item is ignored without a
    // remark.
    if (name == "CATHCER_CLOUSE_PAGE" || name == "CU_POSTER_READ") {
        if (empty)
            CloseOpenCloseUp();
    } else if (name == "CU2_CULON") {
        if (held == kPendant) {
            PlaySfx("CH1-Victoria-Street/insert_jewel_open_lock");
            Tutorial::Complete(Steps::kUsePendantStep);
            GetInventoryPanel()->RemoveHeldItem();
            SetFlag(kCulonUsed);
            SetTaskDone(5);
            UpdateDoorWorkshop(0.5f);
        } else {
            RemarkOrWrongItem(L"BB_CH1_VICTORIA_STREET_CU_DOOR_USE_JEWEL_CULON");
        }
    } else if (name == "CU_LOGO_CATCHER") {
        RemarkOrWrongItem(L"BB_CH1_VICTORIA_STREET_CATHCER_LOGO_BB");
    } else if (name == "CU3_CROSS") {
        if (held == kCross) {
            PlaySfx("CH1-Victoria-Street/insert_cross_unlock_gate");
            GetInventoryPanel()->RemoveHeldItem();
            SetFlag(kCrossUsed);
            SetTaskDone(6);
            UpdateSpainSquareGates(0.5f);
        } else {
            RemarkOrWrongItem(L"BB_CH1_VICTORIA_STREET_CU_GATES_USE_CROSS");
        }
    } else if (name == "CU4_USE_RASP") {
        if (held == kRasp) {
            PlaySfx("CH1-Victoria-Street/saw_metal");
            GetInventoryPanel()->HideHeldItem(0.25f);
            SetMouseLayer(kBlockedLayer);
            VertexAnimObj *rasp = open ? open->GetVertexAnim("CU4_VAO_RASP") : nullptr;
            if (!rasp) {
                // Without the animation nothing would give the input back: the sawing ends at once.
                FinishSawing();
                return;
            }
            // The marker makes OnVaoMarkerOn show the opened lock partway through the cut. The
            // animation's end calls FinishSawing.
            rasp->AddMarker(kRaspMarker);
            open->PlayVao("CU4_VAO_RASP", 0);
        } else if (empty && Flag(kRaspUsed)) {
            PlaySfx("CH1-Victoria-Street/open_wood_small_doors");
            if (!Flag(kPosterRead)) {
                SetFlag(kPosterRead);
                JournalSystem::AddNote(10, this, true);
            }
            SetFlag(kClickOnDoor);
            SetTaskDone(9);
            UpdateFlowerShop(0.5f);
        } else if (empty) {
            PlaySfx("CH1-Victoria-Street/click_chain");
            HoMsg::ShowRemark(L"BB_CH1_VICTORIA_STREET_CU_FLOWER_SHOP_USE_RASP", 0);
        } else {
            ShowWrongItemBubble();
        }
    } else if (name == "CU5_TALK") {
        if (empty)
            OnTalkClicked();
        else
            ShowWrongItemBubble();
    } else if (name == "CU1_CLOSE_LETTER") {
        if (empty)
            CloseOpenCloseUp();
        else
            ShowWrongItemBubble();
    } else if (name == "CATHCER_CLOUSE_PAGE_FOTO") {
        if (empty)
            OnPhotoClicked();
    }
}

void CH1_Victoria_Street::OnVaoAnimationEnd(VertexAnimObj *anim) {
    if (anim->GetName() == "CU4_VAO_RASP")
        FinishSawing();
}

void CH1_Victoria_Street::OnVaoMarkerOn(VertexAnimObj *anim, VertexAnimObj::Marker *, int id, int) {
    CloseUpLoaderBase *open = GetCurrentCloseUp();
    if (id == kRaspMarker && anim->GetName() == "CU4_VAO_RASP" && open && GetOpenCloseUp() == kFlowerShop)
        open->ShowObject("CH1-Victoria-Street-FlowerShopCU_lock-open_f", 0.5f);
}

// Lets the monologue end after its current line instead of cutting it off.
void CH1_Victoria_Street::OnMovieEnd(MovieObj *) {
    if (CutSceneMonolog *talk = mCurrentMonolog.Get())
        talk->FinishAfterCurrentLine();
}

void CH1_Victoria_Street::OnCutSceneStart(int id) {
    KeySceneBase::OnCutSceneStart(id);
    if (id == kSecondTalk)
        PlayVoice(L"Res/Sounds/voices/CH1_Victoria_Street/Public_agent_03.ogg");
    if (id == kFirstTalk || id == kSecondTalk)
        ShowAgentTalking(true);
}

// Closing sets the talk-ended flag, which UpdatePublicAgent reads. Ending then does the work that
// needs the talk fully gone: enabling the page, adding the note, closing the close-up.
void CH1_Victoria_Street::OnCutSceneClosing(int id) {
    if (id == kFirstTalk) {
        SetFlag(kFirstTalkEnded);
        ShowAgentTalking(false);
        SetTaskDone(12);
        UpdatePublicAgent();
    } else if (id == kSecondTalk) {
        ShowAgentTalking(false);
    }
}

void CH1_Victoria_Street::OnCutSceneEnd(int id) {
    KeySceneBase::OnCutSceneEnd(id);
    if (id == kFirstTalk) {
        if (GetOpenCloseUp() == kPublicAgent)
            GetCurrentCloseUp()->EnableCatcher("CATCHER_CU_PAGE_FOTO");
        UpdatePublicAgent();
    } else if (id == kSecondTalk) {
        JournalSystem::AddNote(7, this, true);
        CloseOpenCloseUp();
    }
}

void CH1_Victoria_Street::OnCutSceneLineStart(int id, int line) {
    static const wchar_t *const kVoices[] = {L"Res/Sounds/voices/CH1_Victoria_Street/Public_agent_01.ogg",
                                             L"Res/Sounds/voices/CH1_Victoria_Street/Public_agent_02.ogg"};
    if (id != kFirstTalk || line < 0 || line > 1)
        return;
    ShowAgentTalking(true);
    PlayVoice(kVoices[line]);
}

void CH1_Victoria_Street::OnCutSceneLineCue(int id, int) {
    if (id == kFirstTalk || id == kSecondTalk)
        ShowAgentTalking(false);
}

void CH1_Victoria_Street::OnYesNoDlgClosed(int, bool yes) {
    // The flag is set for either answer, so the question is never asked again. Saying no turns off
    // every tutorial step.
    SetFlag(kTutorialQuery);
    if (yes)
        UpdateTutorial();
    else
        Tutorial::DisableAll();
}

// Once the pendant is taken, the cloak close-up closes after the delay, the list's close catcher
// comes on, and the street shows the vest without the pendant.
void CH1_Victoria_Street::UpdateCloak(float delay) {
    const bool taken = Flag(kCulonTaken);
    CloseUpLoaderBase *open = GetCurrentCloseUp();
    if (GetOpenCloseUp() == kCloakList && open) {
        // The list closes with its catcher only once the pendant is taken.
        if (taken)
            open->EnableCatcher("CU1_CLOSE_LETTER");
        else
            open->DisableCatcher("CU1_CLOSE_LETTER");
    }
    if (GetOpenCloseUp() == kCloak && open && taken) {
        open->HideObject("CH1-Victoria-Street-CloakCU_patch-slip_f", 0);
        open->DisableCatcher("CU1_CATCHER_NOTE");
        CloseOpenCloseUpAfter(delay);
    }
    if (taken) {
        ShowObject("CH1-Victoria-Street_patch-vest_f", 0, 0);
        HideObject("CH1-Victoria-Street_PEDANT-patch_f", 0, 0);
        DisableCatcher("CATCHER_CU_CLOAK");
    } else {
        HideObject("CH1-Victoria-Street_patch-vest_f", 0, 0);
    }
}

// The door spot is rebuilt whether or not its close-up is open. The remark catcher is always
// cleared first, then re-enabled only in the used-without-sketch case.
void CH1_Victoria_Street::UpdateDoorWorkshop(float fade) {
    const bool used = Flag(kCulonUsed);
    CloseUpLoaderBase *open = GetCurrentCloseUp();
    if (GetOpenCloseUp() == kDoorWorkshop && open) {
        BaseGameObj *medallion = open->FindObject("CH1-Victoria-Street-DoorWorkshopCU_medalion_f");
        BaseGameObj *lock = open->FindObject("CH1-Victoria-Street-DoorWorkshopCU_open_f");
        if (used) {
            open->DisableCatcher("CU2_CULON");
            FadeObject(medallion, 255, fade);
            if (lock)
                lock->FadeToDelayed(fade, 0, fade, kInterpolateLinear);
            if (mWorkshopDoor)
                mWorkshopDoor->OpenAfter(kOpenAfterUse);
            // The door opens and the close-up closes after the same kOpenAfterUse seconds.
            CloseOpenCloseUpAfter(kOpenAfterUse);
        } else {
            SetObjectAlpha(medallion, 0);
            SetObjectAlpha(lock, 255);
        }
    }
    DisableCatcher("CATHCER_DOOR_BB");
    if (used) {
        DisableCatcher("CATCHER_CU_DOOR_WORKSHOP");
        // The way in opens with the sketch in hand; until then the door answers with a remark, and the way in
        // stays shut also when the street is rebuilt.
        const bool sketch = Flag(kSketchTaken);
        EnableCatcher(sketch ? "CATHCER_TELEPORT_LEFT" : "CATHCER_DOOR_BB");
        if (!sketch)
            DisableCatcher("CATHCER_TELEPORT_LEFT");
        HideObject("CH1-Victoria-Street_doors-patch_f", 0, 0);
    } else {
        DisableCatcher("CATHCER_TELEPORT_LEFT");
    }
    // Until the pendant is used, the door is invisible (alpha 0) and its hot area is off.
    if (mWorkshopDoor) {
        mWorkshopDoor->SetHotAreaEnabled(used);
        mWorkshopDoor->SetAlpha(used ? 255 : 0);
    }
}

// The close-up part runs only when the flower shop close-up is the open one. The street patches
// are always reset and then re-shown from the flags.
void CH1_Victoria_Street::UpdateFlowerShop(float fade) {
    const bool posterRead = Flag(kPosterRead), raspUsed = Flag(kRaspUsed), doorOpen = Flag(kClickOnDoor);
    const bool roseTaken = Flag(kRoseTaken), glassTaken = Flag(kGlassTaken), pageRead = Flag(kPageRead);
    CloseUpLoaderBase *open = GetOpenCloseUp() == kFlowerShop ? GetCurrentCloseUp() : nullptr;
    if (posterRead) {
        HideObject("CH1-Victoria-Street_poster_f", fade, 0);
        if (open) {
            open->DisableCatcher("CATCHER_CU_POSTER");
            open->HideObject("CH1-Victoria-Street-FlowerShopCU_poster_f", fade);
        }
    }
    if (open) {
        open->DisableCatcher("CU4_USE_RASP");
        open->HideObject("CH1-Victoria-Street-FlowerShopCU_lock-open_f", 0);
        BaseGameObj *rose = open->FindObject("CH1-GOLDEN-ROSE");
        BaseGameObj *glass = open->FindObject("CH1-MAGNIFYING-GLASS");
        if (rose)
            rose->SetClipRect(715, 401, 604, 326);
        // The same catcher takes the rasp first, then opens the doors with an empty hand.
        if (!(raspUsed && doorOpen))
            open->EnableCatcher("CU4_USE_RASP");
        if (raspUsed) {
            open->HideObject("CH1-Victoria-Street-FlowerShopCU_lock-open_f", 0);
            open->HideObject("CH1-Victoria-Street-FlowerShopCU_lock_f", 0);
        }
        if (doorOpen) {
            if (rose && !roseTaken)
                rose->SetMouseEnabled(true);
            if (glass && !glassTaken)
                glass->SetMouseEnabled(true);
            open->HideObject("CH1-Victoria-Street-FlowerShopCU_door-closed_f", fade);
        } else {
            if (rose)
                rose->SetMouseEnabled(false);
            if (glass)
                glass->SetMouseEnabled(false);
        }
        // The page catcher is live only after the rose is taken and before the page is read.
        if (roseTaken && !pageRead)
            open->EnableCatcher("CATCHER_CU_PAGE");
        else
            open->DisableCatcher("CATCHER_CU_PAGE");
        // The rose, glass and page together close the close-up. The street catcher also needs the
        // poster read.
        if (roseTaken && glassTaken && pageRead)
            open->Close();
    }
    // Every street patch is hidden first. The blocks below show only those the current flags
    // allow.
    for (const char *patch : {"CH1-Victoria-Street_TOQUEpatch_f", "CH1-Victoria-Street_floversshop-patch_f",
                              "CH1-Victoria-Street_rose-patch_f", "CH1-Victoria-Street_magnifyingglass-patch_f",
                              "CH1-Victoria-Street_paper_f", "CH1-Victoria-Street_no-lock_f"})
        HideObject(patch, 0, 0);
    // A cut lock with closed doors shows the lockless door. Once the doors are open, the open shop
    // replaces it.
    if (raspUsed && !doorOpen)
        ShowObject("CH1-Victoria-Street_no-lock_f", 0, 0);
    if (doorOpen) {
        HideObject("CH1-Victoria-Street_no-lock_f", 0, 0);
        ShowObject("CH1-Victoria-Street_floversshop-patch_f", 0, 0);
        ShowObject("CH1-Victoria-Street_paper_f", 0, 0);
        if (!roseTaken)
            ShowObject("CH1-Victoria-Street_rose-patch_f", 0, 0);
        if (!glassTaken)
            ShowObject("CH1-Victoria-Street_magnifyingglass-patch_f", 0, 0);
    }
    if (roseTaken && glassTaken && pageRead && posterRead)
        DisableCatcher("CATCHER_CU_FLOWER_SHOP");
}

void CH1_Victoria_Street::UpdatePublicAgent() {
    const bool talked = Flag(kFirstTalkEnded), sketch = Flag(kSketchTaken), letter = Flag(kLetterRead);
    // The task list can be clicked only after the first talk.
    if (mTaskListBtn)
        mTaskListBtn->SetMouseEnabled(talked);
    if (Flag(kAgentHidden)) {
        DisableCatcher("CATCHER_CU_PUBLIC_AGENT");
        HideObject("VAO_AGENT", 0, 0);
        HideObject("VAO_AGENT_GIVE", 0, 0);
    } else if (talked) {
        // Before the first talk the description's picture stands.
        ShowObject(letter ? "VAO_AGENT" : "VAO_AGENT_GIVE", 0, 0);
        HideObject(letter ? "VAO_AGENT_GIVE" : "VAO_AGENT", 0, 0);
    }
    CloseUpLoaderBase *open = GetOpenCloseUp() == kPublicAgent ? GetCurrentCloseUp() : nullptr;
    if (!open)
        return;
    open->HideObject("CU5_VAO_AGENT_GIVE", 0);
    open->HideObject("CU5_VAO_AGENT_TALK", 0);
    open->DisableCatcher("CATCHER_CU_PAGE_FOTO");
    // After the first talk and before the sketch, the agent holds out the page and talk gets the
    // take cursor. After the sketch and letter, talk gets the talk cursor.
    if (talked && !sketch) {
        open->EnableCatcher("CATCHER_CU_PAGE_FOTO");
        open->SetCatcherCursor("CU5_TALK", kCursorTake);
        open->ShowObject("CU5_VAO_AGENT_GIVE", 0);
    } else if (sketch && letter) {
        open->DisableCatcher("CATCHER_CU_PAGE_FOTO");
        open->SetCatcherCursor("CU5_TALK", kCursorTalk);
    }
}

void CH1_Victoria_Street::UpdateSpainSquareGates(float fade) {
    const bool used = Flag(kCrossUsed);
    CloseUpLoaderBase *open = GetOpenCloseUp() == kGates ? GetCurrentCloseUp() : nullptr;
    if (open) {
        BaseGameObj *cross = open->FindObject("CH1-Victoria-Street-SpainSquareGatesCU_CH1-MALTESE-CROSS_o");
        BaseGameObj *lock = open->FindObject("CH1-Victoria-Street-SpainSquareGatesCU_lock-open_f");
        if (used) {
            open->DisableCatcher("CU3_CROSS");
            FadeObject(cross, 255, fade);
            if (lock)
                lock->FadeToDelayed(fade, 255, fade, kInterpolateLinear);
            if (mGatesDoor)
                mGatesDoor->OpenAfter(kOpenAfterUse);
            CloseOpenCloseUpAfter(kOpenAfterUse);
        } else {
            SetObjectAlpha(cross, 0);
            SetObjectAlpha(lock, 0);
        }
    }
    // A used cross swaps the gates close-up catcher for the forward teleport. Before that, the
    // teleport and the door hot area stay off.
    if (used) {
        DisableCatcher("CATCHER_CU_SPAIN_SQUARE_GATES");
        EnableCatcher("CATHCER_TELEPORT_FORWARD");
    } else {
        DisableCatcher("CATHCER_TELEPORT_FORWARD");
    }
    if (mGatesDoor)
        mGatesDoor->SetHotAreaEnabled(used);
}

// The logo remark catcher is on only after the toque is taken, replacing the close-up catcher and
// its patch.
void CH1_Victoria_Street::UpdateLogo() {
    DisableCatcher("CATHCER_LOGO_BB");
    if (!Flag(kToqueTaken))
        return;
    HideObject("CH1-Victoria-Street_cap-patch_f", 0, 0);
    DisableCatcher("CATCHER_CU_LOGO");
    EnableCatcher("CATHCER_LOGO_BB");
}

// With the tutorial off, the question is marked answered and every step is disabled. Otherwise the
// question comes first, and mQuestion keeps a second dialog from being made while one is up.
void CH1_Victoria_Street::UpdateTutorial() {
    using Tutorial::IsStepDisabled;
    if (!IsTutorialEnabled()) {
        SetFlag(kTutorialQuery);
        Tutorial::DisableAll();
        return;
    }
    if (!Flag(kTutorialQuery)) {
        // One question at a time; it holds the input until it is answered.
        if (!mQuestion.Get())
            mQuestion = GameObjRef<YesNoDlg>(new YesNoDlg(this, kBlockedLayer, kTutorialQuestion, this,
                                                          L"TT_TUTORIAL_DLG_CAPTION", L"TT_TUTORIAL_QUERY_DLG_TEXT",
                                                          L"TT_OK", L"TT_CANCEL"));
        return;
    }
    const std::string open = GetOpenCloseUp();
    int step = -1;
    // This is a priority chain, and only the first matching step fires. For example, while the
    // zoom step is still enabled, it is chosen whatever else holds. The leave step needs no
    // close-up open, the pendant used and the sketch taken.
    if (!IsStepDisabled(Steps::kZoomStep))
        step = Steps::kZoomStep;
    else if (!IsStepDisabled(Steps::kSketchStep) && Flag(kFirstTalkEnded) && !IsStepDisabled(Steps::kPendantStep) &&
             open == kPaper)
        step = Steps::kSketchStep;
    else if (!IsStepDisabled(Steps::kPendantStep) && open == kCloakList && !IsStepDisabled(Steps::kSketchStep))
        step = Steps::kPendantStep;
    else if (!IsStepDisabled(Steps::kUsePendantStep) && open == kDoorWorkshop && Flag(kCulonTaken))
        step = Steps::kUsePendantStep;
    else if (!IsStepDisabled(Steps::kLeaveStep) && Flag(kSketchTaken) && open.empty() && Flag(kCulonUsed) &&
             GetGameInt(L"isWorkshopPlaced", 0) == 0)
        step = Steps::kLeaveStep;
    if (step >= 0)
        Tutorial::Trigger(step, "");
}

CutSceneMonolog *CH1_Victoria_Street::GetCurrentMonolog() const { return mCurrentMonolog.Get(); }

// The monologue is kept in mCurrentMonolog. OnMovieEnd and OnTalkClicked reach it through that
// reference.
void CH1_Victoria_Street::StartTalk(int id) {
    std::vector<MonologLine> lines;
    if (id == kFirstTalk) {
        lines.emplace_back(L"BB_CH1_VICTORIA_STREET_FIRST_TALK", 15, 15, true, -1);
        lines.emplace_back(L"BB_CH1_VICTORIA_STREET_FIRST_TALK2", 15, 8, true, -1);
    } else {
        lines.emplace_back(L"BB_CH1_VICTORIA_STREET_TALK_AFTER_TAKE_ITEM", 1000, 5, true, -1);
    }
    auto *talk = new CutSceneMonolog(this, kTalkMouseLayer, id, lines, this, true, false, true, true, true);
    mCurrentMonolog = GameObjRef<CutSceneMonolog>(talk);
}

// Swaps the agent's talking and idle animations only when the agent close-up is the open one.
void CH1_Victoria_Street::ShowAgentTalking(bool talking) {
    CloseUpLoaderBase *open = GetOpenCloseUp() == kPublicAgent ? GetCurrentCloseUp() : nullptr;
    if (!open)
        return;
    if (talking) {
        open->ShowObject("CU5_VAO_AGENT_TALK", 0);
        open->HideObject("CU5_VAO_AGENT_IDLE", 0);
    } else {
        open->HideObject("CU5_VAO_AGENT_TALK", 0);
        open->ShowObject("CU5_VAO_AGENT_IDLE", 0);
    }
}

// The first click takes the sketch, with the same flags, task and refreshes as the sketch pickup
// in OnItemTaken, but keeps the close-up open with a zoom cursor. The second click reads the
// letter and closes it.
void CH1_Victoria_Street::OnPhotoClicked() {
    CloseUpLoaderBase *open = GetCurrentCloseUp();
    if (!Flag(kSketchTaken)) {
        SetFlag(kSketchTaken);
        GetInventoryPanel()->AddItem(kSketch, 0, 0, 0, 0, false);
        Tutorial::Complete(Steps::kSketchStep);
        SetTaskDone(13);
        UpdateTutorial();
        UpdatePublicAgent();
        UpdateDoorWorkshop(0);
        if (open) {
            open->SetCatcherCursor("CATHCER_CLOUSE_PAGE_FOTO", kCursorZoom);
            open->HideObject("CH1-SKETCH-OF-SUSPECT", 0);
        }
        return;
    }
    SetFlag(kLetterRead);
    JournalSystem::AddNote(5, this, true);
    UpdateTutorial();
    if (open) {
        open->HideObject("CH1-SKETCH-OF-SUSPECT", 0);
        open->DisableCatcher("CATHCER_CLOUSE_PAGE_FOTO");
        open->HideObject("CH1-Victoria-paperCU_paper_f", 0);
        open->HideObject("CH1_VICTORIA_STREET_PAGE_WITH_FOTO", 0);
    }
    CloseOpenCloseUp();
}

// There are three states. No talk yet starts the first talk. Talked without the letter read
// re-enables the page. All three flags set starts the skippable second talk.
void CH1_Victoria_Street::OnTalkClicked() {
    const bool talked = Flag(kFirstTalkEnded), sketch = Flag(kSketchTaken), letter = Flag(kLetterRead);
    if (!talked && !sketch) {
        StartTalk(kFirstTalk);
    } else if (talked && !letter) {
        Tutorial::Complete(Steps::kPageStep);
        UpdateTutorial();
        if (GetOpenCloseUp() == kPublicAgent)
            GetCurrentCloseUp()->EnableCatcher("CATCHER_CU_PAGE_FOTO");
    } else if (talked && sketch && letter) {
        Tutorial::Complete(Steps::kTalkStep);
        StartTalk(kSecondTalk);
        if (CutSceneMonolog *talk = mCurrentMonolog.Get())
            talk->AllowSkip();
    }
}

// Reached from the rasp animation's end, or at once when that animation is missing. It unblocks
// the input, shows then removes the held rasp, and marks the lock cut.
void CH1_Victoria_Street::FinishSawing() {
    SetMouseLayer(0);
    InventoryPanel *panel = GetInventoryPanel();
    panel->ShowHeldItem(0.25f);
    panel->RemoveHeldItem();
    SetTaskDone(8);
    SetFlag(kRaspUsed);
    if (CloseUpLoaderBase *open = GetOpenCloseUp() == kFlowerShop ? GetCurrentCloseUp() : nullptr) {
        open->HideObject("CU4_VAO_RASP", 0);
        open->HideObject("CH1-Victoria-Street-FlowerShopCU_lock-open_f", 0.5f);
        open->HideObject("CH1-Victoria-Street-FlowerShopCU_lock_f", 0.5f);
    }
    UpdateFlowerShop(0.25f);
}

// Arms the close-up's own close timer for the given delay and then pops it, so the close happens
// after that delay. A null current close-up does nothing.
void CH1_Victoria_Street::CloseOpenCloseUpAfter(float delay) {
    if (CloseUpLoaderBase *open = GetCurrentCloseUp()) {
        open->SetTimer(delay, CloseUpLoaderBase::kCloseTimer);
        CloseUpLoaderBase::PopCloseUp(open);
    }
}

}  // namespace Vesk
