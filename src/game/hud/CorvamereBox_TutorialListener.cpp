/*
 * Sets up and tears down the box's tutorial steps 15 to 18. On a step, it raises the box to mouse
 * layer 1, covers everything except the step's target, and shows arrows and an info box. On a
 * finished step, it returns the box to layer 0, enables the next step up to 18, and disables the
 * finished one. It also closes the step's objects, including the second arrow of the material
 * step.
 */
#include "game/hud/CorvamereBox_TutorialListener.h"

#include "game/guidance/TutorialArrow.h"
#include "game/guidance/TutorialInfoDlg.h"
#include "game/guidance/TutorialReCover.h"
#include "game/hud/CorvamereBox_Cristall.h"
#include "game/hud/CorvamereBox_Material.h"
#include "game/scenes/MotionCatcherTeleport.h"
#include "game/state/Tutorial.h"

namespace Vesk {

namespace {

constexpr int kStepLayer = 1;
constexpr int kDialogRenderLayer = 0;

}  // namespace

CorvamereBox::TutorialListener::TutorialListener(CorvamereBox *box) : TutorialListenerObj(box), mBox(box) {}

void CorvamereBox::TutorialListener::OnTutorialStep(int step, std::string) {
    // Steps outside 15 to 18 are ignored here.
    if (step < kExitStep || step > kAfterCreationStep)
        return;
    mBox->SetMouseLayer(kStepLayer);
    // Stays nullptr for the after-creation step, which points at nothing.
    BaseGameObj *target = nullptr;
    if (step == kExitStep) {
        target = mBox->GetBackCatcher();
    } else if (step == kMaterialStep) {
        target = mBox->FindMaterial("Malachite");
    } else if (step == kCrystalStep) {
        // It stays on its mouse layer: the hole passes its clicks on, and the cover lifts it only from layer 0.
        target = mBox->FindCrystal("BLUE");
    }
    // The hole and the cover both use mouse layer 1, the layer the box was just set to.
    CoverAllBut(target, kStepLayer, kStepLayer);
    switch (step) {
    case kExitStep:
        ShowArrow(634.35f, 302, 634.35f, 627, 0, 1);
        ShowInfoDlg(634.35f, 302, L"TT_TUTORIAL_BOX_EXIT", kStepLayer, kDialogRenderLayer);
        break;
    case kMaterialStep:
        ShowArrow(790.59f, 385, 441.41f, 567, 0, 1);
        // A second arrow from the same start point, held in mSecondArrow so that
        // OnTutorialStepDone kills it itself.
        mSecondArrow = GameObjRef<Tutorial::TutorialArrow>(new Tutorial::TutorialArrow(mBox, 790.59f, 385, 488.47f,
                                                                                        205, 1.0f, 0));
        ShowInfoDlg(790.59f, 385, L"TT_TUTORIAL_BOX_APPLY_MATERIAL", kStepLayer, kDialogRenderLayer);
        break;
    case kCrystalStep:
        ShowArrow(461.18f, 232, 941.18f, 253, 0, 1);
        ShowInfoDlg(461.18f, 232, L"TT_TUTORIAL_BOX_CLICK_ON_CRISTALL", kStepLayer, kDialogRenderLayer);
        break;
    default:
        ShowInfoDlg(640, 384, L"TT_TUTORIAL_JEWELLER_BOX_AFTER_FIRST_CREATION", kStepLayer, kDialogRenderLayer);
        break;
    }
}

void CorvamereBox::TutorialListener::OnTutorialStepDone(int step) {
    if (step < kExitStep || step > kAfterCreationStep)
        return;
    mBox->SetMouseLayer(0);
    // Step 18 is the last, so nothing is enabled after it.
    if (step < kAfterCreationStep)
        Tutorial::EnableStep(step + 1);
    Tutorial::DisableStep(step);
    CloseTutorialObjects();
    if (Tutorial::TutorialArrow *arrow = mSecondArrow.Get())
        arrow->Kill();
    // Cleared, so a later finished step finds no arrow to kill.
    mSecondArrow = GameObjRef<Tutorial::TutorialArrow>();
}

}  // namespace Vesk
