/*
 * Runs the bonus chapter's town square, a set of item puzzles. A talk with the citizen yields his
 * latch. The complete latch opens the box holding the nail puller, which pries the boards and
 * opens the way to the pavilion. The knife and rope at the carriage yield the rope with hook; the
 * rapier in the statue frees the golden ring; the fountain gives the stone and fills the bucket;
 * the letter in the sign frees the wharf symbol. Close-up catcher clicks go to one handler per
 * spot, and these set one-way flags. Animated steps block the mouse, play a close-up animation and
 * finish in a timer. Each Update method rebuilds its spot from the flags, on entry and whenever
 * its close-up opens.
 */
#include "game/content/bonus_chapter/CE_DresdenMainSquare.h"

#include <vector>

#include "game/content/chapter1/CH1_Clouds.h"
#include "game/guidance/HoMsg.h"
#include "game/guidance/JournalSystem.h"
#include "game/inventory/InventoryItems.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "game/scenes/MotionCatcher.h"
#include "media/SoundEffects.h"
#include "objects/VaoDoors.h"
#include "objects/VertexAnimObj.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

// Names of the close-ups. OnCloseUpOpened and OnCloseUpClosed compare against them, and
// OpenCloseUpNamed looks them up; every caller treats a null result as the close-up not being
// available.
const char kCitizenCU[] = "CE-DresdenMainSquare-CitizenCU";
const char kCarriageCU[] = "CE-DresdenMainSquare-CarriageCU";
const char kBoxCU[] = "CE-DresdenMainSquare-NailPullerBoxCU";
const char kGuardCU[] = "CE-DresdenMainSquare-police-guardCU";
const char kReuterCU[] = "CE-DresdenMainSquare-GoldenReuterCU";
const char kFountainCU[] = "CE-DresdenMainSquare-DrinkingFountainCU";
const char kSignCU[] = "CE-DresdenMainSquare-Signs-jewelry-exhibitionCU";

// Inventory item ids, compared with HeldItem() and passed to GiveItem.
const wchar_t kKnife[] = L"CE-KNIFE";
const wchar_t kRope[] = L"CE-ROPE";
const wchar_t kBucket[] = L"CE-BUCKET";
const wchar_t kRapier[] = L"CE-RAPIER";
const wchar_t kLetter[] = L"CE-SIGN-LETTER";
const wchar_t kLatch[] = L"CE-LOCKSMITH-BOX-LATCH";
const wchar_t kNailPuller[] = L"CE-NAIL-PULLER";
const wchar_t kCobble[] = L"CE-COBBLE";

// Scene flag keys. SetFlag only ever writes true, so in this file each step, once done, stays done
// on every later visit.
const wchar_t kSitizenTalk[] = L"Pm_isSitizenTalk";
const wchar_t kLatchTaken[] = L"Pm_isLatchTaken";
const wchar_t kLatchTaken1[] = L"Pm_isLatchTaken1";
const wchar_t kCobbleTaken[] = L"Pm_isCobbleTaken";
const wchar_t kKnifeSet[] = L"Pm_isKnifeSet";
const wchar_t kRopeSet[] = L"Pm_isRopeSet";
const wchar_t kRopeHookTaken[] = L"Pm_isRopeHookTaken";
const wchar_t kLathSet[] = L"Pm_isLathSet";
const wchar_t kNailPullerTaken[] = L"Pm_isNailPullerTaken";
const wchar_t kNailPullerSet[] = L"Pm_isNailPullerSet";
const wchar_t kDoorOpen[] = L"Pm_isDoorOpen";
const wchar_t kRapireSet[] = L"Pm_isRapireSet";
const wchar_t kRingTaken[] = L"Pm_isRingTaken";
const wchar_t kStoneTaken[] = L"Pm_isStoneTaken";
const wchar_t kBucketSet[] = L"Pm_isBucketSet";
const wchar_t kLetterSet[] = L"Pm_isLetterSet";
const wchar_t kSymbolWarfTaken[] = L"Pm_isSymbolWarfTaken";
const wchar_t kGameStarted[] = L"Pm_isGameStarted_CE";
const wchar_t kFirstStartScene[] = L"Pm_IsFirstStartScene";
// Read as a game-wide int, not as a scene flag. Nothing here writes it, and any nonzero value
// counts as open.
const wchar_t kAlleyPassageOpen[] = L"IsAlleyPassageOpen";

// The citizen, in the square and in his close-up.
const char kManGive[] = "SquareManGive_vao";
const char kManIdle[] = "SquareManIdle_vao";
const char kHeadTalk[] = "CitizenHEADtalk_vao";
const char kHeadIdle[] = "CitizenHEADIdle_vao";
const char kHandGive[] = "CitizenHANDgive_vao";
const char kCuLatch[] = "CE-DresdenMainSquare-CitizenCU_CE-LOCKSMITH-BOX-LATCH_o";
const char kCitizenActive[] = "CATCHER_CITIZEN_ACTIVE";

