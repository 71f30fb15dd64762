// Object tweens (per frame) and object timers (per tick).
#include <gtest/gtest.h>

#include <algorithm>

#include "SceneFixtures.h"
#include "core/Interpolate.h"

using namespace SceneFixtures;
using Names = std::vector<std::string>;

// One recording object sits at (100, 100) and a tick has passed. Frames calls UpdateFrame
// directly, so tweens advance while the driver's ticks, which run timers, stay still.
class ObjectTweensTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        mObj = Add("obj", 100, 100);
        mDriver.Ticks(1);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            mObj->UpdateFrame(1);
    }

    RecordingObj *mObj = nullptr;
};

TEST_F(ObjectTweensTest, FadesFollowTheirCurve) {
    for (int kind = 0; kind <= 6; ++kind) {
        SCOPED_TRACE(kind);
        mObj->SetAlpha(200);
        mObj->FadeTo(0, 0.1f, kind);
        // Each frame shows the progress reached before it, then advances 0.01 s a tick.
        float elapsed = 0;
        for (int frame = 1; frame <= 10; ++frame) {
            Frames(1);
            EXPECT_EQ(mObj->GetAlpha(), int(Vesk::Interpolate(kind, 200, 0, elapsed / 0.1f))) << "frame " << frame;
            elapsed += 0.01f;
        }
        // Two extra frames give time for the float sum of ten 0.01 s steps to reach the length and
        // for the final value to be applied.
        Frames(2);
        EXPECT_EQ(mObj->GetAlpha(), 0);
        EXPECT_FALSE(mObj->IsFading());
    }
    EXPECT_EQ(std::count(mObj->mLog.begin(), mObj->mLog.end(), "fade end"), 7);
}

// Kind 7 keeps the alpha at 255 for the whole fade and then sets 0. At 0.01 s a frame, 0.05 s
// takes six or seven frames once float rounding is counted.
TEST_F(ObjectTweensTest, AKindAboveSixHoldsThenJumps) {
    mObj->FadeTo(0, 0.05f, 7);
    int frames = 0;
    for (; mObj->IsFading() && frames < 20; ++frames) {
        EXPECT_EQ(mObj->GetAlpha(), 255);
        Frames(1);
    }
    EXPECT_EQ(mObj->GetAlpha(), 0);
    EXPECT_GE(frames, 6);
    EXPECT_LE(frames, 7);
}

// A 0.0005 s fade applies its target at once and logs no end. A 0.001 s fade runs over frames and
// logs "fade end". Zero-length and negative-length tweens finish inside the call, and their end
// events come in call order.
TEST_F(ObjectTweensTest, VeryShortFadesAndZeroLengthTweens) {
    mObj->FadeTo(10, 0.0005f, 0);
    EXPECT_EQ(mObj->GetAlpha(), 10);
    EXPECT_FALSE(mObj->IsFading());
    EXPECT_TRUE(mObj->mLog.empty());

    mObj->FadeTo(20, 0.001f, 0);
    Frames(2);
    EXPECT_EQ(mObj->GetAlpha(), 20);
    EXPECT_EQ(mObj->mLog, Names{"fade end"});

    mObj->mLog.clear();
    mObj->ResizeTo(0, 1, 30, 40);
    mObj->RotateTo(45, 0, 1);
    mObj->MoveTo(0, 0, 5, 6);
    mObj->ColorTo(Vesk::Color(1, 2, 3), -1, 0);  // not a length either
    EXPECT_EQ(mObj->mLog, (Names{"resize end", "rotate end", "move end", "color end"}));
    EXPECT_FLOAT_EQ(mObj->GetWidth(), 30);
    EXPECT_FLOAT_EQ(mObj->GetRotation(), 45);
    EXPECT_FLOAT_EQ(mObj->GetX(), 5);
    // The 20 is the alpha left by the earlier fade, because ColorTo changes only red, green and
    // blue.
    EXPECT_EQ(mObj->GetColor(), Vesk::Color(1, 2, 3, 20));
}

// The 0 alpha in the target colour is ignored, and an alpha set partway through survives to the
// end of the tween.
TEST_F(ObjectTweensTest, ColourTweenKeepsTheAlphaOfEachStep) {
    mObj->ColorTo(Vesk::Color(0, 100, 200, 0), 0.1f, 0);
    Frames(6);
    mObj->SetAlpha(77);
    Frames(10);
    EXPECT_EQ(mObj->GetColor(), Vesk::Color(0, 100, 200, 77));
}

