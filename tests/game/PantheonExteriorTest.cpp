// The square before the Pantheon played in the game over the generated tree: the four chains in story order with
// the tasks and the game-wide entries they write, the first visit's cut scene (shown again when left before it
// closed), the square and its close-ups rebuilt from the flags at checkpoints, the way in read from the entry
// puzzle's state, the parts of the urn and the plate, and the remarks and bubbles of the zones.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "LocationFixture.h"
#include "core/Strings.h"
#include "game/content/chapter2/CH2_PantheonExterior.h"
#include "game/guidance/TaskList.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "media/SoundEffects.h"
#include "objects/CutSceneMonolog.h"
#include "objects/MovieObj.h"
#include "objects/VertexAnimObj.h"
#include "player/GameState.h"
#include "player/Profile.h"

namespace PantheonExteriorTests {

using namespace Vesk;

namespace {

const char kSquare[] = "CH2-PantheonExterior";
const char kJupiterCU[] = "CH2-PantheonExterior-JupiterCU";
const char kObelusCU[] = "CH2-PantheonExterior-ObelusCU";
const char kDownspoutCU[] = "CH2-PantheonExterior-DownspoutCU";
const char kTableCU[] = "CH2-PantheonExterior-TableCU";
const char kDrawingCU[] = "CH2-PantheonExterior-TableCUdrawing";
// The entry puzzle's game-wide state, which the square reads to choose between the puzzle's opener
// and the way in. Of the states tested, only 1 opens the way.
const wchar_t kEntryState[] = L"CH2-PantheonExterior-EntryMG_GAME_STATE";
// Stays set until the first visit's cut scene has closed. SetUp and Fresh clear it so that most
// tests start past the cut scene.
const wchar_t kFirstLoad[] = L"IsFirstLoad";
// The message given when an item is held over a zone that takes an item instead of using one.
const wchar_t kItemOnItem[] = L"bb_i_can't_use_item_on_item";
// Their alphas follow the screwdriver: the first patch reaches 0 while the second is still drawn,
// and only then does the second start to fade.
const char kScrewPatch1[] = "CH2-PantheonExterior-TableCU_screw-patch-01_f";
const char kScrewPatch2[] = "CH2-PantheonExterior-TableCU_screw-patch-02_f";

// The square's eleven story flags. The story test expects all eleven set at its end, and the zone
// tests expect a refused click to add none.
const wchar_t *const kStoryFlags[] = {
    L"Pm_DiademUsed",      L"Pm_TuskUsed",     L"Pm_RamulusTaked",    L"Pm_PlatePartTaked",
    L"Pm_UrnTaked",        L"Pm_RamrodUsed",   L"Pm_SphynxTaked",     L"Pm_ProtractorTaked",
    L"Pm_DrawingTaked",    L"Pm_ScrewdriverUsed", L"Pm_AnkhTaked"};

// The square's zones and pictures that Look reports on.
const std::vector<const char *> kCatchers = {"CATCHER_JUPITER_CU", "CATCHER_ENTRY_MG",    "CATCHER_PANTHEON_UP",
                                             "CATCHER_OBELUS_CU",  "CATCHER_DOWNSPOT_CU", "CATCHER_TABLE_CU"};
const std::vector<const char *> kPictures = {
    "CH2-PantheonExterior_scene-without-crown_f", "CH2-PantheonExterior_close-pantheon-door_f",
    "CH2-PantheonExterior_without-tusk_f",        "CH2-PantheonExterior_obelisk-cover_f",
    "CH2-PantheonExterior_romulus_f",             "CH2-PantheonExterior_plate-part_f",
    "CH2-PantheonExterior_urn_f",                 "CH2-PantheonExterior_foliage_f",
    "CH2-PantheonExterior_sphinx_f",              "CH2-PantheonExterior_protractor_f",
    "CH2-PantheonExterior_drawing_f",             "CH2-PantheonExterior_ankh_f"};

class PantheonExteriorTest : public Location::LocationTest<CH2_PantheonExterior> {
protected:
    PantheonExteriorTest()
        : PantheonExteriorTest({"has no object", "not found", "missing", "MessageBox", "no frame animation", "rror",
                                "cannot", "can't", "Can't", "no particle"}) {}
    explicit PantheonExteriorTest(std::vector<const char *> reports) : LocationTest(kSquare, std::move(reports)) {}

    // Past the first visit's cut scene, unless the test wants it.
    void SetUp() override {
        // The base set-up must succeed before the flag is written.
        ASSERT_NO_FATAL_FAILURE(LocationTest::SetUp());
        SetFlag(kFirstLoad, false);
    }
    void Fresh() {
        // Clearing the profile also wipes the flag SetUp cleared, so it is cleared again.
        Profile::Instance().Clear(true);
        SetFlag(kFirstLoad, false);
    }

