/*
 * Runs the circus scene by rebuilding each area from saved scene flags. Init moves the exit
 * catcher onto the back catcher's strip and calls every Update method once; each Update hides its
 * objects and then shows or enables them flag by flag, so it can run again at any time. Click
 * handlers check the held item, set a flag and a task, block the mouse and then reopen it through
 * a delayed layer change, a timer whose OnTimer case rebuilds, or an animation's end. The tables
 * below tie pick-ups to their flags and refreshes, close-ups to the items they accept, and
 * balloons and shot markers to their burst effects.
 */
#include "game/content/chapter1/CH1_Circus.h"

#include <algorithm>
#include <iterator>

#include "core/Interpolate.h"
#include "game/guidance/HintObjSystem.h"
#include "game/guidance/HoMsg.h"
#include "game/inventory/InventoryItems.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scene_bases/HoGameScene_GlintsDistribute.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "game/scenes/MotionCatcher.h"
#include "game/scenes/MotionCatcherTeleport.h"
#include "game/scenes/PickUpObject.h"
#include "game/scenes/SceneManager.h"
#include "media/SoundEffects.h"
#include "objects/EmitterParticleEffect_ext.h"
#include "objects/VertexAnimObj.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

const std::string kSuitcase = "CH1-Circus-RequisiteSuitcaseCU";
const std::string kQuiver = "CH1-Circus-NeedleQuarrowCU";
const std::string kHedgehog = "CH1-Circus-HedgehogCU";
const std::string kDinamometer = "CH1-Circus-DinamometerCU";
const std::string kStilts = "CH1-Circus-StiltsCU";
const wchar_t kHoComplete[] = L"CH1-Circus-HO_complete_no_object_name";
const char kBlowgunPickUp[] = "inv_CH1-LOADED-BLOWGUN_o";
const char kMosaicPickUp[] = "inv_CH1-MOSAIC-PART_o";
const char kWedgePickUp[] = "inv_CH1-GOLDEN-WEDGE_o";
const char kPunch[] = "BoxingPunch_VAO";
// Mouse layer set while a step's sound or fade plays; layer 0 comes back through
// SetMouseLayerDelayed, an OnTimer case or OnVaoAnimationEnd.
constexpr int kBlockedLayer = 1;
// Seconds before the layer returns to 0 after a step that needs no timer.
constexpr float kUnblockDelay = 0.25f;
// Passed as LoopSfx's second argument for the looping creak.
constexpr float kCreakFadeIn = 5.0f;
// Seconds passed to ChangeScene when the exit catcher is clicked.
constexpr float kExitDelay = 0.35f;
// The back catcher is parked off the screen: the exit catcher takes its strip.
constexpr float kParkedX = -1000, kParkedY = -1000;

// Reads a scene flag by its bare key; a key never written reads false.
bool Flag(const wchar_t *key) { return GetSceneBool(key, false); }

// A pick-up taken here: its flag and task, and the area it belongs to.
struct TakenItem {
    // Matched against the name passed to OnItemTaken.
    const wchar_t *mItem;
    const wchar_t *mFlag;
    // Task number marked done when the item is taken.
    int mTask;
    void (CH1_Circus::*mRefresh)(bool);  // null: nothing more
};

// Looked up by item name in OnItemTaken; the cage key has no area to rebuild, so only its flag and
// task change.
const TakenItem kTakenItems[] = {
    {L"CH1-LOADED-BLOWGUN", L"IS_BLOWGUN_TOKEN", 51, &CH1_Circus::UpdateSuitcase},
    {L"CH1-MOSAIC-PART", L"IS_MOSAIC_PART_TOKEN", 49, &CH1_Circus::UpdateSuitcase},
    {L"CH1-CAGE-KEY", L"IS_CAGE_KEY_TOKEN", 55, nullptr},
    {L"CH1-HEDGEHOG-NEEDLES", L"IS_HEDGEHOG_NEEDLES_TOKEN", 57, &CH1_Circus::UpdateHedgehog},
    {L"CH1-GOLDEN-WEDGE", L"IS_WEDGE_TOKEN", 62, &CH1_Circus::UpdateDinamometer},
};

// The close-ups that open with an item in hand, and the items.
struct CloseUpItem {
    const char *mCloseUp;
    const char *mItem;
};

// Read by IsItemForCloseUp. The suitcase appears twice, so it accepts either the clown nose or the
// hedgehog needles.
const CloseUpItem kCloseUpItems[] = {
    {"CH1-Circus-DinamometerCU", "CH1-GEAR"},
    {"CH1-Circus-HedgehogCU", "CH1-APPLE"},
    {"CH1-Circus-NeedleQuarrowCU", "CH1-HEDGEHOG-NEEDLES"},
    {"CH1-Circus-RequisiteSuitcaseCU", "CH1-CLOWN-NOSE"},
    {"CH1-Circus-RequisiteSuitcaseCU", "CH1-HEDGEHOG-NEEDLES"},
};