// MoveWithSpeed returns seconds, with speed in units per 0.01 s tick. 100 units at 2 a tick is 50
// ticks, or 0.5 s. The diagonal (30, 40) is 50 units, which at 5 a tick is 0.1 s. A move shorter
// than one tick counts as 0.
TEST_F(ObjectTweensTest, MoveWithSpeedTimes) {
    struct Case {
        const char *name;
        float speed, x, y;
        float seconds;
    };
    const Case cases[] = {
        {"100 units at 2 a tick", 2, 200, 100, 0.5f},
        {"own position", 3, 100, 100, 0},
        {"shorter than a tick", 10, 105, 100, 0},
        {"diagonal", 5, 130, 140, 0.1f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        mObj->SetPos(100, 100);
        EXPECT_NEAR(mObj->MoveWithSpeed(c.speed, true, c.x, c.y), c.seconds, 1e-5);
    }
}

// Even a zero-time move logs a step and then its end on the next frame.
TEST_F(ObjectTweensTest, SpeedMoveToItsOwnPositionEndsAtTheNextFrame) {
    EXPECT_EQ(mObj->MoveWithSpeed(2, true, 100, 100), 0.0f);
    Frames(1);
    EXPECT_EQ(mObj->mLog, (Names{"move step", "move end"}));
}

// The first leg is 10 units at 3 a tick. The queued second leg is 100 units at 2 a tick, which is
// 0.5 s measured from the waypoint (110, 100). The direction changes from 6 (+x) to 2 (+y) once
// the first leg is done. Each leg logs one "move step", and arriving logs "move end".
TEST_F(ObjectTweensTest, SpeedMoveFollowsItsWaypointsAndStopsOnTarget) {
    mObj->MoveWithSpeed(3, true, 110, 100);
    // Queued: the time of the new leg counts from the last waypoint.
    EXPECT_NEAR(mObj->MoveWithSpeed(2, false, 110, 200), 0.5f, 1e-5);
    EXPECT_EQ(mObj->GetDirectionCode(), 6);
    Frames(5);
    EXPECT_EQ(mObj->mLog, Names{"move step"});
    EXPECT_EQ(mObj->GetDirectionCode(), 2);
    Frames(60);
    EXPECT_EQ(mObj->mLog, (Names{"move step", "move step", "move end"}));
    EXPECT_FLOAT_EQ(mObj->GetX(), 110);
    EXPECT_FLOAT_EQ(mObj->GetY(), 200);
    EXPECT_FALSE(mObj->IsMoving());
}

// The codes follow a numeric keypad with y growing downward: 6 is right, 2 is down, 4 is left, 8
// is up, and the diagonals are 3, 1, 7 and 9.
TEST_F(ObjectTweensTest, DirectionCodes) {
    struct Case {
        float dx, dy;
        int code;
    };
    const Case cases[] = {{10, 0, 6}, {10, 10, 3}, {0, 10, 2}, {-10, 10, 1},
                          {-10, 0, 4}, {-10, -10, 7}, {0, -10, 8}, {10, -10, 9}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        mObj->SetPos(100, 100);
        mObj->MoveWithSpeed(1, true, 100 + c.dx, 100 + c.dy);
        EXPECT_EQ(mObj->GetDirectionCode(), c.code);
    }
}

// SetPos cancels a speed move. MoveTo replaces it, and only the MoveTo's end is logged.
TEST_F(ObjectTweensTest, OtherMovesCancelASpeedMove) {
    mObj->MoveWithSpeed(1, true, 300, 100);
    mObj->SetPos(50, 50);
    EXPECT_FALSE(mObj->IsMoving());
    mObj->MoveWithSpeed(1, true, 300, 100);
    mObj->MoveTo(0, 1, 60, 60);
    Frames(200);
    EXPECT_FLOAT_EQ(mObj->GetX(), 60);
    EXPECT_EQ(mObj->mLog, Names{"move end"});
}

// Spinning adds 2 each frame, so three frames give 6. While the rotation to 16 runs, the spin adds
// nothing. Once the rotation is done, spinning resumes and gives 18.
TEST_F(ObjectTweensTest, SpinTurnsOnlyWhileNoRotationRuns) {
    mObj->SetSpinSpeed(2);
    Frames(3);
    EXPECT_FLOAT_EQ(mObj->GetRotation(), 6);
    mObj->RotateTo(16, 0.05f, 0);
    Frames(7);  // five steps of 0.01 s fall just short of 0.05 s in floats
    EXPECT_FLOAT_EQ(mObj->GetRotation(), 16);
    Frames(1);
    EXPECT_FLOAT_EQ(mObj->GetRotation(), 18);
}

// At its start the pulse sits at 150, halfway between 50 and 250. A quarter second later it is at
// the top, 250.
TEST_F(ObjectTweensTest, AlphaPulse) {
    mObj->StartAlphaPulse(50, 250, 1, 0);
    const float start = mObj->GetTime();
    mObj->Update(start);
    EXPECT_EQ(mObj->GetAlpha(), 150);
    mObj->Update(start + 0.25f);
    EXPECT_EQ(mObj->GetAlpha(), 250);
}

// Delays count on the object's clock. The 0.1 s fade to 100 has finished by 0.15 s, and the 0.2 s
// fade to 0 by 0.25 s. CancelDelayedFades drops the pending fade to 9.
TEST_F(ObjectTweensTest, DelayedFadesStartOnTheObjectsClock) {
    mObj->FadeToDelayed(0.2f, 0, 0.001f, 0);
    mObj->FadeToDelayed(0.1f, 100, 0.001f, 0);
    mDriver.Seconds(0.15f);
    EXPECT_EQ(mObj->GetAlpha(), 100);
    mDriver.Seconds(0.1f);
    EXPECT_EQ(mObj->GetAlpha(), 0);
    mObj->FadeToDelayed(0.05f, 9, 0, 0);
    mObj->CancelDelayedFades();
    mDriver.Seconds(0.2f);
    EXPECT_EQ(mObj->GetAlpha(), 0);
}

TEST_F(ObjectTweensTest, ObjectTimersFireOneATickInTheOrderSet) {
    mObj->SetTimer(0.05f, 1);
    mObj->SetTimer(0.05f, 2);
    mObj->SetTimer(0.05f, "three");
    mObj->SetTimer(0.02f, 4);
    mObj->SetTimer(0.03f, 5);
    EXPECT_TRUE(mObj->KillTimer(5));
    EXPECT_FALSE(mObj->KillTimer(6));
    std::vector<int> ticks;  // the tick each timer fired on
    for (int tick = 1; tick <= 12; ++tick) {
        const auto before = std::count_if(mObj->mLog.begin(), mObj->mLog.end(),
                                          [](const std::string &e) { return e.rfind("timer", 0) == 0; });
        mDriver.Ticks(1);
        const auto after = std::count_if(mObj->mLog.begin(), mObj->mLog.end(),
                                         [](const std::string &e) { return e.rfind("timer", 0) == 0; });
        ASSERT_LE(after - before, 1) << "tick " << tick;
        if (after > before)
            ticks.push_back(tick);
    }
    EXPECT_EQ(mObj->mLog, (Names{"timer 4", "timer 1", "timer 2", "timer 0", "named three"}));
    ASSERT_EQ(ticks.size(), 4u);
    EXPECT_EQ(ticks[2], ticks[1] + 1);
    EXPECT_EQ(ticks[3], ticks[2] + 1);
}

// KillAllTimers removes timer 1. Timer 2, set again after that call, still fires.
TEST_F(ObjectTweensTest, KillAllTimersSparesTheTimersSetAfterIt) {
    mObj->SetTimer(0, 1);
    mObj->SetTimer(0.02f, 2);
    mObj->KillTimer(2);
    mObj->KillAllTimers();
    mObj->SetTimer(0.02f, 2);
    mDriver.Seconds(0.1f);
    EXPECT_EQ(mObj->mLog, Names{"timer 2"});
}

// An object that was never added to the render still gets its timer, and the game shows a warning.
TEST_F(ObjectTweensTest, ATimerBeforeInsertionIsSetWithAWarning) {
    RecordingObj loose(mScene, "loose");
    loose.SetTimer(1, 1);
    EXPECT_TRUE(loose.HasTimer(1));
    EXPECT_TRUE(LogHas(mDriver, "MessageBox: Warning: BaseGameObj::SetTimer called before add to render"));
}

// At 0.04 s the life end, 0.05 s away, has not passed. Two more ticks carry the object past it,
// and the scene deletes it.
TEST_F(ObjectTweensTest, LifeEndKillsTheObject) {
    mObj->SetLifeEnd(mObj->GetTime() + 0.05f);
    mDriver.Seconds(0.04f);
    EXPECT_FALSE(mObj->IsDead());
    mDriver.Ticks(2);
    EXPECT_EQ(mScene->Entries("deleted"), Names{"deleted obj"});
}
