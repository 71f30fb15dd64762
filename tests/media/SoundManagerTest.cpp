// Sound-effect samples on the manager's tick clock: spacing, delays, chains, loops with fades, loading and refusals.
#include "SoundTestFixture.h"

#include "support/LogCapture.h"

using namespace SoundTest;
using Vesk::SoundManager;

namespace {

// Adds loaders that put a test file into a chosen slot and return that slot, so a case can be
// written as one expression.
class SoundManagerTest : public SoundFixture {
protected:
    // A click of 5 ms is heard only within the tick it was started in.
    int LoadClick(int id) {
        // 5 ms is 220 frames, fewer than the 441 frames of one tick.
        EXPECT_TRUE(Sounds().LoadSample(id, File("click.wav", 0.005), 100));
        return id;
    }
    // Two seconds: longer than any test runs it, so a loop never restarts on its own.
    int LoadLong(int id, int volume) {
        // The file lasts 200 ticks, longer than any test here renders.
        EXPECT_TRUE(Sounds().LoadSample(id, File("long.wav", 2), volume));
        return id;
    }
};

TEST_F(SoundManagerTest, SpacedPlaysStartOnlyWhenMoreThanTheMinimumHasPassed) {
    int id = LoadClick(7);
    std::vector<int> played;
    for (int tick = 0; tick <= 14; ++tick) {
        // The play is asked for on every tick with a minimum spacing of 5 updates. It starts at
        // tick 0; at tick 5 exactly 5 updates have passed and it is refused; at tick 6 more than 5
        // have passed, so it starts again, then again at 12.
        Sounds().PlaySample(id, 5);
        if (Audible(Render()))
            played.push_back(tick);
        Update();
    }
    EXPECT_EQ(played, (std::vector<int>{0, 6, 12}));
}

TEST_F(SoundManagerTest, DelayedPlaysAndVolumeChangesFallDueAfterTheirDelay) {
    struct Case {
        int delay;
        int dueUpdate;
    };
    // A delay of d becomes due at update d + 1, so 0 is due at the next update and 3 at update 4.
    // The negative delay behaves like 0.
    const Case cases[] = {{0, 1}, {3, 4}, {-2, 1}};
    int click = LoadClick(1);
    int loop = LoadLong(2, 80);
    Sounds().LoopSample(loop, 0);
    // The click is panned hard left and the loop hard right, so each side shows one sample on its
    // own.
    Sounds().SetSamplePanning(click, -100);
    Sounds().SetSamplePanning(loop, 100);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "delay " << c.delay);
        // This resets the loop to 80 before each case, because the previous case's delayed change
        // left it heard at 30.
        Sounds().SetSampleVolume(loop, 80);
        Sounds().PlaySampleDelayed(click, c.delay);
        Sounds().SetSampleVolumeDelayed(loop, c.delay, 30);
        for (int update = 1; update <= 6; ++update) {
            Update();
            std::vector<float> out = Render();
            EXPECT_EQ(Audible(out, 0), update == c.dueUpdate) << "update " << update;
            EXPECT_NEAR(Heard(out, 1), update < c.dueUpdate ? 80 : 30, 0.01) << "update " << update;
        }
        // Heard at 30, but the volume kept for the sample is still its own.
        EXPECT_EQ(Sounds().GetCurrentSampleVolume(loop), 80);
    }
}

TEST_F(SoundManagerTest, ChainStartsTheSecondSampleOnceTheFirstHasBeenSilentForItsCount) {
    struct Case {
        int count;
        int startUpdate;
    };
    // The first sample lasts 25 ms: it ends within the third 10 ms rendered, after the second update.
    const Case cases[] = {{1, 3}, {3, 5}, {0, 3}};
    ASSERT_TRUE(Sounds().LoadSample(1, File("first.wav", 0.025), 100));
    int second = LoadClick(2);
    Sounds().SetSamplePanning(1, -100);
    Sounds().SetSamplePanning(second, 100);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "count " << c.count);
        Sounds().PlaySamplesChained(1, second, c.count);
        std::vector<float> out = Render();
        // The first sample, on the left, is heard before any update has run.
        ASSERT_GT(Heard(out, 0), 0);
        for (int update = 1; update <= 8; ++update) {
            Update();
            out = Render();
            EXPECT_EQ(Audible(out, 1), update == c.startUpdate) << "update " << update;
        }
    }
}