// The carriage.
const char kCanvasVao[] = "CarriageCanvas_vao";
const char kCuPatch[] = "CE-DresdenMainSquare-CarriageCU_patch_f";
const char kCuPatchForKnife[] = "CE-DresdenMainSquare-CarriageCU_patchforknife_f";
const char kCuHook[] = "CE-DresdenMainSquare-CarriageCU_hook_f";
const char kCuRopeWithHook[] = "CE-DresdenMainSquare-CarriageCU_CE-ROPE-WITH-HOOK_o";
const char kCarriageActive[] = "CATCHER_CARRIAGE_ACTIVE";
const char kTelega1[] = "CE-DresdenMainSquare_telega-01_f";
const char kTelega2[] = "CE-DresdenMainSquare_telega-02_f";
const char kTelegaPatch[] = "CE-DresdenMainSquare_telega-patch_f";
const char kHook[] = "CE-DresdenMainSquare_hook_f";

// The box.
const char kCuLatch1[] = "CE-DresdenMainSquare-NailPullerBoxCU_zashelka1_f";
const char kCuLatch2[] = "CE-DresdenMainSquare-NailPullerBoxCU_zashelka2_f";
const char kCuClosedChest[] = "CE-DresdenMainSquare-NailPullerBoxCU_closed-chest_f";
const char kBoxLockVao[] = "DresdenBoxLock_vao";
const char kBoxActive[] = "CATCHER_BOX_ACTIVE";

// The guard and the pavilion's door.
const char kDoorVao[] = "DoorToPavillion_vao";
const char kCuDoors[] = "CE-DresdenMainSquare-police-guardCU_doors_f";
const char kPavilion[] = "CATCHER_PAVILION";

// The fountain.
const char kBucketVao[] = "FountainBucket_vao";
const char kBucketFrontVao[] = "FountainBucketFront_vao";
const char kCuStone[] = "CE-DresdenMainSquare-DrinkingFountainCU_CE-MOTLEY-STONE_o";
const char kFountainActive[] = "CATCHER_FOUNTAIN_ACTIVE";

// The sign.
const char kCuSignboard[] = "CE-DresdenMainSquare-Signs-jewelry-exhibitionCU_signboard_f";
const char kCuSignboard1[] = "CE-DresdenMainSquare-Signs-jewelry-exhibitionCU_signboard1_f";
const char kSignActive[] = "CATCHER_SIGN_ACTIVE";

const wchar_t kTownAmbience[] = L"Res/Sounds/ambients/town_ambience.ogg";
const char kStreamLoop[] = "CE-DresdenMainSquare/small_stream_loop";
const char kStreamCloseUpLoop[] = "CE-DresdenMainSquare/small_stream_closeup_loop";
constexpr float kLoopFade = 5.0f;

const wchar_t kTalkLine[] = L"TT_CS_ID_CE_DRESDEN_MAINSQUARE_MONOLOG_TALK_TEXT1";
const wchar_t kIdleLine[] = L"TT_CS_ID_CE_DRESDEN_MAINSQUARE_MONOLOG_IDLE_TALK_TEXT1";

// Each timer finishes one animated step; OnTimer ignores all other ids. The note ids go to
// JournalSystem.
enum Timer { kBoardsTimer = 1, kLetterTimer = 2, kBoxTimer = 3 };
enum Note { kNewCaseNote = 32, kFireNote = 33 };
// Set while an animation or the first-visit hold runs; SetMouseLayer(0) gives the mouse back.
constexpr int kBlockedLayer = 1;
constexpr int kMonologMouseLayer = 2;
constexpr int kDoorRenderLayer = 18;
constexpr int kCloudLayer = 25;
constexpr float kCloudMaxY = 200;
constexpr int kCloudCount = 8;
// Added to the canvas animation in CutCanvas and matched in OnVaoMarkerOn, so the patch disappears
// mid-cut rather than at the end.
constexpr int kCanvasMarker = -210;
constexpr float kHeldItemFade = 0.25f;  // seconds
constexpr float kStepFade = 0.25f;
constexpr float kItemFade = 0.3f;
constexpr float kFirstHold = 2.0f;

// False for a key that was never written.
bool Flag(const wchar_t *key) { return GetSceneBool(key, false); }

void SetFlag(const wchar_t *key) { SetSceneBool(key, true); }

// Does nothing when the close-up is null or lacks the catcher. This lets Update methods pass a
// close-up that is not open, as UpdateBox does.
void SetCursorKind(CloseUpLoaderBase *closeUp, const char *catcher, CatcherCursorKind kind) {
    if (MotionCatcher *zone = closeUp ? closeUp->GetCatcher(catcher) : nullptr)
        zone->SetCursorKind(kind);
}

}  // namespace

CE_DresdenMainSquare::CE_DresdenMainSquare(EngineAppBase *app, const std::string &backScene)
    : KeySceneBase(app, backScene, true) {}

