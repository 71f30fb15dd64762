#include "game/frontend/AchievementsViewSistem.h"

#include "core/Strings.h"
#include "game/frontend/AchievementsGoals.h"
#include "game/scenes/XmlScene.h"
#include "player/GameState.h"
#include "player/Users.h"

namespace Vesk {

namespace {

// The player's records live in save slot 2, whatever slot is being played.
int ReadRecord(const std::wstring &key) {
    const int slot = GetCurrentSlot();
    SetCurrentSlot(2);
    const int value = GetGameInt(key, 0);
    SetCurrentSlot(slot);
    return value;
}

void WriteRecord(const std::wstring &key, int value) {
    const int slot = GetCurrentSlot();
    SetCurrentSlot(2);
    SetGameInt(key, value);
    SetCurrentSlot(slot);
}

// Ids 2 and 3 have four goals; the tier says which was reached.
int TierOf(int id, int goal) {
    if (id != 2 && id != 3)
        return 0;
    switch (goal) {
    case 3: return 1;
    case 5: return 2;
    case 10: return 3;
    default: return 0;
    }
}

}  // namespace

void AchievementsViewSistem::OnProgress(int id, int showState) {
    if (mScene) {
        mScene->ResetCongratulationDelay();
        if (showState == kShowInLaterScene)
            mScene->BlockSceneCongratulations();
    }
    int goal = 0;
    if (!Goals().AddProgress(id, goal))
        return;
    SetPendingCongratulationState(id, showState);
    SetPendingCongratulationTier(id, TierOf(id, goal));
    // Nothing carries show-state 1: a pop-up open now chains to nothing when it closes; the pump shows the rest.
    ShowPendingCongratulation(1);
    if (GetAchieveCount(kAllCollected) == 0 && AllAchievementsCollected())
        OnProgress(kAllCollected, kShowAnywhere);
}

bool AchievementsViewSistem::ShowPendingCongratulation(int showState) {
    // The congratulation pop-up comes with the front end; until then every congratulation stays pending.
    mLastShowState = showState;
    return false;
}

const AchievementsGoals &AchievementsViewSistem::Goals() const {
    if (const AchievementsGoals *current = AchievementsGoals::GetCurrent())
        return *current;
    static const AchievementsGoals fallback;
    return fallback;
}

int GetAchieveCount(int id) { return ReadRecord(FormatWideString(L"Achieve-%03d", id)); }

bool AllAchievementsCollected() {
    for (int id = 0; id < AchievementsViewSistem::kCount; ++id) {
        if (id == AchievementsViewSistem::kAllCollected)
            continue;
        const int count = GetAchieveCount(id);
        if (count == 0 || ((id == 2 || id == 3) && count < 10))
            return false;
    }
    return true;
}

int GetPendingCongratulationState(int id) {
    return ReadRecord(FormatWideString(L"ACIEVEMENTS_NEED_SHOW_CONGRATULATION_WND_STATE%d", id));
}

void SetPendingCongratulationState(int id, int state) {
    WriteRecord(FormatWideString(L"ACIEVEMENTS_NEED_SHOW_CONGRATULATION_WND_STATE%d", id), state);
}

int GetPendingCongratulationTier(int id) {
    return ReadRecord(FormatWideString(L"ACIEVEMENTS_NEED_SHOW_CONGRATULATION_WND_COUNTER_%d", id));
}

void SetPendingCongratulationTier(int id, int tier) {
    WriteRecord(FormatWideString(L"ACIEVEMENTS_NEED_SHOW_CONGRATULATION_WND_COUNTER_%d", id), tier);
}

}  // namespace Vesk
