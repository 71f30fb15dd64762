// The application clock and the frame, on the driver's clock: ticks of 10 ms from the frame's elapsed time,
// the clamps after a pause, the game speed, the frame-rate floor and the rest between frames.
#include <gtest/gtest.h>

#include <vector>

#include "app/EngineAppBase.h"
#include "support/GameDriver.h"

namespace {

class CountingApp : public Vesk::EngineAppBase {
public:
    void Update() override {
        ++mTicks;
        EngineAppBase::Update();
    }
    void UpdateFrame(float ticks) override {
        mFrameTicks = ticks;
        EngineAppBase::UpdateFrame(ticks);
    }
    void SetSpeed(int speed) { mSpeed = speed; }
    void SetExtraUpdate(bool on) { mExtraUpdate = on; }

    int mTicks = 0;
    float mFrameTicks = 0;
};

// Time passes for its rests as it would while asleep.
class RestingApp : public CountingApp {
public:
    void Present() override {
        ++mFrames;
        CountingApp::Present();
    }

    std::vector<unsigned int> mRests;
    int mFrames = 0;

protected:
    void Rest(unsigned int ms) override {
        mRests.push_back(ms);
        GameDriver::SetClock(GameDriver::Clock() + ms);
    }
};

TEST(FrameLoopTest, TheClockNeverRunsBackNorJumpsFar) {
    GameDriver driver;
    struct Reading {
        unsigned int raw;
        unsigned int time;
    };
    // The first reading starts the clock at 0; a jump counts 250 at most; a raw clock that went back
    // advances by the average step so far (10).
    const Reading readings[] = {{0, 0}, {10, 10}, {5000, 260}, {5000, 260}, {4990, 270}, {5010, 290}};
    for (const Reading &reading : readings) {
        SCOPED_TRACE(reading.raw);
        GameDriver::SetClock(reading.raw);
        EXPECT_EQ(driver.App().GetTime(), reading.time);
    }
}

TEST(FrameLoopTest, FramesRunTenMillisecondTicksFromTheirElapsedTime) {
    struct Case {
        const char *name;
        int speed;
        std::vector<unsigned int> steps;  // ms before each frame
        std::vector<int> ticks;           // run by each frame
        float lastFrameTicks;             // handed to the last frame's UpdateFrame
    };
    // The first frame only takes the time, and so does the second: the clock's first reading is 0, the same
    // as no reading at all. Ticks run while the accumulator holds strictly more than 10 ms.
    const Case cases[] = {
        {"exactly 10 ms waits for the next frame", 100, {10, 10, 10, 10, 10}, {0, 0, 0, 1, 1}, 1.0f},
        {"a pause of 5 s runs ten ticks", 100, {10, 10, 10, 10, 5000}, {0, 0, 0, 1, 10}, 10.0f},
        {"speed 50 halves", 50, {10, 10, 10, 10, 10, 10, 10, 10}, {0, 0, 0, 0, 1, 0, 1, 0}, 0.5f},
        {"speed 800 multiplies by eight", 800, {10, 10, 10, 10}, {0, 0, 7, 8}, 8.0f},
        {"steps below the frame-rate floor count as 2 ms", 100, {1, 0, 1, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 0, 0, 1},
         0.2f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        GameDriver driver([] { return std::make_unique<CountingApp>(); });
        ASSERT_TRUE(driver.Start());
        CountingApp &app = driver.App<CountingApp>();
        app.SetSpeed(c.speed);
        std::vector<int> ticks;
        for (unsigned int step : c.steps) {
            const int before = app.mTicks;
            driver.RunFrames(1, step);
            ticks.push_back(app.mTicks - before);
        }
        EXPECT_EQ(ticks, c.ticks);
        EXPECT_FLOAT_EQ(app.mFrameTicks, c.lastFrameTicks);
    }
}

TEST(FrameLoopTest, WithNoWindowToSetThePaceAFrameRestsUntilTheNextTickIsDue) {
    struct Case {
        const char *name;
        int speed;
        bool extraUpdate;
        std::vector<unsigned int> rests;  // ms, of frames 2 ms apart
        std::vector<int> ticks;
    };
    // A tick runs once the accumulator holds strictly more than 10 ms: a frame 2 ms after a tick waits 9 ms.
    const Case cases[] = {
        {"each frame runs one tick", 100, false, {9, 8, 8}, {1, 1, 1}},
        {"at half speed twice the time", 50, false, {19, 18, 18}, {1, 1, 1}},
        {"loading between frames goes on at once", 100, true, {}, {0, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        GameDriver driver([] { return std::make_unique<RestingApp>(); });
        ASSERT_TRUE(driver.Start());
        RestingApp &app = driver.App<RestingApp>();
        driver.RunFrames(2);  // they only take the time
        app.SetSpeed(c.speed);
        app.SetExtraUpdate(c.extraUpdate);
        std::vector<int> ticks;
        for (size_t i = 0; i < c.ticks.size(); ++i) {
            const int before = app.mTicks;
            driver.RunFrames(1, 2);
            ticks.push_back(app.mTicks - before);
        }
        EXPECT_EQ(app.mRests, c.rests);
        EXPECT_EQ(ticks, c.ticks);
    }
}

TEST(FrameLoopTest, HeadlessLeftAloneDrawsAtTheIdleRateAndAtEveryTickWhileUsed) {
    struct Case {
        const char *name;
        bool input;  // the mouse moves before every frame
        int frames;  // drawn from the 3rd second to the 6th
    };
    // Idle after 2 s without input: a frame every 33 ms (2 ms of frame, 31 of rest), else one at every tick.
    const Case cases[] = {
        {"left alone", false, 91},
        {"in use", true, 300},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        GameDriver driver([] { return std::make_unique<RestingApp>(); });
        ASSERT_TRUE(driver.Start());
        RestingApp &app = driver.App<RestingApp>();
        const auto runUntil = [&](unsigned int ms) {
            while (GameDriver::Clock() < ms) {
                if (c.input)
                    driver.MouseMove(10, 10);
                driver.RunFrames(1, 2);
            }
        };
        runUntil(3000);
        const int before = app.mFrames;
        runUntil(6000);
        EXPECT_EQ(app.mFrames - before, c.frames);
    }
}

}  // namespace
