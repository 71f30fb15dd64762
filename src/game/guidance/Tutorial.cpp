/*
 * Keeps the running steps in a process-wide set that lives only as long as the process. Each
 * step's disabled flag lives in the game-state store as an int, 1 or 0. Disabling a step does not
 * end it if it already runs; only Complete or ClearActiveSteps removes it.
 */
#include "game/guidance/Tutorial.h"

#include <set>

#include "core/Strings.h"
#include "player/GameState.h"

namespace Vesk::Tutorial {

namespace {

std::set<int> gActiveSteps;
bool gDialogShown = false;

std::wstring DisabledKey(int step) { return WidenString(FormatString("TUTORIAL_DISABLED_%d", step)); }

}  // namespace

void Trigger(int step, std::string) {
    if (!IsStepDisabled(step))
        gActiveSteps.insert(step);
}

void Complete(int step) { gActiveSteps.erase(step); }

bool IsStepActive(int step) { return gActiveSteps.count(step) != 0; }

bool IsActive() { return !gActiveSteps.empty(); }

void ClearActiveSteps() { gActiveSteps.clear(); }

void DisableStep(int step) { SetGameInt(DisabledKey(step), 1); }

void EnableStep(int step) { SetGameInt(DisabledKey(step), 0); }

bool IsStepDisabled(int step) { return GetGameInt(DisabledKey(step), 0) != 0; }

bool IsDialogShown() { return gDialogShown; }

void ClearDialogShown() { gDialogShown = false; }

}  // namespace Vesk::Tutorial
