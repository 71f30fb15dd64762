// Bruno's house played in the game over the generated tree: the first visit's shadow once, the four corners of the
// room in story order with the tasks and flags they write, the room rebuilt from its flags at its checkpoints, the
// twins in either order, the table closing for good only after both its takings, the whole figurine only, the
// remarks and bubbles of every zone that wants an item, and the bedroom door under the mouse.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "LocationFixture.h"
#include "core/Strings.h"
#include "game/content/chapter2/CH2_BrunoHouse.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "game/scenes/HintGraph.h"
#include "game/scenes/MotionCatcher.h"
#include "media/SoundEffects.h"
#include "objects/CutSceneMonolog.h"
#include "objects/MovieObj.h"
#include "player/GameState.h"
#include "player/Profile.h"

namespace BrunoHouseTests {

using namespace Vesk;

namespace {

// Each test builds a profile out of story flags and two game ints, enters the room through the
// LocationTest fixture over CH2_BrunoHouse, then drives it with held items, clicks in close-ups
// and simulated seconds. The room is read back as one set of names: the catchers that take the
// mouse together with the pictures that show, so one equality checks a whole room or close-up.
// Tasks are read back as the set done between 101 and 111, and flags as the subset of kStoryFlags
// that is set. Loops over cases clear the profile before writing each case's flags, so a case sees
// only its own state.
const char kHouse[] = "CH2-BrunoHouse";
const char kSecretary[] = "CH2-BrunoHouse-SecretaryCU";
const char kBitchwolf[] = "CH2-BrunoHouse-BitchwolfCU";
const char kPaper[] = "CH2-BrunoHouse-Paper";
const char kTable[] = "CH2-BrunoHouse-TableCU";
const char kBookshelf[] = "CH2-BrunoHouse-BookshelfCU";
// Game ints, not flags: kSecretaryComplete at 1 is the won hunt, which alone marks task 111 on
// entry; kPortraitsState is 1 in the case described as the portraits done and 2 in the others.
const wchar_t kSecretaryComplete[] = L"CH2-BrunoHouse-SecretaryHO_complete_no_object_name";
const wchar_t kPortraitsState[] = L"CH2-Bruno-House-PortraitsMG_GAME_STATE";

// Every story flag the room writes, ten in all; the full story run in order must leave exactly
// these set, and Flags() looks at no other.
const wchar_t *const kStoryFlags[] = {L"PM_USE_WARMEN",  L"PM_USE_REM",     L"PM_USE_ROMULUS", L"PM_TAKE_SCRIPT",
                                      L"PM_USE_MALLET",  L"PM_USE_KERNELS", L"PM_USE_HORN",    L"PM_COLLECT_BOMB",
                                      L"PM_TAKE_BOMB",   L"PM_USE_STOAT"};

class BrunoHouseTest : public Location::LocationTest<CH2_BrunoHouse> {
protected:
    BrunoHouseTest()
        : LocationTest(kHouse, {"has no object", "not found", "missing", "MessageBox", "no frame animation", "rror",
                                "cannot", "can't", "Can't"}) {}

    // Past the first visit's cut scene, unless the test wants it.
    void SetUp() override {
        // A fatal failure in the base setup stops here, before the first-scene flag is written
        // into a profile that may not exist.
        ASSERT_NO_FATAL_FAILURE(LocationTest::SetUp());
        SetFlag(L"FIRST_OPEN_SCENE");
    }

    std::set<std::wstring> Flags() { return FlagsOf(kStoryFlags); }
    // Any alpha above zero counts as shown, so a picture still fading out is still seen.
    bool Shows(const char *picture) { return Alpha(picture) > 0; }
    bool ShowsInCloseUp(const char *picture) { return CloseUpAlpha(picture) > 0; }

