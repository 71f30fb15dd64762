// Shows the box's tutorial steps 15 to 18: a cover with a hole over the step's target, the arrows and the box
// with the step's text, all on mouse layer 1; a finished step opens the next one.
#pragma once

#include "game/guidance/TutorialListenerObj.h"
#include "game/hud/CorvamereBox.h"
#include "objects/GameObjRef.h"

namespace Vesk {

namespace Tutorial {
class TutorialArrow;
}

class CorvamereBox::TutorialListener : public Tutorial::TutorialListenerObj {
public:
    static constexpr int kExitStep = 15, kMaterialStep = 16, kCrystalStep = 17, kAfterCreationStep = 18;

    explicit TutorialListener(CorvamereBox *box);

    void OnTutorialStep(int step, std::string arg) override;
    void OnTutorialStepDone(int step) override;

private:
    CorvamereBox *mBox;
    GameObjRef<Tutorial::TutorialArrow> mSecondArrow;
};

}  // namespace Vesk