// Builds the scene once, then brings every spot in line with fade 0, so nothing visibly
// transitions on entry.
void CE_DresdenMainSquare::Init() {
    HoGameScene::Init();
    PlayAmbience(kTownAmbience, true);
    LoopSfx(kStreamLoop, kLoopFade);
    // The citizen has left the square since he gave his latch.
    if (Flag(kLatchTaken)) {
        DisableCatcher("CATCHER_CITIZEN");
        HideObject(kManGive, 0, 0);
        HideObject(kManIdle, 0, 0);
    }
    // The kGameStarted flag keeps the new-case note from being added again on later visits.
    if (!Flag(kGameStarted)) {
        JournalSystem::AddNote(kNewCaseNote, this, true);
        SetFlag(kGameStarted);
    }
    // The door exists only when the pavilion catcher does, so mDoor may stay null and every use
    // checks it. Its hot area stays off until UpdatePassages finds the nail puller set.
    if (MotionCatcher *area = GetCatcher(kPavilion)) {
        mDoor = new VaoDoors(this, L"SquareDoorOpens", kDoorRenderLayer, area, nullptr);
        mDoor->SetHotAreaEnabled(false);
    }
    CH1_Clouds::Start(this, kCloudLayer, kCloudMaxY, -1, kCloudCount);
    // Order matters little, since each method reads only flags. UpdatePassages can still disable
    // the carriage catcher after UpdateCarriage has handled it.
    UpdateCitizen(0);
    UpdateGuard();
    UpdateReuter(0);
    UpdateCarriage(0);
    UpdateBox(0);
    UpdateFountain(0);
    UpdateSign(0);
    UpdatePassages(0);
    // On the very first entry the mouse is held on the blocked layer for kFirstHold (2 s) and then
    // restored, but only when the scene is already active.
    if (!Flag(kFirstStartScene)) {
        SetFlag(kFirstStartScene);
        if (IsActive()) {
            SetMouseLayer(kBlockedLayer);
            SetMouseLayerDelayed(0, kFirstHold);
        }
    }
}

// All three timers end a step whose item was hidden while its animation played. UseUpHeldItem now
// removes that item for good and frees the mouse before the flag is set.
void CE_DresdenMainSquare::OnTimer(int id) {
    if (id != kBoardsTimer && id != kLetterTimer && id != kBoxTimer)
        return;
    UseUpHeldItem();
    switch (id) {
    case kBoardsTimer:
        // Each case sets its flag before calling the Update methods, because they only read flags.
        // Here UpdateGuard then marks the door open and closes the guard close-up, and
        // OnCloseUpClosed opens the door once that close-up is gone.
        SetTaskDone(379);
        SetFlag(kNailPullerSet);
        UpdatePassages(0);
        UpdateGuard();
        break;
    case kLetterTimer:
        SetTaskDone(377);
        SetFlag(kLetterSet);
        RearmCloseUpCatcher(kSignCU, kSignActive);
        UpdateSign(0);
        break;
    // Only kBoxTimer reaches this, because of the early return above.
    default:
        RearmCloseUpCatcher(kBoxCU, kBoxActive);
        SetFlag(kLathSet);
        SetTaskDone(371);
        UpdateBox(0);
        break;
    }
}

void CE_DresdenMainSquare::OnCloseUpOpened(std::string closeUp) {
    // The latch and talking head are hidden at once, and UpdateCitizen then shows the latch again
    // if the citizen is still holding it out.
    if (closeUp == kCitizenCU) {
        if (CloseUpLoaderBase *citizen = OpenCloseUpNamed(kCitizenCU)) {
            citizen->HideObject(kCuLatch, 0);
            citizen->HideObject(kHeadTalk, 0);
        }
        UpdateCitizen(0);
    } else if (closeUp == kGuardCU) {
        UpdateGuard();
    } else if (closeUp == kReuterCU) {
        UpdateReuter(0);
    } else if (closeUp == kCarriageCU) {
        // Clears the mouse-blocker setting on the patch and canvas so those objects no longer
        // count as blockers while the catcher is clicked.
        if (CloseUpLoaderBase *carriage = OpenCloseUpNamed(kCarriageCU))
            for (const char *name : {kCuPatchForKnife, kCuPatch, kCanvasVao})
                if (BaseGameObj *obj = carriage->FindObject(name))
                    obj->SetMouseBlocker(false);
        UpdateCarriage(0);
    } else if (closeUp == kBoxCU) {
        UpdateBox(0);
    } else if (closeUp == kFountainCU) {
        // Cross-fades the stream sound over kLoopFade (5 s) to the close-up loop; OnCloseUpClosed
        // swaps it back.
        FadeOutLoopingSfx(kStreamLoop, kLoopFade);
        LoopSfx(kStreamCloseUpLoop, kLoopFade);
        if (CloseUpLoaderBase *fountain = OpenCloseUpNamed(kFountainCU))
            for (const char *name : {"Spring", "Spring2", "Spring1", kBucketVao})
                if (BaseGameObj *obj = fountain->FindObject(name))
                    obj->SetMouseBlocker(false);
        UpdateFountain(0);
    } else if (closeUp == kSignCU) {
        UpdateSign(0);
    }
}

void CE_DresdenMainSquare::OnCloseUpClosed(std::string closeUp) {
    if (closeUp == kGuardCU) {
        // The door swings open once the guard's close-up has gone.
        if (Flag(kDoorOpen) && mDoor)
            mDoor->OpenAfter(0.5f);
    } else if (closeUp == kFountainCU) {
        FadeOutLoopingSfx(kStreamCloseUpLoop, kLoopFade);
        LoopSfx(kStreamLoop, kLoopFade);
    }
}

// The latch is made of parts. Each pick-up of one counts toward it, which is what IsItemComplete
// in OnBoxClick checks.
void CE_DresdenMainSquare::OnItemPickUp(PickUpObject *obj, std::wstring item) {
    KeySceneBase::OnItemPickUp(obj, item);
    if (item == kLatch)
        CountItemPartTaken(kLatch);
}