// A balloon: what shows its burst. The burst effects are numbered apart from the balloons.
struct Balloon {
    const char *mCatcher;
    const wchar_t *mBurstFlag;
    const char *mIdle;
    const char *mParticles;
    const char *mRemains;
};

// Indexed by balloon number minus one. Balloon 1 uses burst effect 2 and balloon 2 uses effect 1,
// which is why the particles are named per entry and not derived from the index.
const Balloon kBalloons[CH1_Circus::kBalloonCount] = {
    {"CATCHER_BALOON_1", L"IS_BALOON_1_CRASHED_SHOWED", "BallonsIdleGreen_VAO", "PTC_BallonBurst2", "CH1-Circus_bluee_f"},
    {"CATCHER_BALOON_2", L"IS_BALOON_2_CRASHED_SHOWED", "BallonsIdleYellow_VAO", "PTC_BallonBurst1", "CH1-Circus_yellow_f"},
    {"CATCHER_BALOON_3", L"IS_BALOON_3_CRASHED_SHOWED", "BallonsIdleRed_VAO", "PTC_BallonBurst3", "CH1-Circus_red_f"},
};
// One-based like every balloon number here; only this balloon drops the key in BurstBalloon.
constexpr int kRedBalloon = 3;

// The burst markers of the shot animation.
struct BurstMarker {
    int mId;
    const char *mParticles;
    const char *mRemains;
};

// Used by OnVaoMarkerOn: each marker id of the shot animation starts these particles and shows
// these remains.
const BurstMarker kBurstMarkers[] = {
    {-210, "PTC_BallonBurst1", "CH1-Circus_yellow_f"},
    {-220, "PTC_BallonBurst2", "CH1-Circus_bluee_f"},
    {-230, "PTC_BallonBurst3", "CH1-Circus_red_f"},
};

}  // namespace

CH1_Circus::CH1_Circus(EngineAppBase *app, const std::string &backScene) : KeySceneBase(app, backScene, true) {}

void CH1_Circus::Init() {
    // The base scene's Init runs first, so the catchers and objects used below exist.
    HoGameScene::Init();
    PlayAmbience(L"Res/Sounds/ambients/interior_ambience.ogg", true);
    LoopSfx("CH1-Circus/creak_circus", kCreakFadeIn);

    // The exit catcher copies the back catcher's position, size and layer and gets the walk
    // cursor, and the back catcher is moved off screen. If either catcher is missing, both stay
    // where they are.
    MotionCatcher *exit = GetCatcher("CATCHER_EXIT_MINE");
    if (exit && mBackCatcher) {
        exit->SetPos(mBackCatcher->GetX(), mBackCatcher->GetY());
        exit->SetSize(mBackCatcher->GetWidth(), mBackCatcher->GetHeight());
        exit->SetLayer(mBackCatcher->GetLayer());
        exit->SetCursorKind(kCursorWalk);
        mBackCatcher->SetPos(kParkedX, kParkedY);
    }

    // One pass per area brings the scene in line with its flags on every visit.
    UpdateSuitcase(false);
    UpdateBalloons();
    UpdateHedgehog(false);
    UpdateDinamometer(false);
    UpdateStilts(0);
}

void CH1_Circus::OnTimer(int id) {
    // The base class handles its own timers first; the cases below only answer ids this scene
    // sets.
    KeySceneBase::OnTimer(id);
    switch (id) {
    // Set 0.5 s after the needles go in; the rebuild closes the quiver close-up and lets the
    // suitcase's blowgun be taken.
    case kNeedlesInTimer:
        SetMouseLayer(0);
        UpdateNeedleQuarrow(false);
        UpdateSuitcase(false);
        break;
    // Set 0.5 s after the clown nose goes in; the rebuild closes the suitcase and turns on the
    // hidden-object catcher or marks its task.
    case kNoseInTimer:
        SetMouseLayer(0);
        UpdateSuitcase(false);
        break;
    // Both run-away parts start together and the idle hedgehog hides. The mouse stays blocked
    // until part 01 ends in OnVaoAnimationEnd.
    case kHedgehogRunTimer:
        if (CloseUpLoaderBase *hedgehog = OpenCloseUpNamed(kHedgehog)) {
            hedgehog->PlayVao("HedgehogRunAwayPart01_VAO", 0);
            hedgehog->PlayVao("HedgehogRunAwayPart02_VAO", 0);
            hedgehog->HideObject("HedgehogIdle_VAO", 0);
        }
        break;
    // Set after the cannon closes; the rebuild enables the lever.
    case kCannonClosedTimer:
        SetMouseLayer(0);
        UpdateDinamometer(false);
        break;
    // The punch's end, not this timer, unblocks the mouse.
    case kPunchTimer:
        if (CloseUpLoaderBase *dinamometer = OpenCloseUpNamed(kDinamometer))
            dinamometer->PlayVao(kPunch, 0);
        break;
    default:
        break;
    }
}

