// The castle roof in the running game: its story in order with the tasks and keys it writes, the roof rebuilt from
// its flags and from the hidden-object scene's and the angel's state at its checkpoints, a profile with every flag
// true, what an empty hand or an item too early gets at the telescope and the barrel, the cork pulled and the
// solvent taken by two empty-hand clicks, and the pigeons' one cycle at a time over ten minutes on the roof.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <set>
#include <string>
#include <vector>

#include "LocationFixture.h"
#include "game/content/chapter2/CH2_CastleRoof.h"
#include "media/SoundEffects.h"
#include "player/GameState.h"
#include "player/Profile.h"

namespace CastleRoofTests {

using namespace Vesk;

namespace {

const char kRoof[] = "CH2-CastleRoof";
const char kDovecote[] = "CH2-CastleRoof-DovecoteCU";
const char kTelescope[] = "CH2-CastleRoof-TelescopeCU";
const char kBarrel[] = "CH2-CastleRoof-BarrelCU";
const wchar_t kHoComplete[] = L"CH2-CastleRoof-DovecoteHO_complete_no_object_name";
const wchar_t kAngelState[] = L"CH2-CastleRoof-AngelMG_GAME_STATE";
// Both ends are counted, so the story covers eleven tasks, 192 through 202, and every check of
// done tasks in this file asks only within that range.
constexpr int kFirstTask = 192, kLastTask = 202;

// The story's flags; the pigeons' own are left out.
const wchar_t *const kAllFlags[] = {L"Pm_isDoveSymbolSet", L"Pm_isMagnifierSet",    L"Pm_isPrintSet",
                                    L"Pm_isCoalSet",       L"Pm_isPatternTaken",    L"Pm_isCorkscrewSet",
                                    L"Pm_isPlateSet",      L"Pm_isBarrelOpen",      L"Pm_isGoldButtonTaken",
                                    L"Pm_isSolventTaken"};

// Look() reports which of these catchers and pictures are currently live on the roof; the five
// catchers are the scene's openers, including the hidden-object and angel ones.
const std::vector<const char *> kCatchers = {"CATCHER_DOVECOTE", "CATCHER_TELESCOPE", "CATCHER_BARREL", "CATCHER_HO",
                                             "CATCHER_MG"};
const std::vector<const char *> kPictures = {
    "CH2-CastleRoof_ho-patch_f",         "CH2-CastleRoof_without-lens_f",
    "CH2-CastleRoof_scene-without-corkscrew_f", "CH2-CastleRoof_scene-corkscrew_f",
    "CH2-CastleRoof_scene-without-bowl_f", "CH2-CastleRoof_empty-bowl_f",
    "CH2-CastleRoof_whole-bowl_f",       "CH2-CastleRoof_button_f",
    "CH2-CastleRoof_without-mg_f",       "CH2-CastleRoof_sword_f"};
// The roof as a fresh profile sees it: every picture and every opener except CATCHER_HO, which
// only opens once the pigeon symbol is set.
const std::set<std::string> kFirstLook = {
    "CATCHER_DOVECOTE", "CATCHER_TELESCOPE", "CATCHER_BARREL", "CATCHER_MG", "CH2-CastleRoof_ho-patch_f",
    "CH2-CastleRoof_without-lens_f", "CH2-CastleRoof_scene-without-corkscrew_f", "CH2-CastleRoof_scene-corkscrew_f",
    "CH2-CastleRoof_scene-without-bowl_f", "CH2-CastleRoof_empty-bowl_f", "CH2-CastleRoof_whole-bowl_f",
    "CH2-CastleRoof_button_f", "CH2-CastleRoof_without-mg_f", "CH2-CastleRoof_sword_f"};

const std::vector<const char *> kTelescopeCatchers = {"CATCHER_TELESCOPE_ACTIVE"};
// Coal_vao is listed with the telescope's pictures so a checkpoint can show whether the coal's
// animation is present.
const std::vector<const char *> kTelescopePictures = {
    "CH2-CastleRoof-TelescopeCU_lens-01_f", "CH2-CastleRoof-TelescopeCU_lens-02_f",
    "CH2-CastleRoof-TelescopeCU_lens-03_f", "CH2-CastleRoof-TelescopeCU_without-paper_f",
    "CH2-CastleRoof-TelescopeCU_without-numbers_f", "Coal_vao"};
const std::vector<const char *> kBarrelCatchers = {"CATCHER_BARREL_ACTIVE"};
// LOCK and the two animation names are checked beside the pictures, so a barrel checkpoint also
// proves the lock and the corkscrew and solvent animations are gone.
const std::vector<const char *> kBarrelPictures = {
    "CH2-GOLD-BUTTON", "CH2-CastleRoof-BarrelCU_water-light_lm2", "CH2-CastleRoof-BarrelCU_without-corkscrew_f",
    "CH2-CastleRoof-BarrelCU_without-bowl_f", "LOCK", "Corkscrew_vao", "BowlSolvent_vao"};

class CastleRoofTest : public Location::LocationTest<CH2_CastleRoof> {
protected:
    // Frames default to 10 ms; the pigeons' fixture passes 50 ms to cover ten minutes in fewer
    // steps.
    explicit CastleRoofTest(unsigned int frameMs = 10) : LocationTest(kRoof, Location::kStoryReports, frameMs) {}

