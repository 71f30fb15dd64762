/*
 * Answers the tutorial's step events for the jewelry workshop scene. OnTutorialStep draws the
 * pointers, text box and cover that belong to the four step ids the header names, and ignores any
 * other id. OnTutorialStepDone passes the finished step to FinishStep. The scene pointer is kept
 * so that the hot areas the covers point at can be looked up.
 */
#include "game/content/chapter1/CH1_Jewelry_Workshop_TutorialListener.h"

#include "game/guidance/TutorialArrow.h"
#include "game/guidance/TutorialInfoDlg.h"
#include "game/guidance/TutorialReCover.h"
#include "game/scenes/MotionCatcher.h"

namespace Vesk {

namespace {

// Scene units between an arrow's tip and its target.
constexpr float kArrowGap = 10.0f;
constexpr int kHudLayer = 4;

}  // namespace

CH1_Jewelry_Workshop::TutorialListener::TutorialListener(CH1_Jewelry_Workshop *scene)
    : TutorialListenerObj(scene), mScene(scene) {}

// The second parameter is not used. All four steps call ShowCover, and only the cabinet and light
// steps then tie the cover to a scene catcher.
void CH1_Jewelry_Workshop::TutorialListener::OnTutorialStep(int step, std::string) {
    switch (step) {
    case kCabinetStep:
        ShowArrow(509.18f, 475, 493.18f, 531, kArrowGap, 0);
        ShowInfoDlg(517.65f, 221, L"TT_TUTORIAL_HIDDEN_SHOW", 0, 0);
        ShowCover(0, 2)->AddHole(mScene->GetCatcher("CATHCER_CABINET_HO"), 0, 2);
        break;
    case kMapStep:
        ShowArrow(324.71f, 557, 324.71f, 622, kArrowGap, 0);
        ShowInfoDlg(464, 241, L"TT_TUTORIAL_MAP_MAP", 0, 0);
        ShowCover(0, 2);
        break;
    case kLightStep:
        ShowArrow(928.94f, 217, 960, 235, kArrowGap, kHudLayer);
        // The light step is the only one with a second pointer. Both of its pointers sit on
        // kHudLayer, as does the crafting box pointer.
        ShowSecondArrow(960.65f, 667, 969.06f, 700, kArrowGap, kHudLayer);
        ShowInfoDlg(576.94f, 243, L"TT_TUTORIAL_USE_LIGHT_BOX_ON_LIGHT", 0, 0);
        ShowCover(0, 1)->SetTarget(mScene->GetCatcher("CATHCER_LIGHT"));
        break;
    case kCraftingBoxStep:
        ShowArrow(1137.88f, 680, 1104.94f, 728, kArrowGap, kHudLayer);
        ShowInfoDlg(624.94f, 257, L"TT_TUTORIAL_OPEN_JEWELLER_BOX", 0, 0);
        ShowCover(0, 1);
        break;
    default:
        break;
    }
}

// Clearing the step is left wholly to FinishStep.
void CH1_Jewelry_Workshop::TutorialListener::OnTutorialStepDone(int step) { FinishStep(step); }

}  // namespace Vesk