TEST_F(SoundManagerTest, ChainIsDroppedWhenItsFirstSampleIsReleased) {
    ASSERT_TRUE(Sounds().LoadSample(1, File("first.wav", 0.025), 100));
    int second = LoadClick(2);
    Sounds().PlaySamplesChained(1, second, 1);
    Sounds().ReleaseSample(1);
    // With the count of 1 the chain would have started at update 3. Five silent updates show that
    // releasing the first sample cancelled it.
    for (int update = 1; update <= 5; ++update) {
        Update();
        EXPECT_FALSE(Audible(Render())) << "update " << update;
    }
}

TEST_F(SoundManagerTest, LoopFadesInToItsVolumeAndFadesOutToItsEnd) {
    int id = LoadLong(3, 80);
    // The loop starts from silence and gains one volume step per update.
    Sounds().LoopSample(id, 1);
    EXPECT_EQ(Heard(Render()), 0);
    for (int update = 1; update <= 90; ++update) {
        Update();
        ASSERT_NEAR(Heard(Render()), std::min(update, 80), 0.01) << "update " << update;
    }
    // Fading out at speed 2 takes 80 / 2 = 40 updates to reach 0. The loop counts as looping until
    // that last update.
    Sounds().FadeOutLoopingSample(id, 2);
    for (int update = 1; update <= 40; ++update) {
        Update();
        ASSERT_NEAR(Heard(Render()), 80 - 2 * update, 0.01) << "update " << update;
        EXPECT_EQ(Sounds().IsSampleLooping(id), update < 40) << "update " << update;
    }
    // No longer a loop: once stopped it stays stopped.
    Sounds().SetSampleVolume(id, 80);
    Sounds().StopSample(id);
    Update();
    EXPECT_FALSE(Audible(Render()));
}

TEST_F(SoundManagerTest, StoppedLoopStartsAgainAtTheNextUpdateUnlessItsLoopWasStopped) {
    int id = LoadLong(3, 100);
    for (bool stopLoop : {false, true}) {
        SCOPED_TRACE(stopLoop ? "StopLoopingSample" : "StopAllSamples");
        // Each pass starts the loop afresh. The end of the pass clears its loop state so the next
        // pass begins from the same point.
        Sounds().LoopSample(id, 0);
        Update();
        EXPECT_NEAR(Heard(Render()), 100, 0.01);
        if (stopLoop) {
            Sounds().StopLoopingSample(id);
            Sounds().StopSample(id);
        } else {
            // StopAllSamples silences the loop only until the next update, which starts it again.
            // StopLoopingSample followed by StopSample keeps it silent.
            Sounds().StopAllSamples();
        }
        EXPECT_FALSE(Audible(Render()));
        Update();
        EXPECT_EQ(Audible(Render()), !stopLoop);
        Sounds().StopLoopingSample(id);
        Sounds().StopSample(id);
    }
}