// Both items lie in the carriage. Their flags feed the test in UpdateCarriage that closes the
// carriage for good once the rope with hook, the cobble and the latch part are all taken.
void CE_DresdenMainSquare::OnItemTaken(PickUpObject *obj, std::wstring item) {
    KeySceneBase::OnItemTaken(obj, item);
    if (item == kCobble) {
        SetTaskDone(367);
        SetFlag(kCobbleTaken);
        UpdateCarriage(0);
    } else if (item == kLatch) {
        SetTaskDone(366);
        SetFlag(kLatchTaken1);
        UpdateCarriage(0);
    }
}

// The held item is read once here and passed on. The catcher's ok argument is not used.
void CE_DresdenMainSquare::OnCloseUpCatcherClick(const std::string &name, bool) {
    const std::wstring held = HeldItem();
    if (name == kCitizenActive)
        OnCitizenClick(held);
    else if (name == kCarriageActive)
        OnCarriageClick(held);
    else if (name == kFountainActive)
        OnFountainClick(held);
    else if (name == "CATCHER_REUTER_ACTIVE")
        OnReuterClick(held);
    else if (name == kBoxActive)
        OnBoxClick(held);
    else if (name == "CATCHER_GUARD_ACTIVE")
        OnGuardClick(held);
    else if (name == kSignActive)
        OnSignClick(held);
}

// Routes each animation's end to its step handler. The same handlers also run directly when
// PlayCloseUpVao reports that the animation could not play.
void CE_DresdenMainSquare::OnVaoAnimationEnd(VertexAnimObj *anim) {
    if (!anim)
        return;
    const std::string &name = anim->GetName();
    if (name == kCanvasVao) {
        OnCanvasCut();
    } else if (name == kBucketVao) {
        OnBucketFilled();
    } else if (name == kDoorVao) {
        OnBoardsPried();
    } else if (name == kBoxLockVao) {
        OnBoxUnlocked();
    }
}

void CE_DresdenMainSquare::OnVaoMarkerOn(VertexAnimObj *anim, VertexAnimObj::Marker *, int id, int) {
    // The patch goes as the knife reaches it.
    if (!anim || anim->GetName() != kCanvasVao || id != kCanvasMarker)
        return;
    if (CloseUpLoaderBase *carriage = OpenCloseUpNamed(kCarriageCU))
        carriage->HideObject(kCuPatch, kStepFade);
}

// Both monologues drop the talking head. Only the talk monologue sets kSitizenTalk, so the idle
// monologue can repeat as often as the citizen is clicked.
void CE_DresdenMainSquare::OnCutSceneClosing(int id) {
    if (id != kTalkMonolog && id != kIdleMonolog)
        return;
    ShowTalkingHead(false);
    if (id != kTalkMonolog)
        return;
    SetFlag(kSitizenTalk);
    SetTaskDone(364);
    UpdateCitizen(0);
}

// Clearing the reference makes later line callbacks find no monologue and return early.
void CE_DresdenMainSquare::OnCutSceneEnd(int id) {
    HoGameScene::OnCutSceneEnd(id);
    if (id != kTalkMonolog && id != kIdleMonolog)
        return;
    mMonolog = GameObjRef<CutSceneMonolog>();
    // The note added silently as the talk began is presented now, with its sound and pop-up.
    if (id == kTalkMonolog)
        JournalSystem::ReAddNote(kFireNote, this, true);
}

// The voice and talking head start only when the running monologue is on the line that belongs to
// this id.
void CE_DresdenMainSquare::OnCutSceneLineStart(int id, int) {
    if (id != kTalkMonolog && id != kIdleMonolog)
        return;
    CutSceneMonolog *monolog = mMonolog.Get();
    if (!monolog || monolog->GetCurrentLineKey() != (id == kTalkMonolog ? kTalkLine : kIdleLine))
        return;
    PlayVoice(id == kTalkMonolog ? L"Res/Sounds/voices/local_citizen_1.ogg" : L"Res/Sounds/voices/local_citizen_2.ogg");
    ShowTalkingHead(true);
}

// Any id other than kIdleMonolog is matched against the talk line here. The head stops talking at
// the cue.
void CE_DresdenMainSquare::OnCutSceneLineCue(int id, int) {
    CutSceneMonolog *monolog = mMonolog.Get();
    if (!monolog)
        return;
    if (monolog->GetCurrentLineKey() == (id == kIdleMonolog ? kIdleLine : kTalkLine))
        ShowTalkingHead(false);
}

// Three states. Before the talk, he holds nothing. After the talk, the latch is in his hand and
// the cursor is take. Once he has given it, the cursor returns to talk and the latch is gone.
void CE_DresdenMainSquare::UpdateCitizen(float fade) {
    CloseUpLoaderBase *citizen = OpenCloseUpNamed(kCitizenCU);
    if (!Flag(kSitizenTalk)) {
        HideObject(kManGive, fade, 0);
        if (citizen) {
            citizen->HideObject(kHandGive, fade);
            citizen->HideObject(kCuLatch, fade);
        }
    } else if (!Flag(kLatchTaken)) {
        ShowObject(kManGive, fade, 0);
        if (citizen) {
            citizen->ShowObject(kHandGive, fade);
            SetCursorKind(citizen, kCitizenActive, kCursorTake);
            citizen->HideObject(kHeadTalk, fade);
            // The latch is in his hand at once, whatever the fade.
            citizen->ShowObject(kCuLatch, 0);
        }
    } else {
        HideObject(kManGive, fade, 0);
        if (citizen) {
            citizen->HideObject(kHandGive, fade);
            SetCursorKind(citizen, kCitizenActive, kCursorTalk);
            citizen->HideObject(kCuLatch, fade);
            citizen->HideObject(kHeadTalk, fade);
        }
    }
}

