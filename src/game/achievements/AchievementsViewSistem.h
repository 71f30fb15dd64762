// The achievement tracker every scene carries: game code reports events to it, it counts them in the player's
// records (save slot 2) and leaves a congratulation pending when a goal is reached, with the show-state that
// says where it may appear (4 any scene, 5 the main menu, 6 a later scene).
#pragma once

#include <string>

#include "game/achievements/AchievementsCongratulationLst.h"

namespace Vesk {

class AchievementsGoals;
class XmlScene;

class AchievementsViewSistem : public AchievementsCongratulationLst {
public:
    static constexpr int kCount = 16;
    static constexpr int kAllCollected = 7;
    static constexpr int kShowAnywhere = 4, kShowInMainMenu = 5, kShowInLaterScene = 6;

    void SetScene(XmlScene *scene) { mScene = scene; }
    XmlScene *GetScene() const { return mScene; }

    // One event of an achievement (id 0..15), counted against the goals of the scene (a game scene's own, the
    // standard table for any other).
    void OnProgress(int id, int showState);
    // Shows the first pending congratulation of the show-state here; false while none can be shown. The main
    // menu shows only achievements 5, 6 and 7.
    bool ShowPendingCongratulation(int showState);
    // The next pending one of the last show-state asked for follows at once.
    void OnCongratulationClosed(int id) override;
    int GetLastShowState() const { return mLastShowState; }

private:
    const AchievementsGoals &Goals() const;
    bool MayShowHere(int id) const;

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

// By id and tier (the tier matters for ids 2 and 3 only); empty for a tier past the last goal or an unknown id.
std::wstring GetAchievementTextKey(int id, int tier);
std::wstring GetAchievementIconId(int id, int tier);

}  // namespace Vesk