// Each opened close-up is rebuilt with true, so its opening remark shows; the stilts have no
// remark and rebuild with no fade.
void CH1_Circus::OnCloseUpOpened(std::string closeUp) {
    if (closeUp == kSuitcase)
        UpdateSuitcase(true);
    else if (closeUp == kQuiver)
        UpdateNeedleQuarrow(true);
    else if (closeUp == kHedgehog)
        UpdateHedgehog(true);
    else if (closeUp == kDinamometer)
        UpdateDinamometer(true);
    else if (closeUp == kStilts)
        UpdateStilts(0);
}

// True only for an exact close-up and item pair from kCloseUpItems; any other pair, an empty item
// included, gives false.
bool CH1_Circus::IsItemForCloseUp(std::string closeUp, std::string item) {
    return std::any_of(std::begin(kCloseUpItems), std::end(kCloseUpItems), [&](const CloseUpItem &pair) {
        return closeUp == pair.mCloseUp && item == pair.mItem;
    });
}

// Items not in kTakenItems are ignored. A known item sets its flag, marks its task and rebuilds
// its area with no remark.
void CH1_Circus::OnItemTaken(PickUpObject *, std::wstring item) {
    const TakenItem *taken = std::find_if(std::begin(kTakenItems), std::end(kTakenItems),
                                          [&](const TakenItem &one) { return item == one.mItem; });
    if (taken == std::end(kTakenItems))
        return;
    SetSceneBool(taken->mFlag, true);
    SetTaskDone(taken->mTask);
    if (taken->mRefresh)
        (this->*taken->mRefresh)(false);
}

// Only the mosaic part is counted as a part taken.
void CH1_Circus::OnItemPickUp(PickUpObject *, std::wstring item) {
    if (item == L"CH1-MOSAIC-PART")
        CountItemPartTaken(L"CH1-MOSAIC-PART");
}

void CH1_Circus::OnCatcherClick(const std::string &name, bool) {
    // With the loaded blowgun in hand, a gadget is created and the three balloon catchers are
    // moved to layer 1, the same value as kBlockedLayer, with mouse blocking off so they take the
    // aiming clicks.
    if (name == "CATCHER_USE_BLOWGUN") {
        const std::wstring held = mInventoryPanel->GetHeldItem();
        if (held == L"CH1-LOADED-BLOWGUN") {
            // One gadget at a time: its catcher covers this one, but a press from code would not know that.
            if (mGadget)
                return;
            mInventoryPanel->HideHeldItem(0.25f);
            mGadget = new Pistol(this);
            for (const Balloon &balloon : kBalloons) {
                if (MotionCatcher *catcher = GetCatcher(balloon.mCatcher)) {
                    catcher->SetLayer(1);
                    catcher->SetMouseBlocker(false);
                }
            }
        } else if (held == kNoItem) {
            HoMsg::ShowRemark(L"BB_C1_CIRCUS_NEEDLE_CU_ADD_LOADED_BLOWGUN", 0);
        } else {
            ShowWrongItemBubble();
        }
        return;
    }
    // The first balloon clicked is marked as hit; once mBalloonMarked is set, later balloon clicks
    // change nothing here.
    for (int i = 0; i < kBalloonCount; ++i) {
        if (name != kBalloons[i].mCatcher)
            continue;
        if (!mBalloonMarked) {
            mBalloonMarked = true;
            mBalloonHit[i] = true;
        }
        return;
    }
    if (name == "CATCHER_EXIT_MINE")
        SceneManager::ChangeScene("CH1-Spain-Square", kExitDelay);
}

