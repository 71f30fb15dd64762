// Effects played by name from "res/resdb/sounds.ini": levels, music ducking, blocking, pausing, stopping, preloading.
#include "media/SoundEffects.h"

#include "SoundTestFixture.h"

#include "kit/KitResource.h"
#include "support/LogCapture.h"

#include <algorithm>
#include <filesystem>

using namespace SoundTest;
using namespace Vesk;

namespace {

// Runs each test inside the fixture's temporary folder, so the relative path
// "res/resdb/sounds.ini" and the effects folder below it resolve to files the test has just
// written.
class SoundEffectsTest : public SoundFixture {
protected:
    void SetUp() override {
        SoundFixture::SetUp();
        // The working folder is saved here and restored in TearDown, so later tests see the folder
        // they started in.
        mOldFolder = std::filesystem::current_path();
        std::filesystem::current_path(mDir.path());
        // Resource path lookups are cleared after the folder changes, so a lookup cached in an
        // earlier test's folder cannot point into this one.
        KitResource::clearPathCache();
    }
    void TearDown() override {
        // SoundEffectsBlocked is a global that several tests set; resetting it here keeps one
        // failed test from silencing every later one.
        SoundEffectsBlocked = false;
        std::filesystem::current_path(mOldFolder);
        SoundFixture::TearDown();
    }

    // The table's text, and a sound file of `seconds` for each of `files` (paths below the effects folder).
    void MakeTable(const std::string &text, const std::vector<std::string> &files, double seconds = 2) {
        // The table goes to a lower-case "res/resdb" path while the sounds go below
        // "Res/Sounds/Sfx". LoadSfxTable runs last, so every file already exists when the table is
        // read.
        TestFiles::writeFile(mDir.file("res/resdb/sounds.ini"), text);
        for (const std::string &name : files)
            TestFiles::writeFile(mDir.file("Res/Sounds/Sfx/" + name), Wav(int(seconds * kRate)));
        LoadSfxTable();
    }

    std::filesystem::path mOldFolder;
};

TEST_F(SoundEffectsTest, EffectsPlayByNameInAnyCaseAtTheirVolumeAndPan) {
    TestFiles::LogCapture log;
    MakeTable("misc/a V50\nmisc/b P0\nMISC/C P100\nmisc/d V80 P75\nmisc/e.ogg\n",
              {"misc/a.wav", "misc/b.ogg", "misc/c.wav", "misc/d.wav", "Misc/E.OGG"});
    struct Case {
        const char *name;
        int id;
        double left, right;
    };
    // Sample ids follow the line order, from 0. P maps 0..100 onto full left..full right, and P50
    // or no P is centred. So "misc/d V80 P75" keeps 80 on the right and halves the left to 40.
    const Case cases[] = {{"misc/a", 0, 50, 50},  {"MISC/B", 1, 100, 0},     {"misc/C", 2, 0, 100},
                          {"misc/d", 3, 40, 80}, {"misc/e.ogg", 4, 100, 100}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(IsSfxPlaying(c.name));
        PlaySfx(c.name);
        EXPECT_TRUE(IsSfxPlaying(c.name));
        std::vector<float> out = Render();
        EXPECT_NEAR(Heard(out, 0), c.left, 0.01);
        EXPECT_NEAR(Heard(out, 1), c.right, 0.01);
        // The far side is only attenuated, so the stored sample volume equals the louder side,
        // which is the line's V value.
        EXPECT_EQ(Sounds().GetCurrentSampleVolume(c.id), int(c.left > c.right ? c.left : c.right));
        StopAllSfx();
    }
    // Each file was found under one of the names tried, so none was reported missing.
    EXPECT_EQ(log.text(), "");
}

TEST_F(SoundEffectsTest, DuckingLowersTheMusicToItsShareOfTheMusicVolumeUntilItsTimeIsUp) {
    MakeTable("misc/duck M30 T2\nmisc/loop M50 T0.5\nmisc/level M30\nmisc/brief M10 T0.001\n",
              {"misc/duck.wav", "misc/loop.wav", "misc/level.wav", "misc/brief.wav"});
    struct Case {
        const char *name;
        bool loop;
        int ducked;
        int restoredAt;  // update
    };
    // With the music at 60, M30 ducks it to 60*30/100 = 18, and T2 lasts 2 s, or 200 ten-ms
    // updates. Without T ("misc/level") nothing is ducked, so 60 is expected throughout. T0.001 is
    // shorter than one update, so the music is back after update 1.
    const Case cases[] = {{"misc/duck", false, 18, 200}, {"misc/loop", true, 30, 50},
                          {"misc/level", false, 60, 0},  {"misc/brief", false, 6, 1}};
    int music = 4;
    ASSERT_TRUE(Music().LoadStream(music, File("music.wav", 1)));
    Music().SetStreamVolume(music, 60);
    Music().PlayStream(music, true, 0);
    // Ducked levels are the M share of this music volume. It is set to the stream's own 60, so
    // ducking 60 by 30% gives the expected 18.
    mServices->mMusicVolume = 60;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.loop ? LoopSfx(c.name, 0) : PlaySfx(c.name);
        EXPECT_EQ(Music().GetCurrentStreamVolume(music), c.ducked);
        // Running 20 updates past restoredAt checks that the music stays restored instead of
        // ducking again.
        for (int update = 1; update <= c.restoredAt + 20; ++update) {
            // Loops are asked for every tick; one already running changes nothing.
            if (c.loop)
                LoopSfx(c.name, 0);
            Update();
            ASSERT_EQ(Music().GetCurrentStreamVolume(music), update < c.restoredAt ? c.ducked : 60)
                << "update " << update;
        }
        StopAllSfx();
    }
}

