// Music streams on the manager's tick clock: fades, the notice of ended streams, slot ids and refusals.
#include "SoundTestFixture.h"

#include "support/LogCapture.h"

using namespace SoundTest;
using Vesk::MusicManager;

namespace {

class MusicManagerTest : public SoundFixture {
protected:
    // Loads a WAV of the given length into slot id and returns id, so a call can both load and
    // name the stream.
    int Load(int id, double seconds) {
        EXPECT_TRUE(Music().LoadStream(id, File("stream" + std::to_string(id) + ".wav", seconds)));
        return id;
    }
};

TEST_F(MusicManagerTest, FadeInReachesTheStreamVolumeOnTheUpdateItsSpeedGives) {
    struct Case {
        float speed;
        int volume;
        int lastUpdate;
    };
    // Fade-in adds speed to the volume on each update, truncated, up to the target. At speed 1 it
    // reaches the loaded volume on update 85, and at 5 on update 17. At 2.5 toward 40 it arrives
    // on update 16, since 2.5 x 16 = 40.
    const Case cases[] = {{1, MusicManager::kLoadedVolume, 85}, {5, MusicManager::kLoadedVolume, 17}, {2.5f, 40, 16}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << " to " << c.volume);
        int id = Load(4, 2);
        if (c.volume != MusicManager::kLoadedVolume)
            Music().SetStreamVolume(id, c.volume);
        Music().PlayStream(id, true, c.speed);
        // A stream played with a fade is silent before its first update.
        EXPECT_EQ(Heard(Render()), 0);
        // Runs five updates past the target, so the check also covers the volume holding there.
        for (int update = 1; update <= c.lastUpdate + 5; ++update) {
            Update();
            int expected = std::min(int(float(update) * c.speed), c.volume);
            ASSERT_EQ(Music().GetCurrentStreamVolume(id), expected) << "update " << update;
            ASSERT_NEAR(Heard(Render()), expected, 0.01) << "update " << update;
        }
        // The fade is over: a new volume is the stream's at once.
        Music().SetStreamVolume(id, 30);
        EXPECT_EQ(Music().GetCurrentStreamVolume(id), 30);
        Music().ReleaseStream(id);
    }
}

TEST_F(MusicManagerTest, FadedOutStreamStopsWhenSilentAndIsNeverReportedEnded) {
    int id = Load(6, 2);
    Music().SetStreamVolume(id, 80);
    // Speed 0 means no fade: the stream plays at 80 at once.
    Music().PlayStream(id, false, 0);
    Update();
    // Fading 2 per update from 80 takes 40 updates to reach silence. The stream therefore still
    // plays through update 39 and has stopped at 40.
    Music().FadeOutStream(id, 2);
    for (int update = 1; update <= 40; ++update) {
        Update();
        ASSERT_NEAR(Heard(Render()), 80 - 2 * update, 0.01) << "update " << update;
        EXPECT_EQ(Music().IsStreamPlaying(id), update < 40) << "update " << update;
    }
    // Further updates must not start it again.
    for (int update = 0; update < 20; ++update) {
        Update();
        EXPECT_FALSE(Audible(Render()));
    }
    // A stream stopped by a fade-out is never reported as ended.
    EXPECT_TRUE(mServices->mEndedStreams.empty());
}