    std::set<std::wstring> Flags() { return FlagsOf(kStoryFlags); }
    std::set<std::string> Look() { return LookOf(kCatchers, kPictures); }
    // The drawing's close-up opened from the open table.
    void OpenPapers() {
        ClickInCloseUp("CATCHER_DRAWING_CU");
        Seconds(0.5f);
        ASSERT_EQ(Scene().GetOpenCloseUp(), kDrawingCU);
    }
    // A use that blocks input until its animation has ended.
    void Use(const std::wstring &item, const char *zone, int parts = 1) {
        // parts is how many parts of the item are held: 2 for the whole tusk.
        Hold(item, parts);
        ClickInCloseUp(zone);
        // Input is locked right after the click and stays locked until the step ends. After that,
        // the item is used up.
        EXPECT_EQ(Scene().GetMouseLayer(), 1);
        StepDone();
        WaitForIdleBar();
        EXPECT_FALSE(Has(item));
    }
    void Take(const char *zone, const std::wstring &item) {
        ClickInCloseUp(zone);
        Receive(item);
        StepDone();
    }
    // The statue stands on its animation's last frame once crowned; until then the animation has not shown.
    void ExpectStatueCrowned(bool crowned) {
        const VertexAnimObj *statue = Scene().GetVertexAnim("Jupiter_VAO");
        ASSERT_NE(statue, nullptr);
        if (crowned)
            EXPECT_EQ(statue->GetFrame(), float(statue->GetFrameCount() - 1));
        else
            EXPECT_EQ(statue->GetFrame(), 0);
        EXPECT_FALSE(statue->IsPlaying());
    }
    void ExpectClosedForGood(const char *opener) {
        // After half a second no close-up is open, and the opener no longer takes clicks, so the
        // emptied close-up cannot be reopened.
        Seconds(0.5f);
        EXPECT_EQ(Scene().GetOpenCloseUp(), "");
        EXPECT_FALSE(Takes(opener));
    }
};

}  // namespace

TEST_F(PantheonExteriorTest, TheStoryInItsOrderMarksTasks203To213AndWritesItsEntries) {
    CH2_PantheonExterior &square = Enter();
    // SetUp cleared the first-load flag, so no cut scene runs.
    EXPECT_EQ(square.GetMonolog(), nullptr);
    // Before the diadem, neither the puzzle nor the way in takes clicks.
    EXPECT_FALSE(Takes("CATCHER_ENTRY_MG"));
    EXPECT_FALSE(Takes("CATCHER_PANTHEON_UP"));

    // The table: the protractor, then the drawing from the papers and its note, which puts the papers down.
    OpenCloseUp("CATCHER_TABLE_CU", kTableCU);
    // The ankh cannot be taken while the screws hold it.
    EXPECT_FALSE(CloseUpTakes("CATCHER_TAKE_ANKH"));
    Take("CATCHER_TAKE_PROTRACTOR", L"CH2-PROTRACTOR");
    ASSERT_NO_FATAL_FAILURE(OpenPapers());
    // The note can be read only once the drawing is taken.
    EXPECT_FALSE(CloseUpTakes("CATCHER_READ_NOTE"));
    Take("CATCHER_TAKE_DRAWING", L"CH2-TIARA-DRAWING");
    EXPECT_FALSE(CloseUpTakes("CATCHER_TAKE_DRAWING"));
    EXPECT_TRUE(CloseUpTakes("CATCHER_READ_NOTE"));
    ClickInCloseUp("CATCHER_READ_NOTE");
    Seconds(0.5f);
    // Reading the note puts the papers down and returns to the table, where the papers' opener is
    // then off.
    EXPECT_EQ(square.GetOpenCloseUp(), kTableCU);
    EXPECT_FALSE(CloseUpTakes("CATCHER_DRAWING_CU"));
    EXPECT_EQ(CloseUpAlpha("CH2-PantheonExterior-TableCU_papers_f"), 0);
    EXPECT_FALSE(CloseUpTakes("CATCHER_TAKE_ANKH"));
    // The screwdriver turns the screws out one after the other; then the ankh, which empties the table.
    Hold(L"CH2-SCREWDRIVER");
    ClickInCloseUp("CATCHER_USE_SCREWDRIVER");
    EXPECT_EQ(square.GetMouseLayer(), 1);
    // The screws come out in turn: the first patch fades to 0 within 3 seconds while the second is
    // still drawn, then the second starts to fade.
    EXPECT_TRUE(RunUntil([&] { return CloseUpAlpha(kScrewPatch1) == 0; }, 3));
    EXPECT_GT(CloseUpAlpha(kScrewPatch2), 0);
    EXPECT_TRUE(RunUntil([&] { return CloseUpAlpha(kScrewPatch2) < 255; }, 3));
    // The flag waits for the step's end, and input stays locked until then.
    EXPECT_FALSE(Flag(L"Pm_ScrewdriverUsed"));
    EXPECT_EQ(square.GetMouseLayer(), 1);
    StepDone();
    EXPECT_EQ(CloseUpAlpha(kScrewPatch2), 0);
    EXPECT_TRUE(CloseUpTakes("CATCHER_TAKE_ANKH"));
    EXPECT_EQ(square.GetOpenCloseUp(), kTableCU);
    Take("CATCHER_TAKE_ANKH", L"CH2-ANKH");
    // Taking the ankh empties the table and closes it for good, and the screwdriver has been used
    // up.
    ExpectClosedForGood("CATCHER_TABLE_CU");
    EXPECT_FALSE(Has(L"CH2-SCREWDRIVER"));

    // The obelisk: the whole tusk opens the cover; Romulus alone leaves the close-up open, the plate part closes it.
    OpenCloseUp("CATCHER_OBELUS_CU", kObelusCU);
    EXPECT_FALSE(CloseUpTakes("CATCHER_CLICK_TAKE_RAMULUS"));
    // The tusk is held in both parts, whole. One part alone is refused, as the half-tusk test
    // shows.
    ASSERT_NO_FATAL_FAILURE(Use(L"CH1-TUSK", "CATCHER_CLICK_USE_TUSK", 2));
    EXPECT_FALSE(CloseUpTakes("CATCHER_CLICK_USE_TUSK"));
    Take("CATCHER_CLICK_TAKE_RAMULUS", L"CH2-ROMULUS");
    Seconds(0.5f);
    // After Romulus is taken the close-up stays open; only the plate part closes it.
    EXPECT_EQ(square.GetOpenCloseUp(), kObelusCU);
    Take("CATCHER_CLICK_TAKE_PLATE_PART", L"CH1-PLATE-PART");
    ExpectClosedForGood("CATCHER_OBELUS_CU");

    // The downspout: the urn part from the rubbish, the ramrod through the pipe, the sphinx out of it.
    OpenCloseUp("CATCHER_DOWNSPOT_CU", kDownspoutCU);
    // The ramrod zone takes clicks only once the urn part is out of the rubbish, and the sphinx
    // only after the ramrod.
    EXPECT_FALSE(CloseUpTakes("CATCHER_CLICK_USE_RAMROD"));
    Take("CATCHER_CLICK_TAKE_URN", L"CH2-URN");
    EXPECT_TRUE(CloseUpTakes("CATCHER_CLICK_USE_RAMROD"));
    EXPECT_FALSE(CloseUpTakes("CATCHER_CLICK_TAKE_SPHYNX"));
    ASSERT_NO_FATAL_FAILURE(Use(L"CH2-RAMROD", "CATCHER_CLICK_USE_RAMROD"));
    Take("CATCHER_CLICK_TAKE_SPHYNX", L"CH2-SPHINX-STATUE");
    ExpectClosedForGood("CATCHER_DOWNSPOT_CU");

    // Jupiter: the diadem, a second later the statue stirs in the square; then the entry puzzle is open.
    OpenCloseUp("CATCHER_JUPITER_CU", kJupiterCU);
    Hold(L"CH2-JUPITER-DIADEM");
    ClickInCloseUp("CATCHER_USE_DIADEM");
    EXPECT_EQ(square.GetMouseLayer(), 1);
    // After 1.1 seconds the close-up has closed back to the square. Input is still locked and the
    // flag not yet written until StepDone ends the use.
    Seconds(1.1f);
    EXPECT_EQ(square.GetOpenCloseUp(), "");
    EXPECT_EQ(square.GetMouseLayer(), 1);
    EXPECT_FALSE(Flag(L"Pm_DiademUsed"));
    StepDone();
    WaitForIdleBar();
    EXPECT_FALSE(Has(L"CH2-JUPITER-DIADEM"));
    EXPECT_FALSE(Takes("CATCHER_JUPITER_CU"));
    EXPECT_TRUE(Takes("CATCHER_ENTRY_MG"));
    EXPECT_FALSE(Takes("CATCHER_PANTHEON_UP"));
    ExpectStatueCrowned(true);
    // Played through, the four chains have marked all eleven tasks from 203 to 213.
    EXPECT_EQ(DoneTasks(203, 213), (std::set<int>{203, 204, 205, 206, 207, 208, 209, 210, 211, 212, 213}));

    // Back from the solved puzzle the way into the Pantheon is open.
    SetGameInt(kEntryState, 1);
    Enter();
    EXPECT_FALSE(Takes("CATCHER_ENTRY_MG"));
    EXPECT_TRUE(Takes("CATCHER_PANTHEON_UP"));
    EXPECT_EQ(Alpha("CH2-PantheonExterior_close-pantheon-door_f"), 0);
    EXPECT_EQ(Flags(), std::set<std::wstring>(std::begin(kStoryFlags), std::end(kStoryFlags)));
    // The urn part is recorded by the word ONE, and the plate part by THREE.
    EXPECT_EQ(GetGameString(L"CH2-URN_LAST_PART", L""), L"ONE");
    EXPECT_EQ(GetGameInt(L"CH2-URN_ONE_TAKEN", 0), 1);
    EXPECT_EQ(GetGameString(L"CH1-PLATE-PART_LAST_PART", L""), L"THREE");
    EXPECT_EQ(GetGameInt(L"CH1-PLATE-PART_THREE_TAKEN", 0), 1);
    // The inventory holds the taken items in the order they were taken. The diadem, tusk, ramrod
    // and screwdriver are gone.
    EXPECT_EQ(Panel().GetItems(),
              (std::vector<std::wstring>{L"CH2-PROTRACTOR", L"CH2-TIARA-DRAWING", L"CH2-ANKH", L"CH2-ROMULUS",
                                         L"CH1-PLATE-PART", L"CH2-URN", L"CH2-SPHINX-STATUE"}));
}

TEST_F(PantheonExteriorTest, TheFirstVisitsCutSceneShowsAgainUntilItHasClosed) {
    struct Case {
        const char *what;
        bool leftDuringIt;
    } cases[] = {{"left while it runs", true}, {"seen to its close", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The profile is cleared without clearing the flag again, so the visit counts as the first
        // and the cut scene runs.
        Profile::Instance().Clear(true);
        CH2_PantheonExterior &square = Enter();
        ASSERT_NE(square.GetMonolog(), nullptr);
        EXPECT_TRUE(square.AreBaseObjectsHidden());
        MovieObj *movie = square.GetMovie("FIRST_MONOLOG_MOV");
        ASSERT_NE(movie, nullptr);
        // The movie holds the input on mouse layer 1.
        EXPECT_EQ(movie->GetMouseLayer(), 1);
        if (!c.leftDuringIt) {
            // Seen to its close within 10 seconds, the cut scene brings back the base objects and
            // gives the closing remark.
            EXPECT_TRUE(RunUntil([&] { return Scene().GetMonolog() == nullptr; }, 10));
            StepDone();
            EXPECT_FALSE(square.AreBaseObjectsHidden());
            EXPECT_EQ(Remark(), L"BB_CH2_PANTHEONEXTERIOR_AFTER_MONOLOG_END");
        }
        // Read with a default of true: the flag is still set only when the scene was left during
        // the cut scene, and task 9 is marked only when the cut scene closed.
        EXPECT_EQ(Flag(kFirstLoad, true), c.leftDuringIt);
        EXPECT_EQ(TaskList::IsDone(9), !c.leftDuringIt);

        // The second visit replays the cut scene exactly when the first visit was left during it.
        Enter();
        EXPECT_EQ(Scene().GetMonolog() != nullptr, c.leftDuringIt);
        EXPECT_EQ(Scene().AreBaseObjectsHidden(), c.leftDuringIt);
    }
}

TEST_F(PantheonExteriorTest, TheSquareIsRebuiltFromItsFlagsAtEachCheckpoint) {
    const std::set<std::string> fresh = {
        "CATCHER_JUPITER_CU", "CATCHER_OBELUS_CU", "CATCHER_DOWNSPOT_CU", "CATCHER_TABLE_CU",
        "CH2-PantheonExterior_scene-without-crown_f", "CH2-PantheonExterior_close-pantheon-door_f",
        "CH2-PantheonExterior_without-tusk_f", "CH2-PantheonExterior_obelisk-cover_f",
        "CH2-PantheonExterior_romulus_f", "CH2-PantheonExterior_plate-part_f", "CH2-PantheonExterior_urn_f",
        "CH2-PantheonExterior_foliage_f", "CH2-PantheonExterior_sphinx_f", "CH2-PantheonExterior_protractor_f",
        "CH2-PantheonExterior_drawing_f", "CH2-PantheonExterior_ankh_f"};
    const auto with = [&](std::vector<std::string> gone, std::vector<std::string> come = {}) {
        // The fresh look, minus the zones and pictures in gone, plus those in come.
        return Location::LookChanged(fresh, gone, come);
    };
    struct Case {
        const char *what;
        std::vector<const wchar_t *> flags;
        int entryState;
        std::set<std::string> look;
    } cases[] = {
        {"a first visit past its cut scene", {}, 2, fresh},
        {"the diadem on, the cover open, the urn part and the protractor taken",
         {L"Pm_DiademUsed", L"Pm_TuskUsed", L"Pm_UrnTaked", L"Pm_ProtractorTaked"},
         2,
         with({"CATCHER_JUPITER_CU", "CH2-PantheonExterior_scene-without-crown_f",
               "CH2-PantheonExterior_without-tusk_f", "CH2-PantheonExterior_obelisk-cover_f",
               "CH2-PantheonExterior_urn_f", "CH2-PantheonExterior_protractor_f"},
              {"CATCHER_ENTRY_MG"})},
        {"Romulus, the downspout cleared, the drawing and the screws out",
         {L"Pm_DiademUsed", L"Pm_TuskUsed", L"Pm_RamulusTaked", L"Pm_UrnTaked", L"Pm_RamrodUsed",
          L"Pm_DrawingTaked", L"Pm_ScrewdriverUsed"},
         4,
         with({"CATCHER_JUPITER_CU", "CH2-PantheonExterior_scene-without-crown_f",
               "CH2-PantheonExterior_without-tusk_f", "CH2-PantheonExterior_obelisk-cover_f",
               "CH2-PantheonExterior_romulus_f", "CH2-PantheonExterior_urn_f", "CH2-PantheonExterior_foliage_f",
               "CH2-PantheonExterior_drawing_f"},
              {"CATCHER_ENTRY_MG"})},
        {"the obelisk and the downspout emptied, the puzzle solved",
         {L"Pm_DiademUsed", L"Pm_TuskUsed", L"Pm_RamulusTaked", L"Pm_PlatePartTaked", L"Pm_UrnTaked",
          L"Pm_RamrodUsed", L"Pm_SphynxTaked"},
         1,
         with({"CATCHER_JUPITER_CU", "CH2-PantheonExterior_scene-without-crown_f",
               "CH2-PantheonExterior_close-pantheon-door_f", "CATCHER_OBELUS_CU",
               "CH2-PantheonExterior_without-tusk_f", "CH2-PantheonExterior_obelisk-cover_f",
               "CH2-PantheonExterior_romulus_f", "CH2-PantheonExterior_plate-part_f", "CATCHER_DOWNSPOT_CU",
               "CH2-PantheonExterior_urn_f", "CH2-PantheonExterior_foliage_f", "CH2-PantheonExterior_sphinx_f"},
              {"CATCHER_PANTHEON_UP"})},
    };
    // With the diadem on, entry states 2 and 4 keep the puzzle's opener, while 1 replaces it with
    // the way in. The table's zone stays until the ankh is taken.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        SetFlags(c.flags);
        // The state is always written here, even in the first case, where without the diadem
        // neither opener shows.
        SetGameInt(kEntryState, c.entryState);
        Enter();
        EXPECT_EQ(Scene().GetMonolog(), nullptr);
        EXPECT_EQ(Look(), c.look);
        // Every case but the first sets Pm_DiademUsed, so a non-empty flag list means a crowned
        // statue.
        ExpectStatueCrowned(!c.flags.empty());
        // A rebuild marks no tasks, and it leaves no input lock.
        EXPECT_TRUE(DoneTasks(203, 213).empty());
        EXPECT_EQ(Scene().GetMouseLayer(), 0);
    }
}

TEST_F(PantheonExteriorTest, EachCloseUpIsRebuiltFromTheFlags) {
    struct Case {
        const char *opener, *closeUp;
        std::vector<const wchar_t *> flags;
        std::vector<const char *> catchers, pictures;
        std::set<std::string> look;
    } cases[] = {
        {"CATCHER_OBELUS_CU",
         kObelusCU,
         {},
         {"CATCHER_CLICK_USE_TUSK", "CATCHER_CLICK_TAKE_RAMULUS", "CATCHER_CLICK_TAKE_PLATE_PART"},
         {"CH2-PantheonExterior-ObelusCU_tusk-patch-01_f", "CH2-PantheonExterior-ObelusCU_tusk-patch-02_f",
          "CH2-PantheonExterior-ObelusCU_CH2-ROMULUS_o", "CH2-PantheonExterior-ObelusCU_CH1-PLATE-PART_o"},
         {"CATCHER_CLICK_USE_TUSK", "CH2-PantheonExterior-ObelusCU_tusk-patch-01_f",
          "CH2-PantheonExterior-ObelusCU_tusk-patch-02_f", "CH2-PantheonExterior-ObelusCU_CH2-ROMULUS_o",
          "CH2-PantheonExterior-ObelusCU_CH1-PLATE-PART_o"}},
        {"CATCHER_OBELUS_CU",
         kObelusCU,
         {L"Pm_TuskUsed", L"Pm_RamulusTaked"},
         {"CATCHER_CLICK_USE_TUSK", "CATCHER_CLICK_TAKE_RAMULUS", "CATCHER_CLICK_TAKE_PLATE_PART"},
         {"CH2-PantheonExterior-ObelusCU_tusk-patch-01_f", "CH2-PantheonExterior-ObelusCU_tusk-patch-02_f",
          "CH2-PantheonExterior-ObelusCU_CH2-ROMULUS_o", "CH2-PantheonExterior-ObelusCU_CH1-PLATE-PART_o"},
         {"CATCHER_CLICK_TAKE_PLATE_PART", "CH2-PantheonExterior-ObelusCU_CH1-PLATE-PART_o"}},
        {"CATCHER_DOWNSPOT_CU",
         kDownspoutCU,
         {L"Pm_UrnTaked", L"Pm_RamrodUsed"},
         {"CATCHER_CLICK_TAKE_URN", "CATCHER_CLICK_USE_RAMROD", "CATCHER_CLICK_TAKE_SPHYNX"},
         {"CH2-PantheonExterior-DownspoutCU_CH2-URN_o", "Ramrod_VAO"},
         {"CATCHER_CLICK_TAKE_SPHYNX", "Ramrod_VAO"}},
        {"CATCHER_TABLE_CU",
         kTableCU,
         {L"Pm_DrawingTaked", L"Pm_ScrewdriverUsed"},
         {"CATCHER_TAKE_PROTRACTOR", "CATCHER_DRAWING_CU", "CATCHER_USE_SCREWDRIVER", "CATCHER_TAKE_ANKH"},
         {"CH2-PantheonExterior-TableCU_CH2-PROTRACTOR_o", "CH2-PantheonExterior-TableCU_papers_f",
          "CH2-PantheonExterior-TableCUdrawing_CH2-TIARA-DRAWING_o", kScrewPatch1, kScrewPatch2,
          "CH2-PantheonExterior-TableCU_CH2-ANKH_o"},
         {"CATCHER_TAKE_PROTRACTOR", "CATCHER_TAKE_ANKH", "CH2-PantheonExterior-TableCU_CH2-PROTRACTOR_o",
          "CH2-PantheonExterior-TableCU_CH2-ANKH_o"}},
    };
    // Each case opens its close-up over a square rebuilt from its flags.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.closeUp);
        Fresh();
        SetFlags(c.flags);
        Enter();
        OpenCloseUp(c.opener, c.closeUp);
        // Only the listed zones that take clicks and the listed pictures that show are reported.
        // For example, a fresh obelisk lets only the tusk zone take clicks while all four pictures
        // show, and after the tusk and Romulus only the plate part's zone and picture are left.
        EXPECT_EQ(CloseUpLookOf(c.catchers, c.pictures), c.look);
    }
}

