// The section timer: totals, nesting and the report text, on a clock the test sets.
#include "app/Profiler.h"

#include <gtest/gtest.h>

using namespace Vesk;

namespace {

// The profiler reads its clock through the lambda, so each event's time is whatever mNow holds
// when the event is called.
class ProfilerTest : public ::testing::Test {
protected:
    unsigned int mNow = 0;  // ms
    Profiler mProfiler{[this] { return mNow; }};

    // Sets the clock and then fires one event at that time, as in At(1010,
    // &Profiler::BeginSection, "Update").
    void At(unsigned int time, void (Profiler::*event)(const std::string &), const std::string &name) {
        mNow = time;
        (mProfiler.*event)(name);
    }
};

}  // namespace

// Total 1200 - 1000 = 200. Draw is timed from its outer begin at 1040 to its outer end at 1060: 20
// ms, and its nested begin still counts as a call. Update takes 20 + 40 = 60 ms, which is 30% of
// 200, with a longest of 40. The surplus end at 1115 and the end of "Never begun" leave no trace,
// and the events applied at FlushEvents add up with the later ones.
TEST_F(ProfilerTest, TimesSectionsFromTheirOutermostBeginAndReportsThemInNameOrder) {
    mNow = 1000;
    mProfiler.Start();
    EXPECT_TRUE(mProfiler.IsRunning());
    At(1010, &Profiler::BeginSection, "Update");
    At(1030, &Profiler::EndSection, "Update");
    At(1040, &Profiler::BeginSection, "Draw");
    At(1045, &Profiler::BeginSection, "Draw");
    At(1050, &Profiler::EndSection, "Draw");
    At(1060, &Profiler::EndSection, "Draw");
    mProfiler.FlushEvents();
    At(1070, &Profiler::BeginSection, "Update");
    At(1110, &Profiler::EndSection, "Update");
    At(1115, &Profiler::EndSection, "Update");  // one end too many
    At(1120, &Profiler::EndSection, "Never begun");
    At(1130, &Profiler::BeginSection, "Open");  // still open at the stop: counted, but no time
    mNow = 1200;
    EXPECT_EQ(mProfiler.Stop(), 200u);
    EXPECT_FALSE(mProfiler.IsRunning());

    EXPECT_EQ(mProfiler.GetReport(),
              "Total Time: 200 ms\n"
              "Draw (2 calls, %10.00 time): 20 ms (10.00 avg, 20 longest)\n"
              "Open (1 calls, %0.00 time): 0 ms (0.00 avg, 0 longest)\n"
              "Update (2 calls, %30.00 time): 60 ms (30.00 avg, 40 longest)\n");
}

// Begin and end at 12 and 14 come after Stop and are dropped, and the Start at 20 forgets Update,
// so the report holds only 27 - 20 = 7 ms.
TEST_F(ProfilerTest, AStartForgetsTheLastRunAndNothingIsRecordedWhileStopped) {
    mProfiler.Start();
    At(5, &Profiler::BeginSection, "Update");
    At(9, &Profiler::EndSection, "Update");
    mNow = 10;
    mProfiler.Stop();
    At(12, &Profiler::BeginSection, "Late");
    At(14, &Profiler::EndSection, "Late");

    mNow = 20;
    mProfiler.Start();
    mNow = 27;
    EXPECT_EQ(mProfiler.Stop(), 7u);
    EXPECT_EQ(mProfiler.GetReport(), "Total Time: 7 ms\n");
}

// 5000 pairs of 1 ms each in 10000 ms come to 5000 calls, 50% of the time, with an average of 1.
TEST_F(ProfilerTest, AFullEventBufferIsAppliedWithoutLosingEvents) {
    mProfiler.Start();
    const int kCalls = 5000;  // more events than the buffer holds
    for (int i = 0; i < kCalls; ++i) {
        At(2 * i, &Profiler::BeginSection, "Tick");
        At(2 * i + 1, &Profiler::EndSection, "Tick");
    }
    mNow = 2 * kCalls;
    mProfiler.Stop();
    EXPECT_EQ(mProfiler.GetReport(),
              "Total Time: 10000 ms\nTick (5000 calls, %50.00 time): 5000 ms (1.00 avg, 1 longest)\n");
}
