// The achievement tracker every scene carries: game code reports events to it, it counts them in the player's
// records (save slot 2) and leaves a congratulation pending when a goal is reached, with the show-state that
// says where it may appear (4 any scene, 5 the main menu, 6 a later scene).
#pragma once

namespace Vesk {

class AchievementsGoals;
class XmlScene;

class AchievementsViewSistem {
public:
    static constexpr int kCount = 16;
    static constexpr int kAllCollected = 7;
    static constexpr int kShowAnywhere = 4, kShowInMainMenu = 5, kShowInLaterScene = 6;

    void SetScene(XmlScene *scene) { mScene = scene; }
    XmlScene *GetScene() const { return mScene; }

    // One event of an achievement (id 0..15).
    void OnProgress(int id, int showState);
    // Shows the first pending congratulation of the show-state here; false while none can be shown.
    bool ShowPendingCongratulation(int showState);
    int GetLastShowState() const { return mLastShowState; }

private:
    const AchievementsGoals &Goals() const;

    int mLastShowState = 0;
    XmlScene *mScene = nullptr;
};

// Each in save slot 2, the current slot restored afterwards.
int GetAchieveCount(int id);
bool AllAchievementsCollected();
int GetPendingCongratulationState(int id);
void SetPendingCongratulationState(int id, int state);
int GetPendingCongratulationTier(int id);
void SetPendingCongratulationTier(int id, int tier);

}  // namespace Vesk