void CH1_Circus::OnCloseUpCatcherClick(const std::string &name, bool) {
    // Close-up catchers do nothing while no close-up is open.
    CloseUpLoaderBase *closeUp = GetCurrentCloseUp();
    if (!closeUp)
        return;
    const std::wstring held = mInventoryPanel->GetHeldItem();
    const bool empty = held == kNoItem;
    // Needles in hand: the item is used up, the mouse blocked, the flag and task set, and the
    // needles fade in. The 0.5 s timer then rebuilds, which hides that picture again and closes
    // the quiver.
    if (name == "CATCHER_ADD_NEEDLES") {
        if (held == L"CH1-HEDGEHOG-NEEDLES") {
            PlaySfx("CH1-Circus/insert_nails_in_wood");
            mInventoryPanel->RemoveHeldItem();
            SetMouseLayer(kBlockedLayer);
            SetSceneBool(L"IS_NEEDLE_ADDED", true);
            SetTaskDone(50);
            closeUp->ShowObject(kQuiver + "_HEDGEHOGNEEDLES_f", 0.25f);
            SetTimer(kNeedlesInTimer, 0.5f);
        } else if (empty) {
            HoMsg::ShowRemark(L"BB_C1_CIRCUS_NEEDLE_CU_ADD_NEEDLE", 0);
        } else {
            ShowWrongItemBubble();
        }
    } else if (name == "CATCHER_CLICK_STILTS") {
        if (!Flag(L"IS_GLUE_ADDED")) {
            if (held == L"CH2-GLUE") {
                PlaySfx("CH1-Circus/use_glue");
                mInventoryPanel->RemoveHeldItem();
                SetMouseLayer(kBlockedLayer);
                SetMouseLayerDelayed(0, kUnblockDelay);
                SetSceneBool(L"IS_GLUE_ADDED", true);
                SetTaskDone(63);
                // A fade of 0.25 s shows the glue; rebuilds from Init or from opening use 0.
                UpdateStilts(0.25f);
            } else if (empty) {
                HoMsg::ShowRemark(L"BB_C1_CIRCUS_STILTS_CU_CLICK_ON_BROKEN_STILTS", 0);
            } else {
                ShowWrongItemBubble();
            }
        } else if (empty) {
            PlaySfx("CH1-Circus/glue_wood");
            SetMouseLayer(kBlockedLayer);
            SetMouseLayerDelayed(0, kUnblockDelay);
            SetSceneBool(L"IS_STILTS_GLUED", true);
            UpdateStilts(0.25f);
        }
    } else if (name == "CATCHER_TAKE_STILTS") {
        // Taking the stilts needs an empty hand and puts CH1-STILTS straight into the inventory;
        // UpdateStilts then closes the close-up.
        if (empty) {
            SetTaskDone(64);
            SetSceneBool(L"IS_STILTS_TAKEN", true);
            mInventoryPanel->AddItem(L"CH1-STILTS", 0, 0, 0, 0, false);
            UpdateStilts(0);
        }
    } else if (name == "CATCHER_ADD_CLOUN_NOSE") {
        if (held == L"CH1-CLOWN-NOSE") {
            PlaySfx("CH1-Circus/insert_nose_open_chest");
            mInventoryPanel->RemoveHeldItem();
            SetMouseLayer(kBlockedLayer);
            SetSceneBool(L"IS_CLOWN_NOSE_ADDED", true);
            SetTaskDone(52);
            closeUp->ShowObject(kSuitcase + "_clownnose_f", 0.25f);
            SetTimer(kNoseInTimer, 0.5f);
        } else if (empty) {
            PlaySfx("CH1-Circus/closed_chest");
            HoMsg::ShowRemark(L"BB_C1_CIRCUS_NEEDLE_CU_ADD_CLOUN_NOSE", 0);
        } else {
            ShowWrongItemBubble();
        }
    } else if (name == "CATCHER_ADD_APPLE") {
        if (held == L"CH1-APPLE") {
            PlaySfx("CH1-Circus/feed_hedgehog");
            mInventoryPanel->RemoveHeldItem();
            SetMouseLayer(kBlockedLayer);
            SetSceneBool(L"IS_APPLE_ADDED", true);
            SetTaskDone(56);
            StartHedgehogRunAway(*closeUp);
            SetTimer(kHedgehogRunTimer, 0.25f);
        } else if (empty) {
            PlaySfx("CH1-Circus/click_hedgehog");
            HoMsg::ShowRemark(L"BB_C1_CIRCUS_NEEDLE_CU_ADD_APPLE", 0);
        } else {
            ShowWrongItemBubble();
        }
    } else if (name == "CATCHER_OPEN_CANNON") {
        OnCannonClick(*closeUp);
    } else if (name == "CATCHER_PUSH_LEVER") {
        PlaySfx("CH1-Circus/cannon");
        SetSceneBool(L"IS_LEVER_PUSHED", true);
        SetMouseLayer(kBlockedLayer);
        closeUp->HideObject(kDinamometer + "_lever_f", 0.25f);
        SetTimer(kPunchTimer, 0.25f);
        SetTaskDone(61);
    }
}

void CH1_Circus::OnVaoAnimationEnd(VertexAnimObj *anim) {
    // A null animation gives an empty name, which matches no branch.
    const std::string name = anim ? anim->GetName() : std::string();
    if (name == "HedgehogRunAwayPart01_VAO") {
        SetMouseLayer(0);
        UpdateHedgehog(false);
    } else if (name == kPunch) {
        // The first end of the punch plays it backwards to bring the glove home and hides the
        // mask; the second end unblocks the mouse and rebuilds, which makes the wedge takeable.
        // mPunchReturned stays set, so later ends go to the second branch.
        if (!mPunchReturned) {
            mPunchReturned = true;
            // The glove goes back: the same animation from its last frame to its first.
            anim->SetAlpha(255);
            anim->SetReverse(true);
            // Starts from the last frame: 40 frames start at frame 39, and zero frames clamp to 0.
            anim->PlayAnimation(float(std::max(anim->GetFrameCount() - 1, 0)));
            if (CloseUpLoaderBase *dinamometer = OpenCloseUpNamed(kDinamometer))
                dinamometer->HideObject(kDinamometer + "_mask_f", 0.25f);
        } else {
            SetMouseLayer(0);
            UpdateDinamometer(false);
        }
    } else if (name == "BallonBurstRed_VAO") {
        if (mGadget) {
            mGadget->Remove();
            mGadget = nullptr;
        }
        UpdateBalloons();
    } else if (name == "BlowGunShotBallons_VAO") {
        SetMouseLayer(0);
        UpdateBalloons();
    }
}

