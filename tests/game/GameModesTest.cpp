// The game modes' flags and times, and the achievement records that the mini-games and the hint button feed.
#include "game/state/GameModes.h"

#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "GuidanceFixture.h"
#include "game/achievements/AchievementsGoals.h"
#include "game/achievements/AchievementsViewSistem.h"
#include "game/frontend/widgets/ButtonWithText.h"
#include "game/frontend/widgets/HardMode.h"
#include "game/frontend/widgets/HardModeListener.h"
#include "game/frontend/widgets/ProfileOptions.h"
#include "game/state/Tutorial.h"
#include "objects/Text.h"

namespace GameModesTests {

using namespace Vesk;

namespace {

// Each test gets a new fixture, so mPlayer lives for exactly one test; no test body uses it by
// name.
class GameModesTest : public testing::Test {
protected:
    Guidance::PlayerStore mPlayer;
};

}  // namespace

TEST_F(GameModesTest, PresetsByModeAndTheCustomOptionsWithTheirDefaults) {
    struct Case {
        const char *name;
        // With -1 SetHardMode is skipped, so the first case reads the profile exactly as it
        // starts.
        int mode;  // -1: nothing stored
        bool tutorial, glint, hidden, hint, skip, penalty, taskList, blackBar;
        int hintTime, skipTime;
    };
    // Cases run in order on one profile, each after the last one's SetHardMode. The custom case
    // still sees 15 s, so switching to a preset mode writes no HINT_TIME or SKIP_TIME. The preset
    // times are 30 s for casual and 90 s for advanced and hardcore.
    const Case cases[] = {
        {"a fresh profile", -1, true, true, true, true, true, true, true, true, 30, 30},
        {"casual", kModeCasual, true, true, true, true, true, true, true, true, 30, 30},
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
        // The interactive map is on in every mode and is not part of the table.
        EXPECT_TRUE(IsInteractiveModeEnabled());
    }

    // Custom options outlive a change of mode.
    SetGameInt(L"HINT_TIME", 90);
    // Stored custom values stay under their keys. Advanced reads its own preset (skip on), and
    // returning to custom brings back 90 s and skip off.
    SetGameBool(L"IS_SKIP_ENABLED", false);
    SetHardMode(kModeAdvanced);
    EXPECT_EQ(GetHintTime(), 90);
    EXPECT_TRUE(IsSkipEnabled());
    SetHardMode(kModeCustom);
    EXPECT_EQ(GetHintTime(), 90);
    EXPECT_FALSE(IsSkipEnabled());
}

// Stored times of 0 and -5 read as the 15 s custom default, while 1 and 120 read as stored, so
// there is no upper clamp at 120.
TEST_F(GameModesTest, ACustomTimeOfNoLengthReadsAsTheDefault) {
    // A damaged profile: a hint that fills in no time, a skip that never recharges.
    SetHardMode(kModeCustom);
    struct Case {
        int stored, read;
    } cases[] = {{0, 15}, {-5, 15}, {1, 1}, {120, 120}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        SetGameInt(L"HINT_TIME", c.stored);
        SetGameInt(L"SKIP_TIME", c.stored);
        EXPECT_EQ(GetHintTime(), c.read);
        EXPECT_EQ(GetSkipTime(), c.read);
    }
}

TEST_F(GameModesTest, AchievementEventsAreCountedInTheRecordsAndGoalsLeaveACongratulation) {
    AchievementsGoals goals;
    AchievementsViewSistem view;
    SetCurrentSlot(1);  // the bonus chapter is played; the records stay in slot 2
    // Achievement 3: goals at 1, 3, 5 and 10, each a tier higher.
    const int tiers[] = {0, -1, 1, -1, 2, -1, -1, -1, -1, 3, -1};
    for (int event = 1; event <= 11; ++event) {
        SCOPED_TRACE(event);
        // Cleared before each report so that a state left by an earlier goal cannot pass the check
        // at 319.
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
    // The test leaves slot 0 current for the tests that follow.
    SetCurrentSlot(0);
}

TEST_F(GameModesTest, TheLastOtherAchievementBringsAchievementSevenOnceTheTieredOnesReachTen) {
    // Every other id counted once, 1, 2 and 3 as given; then one report.
    struct Case {
        const char *what;
        int one, two, three;
        int reported;
        bool seven;
    };
    const Case cases[] = {
        {"1 comes last, 2 and 3 at 10", 0, 10, 10, 1, true},
        {"1 comes last, 2 at 9", 0, 9, 10, 1, false},
        {"1 comes last, 3 at 9", 0, 10, 9, 1, false},
        {"the tenth of 2 comes last", 1, 9, 10, 2, true},
        {"the tenth of 3 comes last", 1, 10, 9, 3, true},
        {"the ninth of 2", 1, 8, 10, 2, false},
    };
    AchievementsViewSistem view;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SetCurrentSlot(2);
        // Ids from 0 to kCount-1 are written: ids 1, 2 and 3 from the case, kAllCollected at 0,
        // and every other id at 1.
        for (int id = 0; id < AchievementsViewSistem::kCount; ++id)
            SetGameInt(FormatWideString(L"Achieve-%03d", id), id == 1   ? c.one
                                                              : id == 2 ? c.two
                                                              : id == 3 ? c.three
                                                              : id == AchievementsViewSistem::kAllCollected ? 0
                                                                                                            : 1);
        SetCurrentSlot(0);
        SetPendingCongratulationState(AchievementsViewSistem::kAllCollected, 0);
        EXPECT_FALSE(AllAchievementsCollected());
        // The report adds one to the reported id. In "the tenth of 2", id 2 goes from 9 to 10
        // while id 3 is already 10, so seven follows. In "the ninth of 2", 8 becomes 9 and nothing
        // follows.
        view.OnProgress(c.reported, AchievementsViewSistem::kShowAnywhere);
        EXPECT_EQ(AllAchievementsCollected(), c.seven);
        EXPECT_EQ(GetAchieveCount(AchievementsViewSistem::kAllCollected), c.seven ? 1 : 0);
        EXPECT_EQ(GetPendingCongratulationState(AchievementsViewSistem::kAllCollected),
                  c.seven ? AchievementsViewSistem::kShowAnywhere : 0);
        if (!c.seven)
            continue;
        // Reported once: later reports leave it alone.
        view.OnProgress(9, AchievementsViewSistem::kShowAnywhere);
        EXPECT_EQ(GetAchieveCount(AchievementsViewSistem::kAllCollected), 1);
    }
}

TEST_F(GameModesTest, SettersWriteTheCurrentSlotAndTheBonusChapterSlot) {
    struct Case {
        const char *name;
        void (*set)();
        const wchar_t *key;
        // Times are told apart from flags only by this value being above 1, which holds for 90 and
        // 30.
        int stored;  // a flag as 0 or 1
    };
    const Case cases[] = {
        {"tutorial", [] { SetTutorialEnabled(false); }, L"IS_TUTORIAL_ENABLED", 0},
        {"glint", [] { SetGlintShow(false); }, L"IS_GLINT_SHOW", 0},
        {"hidden particles", [] { SetHiddenParticles(false); }, L"IS_HIDDEN_PARTICLES", 0},
        {"hint", [] { SetHintEnabled(false); }, L"IS_HINT_ENABLED", 0},
        {"skip", [] { SetSkipEnabled(false); }, L"IS_SKIP_ENABLED", 0},
        {"penalty", [] { SetPenaltyEnabled(true); }, L"IS_PENALTY_ENABLED", 1},
        {"task list", [] { SetTaskListEnabled(false); }, L"IS_TASKLIST_ENABLED", 0},
        {"black bar", [] { SetCasualBlackBarEnabled(false); }, L"IS_CASUAL_BB_ENABLED", 0},
        {"interactive map", [] { SetInteractiveModeEnabled(false); }, L"Is_enabled_interactive_mode", 0},
        {"hint time", [] { SetHintTime(90); }, L"HINT_TIME", 90},
        {"skip time", [] { SetSkipTime(30); }, L"SKIP_TIME", 30},
    };
    // Flags are stored as flags, times as integers; -7 or the opposite flag marks what was there before.
    const auto write = [](const Case &c, bool before) {
        const bool time = c.stored > 1;
        if (time)
            SetGameInt(c.key, before ? -7 : c.stored);
        else
            SetGameBool(c.key, before ? c.stored == 0 : c.stored == 1);
    };
    const auto read = [](const Case &c) {
        // For an absent flag the default is the opposite of the expected value, so a missing key
        // also reads as not written.
        return c.stored > 1 ? GetGameInt(c.key, -1) : (GetGameBool(c.key, c.stored == 0) ? 1 : 0);
    };
    // Slots 0, 1 and 3 are seeded each round, and the setter is then called from slot 0 and from
    // slot 3.
    for (int current : {0, 3}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.name) + " from slot " + std::to_string(current));
            for (int slot : {0, 1, 3}) {
                SetCurrentSlot(slot);
                write(c, true);
            }
            SetCurrentSlot(current);
            c.set();
            EXPECT_EQ(GetCurrentSlot(), current);
            for (int slot : {current, 1}) {
                SetCurrentSlot(slot);
                EXPECT_EQ(read(c), c.stored) << "slot " << slot;
            }
            // The other of slots 0 and 3 must still hold its "before" value, so each write reaches
            // the current slot and slot 1 only.
            SetCurrentSlot(current == 0 ? 3 : 0);
            EXPECT_NE(read(c), c.stored) << "another slot";
            SetCurrentSlot(current);
        }
    }
    // The mode itself stays with its slot.
    SetCurrentSlot(0);
    SetHardMode(kModeHardcore);
    SetCurrentSlot(1);
    // Hardcore set in slot 0 is not copied to slot 1, which still reads the casual mode.
    EXPECT_EQ(GetHardMode(), kModeCasual);
}

