/*
 * Runs the stairway scene. Init rebuilds the scene: it creates the two gate doors when their hot
 * areas exist, refreshes every close-up area, and resets the pyramid pieces. It hides Antonio's
 * agent once the monologue, figurine and ring conditions all hold. Opening a close-up refreshes
 * that close-up, and picking up an item sets its flag, marks its task and refreshes the close-up
 * it affects. IsItemForCloseUp checks the kCloseUpItems table. Close-up clicks try the puzzle
 * handler, then the souvenir handler, then the agent. PressCatcher and PressCloseUpCatcher fake a
 * mouse press on a catcher.
 */
#include "game/content/chapter1/CH1_Spanish_Stairway.h"

#include "game/content/chapter1/CH1_Clouds.h"
#include "game/guidance/HintObjSystem.h"
#include "game/inventory/InventoryItems.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "game/scenes/MotionCatcher.h"
#include "objects/CutSceneMonolog.h"
#include "objects/VaoDoors.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

const char kSignpostCU[] = "CH1-Spanish-Stairway-SignpostCU";
const char kMouthCU[] = "CH1-Spanish-Stairway-MouthofTruthCU";
const char kPlateCU[] = "CH1-Spanish-Stairway-BrokenPlateCU";
const char kGrilleCU[] = "CH1-Spanish-Stairway-Grille-gateCU";
const char kTreviCU[] = "CH1-Spanish-Stairway-Trevi-gateCU";
const char kTableCU[] = "CH1-Spanish-Stairway-TableWithSouvenirsCU";
const char kAgentCU[] = "CH1-Spanish-Stairway-PublicAgentCU";
const char kAntonioCU[] = "CH1-Spanish-Stairway-AntonioCU";
const char kGateSound[] = "CH1-Spanish-Stairway/open_metal_gate_latch";
// The layer shared by both gate doors.
constexpr int kGatesLayer = 24;

// The pairs of close-up and held item with which a close-up opens; any other close-up opens for an empty hand.
struct CloseUpItem {
    const char *mCloseUp;
    const char *mItem;
    bool mWhole;  // only with all its parts collected
};

// Example: an amber eye offered to the Mouth of Truth close-up passes only when it is complete,
// while a sign offered to the signpost always passes.
const CloseUpItem kCloseUpItems[] = {
    {kSignpostCU, "CH1-FOUNTAIN-TREVI-SIGN", false}, {kSignpostCU, "CH1-POPULOUS-SQUARE-SIGN", false},
    {kMouthCU, "CH1-AMBER-EYE", true},               {kPlateCU, "CH1-LETTERS-SET", false},
    {kGrilleCU, "CH1-PLATE-PART", true},             {kTreviCU, "CH1-NEPTUNE-FIGURINE", false},
    {kTableCU, "CH2-NUT-KERNELS", false},            {kTableCU, "CH1-PYRAMID", false},
};

}  // namespace

CH1_Spanish_Stairway::CH1_Spanish_Stairway(EngineAppBase *app, std::string backScene)
    : KeySceneBase(app, backScene, true) {}