// Only markers of the shot animation count. A marker id found in kBurstMarkers starts its
// particles and fades in its remains; other ids are ignored.
void CH1_Circus::OnVaoMarkerOn(VertexAnimObj *anim, VertexAnimObj::Marker *, int id, int) {
    if (!anim || anim->GetName() != "BlowGunShotBallons_VAO")
        return;
    for (const BurstMarker &marker : kBurstMarkers) {
        if (marker.mId != id)
            continue;
        if (EmitterParticleEffect_ext *particles = GetParticles(marker.mParticles))
            particles->Start();
        ShowObject(marker.mRemains, 0.3f, 0);
    }
}

void CH1_Circus::UpdateSuitcase(bool opened) {
    if (opened)
        HoMsg::ShowRemark(L"BB_C1_CIRCUS_SUITCASE_CU_OPEN", 0);
    // Catchers and pictures that later flags turn back on are reset first, so this can run any
    // number of times.
    DisableCatcher("CATCHER_HO");
    HideObject("CH1-Circus_clownnose_f", 0, 0);
    const bool blowgunTaken = Flag(L"IS_BLOWGUN_TOKEN"), mosaicTaken = Flag(L"IS_MOSAIC_PART_TOKEN");
    CloseUpLoaderBase *suitcase = OpenCloseUpNamed(kSuitcase);
    if (suitcase) {
        suitcase->HideObject(kSuitcase + "_clownnose_f", 0);
        BaseGameObj *blowgun = suitcase->FindObject(kBlowgunPickUp);
        // The blowgun in the suitcase can't be clicked until the needles are added; once taken it
        // is hidden instead.
        if (!blowgunTaken && blowgun)
            blowgun->SetMouseEnabled(false);
        else if (blowgunTaken)
            suitcase->HideObject(kBlowgunPickUp, 0);
        suitcase->DisableCatcher("CATCHER_ADD_CLOUN_NOSE");
        if (mosaicTaken)
            suitcase->HideObject(kMosaicPickUp, 0);
        if (Flag(L"IS_NEEDLE_ADDED")) {
            suitcase->DisableCatcher("CATCHER_NEEDLE_CU");
            if (!blowgunTaken && blowgun)
                blowgun->SetMouseEnabled(true);
        }
    }
    if (blowgunTaken)
        HideObject(kBlowgunPickUp, 0, 0);
    if (mosaicTaken)
        HideObject(kMosaicPickUp, 0, 0);
    // The nose can go in only when both pick-ups are taken, because the catcher is disabled again
    // earlier in every pass.
    if (blowgunTaken && mosaicTaken && suitcase)
        suitcase->EnableCatcher("CATCHER_ADD_CLOUN_NOSE");
    // Everything below needs the clown nose to be in.
    if (!Flag(L"IS_CLOWN_NOSE_ADDED"))
        return;
    if (suitcase)
        suitcase->Close();
    DisableCatcher("CATCHER_SUITCASE_CU");
    ShowObject("CH1-Circus_clownnose_f", 0, 0);
    // A game value of 0 means the hidden-object scene isn't done: its catcher opens and the nose
    // is hidden again. Otherwise the nose stays shown and task 53 is marked. The patch is hidden
    // either way.
    if (GetGameInt(kHoComplete, 0) == 0) {
        EnableCatcher("CATCHER_HO");
        HideObject("CH1-Circus_clownnose_f", 0, 0);
        HideObject("CH1-Circus_ho-patch_f", 0, 0);
    } else {
        DisableCatcher("CATCHER_HO");
        HideObject("CH1-Circus_ho-patch_f", 0, 0);
        SetTaskDone(53);
    }
}

void CH1_Circus::UpdateNeedleQuarrow(bool opened) {
    // This close-up uses ShowMessage, where the others use ShowRemark.
    if (opened)
        HoMsg::ShowMessage(L"BB_C1_CIRCUS_NEEDLE_CU_OPEN", 0);
    CloseUpLoaderBase *quiver = OpenCloseUpNamed(kQuiver);
    if (!quiver)
        return;
    // The needles picture shown by the click is hidden in each pass; once the flag is set the
    // close-up closes.
    quiver->HideObject(kQuiver + "_HEDGEHOGNEEDLES_f", 0);
    if (Flag(L"IS_NEEDLE_ADDED"))
        quiver->Close();
}