TEST_F(PantheonExteriorTest, OnlyTheSolvedEntryPuzzleOpensTheWayIntoThePantheon) {
    struct Case {
        bool diadem;
        int state;  // -1: never written
        bool puzzle, pantheon;
    } cases[] = {
        {false, -1, false, false}, {true, -1, true, false}, {true, 0, true, false},
        {true, 4, true, false},    {true, 3, true, false},  {true, 1, false, true},
    };
    // Without the diadem neither opener shows. With it, every tested state but 1 shows the puzzle,
    // and 1 shows the way in.
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "diadem " << c.diadem << ", state " << c.state);
        Fresh();
        SetFlag(L"Pm_DiademUsed", c.diadem);
        // A negative state leaves the key unwritten.
        if (c.state >= 0)
            SetGameInt(kEntryState, c.state);
        // Both visits, the first after the puzzle and the next, show the same.
        for (int visit = 0; visit < 2; ++visit) {
            Enter();
            EXPECT_EQ(Takes("CATCHER_ENTRY_MG"), c.puzzle);
            EXPECT_EQ(Takes("CATCHER_PANTHEON_UP"), c.pantheon);
            // The closed door picture shows exactly while the way in is shut.
            EXPECT_EQ(Alpha("CH2-PantheonExterior_close-pantheon-door_f") > 0, !c.pantheon);
        }
    }
}