    std::set<std::wstring> Flags() { return FlagsOf(kAllFlags); }
    std::set<std::string> Look() { return LookOf(kCatchers, kPictures); }
    // The roof takes clicks again within 10 s of game time, its bar at rest.
    void UseOn(const std::wstring &item, const std::string &catcher) {
        Hold(item);
        ASSERT_NO_FATAL_FAILURE(ClickInCloseUp(catcher));
        ASSERT_NO_FATAL_FAILURE(Settle());
    }
};

}  // namespace

TEST_F(CastleRoofTest, TheStoryInItsOrderMarksTasks192To202AndWritesItsKeys) {
    Enter();
    EXPECT_EQ(Look(), kFirstLook);
    // Stopping every effect and stepping 0.1 s checks that the roof starts its wind loop again by
    // itself, not just once at entry.
    StopAllSfx();
    Seconds(0.1f);
    EXPECT_TRUE(IsSfxPlaying("CH2-CastleRoof/wind_loop"));

    // The dovecote: the pigeon symbol opens the way into its hidden-object scene.
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_DOVECOTE", kDovecote));
    Hold(L"CH2-PIGEON-SYMBOL");
    // The click is not wrapped in ASSERT_NO_FATAL_FAILURE so the mouse layer can be read at once,
    // while the symbol's animation still holds the input.
    ClickInCloseUp("CATCHER_DOVECOTE_ACTIVE");
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    EXPECT_FALSE(Has(L"CH2-PIGEON-SYMBOL"));
    Settle();
    // After the symbol's animation the close-up closes by itself and the dovecote opener goes off,
    // handing over to the hidden-object opener.
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    EXPECT_TRUE(Takes("CATCHER_HO"));
    EXPECT_FALSE(Takes("CATCHER_DOVECOTE"));

    // The telescope: the lens, the blind print, the coal's rubbing, the paper taken.
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_TELESCOPE", kTelescope));
    ASSERT_NO_FATAL_FAILURE(UseOn(L"CH1-MAGNIFIER", "CATCHER_TELESCOPE_ACTIVE"));
    EXPECT_FALSE(Has(L"CH1-MAGNIFIER"));
    ASSERT_NO_FATAL_FAILURE(UseOn(L"CH2-BLIND-PRINT", "CATCHER_TELESCOPE_ACTIVE"));
    EXPECT_FALSE(Has(L"CH2-BLIND-PRINT"));
    Hold(L"CH2-COAL");
    ClickInCloseUp("CATCHER_TELESCOPE_ACTIVE");
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    // The numbers come out from the right as the coal moves left: the cover's cut widens.
    BaseGameObj *cover = CloseUpObject("CH2-CastleRoof-TelescopeCU_without-numbers_f");
    ASSERT_NE(cover, nullptr);
    Seconds(0.6f);
    ASSERT_TRUE(cover->HasClipRect());
    const float early = cover->GetClipRect().mWidth;
    Seconds(0.8f);
    EXPECT_GT(cover->GetClipRect().mWidth, early);
    Settle();
    // Once settled, the cover is fully faded out.
    EXPECT_EQ(CloseUpAlpha("CH2-CastleRoof-TelescopeCU_without-numbers_f"), 0);
    EXPECT_TRUE(Has(L"CH2-COAL"));  // the commode takes it later
    // A click with an empty hand now takes the rubbed paper, and the close-up closes after it.
    ClickInCloseUp("CATCHER_TELESCOPE_ACTIVE");
    Receive(L"CH2-PATTERN-PART");
    Settle();
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    EXPECT_FALSE(Takes("CATCHER_TELESCOPE"));

    // The barrel: corkscrew and plate in, the cork pulled, the solvent plate and the gold button taken.
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_BARREL", kBarrel));
    ASSERT_NO_FATAL_FAILURE(UseOn(L"CH2-CORKSCREW", "CATCHER_BARREL_ACTIVE"));
    ASSERT_NO_FATAL_FAILURE(UseOn(L"CH2-PLATE", "CATCHER_BARREL_ACTIVE"));
    // The corkscrew and the plate are both set, so this empty-hand click pulls the cork rather
    // than giving a remark.
    ClickInCloseUp("CATCHER_BARREL_ACTIVE");
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    Settle();
    // With the cork pulled, only the button, the water light and the solvent animation stay, and
    // the corkscrew, bowl and lock pictures are gone.
    EXPECT_EQ(CloseUpLookOf(kBarrelCatchers, kBarrelPictures),
              (std::set<std::string>{"CATCHER_BARREL_ACTIVE", "CH2-GOLD-BUTTON",
                                     "CH2-CastleRoof-BarrelCU_water-light_lm2", "BowlSolvent_vao"}));
    ClickInCloseUp("CATCHER_BARREL_ACTIVE");
    Receive(L"CH2-SOLVENT-PLATE");
    Settle();
    // The close-up stays open after the solvent plate because the gold button is still in it.
    EXPECT_EQ(Scene().GetOpenCloseUp(), kBarrel);
    ClickInCloseUp("CH2-GOLD-BUTTON");
    Receive(L"CH2-GOLD-BUTTON");
    Settle();
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    EXPECT_FALSE(Takes("CATCHER_BARREL"));

    // Back from the hidden-object scene, finished.
    SetGameInt(kHoComplete, 1);
    Enter();
    EXPECT_FALSE(Takes("CATCHER_HO"));

    // Builds {192, 193, ..., 202}, the whole range.
    std::set<int> all;
    for (int task = kFirstTask; task <= kLastTask; ++task)
        all.insert(task);
    EXPECT_EQ(DoneTasks(), all);
    EXPECT_EQ(Flags(), std::set<std::wstring>(std::begin(kAllFlags), std::end(kAllFlags)));
    // The panel keeps the coal, since nothing on the roof uses it up.
    EXPECT_EQ(Panel().GetItems(), (std::vector<std::wstring>{L"CH2-COAL", L"CH2-PATTERN-PART", L"CH2-SOLVENT-PLATE",
                                                             L"CH2-GOLD-BUTTON"}));
}

// Each case is a saved profile at a checkpoint; the roof and one close-up must be rebuilt from the
// flags and the two other scenes' keys alone.
TEST_F(CastleRoofTest, TheRoofIsRebuiltFromItsFlagsAndTheOtherScenesStateAtEachCheckpoint) {
    struct Case {
        const char *what;
        std::vector<const wchar_t *> flags;
        int hoComplete, angelState;
        std::set<std::string> look;
        const char *catcher, *closeUp;
        std::vector<const char *> catchers, pictures;
        std::set<std::string> closeUpLook;
    } cases[] = {
        {"a first visit",
         {},
         0,
         2,
         kFirstLook,
         "CATCHER_TELESCOPE",
         kTelescope,
         kTelescopeCatchers,
         kTelescopePictures,
         // The coal's animation waits on its first frame, which draws nothing.
         {"CATCHER_TELESCOPE_ACTIVE", "CH2-CastleRoof-TelescopeCU_lens-01_f", "CH2-CastleRoof-TelescopeCU_lens-02_f",
          "CH2-CastleRoof-TelescopeCU_lens-03_f", "CH2-CastleRoof-TelescopeCU_without-paper_f",
          "CH2-CastleRoof-TelescopeCU_without-numbers_f", "Coal_vao"}},
        {"the symbol set, the lens in, the numbers rubbed; the angel being played",
         {L"Pm_isDoveSymbolSet", L"Pm_isMagnifierSet", L"Pm_isPrintSet", L"Pm_isCoalSet"},
         0,
         0,
         {"CATCHER_TELESCOPE", "CATCHER_BARREL", "CATCHER_HO", "CATCHER_MG",
          "CH2-CastleRoof_scene-without-corkscrew_f", "CH2-CastleRoof_scene-corkscrew_f",
          "CH2-CastleRoof_scene-without-bowl_f", "CH2-CastleRoof_empty-bowl_f", "CH2-CastleRoof_whole-bowl_f",
          "CH2-CastleRoof_button_f", "CH2-CastleRoof_sword_f"},
         "CATCHER_TELESCOPE",
         kTelescope,
         kTelescopeCatchers,
         kTelescopePictures,
         {"CATCHER_TELESCOPE_ACTIVE", "Coal_vao"}},
        {"corkscrew and plate in, the barrel open; the hunt finished, the angel solved and open",
         {L"Pm_isDoveSymbolSet", L"Pm_isCorkscrewSet", L"Pm_isPlateSet", L"Pm_isBarrelOpen"},
         1,
         4,
         {"CATCHER_TELESCOPE", "CATCHER_BARREL", "CATCHER_MG", "CH2-CastleRoof_without-lens_f",
          "CH2-CastleRoof_whole-bowl_f", "CH2-CastleRoof_button_f", "CH2-CastleRoof_sword_f"},
         "CATCHER_BARREL",
         kBarrel,
         kBarrelCatchers,
         kBarrelPictures,
         {"CATCHER_BARREL_ACTIVE", "CH2-GOLD-BUTTON", "CH2-CastleRoof-BarrelCU_water-light_lm2",
          "BowlSolvent_vao"}},
        {"the solvent taken, the button not; the angel solved",
         {L"Pm_isCorkscrewSet", L"Pm_isPlateSet", L"Pm_isBarrelOpen", L"Pm_isSolventTaken"},
         0,
         1,
         {"CATCHER_DOVECOTE", "CATCHER_TELESCOPE", "CATCHER_BARREL", "CH2-CastleRoof_ho-patch_f",
          "CH2-CastleRoof_without-lens_f", "CH2-CastleRoof_button_f"},
         "CATCHER_BARREL",
         kBarrel,
         kBarrelCatchers,
         kBarrelPictures,
         {"CH2-GOLD-BUTTON", "CH2-CastleRoof-BarrelCU_water-light_lm2", "CH2-CastleRoof-BarrelCU_without-bowl_f"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // FreshStory resets between cases, so no flag, key or task carries over from the case
        // before.
        FreshStory();
        SetFlags(c.flags);
        SetGameInt(kHoComplete, c.hoComplete);
        SetGameInt(kAngelState, c.angelState);
        Enter();
        EXPECT_EQ(Look(), c.look);
        // Only task 193 is rebuilt at entry, and only from the completion key; for example, the
        // third case, with the key at 1, expects {193}, while the flags set there add no task.
        EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), c.hoComplete ? std::set<int>{193} : std::set<int>{});
        ASSERT_NO_FATAL_FAILURE(OpenCloseUp(c.catcher, c.closeUp));
        EXPECT_EQ(CloseUpLookOf(c.catchers, c.pictures), c.closeUpLook);
        // Entering and opening a close-up must write no flag: the set read back equals the set
        // written.
        EXPECT_EQ(Flags(), std::set<std::wstring>(c.flags.begin(), c.flags.end()));
    }
}

TEST_F(CastleRoofTest, WithEveryFlagTrueTheFinishedOpenersAreOff) {
    // All ten story flags, the hunt finished and the angel at state 1 leave every opener and
    // picture off.
    SetFlags(std::vector<const wchar_t *>(std::begin(kAllFlags), std::end(kAllFlags)));
    SetGameInt(kHoComplete, 1);
    SetGameInt(kAngelState, 1);
    Enter();
    EXPECT_EQ(Look(), std::set<std::string>{});
    EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), std::set<int>{193});
    // A mouse layer of 0 here shows that entering a finished roof starts no animation that holds
    // the input.
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
}