void CH1_Circus::UpdateBalloons() {
    // The key and all burst remains start hidden, and each flag below shows its own.
    for (const char *name : {"inv_CH1-CAGE-KEY_o", "CH1-Circus_yellow_f", "CH1-Circus_bluee_f", "CH1-Circus_red_f"})
        HideObject(name, 0, 0);
    // After the red burst every balloon catcher and the blowgun catcher are disabled and taken out
    // of the glints. The key shows until it is taken.
    if (Flag(L"IS_BALOON_3_CRASHED_SHOWED")) {
        HideObject("BallonsIdleRed_VAO", 0, 0);
        DisableCatcher("CATCHER_BALOON_3");
        DisableCatcher("CATCHER_USE_BLOWGUN");
        ShowObject("CH1-Circus_red_f", 0, 0);
        if (!Flag(L"IS_CAGE_KEY_TOKEN"))
            ShowObject("inv_CH1-CAGE-KEY_o", 0, 0);
        DisableCatcher("CATCHER_BALOON_2");
        DisableCatcher("CATCHER_BALOON_1");
        HideObject("BallonBurstRed_VAO", 0, 0);
        if (mGlints)
            for (const char *name : {"CATCHER_BALOON_2", "CATCHER_BALOON_1", "CATCHER_BALOON_3", "CATCHER_USE_BLOWGUN"})
                if (MotionCatcher *catcher = GetCatcher(name))
                    mGlints->RemoveObject(catcher);
    }
    if (Flag(L"IS_BALOON_2_CRASHED_SHOWED")) {
        HideObject("BallonsIdleYellow_VAO", 0, 0);
        DisableCatcher("CATCHER_BALOON_2");
        ShowObject("CH1-Circus_yellow_f", 0, 0);
    }
    if (Flag(L"IS_BALOON_1_CRASHED_SHOWED")) {
        HideObject("BallonsIdleGreen_VAO", 0, 0);
        DisableCatcher("CATCHER_BALOON_1");
        ShowObject("CH1-Circus_bluee_f", 0, 0);
    }
}

void CH1_Circus::UpdateHedgehog(bool opened) {
    if (opened)
        HoMsg::ShowRemark(L"BB_C1_CIRCUS_HEDGEHOG_CU_OPEN", 0);
    CloseUpLoaderBase *hedgehog = OpenCloseUpNamed(kHedgehog);
    // Once the apple is in, the idle hedgehog in the scene and every hedgehog animation in the
    // close-up are hidden, and the apple catcher is off.
    if (Flag(L"IS_APPLE_ADDED")) {
        HideObject("HedgehogIdleScene_VAO", 0, 0);
        if (hedgehog) {
            hedgehog->DisableCatcher("CATCHER_ADD_APPLE");
            for (const char *name : {"HedgehogIdle_VAO", "HedgehogRunAwayPart02_VAO", "HedgehogRunAwayPart01_VAO"})
                hedgehog->HideObject(name, 0);
        }
    }
    // With the needles taken, the close-up closes and can't be opened again.
    if (Flag(L"IS_HEDGEHOG_NEEDLES_TOKEN")) {
        if (hedgehog)
            hedgehog->Close();
        DisableCatcher("CATCHER_HEDGEHOG_CU");
        HideObject("inv_CH1-HEDGEHOG-NEEDLES_o", 0, 0);
    }
}

