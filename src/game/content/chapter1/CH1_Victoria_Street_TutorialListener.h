// Shows the street's tutorial steps 0 to 6 and 11: an arrow at the target (two for the pendant's use), the text
// box and a cover that lets clicks through only at the target. It kills only what it holds, once, and forgets it.
#pragma once

#include <string>

#include "game/content/chapter1/CH1_Victoria_Street.h"
#include "game/guidance/TutorialListenerObj.h"
#include "objects/GameObjRef.h"

namespace Vesk {

namespace Tutorial {
class TutorialArrow;
}

class CH1_Victoria_Street::TutorialListener : public Tutorial::TutorialListenerObj {
public:
    // The steps the street fires, and the prepared ones it completes or may fire.
    static constexpr int kZoomStep = 0, kTalkStep = 1, kPageStep = 2, kPendantStep = 3, kSketchStep = 4,
                         kUsePendantStep = 5, kLeaveStep = 6, kInventoryStep = 11;

    explicit TutorialListener(CH1_Victoria_Street *scene);

    void OnTutorialStep(int step, std::string arg) override;
    void OnTutorialStepDone(int step) override;

    // The step whose objects are shown; -1 when none.
    int GetShownStep() const { return mShownStep; }
    // Null but while the pendant's use is shown.
    Tutorial::TutorialArrow *GetSecondArrow() const { return mSecondArrow.Get(); }

private:
    void KillSecondArrow();
    // The object the step's hole or lift is for; null when its close-up is not the open one.
    BaseGameObj *FindTarget(const char *closeUp, const char *name) const;

    CH1_Victoria_Street *mScene;
    GameObjRef<Tutorial::TutorialArrow> mSecondArrow;
    int mShownStep = -1;
};

}  // namespace Vesk