void CH1_Spanish_Stairway::Init() {
    HoGameScene::Init();
    PlayAmbience(L"Res/Sounds/ambients/town_ambience.ogg", true);
    CH1_Clouds::Start(this, 30, 200);

    // The lookup reports a missing hot area; the stairway then goes on without that door.
    if (BaseGameObj *area = FindObject("CATHCER_TELEPORT_LEFT")) {
        // Each door stays null when its area is not found.
        mRightGatesDoor = new VaoDoors(this, L"RightGatesStairway", kGatesLayer, area, nullptr);
        mRightGatesDoor->SetOpenSound(kGateSound);
    }
    if (BaseGameObj *area = FindObject("CATHCER_TELEPORT_RIGHT")) {
        mLeftGatesDoor = new VaoDoors(this, L"LeftGatesStairway", kGatesLayer, area, nullptr);
        mLeftGatesDoor->SetOpenSound(kGateSound);
    }

    // Every area is refreshed at load. The agent and Antonio updates take no fade.
    UpdateBrokenPlateCU(0);
    UpdateGrilleGateCU(0);
    UpdateMouthOfTruthCU(0);
    UpdateSignpostCU(0);
    UpdateTableWithSouvenirsCU(0);
    UpdateTreviGateCU(0);
    UpdatePublicAgentCU();
    UpdateAntonioCU();
    UpdateAgentCatchers();

    // A save taken while the table was open must not keep its pieces from being made again.
    SetOnly_one_time_use_large_pyramide(false);
    SetOnly_one_time_use_medium_pyramide(false);
    mLargePyramid = nullptr;
    mMediumPyramid = nullptr;

    // All three conditions must hold before the agent is hidden and its two catchers disabled.
    // Otherwise the empty spot stays hidden.
    if (GetGameBool(L"isBabaMonologEnd", false) && GetPM_isLegionareFigurineTaken() && GetPM_isStarRingTaken()) {
        HideObject("VAO_AGENT", 0, 0);
        DisableCatcher("CATCHER_CU_AGENT");
        DisableCatcher("CATHCER_PLANCHETTE");
        ShowObject("CH1-Spanish-Stairway_no-antonio_f", 0, 0);
    } else {
        HideObject("CH1-Spanish-Stairway_no-antonio_f", 0, 0);
    }
}

void CH1_Spanish_Stairway::OnCloseUpOpened(std::string closeUp) {
    if (closeUp == kPlateCU) {
        UpdateBrokenPlateCU(0);
    } else if (closeUp == kGrilleCU) {
        UpdateGrilleGateCU(0);
    } else if (closeUp == kTreviCU) {
        UpdateTreviGateCU(0);
    } else if (closeUp == kMouthCU) {
        UpdateMouthOfTruthCU(0);
    } else if (closeUp == kSignpostCU) {
        UpdateSignpostCU(0);
    } else if (closeUp == kTableCU) {
        // Before refreshing, the four table animations are clipped to the same rectangle while the
        // table close-up is open.
        if (CloseUpLoaderBase *table = GetCurrentCloseUp())
            for (const char *name :
                 {"CU6_VAO_HAMSTER_RUN", "CU6_VAO_HAMSTER_IDLE", "CU6_VAO_TOP_PYRAMIDE", "CU6_VAO_TAKE_ITEM"})
                if (BaseGameObj *anim = table->FindObject(name))
                    anim->SetClipRect(502, 312, 444, 478);
        UpdateTableWithSouvenirsCU(0);
    } else if (closeUp == kAgentCU) {
        UpdatePublicAgentCU();
    } else if (closeUp == kAntonioCU) {
        OnAntonioCUOpened();
    }
}

bool CH1_Spanish_Stairway::IsItemForCloseUp(std::string closeUp, std::string item) {
    // The first pair that matches both the close-up and the item decides the result. Pairs that do
    // not match, and an empty table search, give false.
    for (const CloseUpItem &pair : kCloseUpItems)
        if (closeUp == pair.mCloseUp && item == pair.mItem)
            return !pair.mWhole || IsHeldItemComplete();
    return false;
}

void CH1_Spanish_Stairway::OnItemTaken(PickUpObject *, std::wstring item) {
    if (item == L"CH1-SILVER-COIN") {
        SetPM_isSilverCoinTaken();
        SetTaskDone(71);
        UpdateMouthOfTruthCU(0);
    } else if (item == L"CH1-POPULOUS-SQUARE-SIGN") {
        SetPM_isSignTaken();
        SetTaskDone(73);
        UpdateBrokenPlateCU(0);
    } else if (item == L"CH1-NEPTUNE-FIGURINE") {
        SetPM_isNeptuneFigurineTaken();
        SetTaskDone(69);
        UpdateSignpostCU(0);
    } else if (item == L"CH1-CHAMOMILE-EXTRACT") {
        SetPM_isExtractBottleTaken();
        SetTaskDone(85);
        UpdateTableWithSouvenirsCU(0);
    } else if (item == L"CH1-AMBER-EYE") {
        SetPM_isAmberEyeTaken();
        SetTaskDone(81);
        UpdateTableWithSouvenirsCU(0);
    } else if (item == L"CH1-LEGIONARE-FIGURINE") {
        SetPM_isLegionareFigurineTaken();
        SetTaskDone(88);
        UpdateAntonioCU();
        // Taking the figurine finishes Antonio's close-up, so it is closed if it is open.
        if (CloseUpLoaderBase *antonio = OpenCloseUpNamed(kAntonioCU))
            antonio->Close();
    }
}