void CH1_Circus::UpdateDinamometer(bool opened) {
    if (opened)
        HoMsg::ShowRemark(L"BB_C1_CIRCUS_DINAMOMETER_CU_OPEN", 0);
    CloseUpLoaderBase *dinamometer = OpenCloseUpNamed(kDinamometer);
    // The wedge is null when the close-up is closed, when the object is missing, or when it isn't
    // a PickUpObject.
    auto *wedge = dinamometer ? dynamic_cast<PickUpObject *>(dinamometer->FindObject(kWedgePickUp)) : nullptr;
    if (dinamometer) {
        dinamometer->HideObject(kDinamometer + "_open-cannon_f", 0);
        // The wedge is hidden and can't be clicked in each pass until the lever has been pushed.
        if (wedge) {
            wedge->SetMouseEnabled(false);
            wedge->OnHidden();
        }
        dinamometer->HideObject(kDinamometer + "_gear_f", 0);
        dinamometer->HideObject(kDinamometer + "_damaged-gear_f", 0);
        dinamometer->DisableCatcher("CATCHER_PUSH_LEVER");
    }
    for (const char *name : {"CH1-Circus_open-cannon_f", "CH1-Circus_gear_f", "CH1-Circus_damaged-gear_f"})
        HideObject(name, 0, 0);
    // The flags are applied in cannon order, so later ones override earlier ones: removing the
    // damaged gear hides what opening showed, and closing hides the open cannon and the new gear.
    if (Flag(L"IS_CANNON_OPENED")) {
        if (dinamometer) {
            dinamometer->ShowObject(kDinamometer + "_open-cannon_f", 0);
            dinamometer->ShowObject(kDinamometer + "_damaged-gear_f", 0);
        }
        ShowObject("CH1-Circus_open-cannon_f", 0, 0);
        ShowObject("CH1-Circus_damaged-gear_f", 0, 0);
    }
    if (Flag(L"IS_DAMAGED_GEAR_REMOVED")) {
        if (dinamometer)
            dinamometer->HideObject(kDinamometer + "_damaged-gear_f", 0);
        HideObject("CH1-Circus_damaged-gear_f", 0, 0);
    }
    if (Flag(L"IS_GEAR_ADDED")) {
        if (dinamometer)
            dinamometer->ShowObject(kDinamometer + "_gear_f", 0);
        ShowObject("CH1-Circus_gear_f", 0, 0);
    }
    if (Flag(L"IS_CANNON_CLOSE")) {
        if (dinamometer) {
            dinamometer->HideObject(kDinamometer + "_open-cannon_f", 0);
            dinamometer->DisableCatcher("CATCHER_OPEN_CANNON");
            dinamometer->EnableCatcher("CATCHER_PUSH_LEVER");
            dinamometer->HideObject(kDinamometer + "_gear_f", 0);
        }
        HideObject("CH1-Circus_open-cannon_f", 0, 0);
        HideObject("CH1-Circus_gear_f", 0, 0);
    }
    const bool wedgeTaken = Flag(L"IS_WEDGE_TOKEN");
    // After the lever, the mask and lever are gone and the wedge can be taken if it hasn't been
    // already.
    if (Flag(L"IS_LEVER_PUSHED")) {
        HideObject("CH1-Circus_mask_f", 0, 0);
        HideObject("CH1-Circus_lever_f", 0, 0);
        if (dinamometer) {
            dinamometer->DisableCatcher("CATCHER_PUSH_LEVER");
            dinamometer->HideObject(kDinamometer + "_mask_f", 0);
            dinamometer->HideObject(kDinamometer + "_lever_f", 0);
            if (!wedgeTaken && wedge) {
                wedge->SetMouseEnabled(true);
                wedge->OnShown();
            }
        }
    }
    // Taking the wedge ends the dinamometer: its scene catcher is disabled and the close-up
    // closes.
    if (wedgeTaken) {
        HideObject("CH1-Circus_CH1-GOLDEN-WEDGE_f", 0, 0);
        DisableCatcher("CATCHER_DINAMOMETER_CU");
        if (dinamometer)
            dinamometer->Close();
    }
}

void CH1_Circus::UpdateStilts(float fadeTime) {
    // The glue picture in the close-up.
    const std::string glue = kStilts + "_glue-on-hoduli_f";
    HideObject("CH1-Circus_stilts-fixed_f", 0, 0);
    CloseUpLoaderBase *stilts = OpenCloseUpNamed(kStilts);
    if (stilts) {
        stilts->DisableCatcher("CATCHER_TAKE_STILTS");
        // The glue shows with the given fade while only the glue is added; gluing then hides it
        // along with the broken stilts.
        if (Flag(L"IS_GLUE_ADDED"))
            stilts->ShowObject(glue, fadeTime);
        else
            stilts->HideObject(glue, 0);
    }
    if (Flag(L"IS_STILTS_GLUED")) {
        if (stilts) {
            stilts->HideObject(kStilts + "_broken_f", fadeTime);
            stilts->HideObject(glue, fadeTime);
            stilts->DisableCatcher("CATCHER_CLICK_STILTS");
            stilts->EnableCatcher("CATCHER_TAKE_STILTS");
        }
        ShowObject("CH1-Circus_stilts-fixed_f", 0, 0);
        HideObject("CH1-Circus_stilts-broken_f", 0, 0);
    }
    // With the stilts taken the fixed stilts are hidden and the close-up closes for good.
    if (Flag(L"IS_STILTS_TAKEN")) {
        if (stilts)
            stilts->Close();
        HideObject("CH1-Circus_stilts-fixed_f", 0, 0);
        DisableCatcher("CATCHER_STILTS_CU");
    }
}

// Returns the number of the first cannon flag not yet set, from 1 to 4, or 5 when all four are
// set. For example, opened and gear-removed set but gear not added gives 3.
int CH1_Circus::NextCannonStep() {
    const wchar_t *const steps[] = {L"IS_CANNON_OPENED", L"IS_DAMAGED_GEAR_REMOVED", L"IS_GEAR_ADDED",
                                    L"IS_CANNON_CLOSE"};
    int step = 1;
    for (const wchar_t *flag : steps) {
        if (!Flag(flag))
            return step;
        ++step;
    }
    return step;
}

// The balloon number is one-based; anything outside 1 to kBalloonCount is reported as not hit.
bool CH1_Circus::IsBalloonHit(int balloon) const {
    return balloon >= 1 && balloon <= kBalloonCount && mBalloonHit[balloon - 1];
}

