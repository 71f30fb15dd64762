// The tutorial's registry of steps 0 to 18: which steps run now, which the player switched off for good, whether a
// tutorial box waits for the player, and the scene objects told of every step. The box, the arrow and the click
// cover that listeners show live in their own files.
#pragma once

#include <string>

namespace Vesk::Tutorial {

class TutorialListener;

constexpr int kLastStep = 18;

// Once each; notified in address order. Not owned.
void AddListener(TutorialListener *listener);
void RemoveListener(TutorialListener *listener);
// Starts a step unless it runs already or is disabled, and tells every listener.
void Trigger(int step, std::string arg);
// Ends a running step and tells every listener; an idle step is left alone.
void Complete(int step);
bool IsStepActive(int step);
// Some step runs.
bool IsActive();
// The smallest running step; -1 when none runs.
int GetFirstActiveStep();
// Ends every step without a word to anyone.
void ClearActiveSteps();
// Game int "TUTORIAL_DISABLED_%d".
void DisableStep(int step);
// Every step 0..18 disabled, then completed so that listeners dismiss what they show.
void DisableAll();
void EnableStep(int step);
bool IsStepDisabled(int step);
// Set by every tutorial box.
void SetDialogShown();
bool IsDialogShown();
void ClearDialogShown();

}  // namespace Vesk::Tutorial