// Release x snaps to 15 s below 737.5, to 30 s below 787.5, and to 90 s from 787.5 on, with no
// clamp at either end.
TEST(ProfileOptionsSliderTest, ReleaseSnapsToTheStops) {
    const std::pair<float, int> cases[] = {{500, 15},   {700, 15}, {737.4f, 15}, {737.5f, 30}, {760, 30},
                                           {787.4f, 30}, {787.5f, 90}, {800, 90},  {1000, 90}};
    for (const auto &[x, seconds] : cases) {
        SCOPED_TRACE(x);
        EXPECT_EQ(ProfileOptions::Slider::SecondsAt(x), seconds);
    }
    EXPECT_EQ(ProfileOptions::Slider::StopX(15, 0), 700);
    EXPECT_EQ(ProfileOptions::Slider::StopX(30, 0), 750);
    EXPECT_EQ(ProfileOptions::Slider::StopX(90, 0), 800);
    // Times 15, 30 and 90 map to the stops 700, 750 and 800. Any other time, such as 45, returns
    // the given fallback x unchanged.
    EXPECT_EQ(ProfileOptions::Slider::StopX(45, 123), 123);
}

namespace {

class ModeWindowTest : public Dialogs::DialogTest, public HardModeListener {
protected:
    // mClosed counts the calls HardMode makes to its listener, which is this fixture.
    void OnHardModeClosed() override { ++mClosed; }
    HardMode &Open() {
        auto *window = new HardMode(mScene, this);
        // Running 0.3 s lets the window appear before the test clicks it.
        mDriver.Seconds(0.3f);
        return *window;
    }
    ProfileOptions *Options() {
        // The options window is looked for on mouse layer 3, the same layer as the mode window.
        const auto found = OnLayer<ProfileOptions>(3);
        return found.empty() ? nullptr : found[0];
    }
    int mClosed = 0;
};

}  // namespace

