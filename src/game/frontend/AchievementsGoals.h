// The goals of the sixteen achievements: (id, count) pairs, a congratulation when a counter reaches one. The
// latest table made is the current one.
#pragma once

#include <utility>
#include <vector>

namespace Vesk {

class AchievementsGoals {
public:
    AchievementsGoals();
    ~AchievementsGoals();
    AchievementsGoals(const AchievementsGoals &) = delete;
    AchievementsGoals &operator=(const AchievementsGoals &) = delete;

    // Null once the current table is gone.
    static const AchievementsGoals *GetCurrent() { return sCurrent; }

    void AddGoal(int id, int count);
    // Counts one event of the id in the player's records; true and the goal when the new count is one.
    bool AddProgress(int id, int &goal) const;

private:
    std::vector<std::pair<int, int>> mGoals;
    static const AchievementsGoals *sCurrent;
};

}  // namespace Vesk