TEST_F(PantheonExteriorTest, AnAllFlagsProfileBuildsTheSquareWithEveryOpenerOff) {
    // All eleven flags and a solved puzzle leave only the way into the Pantheon among the square's
    // zones and pictures, with the statue crowned and no input lock.
    SetFlags(std::vector<const wchar_t *>(std::begin(kStoryFlags), std::end(kStoryFlags)));
    SetGameInt(kEntryState, 1);
    Enter();
    EXPECT_EQ(Scene().GetMonolog(), nullptr);
    EXPECT_EQ(Look(), (std::set<std::string>{"CATCHER_PANTHEON_UP"}));
    ExpectStatueCrowned(true);
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
}

TEST_F(PantheonExteriorTest, ThePartsOfTheUrnAndThePlateAreRecordedByTheirWord) {
    struct Case {
        const char *opener, *closeUp;
        std::vector<const wchar_t *> flags;
        const char *zone;
        std::wstring item, word;
    } cases[] = {
        {"CATCHER_DOWNSPOT_CU", kDownspoutCU, {}, "CATCHER_CLICK_TAKE_URN", L"CH2-URN", L"ONE"},
        {"CATCHER_OBELUS_CU", kObelusCU, {L"Pm_TuskUsed"}, "CATCHER_CLICK_TAKE_PLATE_PART", L"CH1-PLATE-PART",
         L"THREE"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.zone);
        Fresh();
        // The plate part's zone needs Pm_TuskUsed, the open cover, before it takes clicks.
        SetFlags(c.flags);
        Enter();
        OpenCloseUp(c.opener, c.closeUp);
        Take(c.zone, c.item);
        // Taking writes the item's word as its last part and marks only that word as taken; the
        // other words read 0.
        EXPECT_EQ(GetGameString(c.item + L"_LAST_PART", L""), c.word);
        for (const wchar_t *word : {L"ONE", L"TWO", L"THREE"}) {
            SCOPED_TRACE(NarrowString(word));
            EXPECT_EQ(GetGameInt(c.item + L"_" + word + L"_TAKEN", 0), word == c.word ? 1 : 0);
        }
    }
}