TEST_F(SoundManagerTest, LoopWideCallsLeaveOtherSamplesAlone) {
    int loop = LoadLong(1, 100);
    int other = LoadLong(2, 100);
    Sounds().SetSamplePanning(loop, -100);
    Sounds().SetSamplePanning(other, 100);
    Sounds().LoopSample(loop, 0);
    // "other" is a plain play on the right. It is expected to stay at 100 through every step, so
    // none of the all-sample calls touch it.
    Sounds().PlaySample(other);
    struct Step {
        const char *what;
        void (*call)(SoundManager &);
        double left, right;
    };
    // Mutes are counted, so two mutes need two unmutes before the loop is heard again. One update
    // after FadeOutAllSamples the loop is 10 steps quieter.
    const Step steps[] = {
        {"mute", [](SoundManager &s) { s.SetAllSamplesMuted(true); }, 0, 100},
        {"mute again", [](SoundManager &s) { s.SetAllSamplesMuted(true); }, 0, 100},
        {"one unmute", [](SoundManager &s) { s.SetAllSamplesMuted(false); }, 0, 100},
        {"last unmute", [](SoundManager &s) { s.SetAllSamplesMuted(false); }, 100, 100},
        {"pause", [](SoundManager &s) { s.PauseAllSamples(true); }, 0, 100},
        {"resume", [](SoundManager &s) { s.PauseAllSamples(false); }, 100, 100},
        {"fade out all", [](SoundManager &s) { s.FadeOutAllSamples(); }, 100 - 10, 100},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        step.call(Sounds());
        Update();
        std::vector<float> out = Render();
        EXPECT_NEAR(Heard(out, 0), step.left, 0.01);
        EXPECT_NEAR(Heard(out, 1), step.right, 0.01);
    }
}

TEST_F(SoundManagerTest, VolumeAndPanAreClampedToTheirRanges) {
    // A load volume of 250 is clamped to 100.
    int id = LoadLong(4, 250);
    EXPECT_EQ(Sounds().GetInitialSampleVolume(id), 100);
    struct Case {
        bool increment;
        int value, volume;
    };
    // Set clamps to 0..100, and inc adds to the current volume before clamping: 40 + 25 = 65, 65 +
    // 80 = 145 gives 100, and 100 - 300 gives 0.
    const Case cases[] = {{false, 150, 100}, {false, -20, 0}, {false, 40, 40}, {true, 25, 65}, {true, 80, 100},
                          {true, -300, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.increment ? "inc " : "set ") << c.value);
        c.increment ? Sounds().IncSampleVolume(id, c.value) : Sounds().SetSampleVolume(id, c.value);
        EXPECT_EQ(Sounds().GetCurrentSampleVolume(id), c.volume);
    }
    Sounds().SetSampleVolume(id, 100);
    // A pan of -300 is clamped to full left, so the right side is silent.
    Sounds().SetSamplePanning(id, -300);
    Sounds().PlaySample(id);
    std::vector<float> out = Render();
    EXPECT_NEAR(Heard(out, 0), 100, 0.01);
    EXPECT_EQ(Heard(out, 1), 0);
}

TEST_F(SoundManagerTest, LoadingTriesTheNameThenOggThenWavAndLogsOnlyWhenNoneExists) {
    TestFiles::LogCapture log;
    std::wstring wav = File("found.wav", 0.1);
    // The ".wav" is stripped, so the load has to find the file by trying extensions.
    std::wstring bare = wav.substr(0, wav.size() - 4);
    EXPECT_TRUE(Sounds().LoadSample(5, bare, 60));
    EXPECT_EQ(Sounds().GetCurrentSampleVolume(5), 60);
    EXPECT_EQ(log.text(), "");

    // The failed load leaves slot 5 without a sound, although it held one, so the IsSamplePlaying
    // query logs a warning of its own.
    EXPECT_FALSE(Sounds().LoadSample(5, bare + L"-missing", 60));
    EXPECT_FALSE(Sounds().IsSamplePlaying(5));
    std::string text = log.text();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;  // the load's line, the query's warning
    EXPECT_NE(text.find("found-missing"), std::string::npos) << text;
}