// The balloon number is one-based and isn't range-checked here. The hit mark is cleared even when
// the balloon has already burst, and in that case nothing else happens.
void CH1_Circus::BurstBalloon(int balloon) {
    mBalloonHit[balloon - 1] = false;
    const Balloon &burst = kBalloons[balloon - 1];
    if (Flag(burst.mBurstFlag))
        return;
    SetSceneBool(burst.mBurstFlag, true);
    HideObject(burst.mIdle, 0, 0);
    if (EmitterParticleEffect_ext *particles = GetParticles(burst.mParticles))
        particles->Start();
    DisableCatcher(burst.mCatcher);
    // The other balloons only show their remains. The red one also plays its burst animation,
    // drops the key, and shows and then removes the held item.
    if (balloon != kRedBalloon) {
        ShowObject(burst.mRemains, 0.5f, 0);
        return;
    }
    PlayVao("BallonBurstRed_VAO", 0);
    PlaySfx("CH1-Circus/key_drop");
    ShowObject(burst.mRemains, 0.5f, 0);
    SetSceneBool(L"IS_KEY_FALL", true);
    mInventoryPanel->ShowHeldItem(0.25f);
    mInventoryPanel->RemoveHeldItem();
    SetTaskDone(54);
}

// Steps 1, 2 and 4 need no item; step 3 needs the gear in hand. Step 5, when every flag is set,
// does nothing.
void CH1_Circus::OnCannonClick(CloseUpLoaderBase &closeUp) {
    switch (NextCannonStep()) {
    case 1:
        PlaySfx("CH1-Circus/open_close_cannon");
        closeUp.ShowObject(kDinamometer + "_open-cannon_f", 0.25f);
        closeUp.ShowObject(kDinamometer + "_damaged-gear_f", 0.25f);
        ShowObject("CH1-Circus_open-cannon_f", 0, 0);
        ShowObject("CH1-Circus_damaged-gear_f", 0, 0);
        SetMouseLayer(kBlockedLayer);
        SetMouseLayerDelayed(0, kUnblockDelay);
        SetSceneBool(L"IS_CANNON_OPENED", true);
        break;
    case 2:
        PlaySfx("CH1-Circus/gear_in_out");
        closeUp.HideObject(kDinamometer + "_damaged-gear_f", 0.25f);
        HideObject("CH1-Circus_damaged-gear_f", 0, 0);
        SetMouseLayer(kBlockedLayer);
        SetMouseLayerDelayed(0, kUnblockDelay);
        SetSceneBool(L"IS_DAMAGED_GEAR_REMOVED", true);
        SetTaskDone(58);
        break;
    case 3: {
        const std::wstring held = mInventoryPanel->GetHeldItem();
        if (held == L"CH1-GEAR") {
            PlaySfx("CH1-Circus/gear_in_out");
            mInventoryPanel->RemoveHeldItem();
            SetMouseLayer(kBlockedLayer);
            SetMouseLayerDelayed(0, kUnblockDelay);
            SetSceneBool(L"IS_GEAR_ADDED", true);
            SetTaskDone(59);
            closeUp.ShowObject(kDinamometer + "_gear_f", 0.25f);
            ShowObject("CH1-Circus_gear_f", 0, 0);
        } else if (held == kNoItem) {
            HoMsg::ShowRemark(L"BB_C1_CIRCUS_DINAMOMETER_CU_ADD_GEAR", 0);
        } else {
            ShowWrongItemBubble();
        }
        break;
    }
    // Closing blocks the mouse until kCannonClosedTimer rebuilds and enables the lever.
    case 4:
        PlaySfx("CH1-Circus/open_close_cannon");
        SetSceneBool(L"IS_CANNON_CLOSE", true);
        closeUp.HideObject(kDinamometer + "_open-cannon_f", 0.25f);
        closeUp.HideObject(kDinamometer + "_gear_f", 0.25f);
        HideObject("CH1-Circus_gear_f", 0, 0);
        SetMouseLayer(kBlockedLayer);
        SetTimer(kCannonClosedTimer, 0.25f);
        SetTaskDone(60);
        break;
    default:
        break;
    }
}

void CH1_Circus::StartHedgehogRunAway(CloseUpLoaderBase &hedgehog) {
    // Part 02 is shown at its first frame and faded in from alpha 0 to 255 over 0.25 s, the same
    // delay as kHedgehogRunTimer.
    hedgehog.ShowVaoFirstFrame("HedgehogRunAwayPart02_VAO", 0);
    VertexAnimObj *second = hedgehog.GetVertexAnim("HedgehogRunAwayPart02_VAO");
    if (second) {
        second->SetAlpha(0);
        second->FadeTo(255, 0.25f, kInterpolateLinear);
    }
    // Without the background picture the run-away animations stay unclipped.
    BaseGameObj *picture = hedgehog.FindObject(kHedgehog + "_background_f");
    if (!picture)
        return;
    // Both parts are clipped to the background picture's rectangle, so the hedgehog isn't drawn
    // outside the close-up as it runs off.
    for (VertexAnimObj *runner : {second, hedgehog.GetVertexAnim("HedgehogRunAwayPart01_VAO")})
        if (runner)
            runner->SetClipRect(picture->GetX(), picture->GetY(), picture->GetWidth(), picture->GetHeight());
}

}  // namespace Vesk