// Each case opens one close-up and clicks its active catcher, either with an empty hand or with an
// item that does not fit the current step.
TEST_F(CastleRoofTest, AnEmptyHandGetsTheNextStepsRemarkAndAnItemTooEarlyDoesNothing) {
    struct Case {
        const char *what;
        std::vector<const wchar_t *> flags;
        const char *catcher, *closeUp;
        const wchar_t *held;  // null: an empty hand
        const wchar_t *remark;  // null: none; "bubble": the wrong-item bubble
    } cases[] = {
        {"telescope, no lens", {}, "CATCHER_TELESCOPE", kTelescope, nullptr, L"BB_CH2_CASTLEROOF_USE_CH1_MAGNIFIER"},
        {"telescope, lens, no print", {L"Pm_isMagnifierSet"}, "CATCHER_TELESCOPE", kTelescope, nullptr,
         L"BB_CH2_CASTLEROOF_USE_CH2_BLIND_PRINT"},
        {"telescope, print, no coal", {L"Pm_isMagnifierSet", L"Pm_isPrintSet"}, "CATCHER_TELESCOPE", kTelescope,
         nullptr, L"BB_CH2_CASTLEROOF_USE_CH2_COAL"},
        {"telescope, the print before the lens", {}, "CATCHER_TELESCOPE", kTelescope, L"CH2-BLIND-PRINT", nullptr},
        {"telescope, the coal before the print", {L"Pm_isMagnifierSet"}, "CATCHER_TELESCOPE", kTelescope,
         L"CH2-COAL", nullptr},
        {"telescope, another item", {}, "CATCHER_TELESCOPE", kTelescope, L"CH2-PLATE", L"bubble"},
        {"barrel, no corkscrew", {}, "CATCHER_BARREL", kBarrel, nullptr, L"BB_CH2_CASTLEROOF_USE_CH2_CORKSCREW"},
        {"barrel, the plate alone", {L"Pm_isPlateSet"}, "CATCHER_BARREL", kBarrel, nullptr,
         L"BB_CH2_CASTLEROOF_USE_CH2_CORKSCREW"},
        {"barrel, the corkscrew alone", {L"Pm_isCorkscrewSet"}, "CATCHER_BARREL", kBarrel, nullptr,
         L"BB_CH2_CASTLEROOF_USE_CH2_PLATE"},
        {"barrel, another item", {}, "CATCHER_BARREL", kBarrel, L"CH1-MAGNIFIER", L"bubble"},
        {"dovecote, empty hand", {}, "CATCHER_DOVECOTE", kDovecote, nullptr, L"BB_CH2_CASTLEROOF_USE_DOVE_SYMBOL"},
        {"dovecote, another item", {}, "CATCHER_DOVECOTE", kDovecote, L"CH2-COAL", L"bubble"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FreshStory();
        SetFlags(c.flags);
        Enter();
        ASSERT_NO_FATAL_FAILURE(OpenCloseUp(c.catcher, c.closeUp));
        if (c.held)
            Hold(c.held);
        // The active catcher is the opener's name plus "_ACTIVE", for example CATCHER_BARREL gives
        // CATCHER_BARREL_ACTIVE.
        const std::string active = std::string(c.catcher) + "_ACTIVE";
        ClickInCloseUp(active);
        // 0.3 s gives the remark or bubble time to appear before ExpectAnswer reads it.
        Seconds(0.3f);
        ExpectAnswer(c.remark);
        if (c.held) {
            // An item that does not fit stays with the player.
            EXPECT_TRUE(Has(c.held));
        }
        EXPECT_EQ(Flags(), std::set<std::wstring>(c.flags.begin(), c.flags.end()));
        // No wrong click may mark any of tasks 192 to 202.
        EXPECT_TRUE(DoneTasks(kFirstTask, kLastTask).empty());
        // Settling before the next case makes the fixture fail here, inside this case's trace, if
        // the close-up never comes back to rest.
        ASSERT_NO_FATAL_FAILURE(Settle());
    }
}

TEST_F(CastleRoofTest, TheFirstEmptyClickPullsTheCorkAndTheSecondGivesTheSolventPlate) {
    // The cork is pulled only when both the corkscrew and the plate are set, so both are set
    // before entering.
    SetFlags({L"Pm_isCorkscrewSet", L"Pm_isPlateSet"});
    Enter();
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_BARREL", kBarrel));
    ClickInCloseUp("CATCHER_BARREL_ACTIVE");
    EXPECT_FALSE(Flag(L"Pm_isBarrelOpen"));  // written as the solvent has run
    Settle();
    // The cork alone marks task 197; the solvent plate adds 198.
    EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), std::set<int>{197});
    EXPECT_FALSE(Has(L"CH2-SOLVENT-PLATE"));
    ClickInCloseUp("CATCHER_BARREL_ACTIVE");
    Receive(L"CH2-SOLVENT-PLATE");
    Settle();
    EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), (std::set<int>{197, 198}));
    // The button is still there: the close-up stays.
    EXPECT_EQ(Scene().GetOpenCloseUp(), kBarrel);
    // With the solvent taken, the active catcher no longer takes clicks, and only the button is
    // left to click.
    EXPECT_FALSE(CloseUpTakes("CATCHER_BARREL_ACTIVE"));
}

