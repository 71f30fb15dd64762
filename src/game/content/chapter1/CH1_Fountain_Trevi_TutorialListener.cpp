#include "game/content/chapter1/CH1_Fountain_Trevi_TutorialListener.h"

#include "game/guidance/TutorialArrow.h"
#include "game/guidance/TutorialInfoDlg.h"
#include "game/guidance/TutorialReCover.h"
#include "game/scenes/MotionCatcher.h"

namespace Vesk {

namespace {

// Scene units between an arrow's tip and its target.
constexpr float kArrowGap = 10.0f;

}  // namespace

CH1_Fountain_Trevi::TutorialListener::TutorialListener(CH1_Fountain_Trevi *scene)
    : TutorialListenerObj(scene), mScene(scene) {}

void CH1_Fountain_Trevi::TutorialListener::OnTutorialStep(int step, std::string) {
    if (step != kLightStep)
        return;
    // One arrow at the light, one at the light box.
    ShowArrow(888.47f, 359, 920, 376, kArrowGap, 0);
    ShowSecondArrow(960.65f, 667, 969.06f, 700, kArrowGap, 0);
    ShowInfoDlg(576.94f, 243, L"TT_TUTORIAL_USE_LIGHT_BOX_ON_LIGHT", 0, 0);
    ShowCover(0, 1)->SetTarget(mScene->GetCatcher("CATHCER_LIGHT"));
}

void CH1_Fountain_Trevi::TutorialListener::OnTutorialStepDone(int step) { FinishStep(step); }

}  // namespace Vesk