    // The catchers of the room that take the mouse and its pictures that show.
    std::set<std::string> Look() {
        // Only these seven catchers and twelve pictures are sampled; anything else in the room
        // stays outside every comparison of Look().
        static const std::vector<const char *> kCatchers = {
            "CATCHER_SECRETARY_CU", "CATHCER_TELEPORT_HO",  "CATCHER_BITCHWOLF_CU",         "CATHCER_TELEPORT_MG",
            "CATCHER_TABLE_CU",     "CATCHER_BOOKSHELF_CU", "CATHCER_TELEPORT_CH2_BEDROOM"};
        static const std::vector<const char *> kPictures = {
            "CH2-BrunoHouse_ho-secretary_f",      "CH2-BrunoHouse_scene-without-rem_f",
            "CH2-BrunoHouse_scene-without-romul_f", "CH2-BrunoHouse_drawing_f",
            "CH2-BrunoHouse_scene-whole-nut_f",   "CH2-BrunoHouse_nut-core_f",
            "CH2-BrunoHouse_nut_f",               "CH2-BrunoHouse_scene-powder_f",
            "CH2-BrunoHouse_bomb-parts_f",        "CH2-BrunoHouse_bomb_f",
            "CH2-BrunoHouse_cap_f",               "CH2-BrunoHouse_bedroom-door_f"};
        return LookOf(kCatchers, kPictures);
    }
    // The catchers of the open close-up that take the mouse and its pictures that show.
    std::set<std::string> CloseUpLook(const std::vector<const char *> &names) {
        std::set<std::string> look;
        for (const char *name : names)
            if (CloseUp() && CloseUp()->GetCatcher(name) ? CloseUpTakes(name) : ShowsInCloseUp(name))
                look.insert(name);
        return look;
    }
};

// The table close-up's five catchers followed by its seven pictures; namespace scope lets the
// cases below hold it by reference.
const std::vector<const char *> kTableNames = {
    "CATHCER_USE_MALLET", "CATHCER_TAKE_NUTSE", "CATHCER_USE_HORN_WITH_POWDER", "CATHCER_COLLECT_BOMB",
    "CATHCER_TAKE_BOMB", "CH2-BrunoHouse-TableCU_whole-nuts_f", "CH2-BrunoHouse-TableCU_nuts_f",
    "CH2-BrunoHouse-TableCU_CH2-NUT-KERNELS_o", "CH2-BrunoHouse-TableCU_without-powder_f",
    "CH2-BrunoHouse-TableCU_open-bomb_f", "CH2-BrunoHouse-TableCU_patch-for-powder_f",
    "CH2-BrunoHouse-TableCU_CH2-BOMB_o"};
// The she-wolf close-up's two catchers and three pictures.
const std::vector<const char *> kBitchwolfNames = {
    "CATHCER_REM_ROMULUS", "CATHCER_TAKE_SCRIPT", "CH2-BrunoHouse-BitchwolfCU_rem_f",
    "CH2-BrunoHouse-BitchwolfCU_romulus_f", "CH2-BrunoHouse-BitchwolfCU_close-mouth_f"};

}  // namespace

TEST_F(BrunoHouseTest, TheStoryInItsOrderMarksTasks101To111AndWritesItsFlags) {
    CH2_BrunoHouse &house = Enter();
    // No talk on entry, since SetUp already marked the first scene as seen.
    EXPECT_EQ(house.GetMonolog(), nullptr);

    // The secretary: the whole legionary opens it; it closes by itself and leads to the hunt.
    OpenCloseUp("CATCHER_SECRETARY_CU", kSecretary);
    // Three parts is the whole figurine; fewer parts leave the secretary shut, as
    // OnlyTheWholeFigurineOpensTheSecretary shows.
    Hold(L"CH1-LEGIONARE-FIGURINE", 3);
    ClickInCloseUp("CATHCER_USE_WARMEN");
    // The scene sits on mouse layer 1 while the use plays.
    EXPECT_EQ(house.GetMouseLayer(), 1);
    StepDone();
    Seconds(0.5f);
    // Half a second after the step the secretary has closed itself without a click.
    EXPECT_EQ(house.GetOpenCloseUp(), "");
    EXPECT_FALSE(Has(L"CH1-LEGIONARE-FIGURINE"));
    // The secretary's own catcher gives way to the teleport towards the hunt, and the open
    // secretary's picture shows in the room.
    EXPECT_TRUE(Takes("CATHCER_TELEPORT_HO"));
    EXPECT_FALSE(Takes("CATCHER_SECRETARY_CU"));
    EXPECT_TRUE(Shows("CH2-BrunoHouse_ho-secretary_f"));

    // The she-wolf: the twins, then the script read and taken.
    OpenCloseUp("CATCHER_BITCHWOLF_CU", kBitchwolf);
    // Rem first here; the other order is covered by
    // TheTwinsInEitherOrderReleaseThePaperWithTheSecond.
    for (const wchar_t *twin : {L"CH2-REM", L"CH2-ROMULUS"}) {
        Hold(twin);
        ClickInCloseUp("CATHCER_REM_ROMULUS");
        StepDone();
    }
    ClickInCloseUp("CATHCER_TAKE_SCRIPT");
    Seconds(0.5f);
    // Asserted, because the next click is meant for the paper close-up and would land elsewhere if
    // it had not opened.
    ASSERT_EQ(house.GetOpenCloseUp(), kPaper);
    ClickInCloseUp("CATHCER_TAKE");
    Receive(L"CH2-TRUMPET-DRAWING");
    StepDone();
    EXPECT_EQ(house.GetOpenCloseUp(), "");
    // With the script taken the she-wolf no longer takes the mouse and the drawing is gone from
    // the room.
    EXPECT_FALSE(Takes("CATCHER_BITCHWOLF_CU"));
    EXPECT_FALSE(Shows("CH2-BrunoHouse_drawing_f"));

    // The table: the mallet and the kernels, the horn's powder, the bomb closed and taken.
    OpenCloseUp("CATCHER_TABLE_CU", kTable);
    Hold(L"CH1-MALLET");
    ClickInCloseUp("CATHCER_USE_MALLET");
    EXPECT_EQ(house.GetMouseLayer(), 1);
    StepDone();
    // The mallet hides the whole nuts, which uncovers the take of the kernels.
    EXPECT_FALSE(ShowsInCloseUp("CH2-BrunoHouse-TableCU_whole-nuts_f"));
    ClickInCloseUp("CATHCER_TAKE_NUTSE");
    Receive(L"CH2-NUT-KERNELS");
    StepDone();
    Hold(L"CH2-HORN-WITH-POWDER");
    ClickInCloseUp("CATHCER_USE_HORN_WITH_POWDER");
    EXPECT_EQ(house.GetMouseLayer(), 1);
    // The horn stays in the hand while the powder is poured and only returns once the bar is idle;
    // it is not used up.
    EXPECT_EQ(Panel().GetHeldItem(), L"CH2-HORN-WITH-POWDER");
    StepDone();
    WaitForIdleBar();
    EXPECT_EQ(Panel().GetHeldItem(), L"NOTHING");
    EXPECT_TRUE(Has(L"CH2-HORN-WITH-POWDER"));
    ClickInCloseUp("CATHCER_COLLECT_BOMB");
    StepDone();
    ClickInCloseUp("CATHCER_TAKE_BOMB");
    Receive(L"CH2-BOMB");
    StepDone();
    Seconds(0.5f);
    EXPECT_EQ(house.GetOpenCloseUp(), "");
    // The bomb was the last of the table's two takings, so the close-up closes itself and the
    // table's catcher is off.
    EXPECT_FALSE(Takes("CATCHER_TABLE_CU"));

    // The bookshelf: the stoat fetches the cap and comes back to the bar.
    OpenCloseUp("CATCHER_BOOKSHELF_CU", kBookshelf);
    Hold(L"CH1-STOAT");
    ClickInCloseUp("CATHCER_USE_STOAT");
    EXPECT_EQ(house.GetMouseLayer(), 1);
    // PM_USE_STOAT is not yet written while the stoat is out; it is set by the end of the story,
    // after the cap has been received.
    EXPECT_TRUE(Flags().count(L"PM_USE_STOAT") == 0);
    Receive(L"CH1-TOQUE");
    StepDone();
    Seconds(0.5f);
    EXPECT_EQ(house.GetOpenCloseUp(), "");
    // The stoat is back in the inventory, and the cap has left the room.
    EXPECT_TRUE(Has(L"CH1-STOAT"));
    EXPECT_FALSE(Takes("CATCHER_BOOKSHELF_CU"));
    EXPECT_FALSE(Shows("CH2-BrunoHouse_cap_f"));
    // Ten tasks, 101 to 110; 111 waits for the hunt.
    EXPECT_EQ(DoneTasks(101, 111), (std::set<int>{101, 102, 103, 104, 105, 106, 107, 108, 109, 110}));

    // Back from the won hunt.
    SetGameInt(kSecretaryComplete, 1);
    // Entering again with the hunt won marks 111 and switches the teleport towards the hunt off.
    Enter();
    EXPECT_EQ(DoneTasks(101, 111), (std::set<int>{101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111}));
    EXPECT_FALSE(Takes("CATHCER_TELEPORT_HO"));
    EXPECT_EQ(Flags(), std::set<std::wstring>(std::begin(kStoryFlags), std::end(kStoryFlags)));
    // The expected order follows the order in which the items came into the hand in this test; the
    // figurine and the mallet are gone, the horn and the stoat are kept.
    EXPECT_EQ(Panel().GetItems(), (std::vector<std::wstring>{L"CH2-TRUMPET-DRAWING", L"CH2-NUT-KERNELS",
                                                             L"CH2-HORN-WITH-POWDER", L"CH2-BOMB", L"CH1-STOAT",
                                                             L"CH1-TOQUE"}));
}

TEST_F(BrunoHouseTest, TheFirstVisitShowsTheWindowsShadowOnce) {
    // Undoes the flag SetUp wrote, so that this entry is a true first visit.
    SetFlag(L"FIRST_OPEN_SCENE", false);
    CH2_BrunoHouse &house = Enter();
    ASSERT_NE(house.GetMonolog(), nullptr);
    // The flag is already written while the movie still plays.
    EXPECT_TRUE(Flag(L"FIRST_OPEN_SCENE"));
    EXPECT_TRUE(house.AreBaseObjectsHidden());
    MovieObj *shadow = house.GetMovie("WINDOWSHADOW_MOVIE");
    ASSERT_NE(shadow, nullptr);
    // The shadow movie holds the mouse on layer 1 while the room's base objects are hidden.
    EXPECT_EQ(shadow->GetMouseLayer(), 1);
    // The movie's end closes the talk: the room is drawn again and the remark follows.
    EXPECT_TRUE(RunUntil([&] { return house.GetMonolog() == nullptr; }, 10));
    EXPECT_FALSE(house.AreBaseObjectsHidden());
    EXPECT_EQ(Remark(), L"BB_CH2_BRUNOHOUSE_USE_FISTR_OPEN_SCENE");
    StepDone();

    // A second entry finds the flag set: no talk, the room drawn, the mouse back on layer 0.
    Enter();
    EXPECT_EQ(Scene().GetMonolog(), nullptr);
    EXPECT_FALSE(Scene().AreBaseObjectsHidden());
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
}

TEST_F(BrunoHouseTest, TheRoomIsRebuiltFromItsFlagsAtEachCheckpoint) {
    // The room with no flags: six of the seven sampled catchers take the mouse, all but the
    // teleport towards the hunt, and eleven pictures show, all but the open secretary.
    const std::set<std::string> fresh = {
        "CATCHER_SECRETARY_CU", "CATCHER_BITCHWOLF_CU", "CATHCER_TELEPORT_MG", "CATCHER_TABLE_CU",
        "CATCHER_BOOKSHELF_CU", "CATHCER_TELEPORT_CH2_BEDROOM", "CH2-BrunoHouse_scene-without-rem_f",
        "CH2-BrunoHouse_scene-without-romul_f", "CH2-BrunoHouse_drawing_f", "CH2-BrunoHouse_scene-whole-nut_f",
        "CH2-BrunoHouse_nut-core_f", "CH2-BrunoHouse_nut_f", "CH2-BrunoHouse_scene-powder_f",
        "CH2-BrunoHouse_bomb-parts_f", "CH2-BrunoHouse_bomb_f", "CH2-BrunoHouse_cap_f",
        "CH2-BrunoHouse_bedroom-door_f"};
    struct Case {
        const char *what;
        std::vector<const wchar_t *> flags;
        // The two game ints written before entry: hunt into kSecretaryComplete, portraits into
        // kPortraitsState.
        int hunt, portraits;
        std::set<std::string> look;
        std::set<int> tasks;
    } cases[] = {
        {"a first visit past its shadow", {}, 0, 2, fresh, {}},
        {"the secretary open, the twins placed",
         {L"PM_USE_WARMEN", L"PM_USE_REM", L"PM_USE_ROMULUS"},
         0,
         2,
         Location::LookChanged(fresh,
                 {"CATCHER_SECRETARY_CU", "CH2-BrunoHouse_scene-without-rem_f", "CH2-BrunoHouse_scene-without-romul_f"},
                 {"CATHCER_TELEPORT_HO", "CH2-BrunoHouse_ho-secretary_f"}),
         {}},
        {"the script taken, the nuts cracked, the powder poured, the portraits done",
         {L"PM_USE_WARMEN", L"PM_USE_REM", L"PM_USE_ROMULUS", L"PM_TAKE_SCRIPT", L"PM_USE_MALLET", L"PM_USE_HORN"},
         0,
         1,
         Location::LookChanged(fresh,
                 {"CATCHER_SECRETARY_CU", "CATCHER_BITCHWOLF_CU", "CATHCER_TELEPORT_MG",
                  "CH2-BrunoHouse_scene-without-rem_f", "CH2-BrunoHouse_scene-without-romul_f",
                  "CH2-BrunoHouse_drawing_f", "CH2-BrunoHouse_scene-whole-nut_f", "CH2-BrunoHouse_scene-powder_f"},
                 {"CATHCER_TELEPORT_HO", "CH2-BrunoHouse_ho-secretary_f"}),
         {}},
        {"the bomb taken before the kernels, the hunt won",
         {L"PM_USE_WARMEN", L"PM_USE_MALLET", L"PM_USE_HORN", L"PM_COLLECT_BOMB", L"PM_TAKE_BOMB", L"PM_USE_STOAT"},
         1,
         2,
         Location::LookChanged(fresh,
                 {"CATCHER_SECRETARY_CU", "CH2-BrunoHouse_scene-whole-nut_f", "CH2-BrunoHouse_scene-powder_f",
                  "CH2-BrunoHouse_bomb-parts_f", "CH2-BrunoHouse_bomb_f", "CATCHER_BOOKSHELF_CU",
                  "CH2-BrunoHouse_cap_f"},
                 {"CH2-BrunoHouse_ho-secretary_f"}),
         {111}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing the profile also drops the first-scene flag, so it is written again before
        // entering.
        Profile::Instance().Clear(true);
        SetFlag(L"FIRST_OPEN_SCENE");
        SetFlags(c.flags);
        SetGameInt(kSecretaryComplete, c.hunt);
        SetGameInt(kPortraitsState, c.portraits);
        Enter();
        EXPECT_EQ(Scene().GetMonolog(), nullptr);
        EXPECT_EQ(Look(), c.look);
        EXPECT_EQ(DoneTasks(101, 111), c.tasks);
        EXPECT_EQ(Scene().GetMouseLayer(), 0);
    }
}

TEST_F(BrunoHouseTest, TheCloseUpsAreRebuiltFromTheFlags) {
    struct Case {
        const char *what;
        std::vector<const wchar_t *> flags;
        const char *catcher, *closeUp;
        // A reference to kTableNames or kBitchwolfNames, which live at namespace scope and outlive
        // the cases.
        const std::vector<const char *> &names;
        std::set<std::string> look;
    } cases[] = {
        {"the table untouched", {}, "CATCHER_TABLE_CU", kTable, kTableNames,
         {"CATHCER_USE_MALLET", "CATHCER_USE_HORN_WITH_POWDER", "CH2-BrunoHouse-TableCU_whole-nuts_f",
          "CH2-BrunoHouse-TableCU_nuts_f", "CH2-BrunoHouse-TableCU_CH2-NUT-KERNELS_o",
          "CH2-BrunoHouse-TableCU_without-powder_f", "CH2-BrunoHouse-TableCU_open-bomb_f",
          "CH2-BrunoHouse-TableCU_patch-for-powder_f", "CH2-BrunoHouse-TableCU_CH2-BOMB_o"}},
        {"the nuts cracked, the powder in", {L"PM_USE_MALLET", L"PM_USE_HORN"}, "CATCHER_TABLE_CU", kTable,
         kTableNames,
         {"CATHCER_TAKE_NUTSE", "CATHCER_COLLECT_BOMB", "CH2-BrunoHouse-TableCU_nuts_f",
          "CH2-BrunoHouse-TableCU_CH2-NUT-KERNELS_o", "CH2-BrunoHouse-TableCU_open-bomb_f",
          "CH2-BrunoHouse-TableCU_patch-for-powder_f", "CH2-BrunoHouse-TableCU_CH2-BOMB_o"}},
        {"the kernels taken, the bomb closed",
         {L"PM_USE_MALLET", L"PM_USE_KERNELS", L"PM_USE_HORN", L"PM_COLLECT_BOMB"}, "CATCHER_TABLE_CU", kTable,
         kTableNames, {"CATHCER_TAKE_BOMB", "CH2-BrunoHouse-TableCU_CH2-BOMB_o"}},
        {"one twin placed", {L"PM_USE_ROMULUS"}, "CATCHER_BITCHWOLF_CU", kBitchwolf, kBitchwolfNames,
         {"CATHCER_REM_ROMULUS", "CH2-BrunoHouse-BitchwolfCU_romulus_f", "CH2-BrunoHouse-BitchwolfCU_close-mouth_f"}},
        {"both twins placed", {L"PM_USE_ROMULUS", L"PM_USE_REM"}, "CATCHER_BITCHWOLF_CU", kBitchwolf, kBitchwolfNames,
         {"CATHCER_TAKE_SCRIPT", "CH2-BrunoHouse-BitchwolfCU_rem_f", "CH2-BrunoHouse-BitchwolfCU_romulus_f"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Profile::Instance().Clear(true);
        SetFlag(L"FIRST_OPEN_SCENE");
        SetFlags(c.flags);
        Enter();
        OpenCloseUp(c.catcher, c.closeUp);
        EXPECT_EQ(CloseUpLook(c.names), c.look);
        // Closed before the next case clears the profile and enters again.
        CloseCloseUp();
    }
}

TEST_F(BrunoHouseTest, AnAllFlagsProfileBuildsTheRoomWithEveryOpenerOff) {
    // Every story flag at once, with the hunt won and the portraits done.
    SetFlags(std::vector<const wchar_t *>(std::begin(kStoryFlags), std::end(kStoryFlags)));
    SetGameInt(kSecretaryComplete, 1);
    SetGameInt(kPortraitsState, 1);
    Enter();
    EXPECT_EQ(Scene().GetMonolog(), nullptr);
    // Only the bedroom way and the door remain, beside the open secretary; every catcher that
    // opens a close-up or leads to a game is off.
    EXPECT_EQ(Look(), (std::set<std::string>{"CATHCER_TELEPORT_CH2_BEDROOM", "CH2-BrunoHouse_ho-secretary_f",
                                              "CH2-BrunoHouse_bedroom-door_f"}));
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
}

TEST_F(BrunoHouseTest, TheTwinsInEitherOrderReleaseThePaperWithTheSecond) {
    const std::vector<std::vector<const wchar_t *>> orders = {{L"CH2-REM", L"CH2-ROMULUS"},
                                                              {L"CH2-ROMULUS", L"CH2-REM"}};
    for (const auto &order : orders) {
        // The trace names the twin placed first.
        SCOPED_TRACE(NarrowString(order.front()));
        Profile::Instance().Clear(true);
        SetFlag(L"FIRST_OPEN_SCENE");
        Enter();
        OpenCloseUp("CATCHER_BITCHWOLF_CU", kBitchwolf);
        Hold(order[0]);
        ClickInCloseUp("CATHCER_REM_ROMULUS");
        // After the first twin the paper is not released: no sound, no script to take, and the
        // twins' zone still takes the mouse.
        EXPECT_FALSE(IsSfxPlaying("CH2-BrunoHouse/paper_release"));
        EXPECT_FALSE(CloseUpTakes("CATHCER_TAKE_SCRIPT"));
        EXPECT_TRUE(CloseUpTakes("CATHCER_REM_ROMULUS"));
        StepDone();
        Hold(order[1]);
        ClickInCloseUp("CATHCER_REM_ROMULUS");
        EXPECT_TRUE(IsSfxPlaying("CH2-BrunoHouse/paper_release"));
        EXPECT_TRUE(CloseUpTakes("CATHCER_TAKE_SCRIPT"));
        EXPECT_FALSE(CloseUpTakes("CATHCER_REM_ROMULUS"));
        EXPECT_FALSE(ShowsInCloseUp("CH2-BrunoHouse-BitchwolfCU_close-mouth_f"));
        // Both twins' tasks, 102 and 103, are marked after the second; the paper's taking adds
        // 104.
        EXPECT_EQ(DoneTasks(101, 111), (std::set<int>{102, 103}));
        StepDone();

        // The paper closed, however, gives the drawing once and takes the she-wolf with it.
        ClickInCloseUp("CATHCER_TAKE_SCRIPT");
        Seconds(0.5f);
        // Asserted, because the close below is meant for the paper close-up.
        ASSERT_EQ(Scene().GetOpenCloseUp(), kPaper);
        CloseCloseUp();
        Receive(L"CH2-TRUMPET-DRAWING");
        EXPECT_EQ(Panel().GetItems(), std::vector<std::wstring>{L"CH2-TRUMPET-DRAWING"});
        EXPECT_EQ(Scene().GetOpenCloseUp(), "");
        EXPECT_FALSE(Takes("CATCHER_BITCHWOLF_CU"));
        EXPECT_EQ(DoneTasks(101, 111), (std::set<int>{102, 103, 104}));
        StepDone();
    }
}

TEST_F(BrunoHouseTest, TheTableClosesForGoodOnlyOnceTheKernelsAndTheBombAreBothTaken) {
    struct Case {
        const char *what;
        std::vector<const wchar_t *> flags;
        const char *catcher;
        const wchar_t *item;
        int task;
    } cases[] = {
        {"the bomb last", {L"PM_USE_MALLET", L"PM_USE_KERNELS", L"PM_USE_HORN", L"PM_COLLECT_BOMB"},
         "CATHCER_TAKE_BOMB", L"CH2-BOMB", 109},
        {"the kernels last", {L"PM_USE_MALLET", L"PM_USE_HORN", L"PM_COLLECT_BOMB", L"PM_TAKE_BOMB"},
         "CATHCER_TAKE_NUTSE", L"CH2-NUT-KERNELS", 106},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Profile::Instance().Clear(true);
        SetFlag(L"FIRST_OPEN_SCENE");
        SetFlags(c.flags);
        Enter();
        // One of the two still on the table: the close-up opens and stays open.
        OpenCloseUp("CATCHER_TABLE_CU", kTable);
        // A full second passes and the close-up is still open, since one taking remains.
        Seconds(1);
        EXPECT_EQ(Scene().GetOpenCloseUp(), kTable);
        ClickInCloseUp(c.catcher);
        Receive(c.item);
        StepDone();
        Seconds(0.5f);
        EXPECT_EQ(Scene().GetOpenCloseUp(), "");
        EXPECT_FALSE(Takes("CATCHER_TABLE_CU"));
        // Only the task of the taking made here is marked, because the flags written beforehand
        // mark none.
        EXPECT_EQ(DoneTasks(101, 111), (std::set<int>{c.task}));
    }
}

TEST_F(BrunoHouseTest, OnlyTheWholeFigurineOpensTheSecretary) {
    struct Case {
        int parts;  // 0: the empty hand
        bool opens;
    } cases[] = {{3, true}, {2, false}, {1, false}, {0, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.parts);
        Profile::Instance().Clear(true);
        SetFlag(L"FIRST_OPEN_SCENE");
        Enter();
        OpenCloseUp("CATCHER_SECRETARY_CU", kSecretary);
        // With zero parts nothing is held and the click is made with the empty hand.
        if (c.parts)
            Hold(L"CH1-LEGIONARE-FIGURINE", c.parts);
        // Taken off the stack at once, the secretary still shows until it closes itself.
        CloseUpLoaderBase *secretary = CloseUp();
        ClickInCloseUp("CATHCER_USE_WARMEN");
        if (c.opens) {
            // A missing object gives -1, so it fails the expectation of 0 instead of passing for a
            // hidden picture.
            const auto alpha = [secretary](const char *name) {
                const BaseGameObj *obj = secretary->FindObject(name);
                return obj ? obj->GetAlpha() : -1;
            };
            // The legionary picture is hidden at once; 0.8 seconds later the closed door is hidden
            // too.
            EXPECT_EQ(alpha("CH2-BrunoHouse-SecretaryCU_legionary-01_f"), 0);
            Seconds(0.8f);
            EXPECT_EQ(alpha("CH2-BrunoHouse-SecretaryCU_close-door_f"), 0);
        } else if (c.parts) {
            ExpectBubble();
        } else {
            EXPECT_EQ(Message(), L"BB_CH2_BRUNOHOUSE_LEGIONARE");
        }
        StepDone();
        WaitForIdleBar();
        // The figurine is kept only when it was there and failed; when it opens, it is used up.
        EXPECT_EQ(Has(L"CH1-LEGIONARE-FIGURINE"), c.parts && !c.opens);
        EXPECT_EQ(Flag(L"PM_USE_WARMEN"), c.opens);
        EXPECT_EQ(DoneTasks(101, 111), c.opens ? std::set<int>{101} : std::set<int>{});
        Seconds(0.5f);
        // A failed use leaves the secretary open; a success closes it within the half second.
        EXPECT_EQ(Scene().GetOpenCloseUp(), c.opens ? "" : kSecretary);
    }
}

// Each wanting zone is clicked first with an empty hand, which must give its own remark, then with
// the trumpet, which no zone here wants and which must give the bubble.
TEST_F(BrunoHouseTest, AZoneThatWantsAnItemGivesItsRemarkToAnEmptyHandAndTheBubbleToAnyOther) {
    struct Case {
        const char *catcher, *closeUp, *zone;
        const wchar_t *remark;
    } cases[] = {
        {"CATCHER_BITCHWOLF_CU", kBitchwolf, "CATHCER_REM_ROMULUS", L"BB_CH2_BRUNOHOUSE_ROMULUS_AND_REM"},
        {"CATCHER_TABLE_CU", kTable, "CATHCER_USE_MALLET", L"BB_CH2_BRUNOHOUSE_USE_MALLET"},
        {"CATCHER_TABLE_CU", kTable, "CATHCER_USE_HORN_WITH_POWDER", L"BB_CH2_BRUNOHOUSE_USE_HORN_WITH_POWDER"},
        {"CATCHER_BOOKSHELF_CU", kBookshelf, "CATHCER_USE_STOAT", L"BB_CH2_BRUNOHOUSE_USE_CH1_STOAT"},
    };
    Enter();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.zone);
        OpenCloseUp(c.catcher, c.closeUp);
        ClickInCloseUp(c.zone);
        EXPECT_EQ(Message(), c.remark);
        Seconds(4);
        Hold(L"CH2-TRUMPET");
        ClickInCloseUp(c.zone);
        ExpectBubble();
        StepDone();
        WaitForIdleBar();
        // The refused trumpet is given back to the inventory.
        EXPECT_TRUE(Has(L"CH2-TRUMPET"));
        CloseCloseUp();
        Seconds(4);
    }
    // None of the refused uses writes a flag or marks a task.
    EXPECT_TRUE(Flags().empty());
    EXPECT_TRUE(DoneTasks(101, 111).empty());
}

TEST_F(BrunoHouseTest, TheBedroomDoorOpensUnderTheMouseAndShutsWhenItLeaves) {
    CH2_BrunoHouse &house = Enter();
    // Scene coordinates are turned into screen coordinates before the driver moves the mouse; half
    // a second lets the door react.
    const auto moveTo = [&](float sceneX, float sceneY) {
        float x = 0, y = 0;
        house.SceneToScreen(sceneX, sceneY, false, x, y);
        mDriver.MouseMove(int(x), int(y));
        Seconds(0.5f);
    };
    const BaseGameObj *way = house.GetCatcher("CATHCER_TELEPORT_CH2_BEDROOM");
    ASSERT_NE(way, nullptr);
    moveTo(way->GetX(), way->GetY());
    // Under the mouse the shut door's picture is hidden, showing the way open.
    EXPECT_EQ(Alpha("CH2-BrunoHouse_bedroom-door_f"), 0);
    // A point off the bedroom way, where the door's picture must show fully again.
    moveTo(640, 100);
    EXPECT_EQ(Alpha("CH2-BrunoHouse_bedroom-door_f"), 255);
}

// The hint's arrow towards the bedroom and towards the portraits stands on the way that leads there: a player who
// follows it finds the door under it.
TEST_F(BrunoHouseTest, EachWayOutLiesUnderTheHintArrowThatLeadsThere) {
    Enter();
    struct Case {
        const wchar_t *to;
        const char *way;
    } cases[] = {{L"CH2-BrunoBedroom", "CATHCER_TELEPORT_CH2_BEDROOM"},
                 {L"CH2-Bruno-House-PortraitsMG", "CATHCER_TELEPORT_MG"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.way);
        // The hint graph's point for the transition from this room to the given place.
        const FPoint point = HintGraph::GetTransitionPoint(WidenString(kHouse), c.to);
        const MotionCatcher *way = Scene().GetCatcher(c.way);
        ASSERT_NE(way, nullptr);
        // The point must fall inside the catcher's box, which this comparison treats as centred on
        // GetX and GetY, half the width or height each side.
        EXPECT_LE(std::fabs(point.mX - way->GetX()), way->GetWidth() / 2) << point.mX;
        EXPECT_LE(std::fabs(point.mY - way->GetY()), way->GetHeight() / 2) << point.mY;
    }
}

// An animation's end or marker reported without its animation leaves the room as it was. It runs in a child
// process, so that a call through the missing animation fails this case alone.
TEST_F(BrunoHouseTest, AnAnimationsEndOrMarkerWithoutItsAnimationChangesNothing) {
    Enter();
    // The look is taken in the parent and copied into the child by the fork, so the child compares
    // against the room as it was before the calls.
    const std::set<std::string> look = Look();
    EXPECT_EXIT(
        {
            Scene().OnVaoAnimationEnd(nullptr);
            Scene().OnVaoMarkerOn(nullptr, nullptr, -210, 0);
            std::_Exit(Look() == look && Scene().GetMouseLayer() == 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace BrunoHouseTests