TEST_F(SoundEffectsTest, ALoopAskedForEveryTickFadesInOnceAndGoesOnFromWhereItIs) {
    MakeTable("misc/wind V80\n", {"misc/wind.wav"});
    LoopSfx("misc/wind", 1);
    // Asked again at every tick: the fade-in goes on and the loop never starts over from silence.
    for (int update = 1; update <= 120; ++update) {
        LoopSfx("misc/wind", 1);
        Update();
        // Fade-in speed 1 raises the heard level by one step per update until it reaches the
        // table's V80.
        ASSERT_NEAR(Heard(Render()), std::min(update, 80), 0.01) << "update " << update;
    }
    StopAllSfx();
}

TEST_F(SoundEffectsTest, UnknownNamesAndBlockedEffectsPlayNothing) {
    MakeTable("misc/a\n", {"misc/a.wav"});
    EXPECT_FALSE(IsSfxPlaying("misc/none"));
    PlaySfx("misc/none");
    LoopSfx("misc/none", 0);
    EXPECT_FALSE(Audible(Render()));

    PlaySfx("misc/a");
    SoundEffectsBlocked = true;
    // While effects are blocked, IsSfxPlaying reports true even for a name the table lacks.
    EXPECT_TRUE(IsSfxPlaying("misc/none"));
    StopAllSfx();
    // Blocking also makes StopAllSfx do nothing, so the effect started before blocking is still
    // heard.
    EXPECT_TRUE(Audible(Render()));
    SoundEffectsBlocked = false;
    StopAllSfx();
    SoundEffectsBlocked = true;
    PlaySfx("misc/a");
    LoopSfx("misc/a", 0);
    Update();
    EXPECT_FALSE(Audible(Render()));
    SoundEffectsBlocked = false;

    // Without a table nothing plays; the missing file is reported.
    TestFiles::LogCapture log;
    // Reloading after the table is deleted leaves an empty table. "misc/a.wav" still exists, yet
    // it can no longer be reached by name.
    std::filesystem::remove(mDir.file("res/resdb/sounds.ini"));
    LoadSfxTable();
    EXPECT_TRUE(log.contains("res/resdb/sounds.ini"));
    PlaySfx("misc/a");
    EXPECT_FALSE(Audible(Render()));
}