// Takes no fade and acts only once the nail puller has been used. It is safe to repeat: it marks
// the door open, closes the guard close-up if open and disables its catcher.
void CE_DresdenMainSquare::UpdateGuard() {
    if (!Flag(kNailPullerSet))
        return;
    SetFlag(kDoorOpen);
    if (CloseUpLoaderBase *guard = OpenCloseUpNamed(kGuardCU))
        guard->Close();
    DisableCatcher("CATCHER_GUARD");
}

// Before the rapier, only the empty hand shows. Once the rapier is set, the hands swap and the
// ring can be taken. Taking the ring removes it and closes the spot for good.
void CE_DresdenMainSquare::UpdateReuter(float fade) {
    CloseUpLoaderBase *reuter = OpenCloseUpNamed(kReuterCU);
    if (!Flag(kRapireSet)) {
        HideObject("CE-DresdenMainSquare_statue-hand-02_f", fade, 0);
    } else {
        HideObject("CE-DresdenMainSquare_statue-hand-01_f", fade, 0);
        ShowObject("CE-DresdenMainSquare_statue-hand-02_f", fade, 0);
        if (reuter) {
            reuter->HideObject("CE-DresdenMainSquare-GoldenReuterCU_golden-empty_f", fade);
            SetCursorKind(reuter, "CATCHER_REUTER_ACTIVE", kCursorTake);
        }
    }
    if (Flag(kRingTaken)) {
        HideObject("CE-DresdenMainSquare_statue-ring_f", fade, 0);
        if (reuter)
            reuter->Close();
        DisableCatcher("CATCHER_REUTER");
    }
}

// The knife flag removes the patch. The rope flag shows the rope with hook, both in the close-up
// and in the square. Taking it clears both again, and the three pick-up flags together close the
// carriage.
void CE_DresdenMainSquare::UpdateCarriage(float fade) {
    CloseUpLoaderBase *carriage = OpenCloseUpNamed(kCarriageCU);
    if (Flag(kKnifeSet)) {
        HideObject(kTelegaPatch, fade, 0);
        if (carriage)
            carriage->HideObject(kCuPatch, fade);
    }
    if (!Flag(kRopeSet)) {
        if (carriage)
            carriage->HideObject(kCuRopeWithHook, fade);
        HideObject(kHook, fade, 0);
    } else {
        if (carriage) {
            SetCursorKind(carriage, kCarriageActive, kCursorTake);
            carriage->ShowObject(kCuRopeWithHook, fade);
        }
        ShowObject(kHook, fade, 0);
    }
    if (Flag(kRopeHookTaken)) {
        if (carriage) {
            carriage->DisableCatcher(kCarriageActive);
            SetCursorKind(carriage, kCarriageActive, kCursorWork);
            carriage->HideObject(kCuRopeWithHook, fade);
            carriage->HideObject(kCuHook, fade);
        }
        HideObject(kHook, fade, 0);
    }
    if (Flag(kLatchTaken1))
        HideObject("CE-DresdenMainSquare_lock-part_f", fade, 0);
    if (Flag(kRopeHookTaken) && Flag(kCobbleTaken) && Flag(kLatchTaken1)) {
        if (carriage)
            carriage->Close();
        DisableCatcher("CATCHER_CARRIAGE");
    }
}

// Latches in place show the unlocked box: the square's latches and lid go, and the close-up lock
// jumps to its last animation frame. Taking the nail puller closes the box for good.
void CE_DresdenMainSquare::UpdateBox(float fade) {
    CloseUpLoaderBase *box = OpenCloseUpNamed(kBoxCU);
    if (Flag(kLathSet)) {
        HideObject("CE-DresdenMainSquare_zashelka2_f", fade, 0);
        HideObject("CE-DresdenMainSquare_zashelka1_f", fade, 0);
        if (box) {
            box->ShowObject(kCuLatch1, fade);
            box->ShowObject(kCuLatch2, fade);
            box->ShowVaoLastFrame(kBoxLockVao, fade);
            box->HideObject(kCuClosedChest, fade);
        }
        HideObject("CE-DresdenMainSquare_box-top_f", fade, 0);
        SetCursorKind(box, kBoxActive, kCursorTake);
    } else {
        ShowObject("CE-DresdenMainSquare_zashelka1_f", fade, 0);
        ShowObject("CE-DresdenMainSquare_zashelka2_f", fade, 0);
        if (box) {
            box->HideObject(kCuLatch1, fade);
            box->HideObject(kCuLatch2, fade);
        }
    }
    if (Flag(kNailPullerTaken)) {
        HideObject("CE-DresdenMainSquare_CE-NAIL-PULLER_f", fade, 0);
        if (box)
            box->Close();
        DisableCatcher("CATCHER_BOX");
    }
}

