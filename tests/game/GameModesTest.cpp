// The game modes' flags and times, and the achievement records that the mini-games and the hint button feed.
#include "game/frontend/GameModes.h"

#include <gtest/gtest.h>

#include "GuidanceFixture.h"
#include "game/frontend/AchievementsGoals.h"
#include "game/frontend/AchievementsViewSistem.h"

using namespace Vesk;

namespace {

class GameModesTest : public testing::Test {
protected:
    Guidance::PlayerStore mPlayer;
};

}  // namespace

TEST_F(GameModesTest, PresetsByModeAndTheCustomOptionsWithTheirDefaults) {
    struct Case {
        const char *name;
        int mode;  // -1: nothing stored
        bool tutorial, glint, hidden, hint, skip, penalty, taskList, blackBar;
        int hintTime, skipTime;
    };
    const Case cases[] = {
        {"a fresh profile", -1, true, true, true, true, true, true, true, true, 30, 30},
        {"advanced", kModeAdvanced, false, false, true, true, true, false, true, false, 90, 90},
        {"hardcore", kModeHardcore, false, false, false, false, false, false, true, false, 90, 90},
        {"custom, nothing stored", kModeCustom, true, true, true, true, true, false, true, true, 15, 15},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.mode >= 0)
            SetHardMode(c.mode);
        EXPECT_EQ(IsTutorialEnabled(), c.tutorial);
        EXPECT_EQ(IsGlintShow(), c.glint);
        EXPECT_EQ(IsHiddenParticles(), c.hidden);
        EXPECT_EQ(IsHintEnabled(), c.hint);
        EXPECT_EQ(IsSkipEnabled(), c.skip);
        EXPECT_EQ(IsPenaltyEnabled(), c.penalty);
        EXPECT_EQ(IsTaskListEnabled(), c.taskList);
        EXPECT_EQ(IsCasualBlackBarEnabled(), c.blackBar);
        EXPECT_EQ(GetHintTime(), c.hintTime);
        EXPECT_EQ(GetSkipTime(), c.skipTime);
        EXPECT_TRUE(IsInteractiveModeEnabled());
    }

    // Custom options outlive a change of mode.
    SetGameInt(L"HINT_TIME", 90);
    SetGameBool(L"IS_SKIP_ENABLED", false);
    SetHardMode(kModeAdvanced);
    EXPECT_EQ(GetHintTime(), 90);
    EXPECT_TRUE(IsSkipEnabled());
    SetHardMode(kModeCustom);
    EXPECT_EQ(GetHintTime(), 90);
    EXPECT_FALSE(IsSkipEnabled());
}

TEST_F(GameModesTest, AchievementEventsAreCountedInTheRecordsAndGoalsLeaveACongratulation) {
    AchievementsGoals goals;
    AchievementsViewSistem view;
    SetCurrentSlot(1);  // the bonus chapter is played; the records stay in slot 2
    // Achievement 3: goals at 1, 3, 5 and 10, each a tier higher.
    const int tiers[] = {0, -1, 1, -1, 2, -1, -1, -1, -1, 3, -1};
    for (int event = 1; event <= 11; ++event) {
        SCOPED_TRACE(event);
        SetPendingCongratulationState(3, 0);
        view.OnProgress(3, AchievementsViewSistem::kShowInLaterScene);
        EXPECT_EQ(GetAchieveCount(3), event);
        const int tier = tiers[event - 1];
        EXPECT_EQ(GetPendingCongratulationState(3), tier < 0 ? 0 : AchievementsViewSistem::kShowInLaterScene);
        if (tier >= 0) {
            EXPECT_EQ(GetPendingCongratulationTier(3), tier);
        }
    }
    EXPECT_EQ(GetCurrentSlot(), 1);
    EXPECT_EQ(GetGameInt(L"Achieve-003", 0), 0);
    SetCurrentSlot(2);
    EXPECT_EQ(GetGameInt(L"Achieve-003", 0), 11);
    SetCurrentSlot(0);
}

TEST_F(GameModesTest, TheLastOtherAchievementBringsAchievementSeven) {
    AchievementsViewSistem view;
    SetCurrentSlot(2);
    for (int id = 0; id < AchievementsViewSistem::kCount; ++id)
        if (id != AchievementsViewSistem::kAllCollected && id != 1)
            SetGameInt(FormatWideString(L"Achieve-%03d", id), id == 2 || id == 3 ? 10 : 1);
    SetCurrentSlot(0);
    EXPECT_FALSE(AllAchievementsCollected());
    view.OnProgress(1, AchievementsViewSistem::kShowAnywhere);
    EXPECT_TRUE(AllAchievementsCollected());
    EXPECT_EQ(GetAchieveCount(AchievementsViewSistem::kAllCollected), 1);
    EXPECT_EQ(GetPendingCongratulationState(AchievementsViewSistem::kAllCollected),
              AchievementsViewSistem::kShowAnywhere);
    view.OnProgress(9, AchievementsViewSistem::kShowAnywhere);
    EXPECT_EQ(GetAchieveCount(AchievementsViewSistem::kAllCollected), 1);
}