TEST_F(SoundEffectsTest, PauseAllSfxResumesWhatItsLastPausePausedEvenWhileEffectsAreBlocked) {
    MakeTable("left P0\nright P100\n", {"left.wav", "right.wav"});
    PlaySfx("left");
    PauseAllSfx(true);
    EXPECT_FALSE(Audible(Render()));
    StopAllSfx();
    PlaySfx("right");
    // Each PauseAllSfx(true) remembers only the effects it paused itself. "right" replaces the
    // stopped "left" in that set.
    PauseAllSfx(true);  // forgets "left"
    EXPECT_FALSE(Audible(Render()));
    PlaySfx("left");
    PauseSfx("left", true);
    // A video replay resumes the effects before it unblocks them.
    SoundEffectsBlocked = true;
    PauseAllSfx(false);
    SoundEffectsBlocked = false;
    std::vector<float> out = Render();
    // "left" was paused with PauseSfx, not by the last PauseAllSfx, so resuming all leaves it
    // paused, while "right" resumes even though effects are blocked.
    EXPECT_FALSE(Audible(out, 0));
    EXPECT_TRUE(Audible(out, 1));
}

TEST_F(SoundEffectsTest, StopAllSfxKeepsTheNamedEffectsAndReleaseIdleSfxUnloadsTheRest) {
    MakeTable("left P0 V40\nright P100 V70\n", {"left.wav", "right.wav"});
    PlaySfx("left");
    PlaySfx("right");
    // Keep-set names are given in the table's upper-case form.
    std::set<std::string> keep = {"RIGHT"};
    StopAllSfx(&keep);
    std::vector<float> out = Render();
    EXPECT_FALSE(Audible(out, 0));
    EXPECT_TRUE(Audible(out, 1));
    // Only the idle "left" is unloaded. The playing "right" keeps slot 1 and its volume of 70, and
    // the manager's top slot is still free.
    ReleaseIdleSfx();
    EXPECT_EQ(Sounds().FindFreeSampleId(), SoundManager::kMaxSamples - 1);
    EXPECT_EQ(Sounds().GetCurrentSampleVolume(1), 70);
    {
        TestFiles::LogCapture log;
        EXPECT_EQ(Sounds().GetCurrentSampleVolume(0), 0);
        EXPECT_TRUE(log.contains("No sound instance"));
    }
    // Playing by name loads the released effect again at its table volume of 40.
    PlaySfx("left");
    EXPECT_NEAR(Heard(Render(), 0), 40, 0.01);
}

TEST_F(SoundEffectsTest, PreloadLoadsOneEffectPerCallAndReportsEachThatFails) {
    MakeTable("a\nmissing\nplaying P100\n", {"a.wav", "playing.wav"});
    PlaySfx("playing");
    TestFiles::LogCapture log;
    std::vector<int> results;
    for (int call = 0; call < 4; ++call)
        results.push_back(PreloadNextSfx());
    // Every call returns 1 while an entry remains, even for the entry whose file is missing. The
    // fourth call returns 0 because all three entries have been visited.
    EXPECT_EQ(results, (std::vector<int>{1, 1, 1, 0}));
    EXPECT_TRUE(log.contains("MessageBox: Error: Can't load MISSING\n"));
    EXPECT_TRUE(log.contains("Res/Sounds/Sfx/missing"));
    // Already loaded and playing: preloading left it alone.
    EXPECT_TRUE(Audible(Render(), 1));
    EXPECT_FALSE(IsSfxPlaying("a"));
    // "a" was loaded into slot 0 at the default volume of 100 but not started.
    EXPECT_EQ(Sounds().GetInitialSampleVolume(0), 100);
}

}  // namespace