// The stone taken hides it and sets the cursor to work. The filled bucket closes the fountain; the
// catcher name is used exactly as written.
void CE_DresdenMainSquare::UpdateFountain(float fade) {
    CloseUpLoaderBase *fountain = OpenCloseUpNamed(kFountainCU);
    if (Flag(kStoneTaken) && fountain) {
        fountain->HideObject(kCuStone, fade);
        SetCursorKind(fountain, kFountainActive, kCursorWork);
    }
    if (Flag(kBucketSet)) {
        if (fountain)
            fountain->Close();
        DisableCatcher("CATCHER_FONTAIN");
    }
}

// The letter set opens the niche and makes the symbol takeable. Taking the symbol closes the sign
// for good.
void CE_DresdenMainSquare::UpdateSign(float fade) {
    CloseUpLoaderBase *sign = OpenCloseUpNamed(kSignCU);
    if (Flag(kLetterSet)) {
        HideObject("CE-DresdenMainSquare_nisha-open-patch_f", fade, 0);
        if (sign) {
            SetCursorKind(sign, kSignActive, kCursorTake);
            sign->HideObject(kCuSignboard, fade);
            sign->HideObject(kCuSignboard1, fade);
        }
    }
    if (Flag(kSymbolWarfTaken)) {
        HideObject("CE-DresdenMainSquare_ship-symbol_f", fade, 0);
        if (sign)
            sign->Close();
        DisableCatcher("CATCHER_SIGN");
    }
}

// The pavilion catcher and door hot area come on only after the boards are pried. In the alley
// case below, the carriage catcher is disabled even if its own puzzles are unfinished.
void CE_DresdenMainSquare::UpdatePassages(float fade) {
    if (!Flag(kNailPullerSet)) {
        DisableCatcher(kPavilion);
    } else {
        HideObject("CE-DresdenMainSquare_desk_f", fade, 0);
        if (mDoor)
            mDoor->SetHotAreaEnabled(true);
        DisableCatcher("CATCHER_GUARD");
        EnableCatcher(kPavilion);
    }
    if (GetGameInt(kAlleyPassageOpen, 0) == 0) {
        HideObject(kTelega2, fade, 0);
        DisableCatcher("CATCHER_ALLEY");
    } else {
        // The carriage stands aside in the alley's mouth and can no longer be searched.
        HideObject(kTelegaPatch, fade, 0);
        ShowObject(kTelega2, fade, 0);
        HideObject(kTelega1, fade, 0);
        EnableCatcher("CATCHER_ALLEY");
        DisableCatcher("CATCHER_CARRIAGE");
    }
}

// Any held item is refused. With an empty hand, each click moves one state on: talk, then receive
// the latch, then idle chatter. The fire note is added silently here and announced when the talk
// ends.
void CE_DresdenMainSquare::OnCitizenClick(const std::wstring &held) {
    if (held != kNoItem) {
        ShowWrongItemBubble();
    } else if (!Flag(kSitizenTalk)) {
        StartCitizenMonolog(kTalkMonolog);
        JournalSystem::AddNote(kFireNote, this, false);
    } else if (!Flag(kLatchTaken)) {
        // Counted as a latch part before it is given, in the same way OnItemPickUp counts parts
        // picked up in the scene.
        CountItemPartTaken(kLatch);
        GiveItem(kLatch);
        RearmCloseUpCatcher(kCitizenCU, kCitizenActive);
        SetFlag(kLatchTaken);
        SetTaskDone(365);
        UpdateCitizen(0);
    } else {
        StartCitizenMonolog(kIdleMonolog);
    }
}

// The knife works only before the cut; used again, it does nothing and shows no bubble. The rope
// is silently ignored until the canvas is cut. With an empty hand, the click hints at the knife or
// the rope, or hands over the rope with hook once it is in place.
void CE_DresdenMainSquare::OnCarriageClick(const std::wstring &held) {
    const bool cut = Flag(kKnifeSet);
    if (held == kKnife) {
        if (!cut)
            CutCanvas();
    } else if (held == kRope) {
        if (!cut)
            return;
        PlaySfx("CE-DresdenMainSquare/use_rope");
        GetInventoryPanel()->RemoveHeldItem();
        RearmCloseUpCatcher(kCarriageCU, kCarriageActive);
        SetFlag(kRopeSet);
        SetTaskDone(369);
        UpdateCarriage(kItemFade);
    } else if (held != kNoItem) {
        ShowWrongItemBubble();
    } else if (!cut) {
        PlaySfx("CE-DresdenMainSquare/click_cloth");
        HoMsg::ShowRemark(L"BB_CE_DRESDEN_MAINSQUARE_USE_KNIFE", 0);
    } else if (!Flag(kRopeSet)) {
        HoMsg::ShowRemark(L"BB_CE_DRESDEN_MAINSQUARE_USE_ROPE", 0);
    } else {
        GiveItem(L"CE-ROPE-WITH-HOOK");
        SetFlag(kRopeHookTaken);
        SetTaskDone(370);
        UpdateCarriage(kItemFade);
    }
}

