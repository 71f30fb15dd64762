// The goals of the sixteen achievements: (id, count) pairs, a congratulation when a counter reaches one. Every
// game scene holds one.
#pragma once

#include <utility>
#include <vector>

namespace Vesk {

class AchievementsGoals {
public:
    AchievementsGoals();

    void AddGoal(int id, int count);
    // Counts one event of the id in the player's records; true and the goal when the new count is one.
    bool AddProgress(int id, int &goal) const;

private:
    std::vector<std::pair<int, int>> mGoals;
};

}  // namespace Vesk
