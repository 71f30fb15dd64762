#include "game/state/Tutorial.h"

#include <set>
#include <vector>

#include "core/Strings.h"
#include "game/state/TutorialListener.h"
#include "player/GameState.h"

namespace Vesk::Tutorial {

namespace {

std::set<TutorialListener *> gListeners;
std::set<int> gActiveSteps;
bool gDialogShown = false;

std::wstring DisabledKey(int step) { return WidenString(FormatString("TUTORIAL_DISABLED_%d", step)); }

// A listener that left the set during the round is not called any more.
template <typename Call>
void Notify(Call call) {
    const std::vector<TutorialListener *> round(gListeners.begin(), gListeners.end());
    for (TutorialListener *listener : round)
        if (gListeners.count(listener) != 0)
            call(listener);
}

}  // namespace

void AddListener(TutorialListener *listener) {
    if (listener)
        gListeners.insert(listener);
}

void RemoveListener(TutorialListener *listener) { gListeners.erase(listener); }

void Trigger(int step, std::string arg) {
    if (IsStepDisabled(step) || !gActiveSteps.insert(step).second)
        return;
    Notify([&](TutorialListener *listener) { listener->OnTutorialStep(step, arg); });
}

void Complete(int step) {
    if (gActiveSteps.count(step) == 0)
        return;
    gDialogShown = false;
    gActiveSteps.erase(step);
    Notify([&](TutorialListener *listener) { listener->OnTutorialStepDone(step); });
}

bool IsStepActive(int step) { return gActiveSteps.count(step) != 0; }

bool IsActive() { return !gActiveSteps.empty(); }

int GetFirstActiveStep() { return gActiveSteps.empty() ? -1 : *gActiveSteps.begin(); }

void ClearActiveSteps() { gActiveSteps.clear(); }

void DisableStep(int step) { SetGameInt(DisabledKey(step), 1); }

void DisableAll() {
    for (int step = 0; step <= kLastStep; ++step)
        DisableStep(step);
    for (int step = 0; step <= kLastStep; ++step)
        Complete(step);
}

void EnableStep(int step) { SetGameInt(DisabledKey(step), 0); }

bool IsStepDisabled(int step) { return GetGameInt(DisabledKey(step), 0) != 0; }

void SetDialogShown() { gDialogShown = true; }

bool IsDialogShown() { return gDialogShown; }

void ClearDialogShown() { gDialogShown = false; }

}  // namespace Vesk::Tutorial