TEST_F(PantheonExteriorTest, AZoneThatWantsAnItemGivesItsRemarkToAnEmptyHandAndABubbleToAnyOther) {
    struct Case {
        const char *opener, *closeUp, *zone;
        std::vector<const wchar_t *> flags;
        const wchar_t *remark;  // null: a taking, refused with the item-on-item bubble
        const char *sound;
    } cases[] = {
        {"CATCHER_JUPITER_CU", kJupiterCU, "CATCHER_USE_DIADEM", {}, L"CH2_PANTHEONEXTERIOR_JUPITER_CU_USE_DIADEM",
         nullptr},
        {"CATCHER_OBELUS_CU", kObelusCU, "CATCHER_CLICK_USE_TUSK", {}, L"CH2_PANTHEONEXTERIOR_OBELISK_CU_USE_TUSK",
         nullptr},
        {"CATCHER_DOWNSPOT_CU", kDownspoutCU, "CATCHER_CLICK_USE_RAMROD", {L"Pm_UrnTaked"},
         L"CH2_PANTHEONEXTERIOR_TUBE_CU_USE_RAMROD", "CH2-PantheonExterior/click_garbage"},
        {"CATCHER_TABLE_CU", kTableCU, "CATCHER_USE_SCREWDRIVER", {},
         L"CH2_PANTHEONEXTERIOR_TABLE_CU_USE_SCREWDRIVER", "CH2-PantheonExterior/click_stucked_cross"},
        {"CATCHER_OBELUS_CU", kObelusCU, "CATCHER_CLICK_TAKE_RAMULUS", {L"Pm_TuskUsed"}, nullptr, nullptr},
        {"CATCHER_DOWNSPOT_CU", kDownspoutCU, "CATCHER_CLICK_TAKE_URN", {}, nullptr, nullptr},
        {"CATCHER_TABLE_CU", kTableCU, "CATCHER_TAKE_PROTRACTOR", {}, nullptr, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.zone);
        Fresh();
        SetFlags(c.flags);
        // The flags before the visit, kept to show that no click writes one.
        const std::set<std::wstring> flags = Flags();
        Enter();
        OpenCloseUp(c.opener, c.closeUp);
        // Zones with a remark give it first to an empty hand, together with the zone's sound for
        // the ramrod and the screwdriver.
        if (c.remark) {
            ClickInCloseUp(c.zone);
            EXPECT_EQ(Message(), c.remark);
            if (c.sound) {
                EXPECT_TRUE(IsSfxPlaying(c.sound));
            }
            StepDone();
            Seconds(4);
        }
        Hold(L"CH2-PLATE");
        ClickInCloseUp(c.zone);
        // With the plate held, a use zone gives a bubble and a taking zone gives the item-on-item
        // message.
        if (c.remark)
            ExpectBubble();
        else
            EXPECT_EQ(Message(), kItemOnItem);
        StepDone();
        WaitForIdleBar();
        // The plate stays in the hand, and no flag or task changes.
        EXPECT_TRUE(Has(L"CH2-PLATE"));
        EXPECT_EQ(Flags(), flags);
        EXPECT_TRUE(DoneTasks(203, 213).empty());
    }
}