namespace {

// Ten minutes at 50 ms a frame.
class CastleRoofPigeonsTest : public CastleRoofTest {
protected:
    // At 50 ms a frame, ten minutes is 12,000 steps.
    CastleRoofPigeonsTest() : CastleRoofTest(50) {}
};

}  // namespace

TEST_F(CastleRoofPigeonsTest, OneFlightAtATimeTakesOffAndLandsEveryTwentySecondsForTenMinutes) {
    Enter();
    // The first take-off at the entry moves all three.
    EXPECT_EQ(Scene().GetFlightIndex(), 2);
    BaseGameObj *pigeons[] = {Object("PigeonFlyIdle1_vao"), Object("PigeonFlyIdle2_vao"),
                              Object("PigeonFlyIdle3_vao")};
    // These are the pigeons' resting x positions; each must have moved away from it and be above y
    // = -140, off the top.
    const float startX[] = {626, 626, 1000};
    for (int pigeon = 0; pigeon < 3; ++pigeon) {
        SCOPED_TRACE(pigeon);
        ASSERT_NE(pigeons[pigeon], nullptr);
        EXPECT_NE(pigeons[pigeon]->GetX(), startX[pigeon]);
        EXPECT_LT(pigeons[pigeon]->GetY(), -140);
    }
    // The flights as they begin: true for a take-off, false for a landing, with their time.
    std::vector<std::pair<bool, double>> flights;
    // The flags are sampled before the loop, so a take-off already running at entry is not counted
    // as a new start.
    bool wasUp = Flag(L"Pm_isPigeonStartUp"), wasDown = Flag(L"Pm_isPigeonStartDown");
    int mostPending = 0;
    // 10 × 60 × 20 = 12,000 frames of 0.05 s each, so 600 s.
    const int frames = 10 * 60 * 20;
    for (int frame = 1; frame <= frames; ++frame) {
        Seconds(0.05f);
        int pending = 0;
        // Counting the four pigeon timers every frame shows that no second timer is ever queued
        // while one is pending.
        for (int id : {CH2_CastleRoof::kTakeOffTimer, CH2_CastleRoof::kUpEndTimer, CH2_CastleRoof::kLandingTimer,
                       CH2_CastleRoof::kDownEndTimer})
            pending += Scene().HasTimer(id) ? 1 : 0;
        mostPending = std::max(mostPending, pending);
        const bool up = Flag(L"Pm_isPigeonStartUp"), down = Flag(L"Pm_isPigeonStartDown");
        // A take-off and a landing must never be flagged in the same frame.
        ASSERT_FALSE(up && down) << "frame " << frame;
        // Only the frame where a flag turns from false to true is recorded, as the start of that
        // flight.
        if (up && !wasUp)
            flights.emplace_back(true, frame * 0.05);
        if (down && !wasDown)
            flights.emplace_back(false, frame * 0.05);
        wasUp = up;
        wasDown = down;
    }
    EXPECT_EQ(mostPending, 1);
    // Take-offs and landings alternate, 10 s apart, for the whole stay.
    ASSERT_FALSE(flights.empty());
    // Since the entry's take-off was already running, the first start seen is a landing.
    EXPECT_FALSE(flights.front().first);  // the entry's take-off came first
    // The last start must come within two flights of the end, so the cycle keeps running for the
    // whole 600 s.
    EXPECT_GT(flights.back().second, frames * 0.05 - 2 * CH2_CastleRoof::kFlightSeconds);
    for (size_t i = 1; i < flights.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NE(flights[i].first, flights[i - 1].first);
        // 0.2 s allows four 50 ms frames of drift between one start and the next.
        EXPECT_NEAR(flights[i].second - flights[i - 1].second, CH2_CastleRoof::kFlightSeconds, 0.2);
    }
}

}  // namespace CastleRoofTests
