// Scene clocks and timers: order, cancellation, one timer a tick, the pause and the each-second hook.
#include <gtest/gtest.h>

#include "SceneFixtures.h"
#include "game/guidance/SetSceneActive.h"

using namespace SceneFixtures;

namespace {

// Runs ticks one at a time and returns, for each scene timer entry logged, the tick it fired on.
std::vector<std::pair<std::string, int>> FiringTicks(SceneDriver &driver, RecordingScene &scene, int ticks) {
    std::vector<std::pair<std::string, int>> fired;
    for (int tick = 1; tick <= ticks; ++tick) {
        const size_t before = scene.mLog.size();
        driver.Ticks(1);
        for (size_t i = before; i < scene.mLog.size(); ++i)
            if (scene.mLog[i].rfind("timer", 0) == 0)
                fired.emplace_back(scene.mLog[i], tick);
    }
    return fired;
}

}  // namespace

class SceneTimersTest : public SceneTest {};

TEST_F(SceneTimersTest, EqualTimersFireOnSuccessiveTicksInTheOrderSet) {
    mScene->SetTimer(1, 0.05f);
    mScene->SetTimer(2, 0.05f);
    mScene->SetTimer(3, 0.05f);
    mScene->SetTimer(0, 0.02f);  // earlier, set last
    const auto fired = FiringTicks(mDriver, *mScene, 10);
    ASSERT_EQ(fired.size(), 4u);
    EXPECT_EQ(fired[0].first, "timer 0");
    EXPECT_EQ(fired[1].first, "timer 1");
    EXPECT_EQ(fired[2].first, "timer 2");
    EXPECT_EQ(fired[3].first, "timer 3");
    // At most one a tick: the three due together come out on three ticks in a row.
    EXPECT_EQ(fired[2].second, fired[1].second + 1);
    EXPECT_EQ(fired[3].second, fired[2].second + 1);
}

TEST_F(SceneTimersTest, AKilledTimerNeverFiresEvenWhenDue) {
    struct Case {
        const char *name;
        bool killInUpdateHook;  // else between two updates
    };
    for (const Case &c : {Case{"between updates", false}, Case{"by a hook of the update", true}}) {
        SCOPED_TRACE(c.name);
        mScene->mLog.clear();
        mScene->SetTimer(7, 0);
        mScene->SetTimer(8, 0);
        mDriver.Ticks(1);  // 7 fires; 8 is due from now on
        if (c.killInUpdateHook)
            mScene->mOnUpdate = [&] { EXPECT_TRUE(mScene->KillTimer(8)); mScene->mOnUpdate = nullptr; };
        else
            EXPECT_TRUE(mScene->KillTimer(8));
        mDriver.Ticks(3);
        EXPECT_EQ(mScene->Entries("timer"), std::vector<std::string>{"timer 7"});
        EXPECT_FALSE(mScene->HasTimer(8));
    }
}

TEST_F(SceneTimersTest, KillingAnUnknownIdChangesNothing) {
    mScene->SetTimer(4, 0.03f);
    EXPECT_FALSE(mScene->KillTimer(5));
    mDriver.Ticks(5);
    EXPECT_EQ(mScene->Entries("timer"), std::vector<std::string>{"timer 4"});
}

TEST_F(SceneTimersTest, KillingOneOfTwoTimersWithTheSameIdKeepsTheOther) {
    mScene->SetTimer(6, 0.01f);
    mScene->SetTimer(6, 0.05f);
    EXPECT_TRUE(mScene->KillTimer(6));
    mDriver.Ticks(10);
    EXPECT_EQ(mScene->Entries("timer"), std::vector<std::string>{"timer 6"});
}

TEST_F(SceneTimersTest, PausedSceneKeepsItsTimersButNotItsGameClockNorItsSecondHook) {
    mScene->SetTimer(1, 0.5f);
    Vesk::SetSceneActive(mScene, false);
    Vesk::SetSceneActive(mScene, false);  // told once
    mDriver.Seconds(3);
    EXPECT_EQ(mScene->Entries("timer"), std::vector<std::string>{"timer 1"});
    EXPECT_TRUE(mScene->Entries("second").empty());
    EXPECT_DOUBLE_EQ(mScene->GetGameClock(), 0.0);
    EXPECT_NEAR(mScene->GetRealClock(), 3.0, 1e-6);
    EXPECT_TRUE(mScene->IsPaused());
    EXPECT_TRUE(mScene->IsLayer4Paused());

    Vesk::SetSceneActive(mScene, true);
    EXPECT_FALSE(mScene->IsLayer4Paused());
    // The first second hook comes at 2 s of game clock, as if the pause had not been.
    mDriver.Seconds(1.98f);
    EXPECT_TRUE(mScene->Entries("second").empty());
    mDriver.Ticks(2);
    EXPECT_EQ(mScene->Entries("second").size(), 1u);
    EXPECT_EQ(mScene->Entries("paused").size(), 1u);
    EXPECT_EQ(mScene->Entries("resumed").size(), 1u);
}

TEST_F(SceneTimersTest, ObjectsOnTheRealClockRunWhilePaused) {
    // Mouse layer 2 (current, so its list updates) lives on the real clock; the base object on the game clock.
    mScene->SetMouseLayer(2);
    RecordingObj *overlay = Add("overlay", 100, 100, 0, 2);
    RecordingObj *base = Add("base", 100, 100);
    mDriver.Ticks(1);
    overlay->SetTimer(0.1f, 1);
    base->SetTimer(0.1f, 1);
    Vesk::SetSceneActive(mScene, false);
    mDriver.Seconds(1);
    EXPECT_EQ(overlay->mLog, std::vector<std::string>{"timer 1"});
    EXPECT_TRUE(base->mLog.empty());
}