// The bucket is accepted only after the stone is taken. A bucket held before that counts as any
// other item and gets the wrong-item bubble. The first empty-hand click takes the stone, and later
// ones hint at the bucket.
void CE_DresdenMainSquare::OnFountainClick(const std::wstring &held) {
    if (held == kBucket && Flag(kStoneTaken)) {
        FillBucket();
    } else if (held != kNoItem) {
        ShowWrongItemBubble();
    } else if (!Flag(kStoneTaken)) {
        SetFlag(kStoneTaken);
        SetTaskDone(376);
        UpdateFountain(kStepFade);
        CountItemPartTaken(L"CE-MOTLEY-STONE");
        GiveItem(L"CE-MOTLEY-STONE");
    } else {
        HoMsg::ShowRemark(L"BB_CE_DRESDEN_MAINSQUARE_USE_BUCKET", 0);
    }
}

// The rapier is used up here. An empty hand before the rapier is set, or any other item, goes to
// RemarkOrWrongItem. An empty hand afterward takes the ring.
void CE_DresdenMainSquare::OnReuterClick(const std::wstring &held) {
    if (held == kRapier) {
        PlaySfx("CE-DresdenMainSquare/insert_sword");
        GetInventoryPanel()->RemoveHeldItem();
        RearmCloseUpCatcher(kReuterCU, "CATCHER_REUTER_ACTIVE");
        SetFlag(kRapireSet);
        SetTaskDone(373);
        UpdateReuter(kItemFade);
    } else if (held != kNoItem || !Flag(kRapireSet)) {
        RemarkOrWrongItem(L"BB_CE_DRESDEN_MAINSQUARE_USE_RAPIER");
    } else {
        CountItemPartTaken(L"CE-GOLDEN-RING");
        GiveItem(L"CE-GOLDEN-RING");
        SetTaskDone(374);
        SetFlag(kRingTaken);
        UpdateReuter(0);
    }
}

// Only a complete latch unlocks the box; a partial one falls into the remark branch. The
// closed-chest sound plays only for an empty hand on a still-locked box.
void CE_DresdenMainSquare::OnBoxClick(const std::wstring &held) {
    if (held == kLatch && GetInventoryPanel()->IsItemComplete(kLatch)) {
        UnlockBox();
    } else if (held != kNoItem || !Flag(kLathSet)) {
        if (held == kNoItem)
            PlaySfx("CE-DresdenMainSquare/closed_chest");
        RemarkOrWrongItem(L"BB_CE_DRESDEN_MAINSQUARE_USE_BOX_LATCHES");
    } else {
        GiveItem(kNailPuller);
        SetFlag(kNailPullerTaken);
        SetTaskDone(372);
        UpdateBox(0);
    }
}

// Only the nail puller acts here; an empty hand also plays the board sound before the remark.
void CE_DresdenMainSquare::OnGuardClick(const std::wstring &held) {
    if (held == kNailPuller) {
        PryBoards();
        return;
    }
    if (held == kNoItem)
        PlaySfx("CE-DresdenMainSquare/click_board");
    RemarkOrWrongItem(L"BB_CE_DRESDEN_MAINSQUARE_USE_NAIL_PULLER");
}

void CE_DresdenMainSquare::OnSignClick(const std::wstring &held) {
    // The rose is hidden from the bar over kHeldItemFade. After 1.2 s the signboard fades, and at
    // 1.5 s kLetterTimer removes the item and sets kLetterSet.
    if (held == kLetter) {
        PlaySfx("CE-DresdenMainSquare/insert_rose");
        SetMouseLayer(kBlockedLayer);
        GetInventoryPanel()->HideHeldItem(kHeldItemFade);
        if (CloseUpLoaderBase *sign = OpenCloseUpNamed(kSignCU)) {
            sign->HideObject(kCuSignboard1, kItemFade);
            if (BaseGameObj *board = sign->FindObject(kCuSignboard))
                board->FadeToDelayed(1.2f, 0, kItemFade, 0);
        }
        SetTimer(kLetterTimer, 1.5f);
    } else if (held != kNoItem || !Flag(kLetterSet)) {
        RemarkOrWrongItem(L"BB_CE_DRESDEN_MAINSQUARE_USE_LETTER");
    } else {
        GiveItem(L"CE-WHARF-SYMBOL");
        SetTaskDone(378);
        SetFlag(kSymbolWarfTaken);
        UpdateSign(0);
    }
}

// The marker is added before the animation starts so that OnVaoMarkerOn can hide the patch
// mid-cut. If the animation cannot play, the cut finishes at once.
void CE_DresdenMainSquare::CutCanvas() {
    PlaySfx("CE-DresdenMainSquare/knife_cloth");
    GetInventoryPanel()->HideHeldItem(kHeldItemFade);
    SetMouseLayer(kBlockedLayer);
    CloseUpLoaderBase *carriage = OpenCloseUpNamed(kCarriageCU);
    if (VertexAnimObj *canvas = carriage ? carriage->GetVertexAnim(kCanvasVao) : nullptr)
        canvas->AddMarker(kCanvasMarker);
    if (!PlayCloseUpVao(kCarriageCU, kCanvasVao))
        OnCanvasCut();
}

// Unlike the other steps, no timer is used and the held item is not removed; the mouse is freed
// here directly.
void CE_DresdenMainSquare::OnCanvasCut() {
    InventoryPanel *panel = GetInventoryPanel();
    panel->ShowHeldItem(kHeldItemFade);
    // The knife is not used up: it goes back into the bar.
    panel->ReturnHeldItem();
    SetMouseLayer(0);
    SetTaskDone(368);
    SetFlag(kKnifeSet);
    UpdateCarriage(0);
}