TEST_F(ModeWindowTest, CustomBoxOpensTheOptionsWhichWriteAtOnce) {
    HardMode &window = Open();
    EXPECT_EQ(mScene->GetMouseLayer(), 3);
    // Cell 0 shows a checked box and cell 1 an empty one. On opening, casual is the checked mode.
    EXPECT_EQ(window.GetModeBox(kModeCasual)->GetCell(), 0);
    Click(window.GetModeBox(kModeCustom));
    EXPECT_EQ(GetHardMode(), kModeCustom);
    EXPECT_EQ(window.GetModeBox(kModeCustom)->GetCell(), 0);
    EXPECT_EQ(window.GetModeBox(kModeCasual)->GetCell(), 1);
    ProfileOptions *options = Options();
    ASSERT_NE(options, nullptr);
    mDriver.Seconds(0.3f);
    // Fresh custom mode: every box checked (the penalty applies) and both times at 15 s, now stored.
    for (int box = 0; box < ProfileOptions::kOptionCount; ++box)
        EXPECT_EQ(options->GetBox(box)->GetCell(), 0) << box;
    EXPECT_EQ(GetGameInt(L"HINT_TIME", -1), 15);
    EXPECT_NE(options->GetHintText()->GetText().find(L"15"), std::wstring::npos);

    Click(options->GetBox(6));  // the penalty
    EXPECT_TRUE(IsPenaltyEnabled());
    // Box 6 turns from cell 0 to 1 as the penalty goes on, so for this box cell 0 means penalty
    // off.
    EXPECT_EQ(options->GetBox(6)->GetCell(), 1);
    Click(options->GetBox(7));  // the hint off: its slider stops listening
    EXPECT_FALSE(IsHintEnabled());
    EXPECT_FALSE(options->GetHintSlider()->IsMouseEnabled());
    // The second click turns the hint back on; its slider listens again and the time is still 15
    // s.
    Click(options->GetBox(7));
    EXPECT_TRUE(options->GetHintSlider()->IsMouseEnabled());
    EXPECT_EQ(GetHintTime(), 15);

    // The skip knob taken and released far right jumps to 90 s.
    ProfileOptions::Slider *skip = options->GetSkipSlider();
    const auto [fromX, fromY] = At(skip);
    mDriver.Press(fromX, fromY);
    // The ticks between press and release let the slider take hold of the knob before it is
    // dropped.
    mDriver.Ticks(2);
    // Scene x 900 on layer 3 lies past 787.5, so the release snaps to 90 s and moves the knob to
    // the 800 stop.
    const auto [toX, toY] = mDriver.ScreenPoint(900, skip->GetY(), 3);
    mDriver.Release(toX, toY);
    mDriver.Ticks(2);
    EXPECT_EQ(GetSkipTime(), 90);
    EXPECT_EQ(skip->GetX(), 800);
    EXPECT_NE(options->GetSkipText()->GetText().find(L"90"), std::wstring::npos);

    Click(options->GetOkButton());
    mDriver.Seconds(0.5f);
    EXPECT_EQ(Options(), nullptr);
    // With the options closed, layer 3 is left to the mode window, which is still open.
    EXPECT_EQ(mScene->GetMouseLayer(), 3);
}