TEST_F(MusicManagerTest, StreamPlayedOnceIsReportedOnceByTheFirstUpdateAfterItEnds) {
    enum Break { kNone, kFocusLost, kPaused };
    const Break breaks[] = {kNone, kFocusLost, kPaused};
    int once = Load(7, 0.045);
    // The looped stream plays throughout, so the only report of an ending can be the once
    // stream's.
    int looped = Load(8, 0.03);
    Music().PlayStream(looped, true, 0);
    for (Break pause : breaks) {
        SCOPED_TRACE(testing::Message() << "break " << pause);
        mServices->mEndedStreams.clear();
        Music().PlayStream(once, false, 0);
        int endedIn = 0;  // the update after whose output the stream had ended
        int reportedBy = 0;
        for (int update = 1; update <= 40; ++update) {
            Update();
            // Only the first update that brings a report is noted.
            if (!mServices->mEndedStreams.empty() && !reportedBy)
                reportedBy = update;
            // A break of ten updates while the stream plays: held, but not ended.
            if (update == 2 && pause == kFocusLost)
                mServices->LoseFocus();
            if (update == 2 && pause == kPaused)
                Music().PauseStream(once, true);
            if (update == 12 && pause == kFocusLost)
                mServices->RegainFocus();
            if (update == 12 && pause == kPaused)
                Music().PauseStream(once, false);
            Render();
            // During a break a stream that is not playing may be held rather than ended. An ending
            // is therefore counted only after update 12, once the break is over.
            if (!endedIn && !Music().GetSoundInstance(once)->isPlaying() && (pause == kNone || update > 12))
                endedIn = update;
        }
        EXPECT_EQ(mServices->mEndedStreams, std::vector<int>{once});
        EXPECT_GT(endedIn, pause == kNone ? 0 : 12);
        // The report comes on the update after the one whose output ended the stream, never on
        // that same update.
        EXPECT_EQ(reportedBy, endedIn + 1);
    }
}

TEST_F(MusicManagerTest, StartWithoutFadePlaysAtTheStreamVolumeWhateverFadeRanBefore) {
    int id = Load(9, 2);
    Music().SetStreamVolume(id, 120);
    // 120 is held to 100.
    EXPECT_EQ(Music().GetCurrentStreamVolume(id), 100);
    Music().PlayStream(id, true, 0);
    EXPECT_NEAR(Heard(Render()), 100, 0.01);
    // Fading 50 per update from 100 silences the stream within two updates.
    Music().FadeOutStream(id, 50);
    Update();
    Update();
    EXPECT_FALSE(Music().IsStreamPlaying(id));
    // Played again without a fade, it is at full volume at once, not where the fade-out left it.
    Music().PlayStream(id, true, 0);
    EXPECT_NEAR(Heard(Render()), 100, 0.01);

    // A stopped stream counts as stopped even while its fade-in had not finished.
    Music().StopStream(id);
    Music().PlayStream(id, true, 1);
    Update();
    Music().StopStream(id);
    EXPECT_FALSE(Music().IsStreamPlaying(id));
}

TEST_F(MusicManagerTest, FreeIdsSkipStreamZeroReservedAndLoadedSlots) {
    TestFiles::LogCapture log;
    std::wstring path = File("theme.wav", 0.1);
    // The same path again with false reuses 255. With true it takes the next id down, 254.
    EXPECT_EQ(Music().AutoLoadStream(path, false), 255);
    EXPECT_EQ(Music().AutoLoadStream(path, false), 255);
    EXPECT_EQ(Music().AutoLoadStream(path, true), 254);
    EXPECT_EQ(Music().AutoLoadStream(path + L"-missing", false), -1);
    // 253 is still free before it is reserved.
    EXPECT_EQ(Music().GetSoundInstance(253), nullptr);
    Music().ReserveStreamId(253);
    // With 253 reserved, the next free id is 252, so reserved ids are skipped.
    EXPECT_EQ(Music().FindFreeStreamId(), 252);
    // Reserving 1 to 252 leaves no id at all, so 0 is never handed out.
    for (int id = 1; id <= 252; ++id)
        Music().ReserveStreamId(id);
    EXPECT_EQ(Music().FindFreeStreamId(), MusicManager::kNoFreeStreamId);
    EXPECT_EQ(Music().AutoLoadStream(File("other.wav", 0.1), false), -1);
    EXPECT_TRUE(log.contains("Vesk::MusicManager::AutoLoadStream: WARNING : No valid stream ID left.\n"));
    // Freeing one reserved id makes it the one AutoLoadStream picks.
    Music().UnreserveStreamId(5);
    EXPECT_EQ(Music().AutoLoadStream(File("other.wav", 0.1), false), 5);
}

