// Shows the fountain's tutorial step: the yellow light to be caught with the light box (13), with its two arrows,
// text box and click cover. A finished step is switched off.
#pragma once

#include "game/content/chapter1/CH1_Fountain_Trevi.h"
#include "game/guidance/TutorialListenerObj.h"

namespace Vesk {

class CH1_Fountain_Trevi::TutorialListener : public Tutorial::TutorialListenerObj {
public:
    explicit TutorialListener(CH1_Fountain_Trevi *scene);

    void OnTutorialStep(int step, std::string arg) override;
    void OnTutorialStepDone(int step) override;

private:
    CH1_Fountain_Trevi *mScene;
};

}  // namespace Vesk
