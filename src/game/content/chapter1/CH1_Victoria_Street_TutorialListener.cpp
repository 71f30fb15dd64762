/*
 * Draws each tutorial step the street fires from one row of a fixed table, and undoes it when the
 * step is done. OnTutorialStep finds the row, shows an arrow and a text box, then lays a cover
 * over the screen with a hole at the target or the target lifted above it. For the inventory step
 * the arrow is placed on the spider, and for the pendant's use a second arrow points at the
 * pendant's icon. OnTutorialStepDone tears these down only for the step recorded in mShownStep,
 * but disables any step found in the table.
 */
#include "game/content/chapter1/CH1_Victoria_Street_TutorialListener.h"

#include "game/guidance/AttachInPlace.h"
#include "game/guidance/TutorialArrow.h"
#include "game/guidance/TutorialInfoDlg.h"
#include "game/guidance/TutorialReCover.h"
#include "game/inventory/InventoryPanel.h"
#include "game/inventory/InventoryPanel_Spider.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "game/state/Tutorial.h"

namespace Vesk {

namespace {

constexpr float kArrowGap = 10;
constexpr int kStepMouseLayer = 0;
constexpr int kBoxRenderLayer = 0;

// How a step shows: the arrow, the text box, the cover's render layer and the object the cover lets through.
struct StepLook {
    int mStep;
    float mFromX, mFromY, mToX, mToY;
    float mBoxX, mBoxY;
    const wchar_t *mText;
    int mCoverLayer;
    const char *mCloseUp;  // empty: the street itself
    const char *mTarget;   // null: no hole
    int mHoleLayer;        // render layer of the hole
    bool mLiftTarget;      // the target rises above the cover instead of a hole
};

// One row per step the street shows: 0 to 6 and 11. Any other step finds no row, so both handlers
// ignore it.
const StepLook kLooks[] = {
    {0, 667.29f, 387, 645.65f, 401, 413.18f, 170, L"TT_TUTORIAL_ZOOM_AREAS_CU", 2, "", "CATHCER_FIRST_CLICK", 1, false},
    {1, 720, 318, 695.53f, 399, 359.53f, 204, L"TT_TUTORIAL_SPEAK_WITH_NPC", 1, "CH1-Victoria-Street-PublicAgentCU",
     "CU5_TALK", 0, false},
    {2, 745.41f, 423, 731.29f, 480, 1056.94f, 188, L"TT_TUTORIAL_EMPTY_CLICK_ON_WORK_ITEM", 1,
     "CH1-Victoria-Street-PublicAgentCU", "CATCHER_CU_PAGE_FOTO", 0, false},
    {3, 534.59f, 196, 559.06f, 160, 950.59f, 199, L"TT_TUTORIAL_BEDSHEET_GET", 1, "CH1-Victoria-Street-CloakCU-list",
     "CH1-JEWELRY-WORKSHOP-PEDANT", 0, false},
    {4, 603.29f, 144, 574.12f, 183, 880.94f, 193, L"TT_TUTORIAL_BEDSHEET_GET", 1, "CH1-Victoria-paperCU",
     "CATHCER_CLOUSE_PAGE_FOTO", 0, false},
    {5, 394.35f, 307, 433.88f, 360, 768, 211, L"TT_TUTORIAL_INV_OBJ_USE", 1, "CH1-Victoria-Street-DoorWorkshopCU",
     "CU2_CULON", 0, false},
    {6, 387.76f, 310, 338.82f, 348, 689.88f, 213, L"TT_TUTORIAL_GO_TO_ANOTHER_LOCATION", 1, "", "CATHCER_TELEPORT_LEFT",
     0, true},
    // The arrow of the inventory step is laid over the spider when the step shows.
    {11, 0, 0, 0, 0, 633.41f, 276, L"TT_TUTORIAL_INVENTORY_BTN", 1, "", nullptr, 0, false},
};

// Linear search that returns the first row with that step, or null.
const StepLook *FindLook(int step) {
    for (const StepLook &look : kLooks)
        if (look.mStep == step)
            return &look;
    return nullptr;
}

}  // namespace

CH1_Victoria_Street::TutorialListener::TutorialListener(CH1_Victoria_Street *scene)
    : TutorialListenerObj(scene), mScene(scene) {}

void CH1_Victoria_Street::TutorialListener::OnTutorialStep(int step, std::string) {
    const StepLook *look = FindLook(step);
    if (!look)
        return;
    // The previous step's second arrow goes first, since the pendant step below overwrites the
    // reference that is the only handle on it.
    KillSecondArrow();
    // The row's zero arrow coordinates are unused here. The arrow runs from 10 to 5 pixels above
    // the spider and is attached to it. With no panel or spider there is no arrow, but the box and
    // cover still show.
    if (step == kInventoryStep) {
        InventoryPanel *panel = mScene->GetInventoryPanel();
        BaseGameObj *spider = panel ? panel->GetSpider() : nullptr;
        if (spider) {
            const float x = spider->GetX(), y = spider->GetY();
            AttachInPlace(ShowArrow(x, y - 10, x, y - 5, kArrowGap, kStepMouseLayer), spider, false, true, false,
                          true);
        }
    } else {
        if (step == kUsePendantStep) {
            // Straight down at the pendant's icon in the bar.
            const float x = mScene->GetInventoryPanel()->GetItemIconX(L"CH1-JEWELRY-WORKSHOP-PEDANT");
            // A near-vertical arrow from y 700 to 701 at the icon's x, kept in mSecondArrow so the
            // next step or the step's end can kill it.
            mSecondArrow = GameObjRef<Tutorial::TutorialArrow>(
                new Tutorial::TutorialArrow(mScene, x, 700, x, 701, kArrowGap, kStepMouseLayer));
        }
        ShowArrow(look->mFromX, look->mFromY, look->mToX, look->mToY, kArrowGap, kStepMouseLayer);
    }
    ShowInfoDlg(look->mBoxX, look->mBoxY, look->mText, kStepMouseLayer, kBoxRenderLayer);
    Tutorial::TutorialReCover *cover = CoverAllBut(nullptr, kStepMouseLayer, look->mCoverLayer);
    // With no target, for example when the row's close-up is not the one open, the cover keeps no
    // opening at all.
    if (BaseGameObj *target = FindTarget(look->mCloseUp, look->mTarget)) {
        if (look->mLiftTarget)
            cover->SetTarget(target);
        else
            cover->AddHole(target, kStepMouseLayer, look->mHoleLayer);
    }
    // Records the step that OnTutorialStepDone may tear down.
    mShownStep = step;
}

void CH1_Victoria_Street::TutorialListener::OnTutorialStepDone(int step) {
    if (!FindLook(step))
        return;
    // A step that another took the place of has nothing left here to close.
    const bool shown = step == mShownStep;
    if (shown) {
        if (Tutorial::TutorialReCover *cover = GetCover()) {
            // The leaving step closes the cover outright, because its target was lifted rather
            // than holed; the other steps only lose their hole.
            if (step == kLeaveStep)
                cover->Close();
            else
                cover->RemoveHole();
        }
        CloseArrow();
        KillSecondArrow();
        CloseInfoDlg();
    }
    // Runs for every step in the table, shown or not.
    Tutorial::DisableStep(step);
    if (shown) {
        CloseCover();
        // Cleared so a repeated done for the same step closes nothing twice.
        mShownStep = -1;
    }
}

void CH1_Victoria_Street::TutorialListener::KillSecondArrow() {
    if (Tutorial::TutorialArrow *arrow = mSecondArrow.Get())
        arrow->Kill();
    // Emptying the reference makes a second call kill nothing.
    mSecondArrow = GameObjRef<Tutorial::TutorialArrow>();
}

// An empty close-up name means the street itself. Otherwise the name must match the open close-up:
// step 1's "CU5_TALK" is found only while the agent's close-up is open.
BaseGameObj *CH1_Victoria_Street::TutorialListener::FindTarget(const char *closeUp, const char *name) const {
    if (!name)
        return nullptr;
    if (*closeUp == '\0')
        return mScene->FindObject(name);
    CloseUpLoaderBase *open = mScene->GetCurrentCloseUp();
    return open && mScene->GetOpenCloseUp() == closeUp ? open->FindObject(name) : nullptr;
}

}  // namespace Vesk