TEST_F(ModeWindowTest, OkSwitchesTheTutorialOffMidGameOnlyForAModeWithoutIt) {
    struct Case {
        const char *name;
        int mode;
        bool customTutorial;
        int firstPlayClick;
        bool disabled;
    };
    const Case cases[] = {
        {"casual mid-game", kModeCasual, true, 1, false},
        {"hardcore on the first play", kModeHardcore, true, 0, false},
        {"hardcore mid-game", kModeHardcore, true, 1, true},
        {"custom with the tutorial mid-game", kModeCustom, true, 1, false},
        {"custom without the tutorial mid-game", kModeCustom, false, 1, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // All 19 steps are re-enabled each round, so any disabled step afterwards was switched off
        // by OK.
        for (int step = 0; step <= 18; ++step)
            Tutorial::EnableStep(step);
        // A value of 0 marks the first play; there hardcore leaves the tutorial on.
        SetGameInt(L"IS_FIRST_PLAY_CLICK", c.firstPlayClick);
        SetGameBool(L"IS_TUTORIAL_ENABLED", c.customTutorial);
        SetHardMode(c.mode);
        mClosed = 0;
        HardMode &window = Open();
        Click(window.GetOkButton());
        // OK is clicked twice, yet the listener must be called only once.
        Click(window.GetOkButton());
        EXPECT_EQ(mClosed, 1);
        EXPECT_EQ(Tutorial::IsStepDisabled(0), c.disabled);
        EXPECT_EQ(Tutorial::IsStepDisabled(18), c.disabled);
        // The window is killed, layer 0 is restored and a tick is run, so the next case opens on a
        // clean scene.
        window.Kill();
        mScene->SetMouseLayer(0);
        mDriver.Ticks(1);
    }
}

}  // namespace GameModesTests