TEST_F(MusicManagerTest, RefusedCallsLogOneWarningAndChangeNothing) {
    // Loaded in slot 3, so each refused call can be checked not to have changed its volume.
    int loaded = Load(3, 2);
    struct Case {
        const char *expected;
        void (*call)(MusicManager &);
    };
    // Each call is refused for one reason: an id outside 0 to 255, nothing loaded in the slot (0
    // and 2), a negative fade speed, or a fade-out of a stream that is not playing (3 is loaded
    // but never played).
    const Case cases[] = {
        {"Vesk::MusicManager::StopStream: WARNING : Invalid stream ID.", [](MusicManager &m) { m.StopStream(-1); }},
        {"Vesk::MusicManager::StopStream: WARNING : Invalid stream ID.", [](MusicManager &m) { m.StopStream(256); }},
        {"Vesk::MusicManager::SetStreamVolume: WARNING : No sound instance for specified stream ID.",
         [](MusicManager &m) { m.SetStreamVolume(0, 50); }},
        {"Vesk::MusicManager::LoadStream: WARNING : Invalid stream ID.",
         [](MusicManager &m) { m.LoadStream(-1, L"x.wav"); }},
        {"Vesk::MusicManager::GetSoundInstance: WARNING : Invalid stream ID.",
         [](MusicManager &m) { m.GetSoundInstance(-7); }},
        {"Vesk::MusicManager::PlayStream: WARNING : Invalid stream ID.",
         [](MusicManager &m) { m.PlayStream(256, true, 0); }},
        {"Vesk::MusicManager::PlayStream: WARNING : Invalid fade speed (must be > 0).",
         [](MusicManager &m) { m.PlayStream(3, true, -1); }},
        {"Vesk::MusicManager::PlayStream: WARNING : No sound instance for specified stream ID.",
         [](MusicManager &m) { m.PlayStream(2, true, 0); }},
        {"Vesk::MusicManager::FadeOutStream: WARNING : Trying to fade out a not playing stream.",
         [](MusicManager &m) { m.FadeOutStream(3, 1); }},
        {"Vesk::MusicManager::IsStreamPlaying: WARNING : Invalid stream ID.",
         [](MusicManager &m) { m.IsStreamPlaying(-1); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
        TestFiles::LogCapture log;
        c.call(Music());
        // The update after the call must add no second log line and must not start any sound.
        Update();
        std::string text = log.text();
        // Exactly one line is logged per refusal.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
        EXPECT_NE(text.find(std::string(c.expected) + "\n"), std::string::npos) << text;
        EXPECT_FALSE(Audible(Render()));
        EXPECT_EQ(Music().GetCurrentStreamVolume(loaded), MusicManager::kLoadedVolume);
    }
}

// Without an audio device streams load and "play" silently; none of them may be taken for ended and restarted
// every tick.
TEST(MusicManagerWithoutOutputTest, StreamsAreNeverReportedEnded) {
    // Opens sound with no device, so streams load but give no output.
    KitSound::openMissingDeviceForTesting();
    TestFiles::TempDir dir;
    TestFiles::writeFile(dir.file("theme.wav"), Wav(kTickFrames));
    {
        TestServices services;
        MusicManager &music = *services.GetMusicManager();
        ASSERT_TRUE(music.LoadStream(3, Vesk::WidenString(dir.file("theme.wav"))));
        music.PlayStream(3, false, 0);
        // Ten updates with a stream that never sounds: none of them may report it ended.
        for (int update = 0; update < 10; ++update)
            music.Update();
        EXPECT_TRUE(services.mEndedStreams.empty());
    }
    // Closed only after the inner block has destroyed the services and the manager they hand out.
    KitSound::closeForTesting();
}

}  // namespace
