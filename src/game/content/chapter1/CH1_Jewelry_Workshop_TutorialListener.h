// Shows the workshop's tutorial steps: the cabinet (7), the map (12), the blue light for the light box (13) and
// the crafting box (14), each with its arrows, text box and click cover. A finished step is switched off.
#pragma once

#include "game/content/chapter1/CH1_Jewelry_Workshop.h"
#include "game/guidance/TutorialListenerObj.h"

namespace Vesk {

class CH1_Jewelry_Workshop::TutorialListener : public Tutorial::TutorialListenerObj {
public:
    static constexpr int kCabinetStep = 7, kMapStep = 12, kLightStep = 13, kCraftingBoxStep = 14;

    explicit TutorialListener(CH1_Jewelry_Workshop *scene);

    void OnTutorialStep(int step, std::string arg) override;
    void OnTutorialStepDone(int step) override;

private:
    CH1_Jewelry_Workshop *mScene;
};

}  // namespace Vesk
