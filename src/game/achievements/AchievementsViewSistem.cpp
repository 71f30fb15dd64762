/*
 * Connects achievement events to pop-ups through the save records, not through memory. OnProgress
 * counts the event, and when a goal is reached it stores a pending show-state and tier for the id
 * under keys in slot 2. ShowPendingCongratulation scans the ids in order, opens a pop-up for the
 * first one pending with the asked state that may show here, and clears its pending state. When
 * that pop-up closes, OnCongratulationClosed asks again with the last state, so pending pop-ups
 * follow one another. Collecting all the others triggers id 7 through a recursive OnProgress.
 */
#include "game/achievements/AchievementsViewSistem.h"

#include <string>

#include "core/Strings.h"
#include "game/achievements/AchievementsCongratulation.h"
#include "game/achievements/AchievementsGoals.h"
#include "game/scenes/XmlScene.h"
#include "player/GameState.h"
#include "player/Users.h"

namespace Vesk {

namespace {

// The player's records live in save slot 2, whatever slot is being played.
int ReadRecord(const std::wstring &key) {
    // The current slot is saved and restored, so the caller's slot is unchanged whichever slot is
    // being played.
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
bool IsTiered(int id) { return id == 2 || id == 3; }

// Maps the goal to its index in the four goals of ids 2 and 3: goal 1 gives 0, 3 gives 1, 5 gives
// 2 and 10 gives 3. Other ids always get tier 0.
int TierOf(int id, int goal) {
    if (!IsTiered(id))
        return 0;
    switch (goal) {
    case 3: return 1;
    case 5: return 2;
    case 10: return 3;
    default: return 0;
    }
}

// Ids 2 and 3 name their tier.
struct Achievement {
    // Untiered entries fill only index 0; aggregate initialisation leaves the other three null.
    const wchar_t *mTextKeys[4];
    const wchar_t *mIcons[4];
};

const Achievement kAchievements[AchievementsViewSistem::kCount] = {
    {{L"TT_ACHIEVE__COMPLETE_HIDEN_LESS_ONE_MINUTE"}, {L"clock"}},
    {{L"TT_ACHIEVE__COMPLETE_MG_LESS_TWO_MINUTES"}, {L"medal"}},
    {{L"TT_ACHIEVE__COMPLETE_HIDEN_WITHOUT_HINT_1", L"TT_ACHIEVE__COMPLETE_HIDEN_WITHOUT_HINT_3",
      L"TT_ACHIEVE__COMPLETE_HIDEN_WITHOUT_HINT_5", L"TT_ACHIEVE__COMPLETE_HIDEN_WITHOUT_HINT_10"},
     {L"figure-1", L"figure-2", L"figure-3", L"figure-4"}},
    {{L"TT_ACHIEVE__COMPLETE_MG_WITHOUT_SKIP_1", L"TT_ACHIEVE__COMPLETE_MG_WITHOUT_SKIP_3",
      L"TT_ACHIEVE__COMPLETE_MG_WITHOUT_SKIP_5", L"TT_ACHIEVE__COMPLETE_MG_WITHOUT_SKIP_10"},
     {L"bug-1", L"bug-2", L"bug-3", L"bug-4"}},
    {{L"TT_ACHIEVE__VISITED_ALL_LOCATIONS"}, {L"map"}},
    {{L"TT_ACHIEVE__COMPLETE_SE"}, {L"egg-small"}},
    {{L"TT_ACHIEVE__COMPLETE_GAME"}, {L"big-egg"}},
    {{L"TT_ACHIEVE__COLLECTED_ALL_ACHIEVEMENTS"}, {L"korona"}},
    {{L"TT_ACHIEVE__COLLECTED_ALL_HIDDEN_ITEMS"}, {L"maska"}},
    {{L"TT_ACHIEVE__100_INVENTORY_ITEMS"}, {L"shkatulka"}},
    {{L"TT_ACHIEVE__200_HO_ITEMS"}, {L"sunduk"}},
    {{L"TT_ACHIEVE__STOAT_5_TIMES_USED"}, {L"gornostai-svet"}},
    {{L"TT_ACHIEVE__COLLECTED_ALL_HIDDEN_ITEMS_WITHOUT_MISS"}, {L"yastreb-svet"}},
    {{L"TT_ACHIEVE__COLLECTED_ALL_NOTES"}, {L"docs"}},
    {{L"TT_ACHIEVE__COLLECTED_ALL_COLORS"}, {L"vitraj"}},
    {{L"TT_ACHIEVE__COMPLETE_GAME_WITHOUT_HINT"}, {L"butt-big"}},
};

// Null when the id or the tier names nothing.
const wchar_t *Pick(const wchar_t *const (&byTier)[4], int id, int tier) {
    // An untiered id ignores the tier. For a tiered id, a tier outside 0..3, such as 4, gives
    // null, and the callers turn that into an empty key.
    if (!IsTiered(id))
        return byTier[0];
    return tier >= 0 && tier < 4 ? byTier[tier] : nullptr;
}

}  // namespace

// The scene's congratulation delay is reset on every event, including those that reach no goal.
// Show-state 6 also blocks the congratulations of the current scene.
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
    // The count check stops the recursion. The recursive call reaches the goal (7, 1), so its
    // count becomes 1 and the nested check fails.
    if (GetAchieveCount(kAllCollected) == 0 && AllAchievementsCollected())
        OnProgress(kAllCollected, kShowAnywhere);
}

bool AchievementsViewSistem::ShowPendingCongratulation(int showState) {
    mLastShowState = showState;
    if (!mScene)
        return false;
    // Only the lowest matching id is shown per call; the rest wait for the close chain or a later
    // call.
    for (int id = 0; id < kCount; ++id) {
        if (GetPendingCongratulationState(id) != showState || !MayShowHere(id))
            continue;
        new AchievementsCongratulation(mScene, id, GetPendingCongratulationTier(id), this);
        // Cleared right after the pop-up is created, so that no later scan shows the same one
        // twice.
        SetPendingCongratulationState(id, 0);
        return true;
    }
    return false;
}

void AchievementsViewSistem::OnCongratulationClosed(int) { ShowPendingCongratulation(mLastShowState); }

// The standard table is built once, on first use, and serves every call made without a scene.
const AchievementsGoals &AchievementsViewSistem::Goals() const {
    if (mScene)
        return mScene->GetAchievementsGoals();
    static const AchievementsGoals standard;
    return standard;
}

// Without a scene, an id counts as allowed.
bool AchievementsViewSistem::MayShowHere(int id) const {
    return !(mScene && mScene->IsMainMenu()) || id == 5 || id == 6 || id == kAllCollected;
}

int GetAchieveCount(int id) { return ReadRecord(FormatWideString(L"Achieve-%03d", id)); }

// Id 7 is skipped because it is the result being checked. A tiered id needs a count of at least
// 10, its last goal; every other id needs at least one event.
bool AllAchievementsCollected() {
    for (int id = 0; id < AchievementsViewSistem::kCount; ++id) {
        if (id == AchievementsViewSistem::kAllCollected)
            continue;
        const int count = GetAchieveCount(id);
        if (count == 0 || (IsTiered(id) && count < 10))
            return false;
    }
    return true;
}

// Asked for each achievement every third frame of a scene: the keys are put together without a format.
int GetPendingCongratulationState(int id) {
    // The id is appended as plain digits, so id 12 reads "...STATE12". The tier key below ends in
    // "_" before the digits.
    return ReadRecord(L"ACIEVEMENTS_NEED_SHOW_CONGRATULATION_WND_STATE" + std::to_wstring(id));
}

void SetPendingCongratulationState(int id, int state) {
    WriteRecord(L"ACIEVEMENTS_NEED_SHOW_CONGRATULATION_WND_STATE" + std::to_wstring(id), state);
}

int GetPendingCongratulationTier(int id) {
    return ReadRecord(L"ACIEVEMENTS_NEED_SHOW_CONGRATULATION_WND_COUNTER_" + std::to_wstring(id));
}

void SetPendingCongratulationTier(int id, int tier) {
    WriteRecord(L"ACIEVEMENTS_NEED_SHOW_CONGRATULATION_WND_COUNTER_" + std::to_wstring(id), tier);
}

std::wstring GetAchievementTextKey(int id, int tier) {
    if (id < 0 || id >= AchievementsViewSistem::kCount)
        return {};
    const wchar_t *key = Pick(kAchievements[id].mTextKeys, id, tier);
    return key ? key : L"";
}

std::wstring GetAchievementIconId(int id, int tier) {
    if (id < 0 || id >= AchievementsViewSistem::kCount)
        return {};
    const wchar_t *icon = Pick(kAchievements[id].mIcons, id, tier);
    // For example, id 2 at tier 1 gives "IMAGE_AchievementMenu_figure-2_ff".
    return icon ? L"IMAGE_AchievementMenu_" + std::wstring(icon) + L"_ff" : L"";
}

}  // namespace Vesk
