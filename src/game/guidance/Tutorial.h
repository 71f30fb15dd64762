// The tutorial's registry of steps 0 to 18: which steps run now, which the player switched off, and whether a
// tutorial box waits for the player. For now the registry alone; the boxes, arrows and click holes come later.
#pragma once

#include <string>

namespace Vesk::Tutorial {

// Starts a step unless it runs already or is disabled.
void Trigger(int step, std::string arg);
void Complete(int step);
bool IsStepActive(int step);
// Some step runs.
bool IsActive();
// Ends every step without a word to anyone.
void ClearActiveSteps();
// Game int "TUTORIAL_DISABLED_%d".
void DisableStep(int step);
void EnableStep(int step);
bool IsStepDisabled(int step);
bool IsDialogShown();
void ClearDialogShown();

}  // namespace Vesk::Tutorial
