/*
 * The fixed goal table is copied into mGoals at construction. AddProgress raises the counter of
 * one id, kept in save slot 2, and looks the new count up among the pairs for that id. Ids 2 and 3
 * each have four counts (1, 3, 5, 10); every other id has one.
 */
#include "game/achievements/AchievementsGoals.h"

#include "core/Strings.h"
#include "player/GameState.h"
#include "player/Users.h"

namespace Vesk {

namespace {

constexpr std::pair<int, int> kGoals[] = {{0, 1},  {1, 1},  {2, 1},  {2, 3},   {2, 5},   {2, 10}, {3, 1}, {3, 3},
                                          {3, 5},  {3, 10}, {4, 1},  {5, 1},   {6, 1},   {7, 1},  {8, 1}, {9, 100},
                                          {10, 200}, {11, 5}, {12, 1}, {13, 42}, {14, 5}, {15, 1}};

}  // namespace

AchievementsGoals::AchievementsGoals() {
    for (const auto &[id, count] : kGoals)
        AddGoal(id, count);
}

void AchievementsGoals::AddGoal(int id, int count) { mGoals.emplace_back(id, count); }

// The counter key is zero-padded, for example "Achieve-007" for id 7. Only an exact match counts,
// so each goal fires once. For id 2, the third event gives count 3, which returns true with goal
// 3; the fourth event returns false. Counts past the last goal never match again.
bool AchievementsGoals::AddProgress(int id, int &goal) const {
    const int slot = GetCurrentSlot();
    SetCurrentSlot(2);
    const std::wstring key = FormatWideString(L"Achieve-%03d", id);
    const int count = GetGameInt(key, 0) + 1;
    SetGameInt(key, count);
    SetCurrentSlot(slot);
    goal = 0;
    for (const auto &[goalId, goalCount] : mGoals) {
        if (goalId == id && goalCount == count) {
            goal = count;
            return true;
        }
    }
    return false;
}

}  // namespace Vesk
