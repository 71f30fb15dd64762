// Told by the congratulation pop-up when it has closed, so that the next pending one can follow.
#pragma once

namespace Vesk {

class AchievementsCongratulationLst {
public:
    virtual ~AchievementsCongratulationLst() = default;
    virtual void OnCongratulationClosed(int id) = 0;
};

}  // namespace Vesk
