/*
 * Tests the streaming-service support. The StreamingConfig record is loaded from an XML file.
 * LaunchOptions must hold the whole "-streaming" argument. The Apply functions and
 * Parser::GenerateUserName change something only in streaming mode. These rely on process-wide
 * state: the StreamingConfig::Instance record, LaunchOptions and the message-box switches. The
 * fixture therefore saves that state in SetUp and restores it in TearDown. Message-box output is
 * observed through LogCapture, which records each box's text and any failure to show it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>

#include "core/EngineProperties.h"
#include "core/StreamingConfig.h"
#include "core/Strings.h"
#include "kit/KitMiscTools.h"
#include "support/LogCapture.h"
#include "support/TestFiles.h"

using namespace Vesk;
using TestFiles::LogCapture;

namespace {

// Streaming mode on, with the process-wide record set as the test needs; everything put back afterwards.
class StreamingModeTest : public ::testing::Test {
protected:
    // Headless mode comes first, and the record is copied before the test changes it, so TearDown
    // can restore the record exactly.
    void SetUp() override {
        KitMiscTools::setHeadless(true);
        mSavedConfig = StreamingConfig::Instance();
        LaunchOptions = "-streaming";
    }
    // Everything is undone so later tests run outside streaming mode with the original record and
    // with boxes neither silenced nor headless.
    void TearDown() override {
        LaunchOptions.clear();
        StreamingConfig::Instance() = mSavedConfig;
        KitMiscTools::silenceMessageBoxes(false);
        KitMiscTools::setHeadless(false);
    }

    StreamingConfig &Config() { return StreamingConfig::Instance(); }

private:
    StreamingConfig mSavedConfig;
};

}  // namespace

// Every child of SplashScreens becomes an entry, whatever its tag. Entries keep file order, take
// the order attribute or 0 when it is absent, and take the element text as their name.
// DefaultCursorIsCustom is read from its enabled attribute, Logs gives both folder and switch, and
// unknown elements are passed over.
TEST(StreamingConfig, TheFileIsReadIntoTheRecordInFileOrder) {
    TestFiles::TempDir dir;
    std::string path = dir.file("streaming_config.xml");
    TestFiles::writeFile(path, R"(<?xml version="1.0"?>
<StreamingServiceConfiguration>
	<FPS>30</FPS>
	<CursorConfiguration>
		<DefaultCursorIsCustom enabled="0"/>
	</CursorConfiguration>
	<SplashScreens>
		<SplashScreen order="2">logo_service</SplashScreen>
		<SplashScreen>logo_vesk</SplashScreen>
		<Other order="5"/>
	</SplashScreens>
	<DefaultUserNamePrefix>Guest</DefaultUserNamePrefix>
	<Logs path="/var/log/game" enabled="0"/>
	<Unknown>passed over</Unknown>
</StreamingServiceConfiguration>
)");
    StreamingConfig config;
    // SetDefaults is called first because Load changes only what the file contains.
    config.SetDefaults();
    ASSERT_TRUE(config.Load(path));
    EXPECT_EQ(config.mFrameRate, 30);
    EXPECT_FALSE(config.mDefaultCursorIsCustom);
    ASSERT_EQ(config.mSplashScreens.size(), 3u);
    EXPECT_EQ(config.mSplashScreens[0].mOrder, 2);
    EXPECT_EQ(config.mSplashScreens[0].mName, L"logo_service");
    EXPECT_EQ(config.mSplashScreens[1].mOrder, 0);
    EXPECT_EQ(config.mSplashScreens[1].mName, L"logo_vesk");
    EXPECT_EQ(config.mSplashScreens[2].mOrder, 5);
    EXPECT_EQ(config.mSplashScreens[2].mName, L"");
    EXPECT_EQ(config.mUserNamePrefix, L"Guest");
    EXPECT_EQ(config.mLogFolder, L"/var/log/game");
    EXPECT_FALSE(config.mLogsEnabled);

    // What the file leaves out keeps its default.
    TestFiles::writeFile(path, "<StreamingServiceConfiguration><Logs/><FPS>fast</FPS>"
                               "<CursorConfiguration><DefaultCursorIsCustom/></CursorConfiguration>"
                               "</StreamingServiceConfiguration>");
    // SetDefaults must run again to empty the splash list left by the first file. In the new file,
    // FPS text that is not a number gives 0. The DefaultCursorIsCustom and Logs elements have no
    // attributes, which leaves the cursor custom, logging on and the log folder empty.
    config.SetDefaults();
    ASSERT_TRUE(config.Load(path));
    EXPECT_EQ(config.mFrameRate, 0);  // not a number: no frame rate
    EXPECT_TRUE(config.mDefaultCursorIsCustom);
    EXPECT_TRUE(config.mSplashScreens.empty());
    EXPECT_EQ(config.mUserNamePrefix, L"Vorlan");
    EXPECT_TRUE(config.mLogsEnabled);
    EXPECT_EQ(config.mLogFolder, L"");
}

// This test does not use the fixture, so it sets and resets the headless and silence switches
// itself.
TEST(StreamingConfig, AMissingFileIsAnnouncedEvenWhenBoxesAreSilencedAndKeepsTheDefaults) {
    KitMiscTools::setHeadless(true);
    KitMiscTools::silenceMessageBoxes(true);
    TestFiles::TempDir dir;
    StreamingConfig config;
    LogCapture log;
    // A missing file makes Load return false. The box text is still logged even though boxes are
    // silenced.
    EXPECT_FALSE(config.Load(dir.file("streaming_config.xml")));
    KitMiscTools::silenceMessageBoxes(false);
    KitMiscTools::setHeadless(false);
    EXPECT_TRUE(log.contains("MessageBox: Streaming error: Can't open streaming file: " +
                             dir.file("streaming_config.xml") + "\n"))
        << log.text();
    // SetDefaults was never called, so the frame rate of -1 and the prefix "Vorlan" come from
    // construction.
    EXPECT_EQ(config.mFrameRate, -1);
    EXPECT_EQ(config.mUserNamePrefix, L"Vorlan");
}

// The first argument is skipped as the program's name. An option counts only as a whole argument,
// so a path containing "-streaming" and "-streamingx" do not turn on streaming mode.
TEST(StreamingConfig, StreamingModeNeedsTheWholeOptionOnTheCommandLine) {
    struct Case {
        std::vector<const char *> arguments;  // the program's name first
        bool streaming;
    } cases[] = {
        {{"corvamere"}, false},
        {{"corvamere", "-streaming"}, true},
        {{"corvamere", "--headless", "-streaming", "x"}, true},
        {{"corvamere", "/home/me/my-streaming-notes"}, false},
        {{"corvamere", "-streamingx"}, false},
        {{"-streaming"}, false},  // the program's own name is no option
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.back());
        SetLaunchOptions(int(c.arguments.size()), c.arguments.data());
        EXPECT_EQ(IsStreamingMode(), c.streaming);
    }
    // Zero arguments with a null array leave LaunchOptions empty.
    SetLaunchOptions(0, nullptr);
    EXPECT_EQ(LaunchOptions, "");
}

// With LaunchOptions empty, every Apply function leaves its inputs untouched and no user name is
// generated.
TEST(StreamingConfig, OutsideStreamingModeNothingChanges) {
    LaunchOptions.clear();
    int frameRate = 500;
    ApplyStreamingFrameRate(frameRate);
    EXPECT_EQ(frameRate, 500);
    EngineProperties settings;
    ApplyStreamingCursorDefault(settings);
    EXPECT_FALSE(settings.HasBoolean(L"custom_cursors") || settings.HasBoolean(L"streaming_default_cursor"));
    std::wstring folder = L"kept";
    bool logging = true;
    ApplyStreamingLog(folder, logging);
    EXPECT_EQ(folder, L"kept");
    EXPECT_TRUE(logging);
    EXPECT_EQ(Parser::GenerateUserName({}), L"");

}

// A frame rate of 0 in the record leaves the caller's value, while a positive rate replaces it.
TEST_F(StreamingModeTest, TheRecordIsAppliedToTheApplication) {
    Config().mFrameRate = 0;
    int frameRate = 500;
    ApplyStreamingFrameRate(frameRate);
    EXPECT_EQ(frameRate, 500);
    Config().mFrameRate = 30;
    ApplyStreamingFrameRate(frameRate);
    EXPECT_EQ(frameRate, 30);

    Config().mLogFolder = L"/srv/logs";
    Config().mLogsEnabled = false;
    std::wstring folder;
    bool logging = true;
    ApplyStreamingLog(folder, logging);
    EXPECT_EQ(folder, L"/srv/logs");
    EXPECT_FALSE(logging);
}

// The first call copies the record's cursor choice into custom_cursors and sets
// streaming_default_cursor. The second call sees that mark and leaves the player's own choice
// alone.
TEST_F(StreamingModeTest, TheCursorDefaultAppliesOncePerSettingsFile) {
    Config().mDefaultCursorIsCustom = false;
    EngineProperties settings;
    settings.SetBoolean(L"custom_cursors", true);
    ApplyStreamingCursorDefault(settings);
    EXPECT_FALSE(settings.GetBoolean(L"custom_cursors"));
    EXPECT_TRUE(settings.GetBoolean(L"streaming_default_cursor"));

    settings.SetBoolean(L"custom_cursors", true);  // the player's later choice
    ApplyStreamingCursorDefault(settings);
    EXPECT_TRUE(settings.GetBoolean(L"custom_cursors"));
}

// The bare prefix is used while it is free. Otherwise the smallest free suffix from 2 upward is
// taken, so a gap at 2 is filled before 4. Names are compared ignoring case. When the prefix and
// suffixes 2 to 99 are all taken, a fixed fallback text is returned.
TEST_F(StreamingModeTest, GeneratedNamesAvoidEveryPlayerWithoutRegardToCase) {
    Config().mUserNamePrefix = L"Vorlan";
    std::vector<std::wstring> all = {L"vorlan"};
    for (int n = 2; n <= 99; ++n)
        all.push_back(L"VORLAN" + std::to_wstring(n));
    struct Case {
        const char *name;
        std::vector<std::wstring> players;
        const wchar_t *generated;
    } cases[] = {
        {"no players", {}, L"Vorlan"},
        {"others only", {L"Anna", L""}, L"Vorlan"},
        {"prefix and 2 taken", {L"vORLAN", L"Vorlan2"}, L"Vorlan3"},
        {"a gap", {L"Vorlan", L"Vorlan3"}, L"Vorlan2"},
        {"all taken", all, L"Parser::GenerateUserName bug name"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Parser::GenerateUserName(c.players), c.generated);
    }
}

// With the display variables removed, a box that is not silenced fails and logs "cannot show".
// SilenceMessageBoxes silences boxes only in streaming mode, while the box text is logged either
// way.
TEST_F(StreamingModeTest, OnlyStreamingModeSilencesTheNarrowMessageBoxes) {
    // No display at all: a box that is not silenced fails at once, and says so, instead of showing.
    std::map<std::string, std::optional<std::string>> saved;
    for (const char *name : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char *value = getenv(name);
        saved[name] = value ? std::optional<std::string>(value) : std::nullopt;
        unsetenv(name);
    }
    KitMiscTools::setHeadless(false);
    for (bool streaming : {false, true}) {
        SCOPED_TRACE(streaming);
        LaunchOptions = streaming ? "-streaming" : "";
        SilenceMessageBoxes();
        LogCapture log;
        KitMiscTools::messageBox("Quiet", "text");
        EXPECT_TRUE(log.contains("MessageBox: Quiet: text\n"));
        EXPECT_EQ(log.contains("cannot show \"Quiet\""), !streaming) << log.text();
    }
    // Only variables that were set before are restored; ones that were absent stay unset.
    for (const auto &[name, value] : saved) {
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
    }
}