// Both halves of the bucket animation play. Only a failure of the back half makes the step finish
// at once, since its end alone calls OnBucketFilled.
void CE_DresdenMainSquare::FillBucket() {
    PlaySfx("CE-DresdenMainSquare/water_collect");
    SetMouseLayer(kBlockedLayer);
    GetInventoryPanel()->HideHeldItem(kHeldItemFade);
    const bool filling = PlayCloseUpVao(kFountainCU, kBucketVao);
    PlayCloseUpVao(kFountainCU, kBucketFrontVao);  // only the back's end moves the story on
    if (!filling)
        OnBucketFilled();
}

// The empty bucket is consumed and the water bucket given in its place.
void CE_DresdenMainSquare::OnBucketFilled() {
    InventoryPanel *panel = GetInventoryPanel();
    panel->ShowHeldItem(kHeldItemFade);
    panel->RemoveHeldItem();
    // The water bucket's fly-in takes over the mouse and gives it back.
    GiveItem(L"CE-WATER-BUCKET");
    SetFlag(kBucketSet);
    SetTaskDone(375);
    UpdateFountain(0);
}

// Follows the same pattern as the other animated steps: block the mouse, hide the held item, play
// the close-up animation, or finish at once if it cannot play.
void CE_DresdenMainSquare::PryBoards() {
    PlaySfx("CE-DresdenMainSquare/crowbar_wood_board");
    SetMouseLayer(kBlockedLayer);
    GetInventoryPanel()->HideHeldItem(kHeldItemFade);
    if (!PlayCloseUpVao(kGuardCU, kDoorVao))
        OnBoardsPried();
}

// The boards fade over kStepFade, and kBoardsTimer (0.75 s) then commits the step in OnTimer.
void CE_DresdenMainSquare::OnBoardsPried() {
    if (CloseUpLoaderBase *guard = OpenCloseUpNamed(kGuardCU))
        guard->HideObject(kCuDoors, kStepFade);
    SetTimer(kBoardsTimer, 0.75f);
}

// The close-up latches fade in over 0.2 s while the lock animation plays.
void CE_DresdenMainSquare::UnlockBox() {
    PlaySfx("CE-DresdenMainSquare/open_chest");
    SetMouseLayer(kBlockedLayer);
    GetInventoryPanel()->HideHeldItem(kHeldItemFade);
    if (CloseUpLoaderBase *box = OpenCloseUpNamed(kBoxCU)) {
        box->ShowObject(kCuLatch1, 0.2f);
        box->ShowObject(kCuLatch2, 0.2f);
    }
    if (!PlayCloseUpVao(kBoxCU, kBoxLockVao))
        OnBoxUnlocked();
}

// The closed chest starts fading after 0.75 s, and kBoxTimer at 1.0 s commits kLathSet.
void CE_DresdenMainSquare::OnBoxUnlocked() {
    CloseUpLoaderBase *box = OpenCloseUpNamed(kBoxCU);
    if (BaseGameObj *chest = box ? box->FindObject(kCuClosedChest) : nullptr)
        chest->FadeToDelayed(0.75f, 0, kStepFade, 0);
    SetTimer(kBoxTimer, 1.0f);
}

// Builds a one-line monologue whose key is chosen by id and keeps it in mMonolog. The line
// callbacks use that reference to match the current line.
void CE_DresdenMainSquare::StartCitizenMonolog(int id) {
    const std::vector<MonologLine> lines = {
        MonologLine(id == kTalkMonolog ? kTalkLine : kIdleLine, 1000.0f, id == kTalkMonolog ? 20.0f : 5.0f, true,
                    -1.0f)};
    auto *monolog =
        new CutSceneMonolog(this, kMonologMouseLayer, id, lines, this, false, true, true, true, true);
    mMonolog = GameObjRef<CutSceneMonolog>(monolog);
    monolog->AllowSkip();
}

// Does nothing unless the citizen close-up is open and holds both head objects. Talking hides the
// idle head and shows the talking one; otherwise the talking head is hidden and the idle head is
// shown at full alpha.
void CE_DresdenMainSquare::ShowTalkingHead(bool talking) {
    CloseUpLoaderBase *citizen = OpenCloseUpNamed(kCitizenCU);
    BaseGameObj *talk = citizen ? citizen->FindObject(kHeadTalk) : nullptr;
    BaseGameObj *idle = citizen ? citizen->FindObject(kHeadIdle) : nullptr;
    if (!talk || !idle)
        return;
    if (talking) {
        idle->SetAlpha(0);
        citizen->ShowObject(kHeadTalk, 0);
    } else {
        talk->SetAlpha(0);
        idle->SetAlpha(255);
    }
}

// Ends an animated step: the hidden held item is shown again, then removed from the bar, and the
// mouse returns to layer 0.
void CE_DresdenMainSquare::UseUpHeldItem() {
    InventoryPanel *panel = GetInventoryPanel();
    panel->ShowHeldItem(kHeldItemFade);
    panel->RemoveHeldItem();
    SetMouseLayer(0);
}

}  // namespace Vesk