void CH1_Spanish_Stairway::OnItemPickUp(PickUpObject *, std::wstring item) {
    if (item != L"CH1-LEGIONARE-FIGURINE")
        return;
    // The figurine has three parts; this stairway holds part two.
    RecordItemPartTaken(L"CH1-LEGIONARE-FIGURINE", L"TWO");
}

void CH1_Spanish_Stairway::OnCloseUpCatcherClick(const std::string &name, bool) {
    // Each handler returns true once it has dealt with the click, which stops the search. The
    // agent is reached only when neither handler did.
    if (OnPuzzleCatcherClick(name) || OnSouvenirCatcherClick(name))
        return;
    if (name == "CU7_CATCHER_AGENT" && IsHandEmpty())
        OnAgentClick();
}

void CH1_Spanish_Stairway::OnVaoAnimationEnd(VertexAnimObj *anim) {
    const std::string name = anim ? anim->GetName() : std::string();
    if (name == "CU4_VAO_ROTATE")
        OnPlatePartRotated();
    else if (name == "CU6_VAO_HAMSTER_RUN")
        OnHamsterRunEnd();
    else if (name == "CU6_VAO_TOP_PYRAMIDE")
        OnTopPyramidEnd();
}

// Any movie end, whatever its name, lets the current monologue finish after its line.
void CH1_Spanish_Stairway::OnMovieEnd(MovieObj *) {
    if (mCurrentMonolog)
        mCurrentMonolog->FinishAfterCurrentLine();
}

bool CH1_Spanish_Stairway::ReadFlag(const wchar_t *flag) {
    return GetSceneBool(flag, false);
}

void CH1_Spanish_Stairway::WriteFlag(const wchar_t *flag, bool value) { SetSceneBool(flag, value); }

bool CH1_Spanish_Stairway::PressCatcher(const std::string &name) {
    MotionCatcher *catcher = GetCatcher(name);
    // Returns false without pressing when the catcher or its mouse listener is missing.
    if (!catcher || !catcher->GetMouseListener())
        return false;
    // The press is sent at the catcher's own position, as though it had been clicked there.
    catcher->GetMouseListener()->MouseDown(catcher, catcher->GetX(), catcher->GetY(), 0, 1);
    return true;
}

bool CH1_Spanish_Stairway::PressCloseUpCatcher(const std::string &name) {
    CloseUpLoaderBase *closeUp = GetCurrentCloseUp();
    MotionCatcher *catcher = closeUp ? closeUp->GetCatcher(name) : nullptr;
    if (!catcher || !catcher->GetMouseListener())
        return false;
    catcher->GetMouseListener()->MouseDown(catcher, catcher->GetX(), catcher->GetY(), 0, 1);
    return true;
}

void CH1_Spanish_Stairway::CloseCloseUpAfter(CloseUpLoaderBase &closeUp, float seconds) {
    // The close timer is armed before the close-up is handed to PopCloseUp.
    closeUp.SetTimer(seconds, CloseUpLoaderBase::kCloseTimer);
    CloseUpLoaderBase::PopCloseUp(&closeUp);
}

bool CH1_Spanish_Stairway::IsHeldItemComplete() const {
    // False when there is no inventory panel, which makes any mWhole pair fail.
    return mInventoryPanel && mInventoryPanel->IsItemComplete(mInventoryPanel->GetHeldItem());
}

}  // namespace Vesk