TEST_F(PantheonExteriorTest, AHalfTuskIsAWrongItemAndStaysInTheHand) {
    Enter();
    OpenCloseUp("CATCHER_OBELUS_CU", kObelusCU);
    Hold(L"CH1-TUSK");
    // Only one part of the tusk is held, so the item is incomplete.
    ASSERT_FALSE(Panel().IsItemComplete(L"CH1-TUSK"));
    ClickInCloseUp("CATCHER_CLICK_USE_TUSK");
    ExpectBubble();
    StepDone();
    EXPECT_EQ(Panel().GetHeldItem(), L"CH1-TUSK");
    // The first tusk patch is still drawn at full alpha, 255.
    EXPECT_EQ(CloseUpAlpha("CH2-PantheonExterior-ObelusCU_tusk-patch-01_f"), 255);
    EXPECT_TRUE(Flags().empty());
    EXPECT_TRUE(DoneTasks(203, 213).empty());
}

TEST_F(PantheonExteriorTest, TheNoteOnlyReadsWithAnEmptyHandOnceTheDrawingIsTaken) {
    Enter();
    OpenCloseUp("CATCHER_TABLE_CU", kTableCU);
    ASSERT_NO_FATAL_FAILURE(OpenPapers());
    Take("CATCHER_TAKE_DRAWING", L"CH2-TIARA-DRAWING");
    Hold(L"CH2-PLATE");
    ClickInCloseUp("CATCHER_READ_NOTE");
    // A held item gets a bubble, and the drawing's close-up stays open.
    ExpectBubble();
    StepDone();
    EXPECT_EQ(Scene().GetOpenCloseUp(), kDrawingCU);
    // PutBack empties the hand, so the same click then reads the note.
    PutBack();
    ClickInCloseUp("CATCHER_READ_NOTE");
    Seconds(0.5f);
    EXPECT_EQ(Scene().GetOpenCloseUp(), kTableCU);
    EXPECT_FALSE(CloseUpTakes("CATCHER_DRAWING_CU"));
    // The protractor was never taken, so its zone still takes clicks.
    EXPECT_TRUE(CloseUpTakes("CATCHER_TAKE_PROTRACTOR"));
}