TEST_F(SoundManagerTest, FindSampleReusesTheSlotLoadedFromThePathAndNeverChoosesSlotZero) {
    std::wstring path = File("a.wav", 0.1);
    // Free slots are handed out from the top down, starting at kMaxSamples - 1.
    int first = Sounds().FindSample(path, 100);
    EXPECT_EQ(first, SoundManager::kMaxSamples - 1);
    EXPECT_EQ(Sounds().FindSample(path, 100), first);
    EXPECT_EQ(Sounds().FindSample(File("b.wav", 0.1), 100), first - 1);
    // An unloadable path returns -1 and takes no slot, so the next free id is still first - 2.
    EXPECT_EQ(Sounds().FindSample(path + L"-missing", 100), -1);
    EXPECT_EQ(Sounds().FindFreeSampleId(), first - 2);
    std::wstring tiny = File("tiny.wav", 0.001);
    // This fills slots 1 to first - 2, the only ones still free apart from slot 0.
    for (int id = 1; id < first - 1; ++id)
        ASSERT_TRUE(Sounds().LoadSample(id, tiny, 100));
    // A result of 0 here means no free slot, because slot 0 is never chosen. FindSample then has
    // nowhere to load and returns -1.
    EXPECT_EQ(Sounds().FindFreeSampleId(), 0);
    EXPECT_EQ(Sounds().FindSample(File("c.wav", 0.1), 100), -1);
}

TEST_F(SoundManagerTest, RefusedCallsLogOneWarningAndChangeNothing) {
    int loaded = LoadLong(8, 100);
    struct Case {
        const char *expected;
        void (*call)(SoundManager &);
    };
    const Case cases[] = {
        {"Vesk::SoundManager::PlaySample: WARNING : Invalid sample ID.", [](SoundManager &s) { s.PlaySample(-1); }},
        {"Vesk::SoundManager::PlaySample: WARNING : Invalid sample ID.", [](SoundManager &s) { s.PlaySample(1024, 0); }},
        {"Vesk::SoundManager::PlaySample: WARNING : No sound instance for specified sample ID.",
         [](SoundManager &s) { s.PlaySample(9); }},
        {"Vesk::SoundManager::LoadSample: WARNING : Invalid sample ID.",
         [](SoundManager &s) { s.LoadSample(-1, L"x.wav", 100); }},
        {"Vesk::SoundManager::SetSampleVolume: WARNING : Invalid sample ID.",
         [](SoundManager &s) { s.SetSampleVolume(-5, 10); }},
        {"Vesk::SoundManager::IsSamplePlaying: WARNING : No sound instance for specified sample ID.",
         [](SoundManager &s) { s.IsSamplePlaying(0); }},
        {"Vesk::SoundManager::PlaySamplesChained: WARNING : No sound instance for specified sample ID.",
         [](SoundManager &s) { s.PlaySamplesChained(8, 9, 1); }},
        {"Vesk::SoundManager::PlaySampleDelayed: WARNING : Invalid sample ID.",
         [](SoundManager &s) { s.PlaySampleDelayed(-1, 0); }},
        {"Vesk::SoundManager::LoopSample: WARNING : Fade out speed is < 0.", [](SoundManager &s) { s.LoopSample(8, -1); }},
        {"Vesk::SoundManager::LoopSample: WARNING : No sound instance for specified sample ID.",
         [](SoundManager &s) { s.LoopSample(9, 1); }},
        {"Vesk::SoundManager::FadeOutLoopingSample: WARNING : Trying to fade out a not looping sample.",
         [](SoundManager &s) { s.FadeOutLoopingSample(8, 1); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
        TestFiles::LogCapture log;
        c.call(Sounds());
        // The update lets any delayed or chained effect of the refused call show before the checks
        // run.
        Update();
        std::string text = log.text();
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
        EXPECT_NE(text.find(std::string(c.expected) + "\n"), std::string::npos) << text;
        EXPECT_FALSE(Audible(Render()));
        EXPECT_FALSE(Sounds().IsSampleLooping(loaded));
        // Slot 8 keeps its volume and stays neither looping nor playing, so none of the refused
        // calls touched the loaded sample.
        EXPECT_EQ(Sounds().GetCurrentSampleVolume(loaded), 100);
    }
}

}  // namespace