namespace {

// The square whose descriptions lack the animations: their steps report it and end at once.
class PantheonExteriorWithoutAnimationsTest : public PantheonExteriorTest {
protected:
    PantheonExteriorWithoutAnimationsTest() : PantheonExteriorTest({"no particle", "no frame animation"}) {}

    // The description with the animation's line left out.
    void DropAnimation(const std::string &path, const std::string &anim) {
        const std::string text = ReadDataFile(path);
        ASSERT_FALSE(text.empty()) << path;
        // Removes the self-closing VertexAnimObj element with the given id, together with the
        // whitespace before it.
        const std::string without =
            std::regex_replace(text, std::regex("\\s*<VertexAnimObj id=\"" + anim + "\"[^>]*/>"), "");
        // An unchanged text means the id was not found, and the test stops rather than play with
        // the animation still present.
        ASSERT_NE(without, text) << anim;
        ReplaceDataFile(path, without);
    }
};

}  // namespace

TEST_F(PantheonExteriorWithoutAnimationsTest, AUseWhoseAnimationIsMissingEndsAtOnceWithALogLine) {
    const std::string folder = "Res/Scenes/CH2-PantheonExterior/";
    struct Case {
        std::string description;
        const char *anim, *opener, *closeUp, *zone;
        std::vector<const wchar_t *> flags;
        std::wstring item;
        int parts, task;
        const wchar_t *flag;
    } cases[] = {
        {folder + "scene_base.xml", "Jupiter_VAO", "CATCHER_JUPITER_CU", kJupiterCU, "CATCHER_USE_DIADEM", {},
         L"CH2-JUPITER-DIADEM", 1, 203, L"Pm_DiademUsed"},
        {folder + "closeups/CH2-PantheonExterior-ObelusCU/scene_base.xml", "OpenCover_VAO", "CATCHER_OBELUS_CU",
         kObelusCU, "CATCHER_CLICK_USE_TUSK", {}, L"CH1-TUSK", 2, 204, L"Pm_TuskUsed"},
        {folder + "closeups/CH2-PantheonExterior-DownspoutCU/scene_base.xml", "Ramrod_VAO", "CATCHER_DOWNSPOT_CU",
         kDownspoutCU, "CATCHER_CLICK_USE_RAMROD", {L"Pm_UrnTaked"}, L"CH2-RAMROD", 1, 208, L"Pm_RamrodUsed"},
        {folder + "closeups/CH2-PantheonExterior-TableCU/scene_base.xml", "Screwdriver_VAO", "CATCHER_TABLE_CU",
         kTableCU, "CATCHER_USE_SCREWDRIVER", {}, L"CH2-SCREWDRIVER", 1, 212, L"Pm_ScrewdriverUsed"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.anim);
        // Each case removes the animation its own use would play before the square is entered.
        ASSERT_NO_FATAL_FAILURE(DropAnimation(c.description, c.anim));
        Fresh();
        SetFlags(c.flags);
        Enter();
        OpenCloseUp(c.opener, c.closeUp);
        Hold(c.item, c.parts);
        ClickInCloseUp(c.zone);
        // Only the one second the diadem and the tusk wait before their animation.
        ASSERT_TRUE(RunUntil([&] { return Scene().GetMouseLayer() == 0; }, 1.5f));
        // The use still ends: its flag is written, only its own task is marked, the log names the
        // missing animation, and the item is used up.
        EXPECT_TRUE(Flag(c.flag));
        EXPECT_EQ(DoneTasks(203, 213), std::set<int>{c.task});
        EXPECT_GE(LogLinesWith(c.anim), 1);
        WaitForIdleBar();
        EXPECT_FALSE(Has(c.item));
    }
}

}  // namespace PantheonExteriorTests
