// Corsa Street played in the game over the generated tree: the story in its order with the tasks and the flags it
// writes, the street rebuilt from its flags at the story's checkpoints, the powder horn refused before the bomb,
// the hatch key in two steps, and the manhole's hidden-object scene counted complete only at exactly 1.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "LocationFixture.h"
#include "core/Strings.h"
#include "game/content/chapter1/CH1_Corsa_Street.h"
#include "game/guidance/HintObj.h"
#include "game/guidance/HintObjSystem.h"
#include "game/guidance/HoMsg.h"
#include "game/guidance/JournalSystem.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "game/scenes/HintGraph.h"
#include "game/scenes/MotionCatcher.h"
#include "game/scenes/SceneManager.h"
#include "game/state/GameModes.h"
#include "game/state/Tutorial.h"
#include "objects/CutSceneMonolog.h"
#include "objects/TextML.h"
#include "objects/VaoDoors.h"
#include "player/GameState.h"
#include "player/Profile.h"

namespace CorsaStreetTests {

using namespace Vesk;

namespace {

const char kStreet[] = "CH1-Corsa-Street";
const char kEntrance[] = "CH1-Corsa-Street-PantheonEntranceCU";
const char kThings[] = "CH1-BundleOfThingsAntonioCU";
const char kLetter[] = "CH1-Corsa-Street-Bundle-Of-Things-AntonioCU-Letter";
const char kBakery[] = "CH1-Corsa-Street-Door-to-the-bakeryCU";
const char kTrapdoor[] = "CH1-Corsa-Street-Trapdoor-In-The-FloorCU";
// This game int is read on entering the street; the manhole test sets it to 0, 1, 2 and -1 before
// each entry.
const wchar_t kManholeComplete[] = L"CH1-Via-del-Corso-Manhole-HO_complete_no_object_name";

// These are all nine story flags the street writes. Flags() reports which of them are set, and the
// full story run expects every one by its end.
const wchar_t *const kAllFlags[] = {L"IS_WAY_BLOCKED",    L"IS_HOUSE_KEY_TOKEN",  L"IS_NOTE_READED",
                                    L"IS_TOQUE_ADDED",    L"IS_BOMB_ADDED",       L"IS_GUN_POWDER_ADDED",
                                    L"IS_CANDLE_ADDED",   L"IS_LUK_KEY_ADDED",    L"IS_LUK_OPENED"};

class CorsaStreetTest : public Location::LocationTest<CH1_Corsa_Street> {
protected:
    CorsaStreetTest()
        : LocationTest(kStreet, {"has no object", "not found", "missing", "MessageBox", "no frame animation", "rror",
                                 "cannot", "can't", "Can't"}) {}

    std::set<std::wstring> Flags() { return FlagsOf(kAllFlags); }
    // The predicate is true while the street has a monolog open, so clicking through ends once
    // GetMonolog returns null.
    void EndCutScene() { ClickThroughTalk([this] { return Scene().GetMonolog() != nullptr; }); }
    // Any alpha above zero counts as shown, so a picture still fading in or out is reported as
    // visible.
    bool Shows(const char *picture) { return Alpha(picture) > 0; }
    bool ShowsInCloseUp(const char *picture) { return CloseUpAlpha(picture) > 0; }

    // The catchers that take the mouse and the pictures that show.
    std::set<std::string> Look() {
        static const std::vector<const char *> kCatchers = {"CATCHER_CRASH",    "CATCHER_PANTHEON_ENTRANCE", "TELEPORT_PANTEON",
                                                "CATCHER_THINGS",   "CATCHER_DOOR",              "TELEPORT_BAKERY",
                                                "CATCHER_TRAPDOOR", "CATHCER_HO"};
        static const std::vector<const char *> kPictures = {
            "CH1-Corsa-Street_scaffolding_f", "CH1-Corsa-Street_scaffolding-down_f", "CH1-Corsa-Street_gun-powder_f",
            "CH1-Corsa-Street_bomb_f",        "CH1-Corsa-Street_cu-patch_f",         "CH1-Corsa-Street_zapiska_f",
            "CH1-Corsa-Street_CH1-BRUNO-HOUSE-KEY_f", "CH1-Corsa-Street_die1_f", "CH1-Corsa-Street_lock-patch_f",
            "CH1-Corsa-Street_hidden-open_f", "CH1-Corsa-Street_key_f-"};
        return LookOf(kCatchers, kPictures);
    }
};

}  // namespace

TEST_F(CorsaStreetTest, TheStoryInItsOrderMarksTasks296To303AndWritesItsFlags) {
    CH1_Corsa_Street &street = Enter();
    EXPECT_TRUE(GetGameBool(L"isCorsoStreet", false));
    EXPECT_TRUE(Takes("CATCHER_CRASH"));
    EXPECT_FALSE(Takes("CATCHER_PANTHEON_ENTRANCE"));

    // Trying to pass with an item in the hand does nothing at all.
    Hold(L"CH1-SWORD");
    // A held item on the crash catcher starts no monolog, sets no flag and does not start chapter
    // 2. The item then goes back to the bar, as the idle bar and empty hand below show.
    Click("CATCHER_CRASH");
    EXPECT_EQ(street.GetMonolog(), nullptr);
    EXPECT_TRUE(Flags().empty());
    EXPECT_FALSE(GetGameBool(L"IS_2nd_CHAPTER_STARTED", false));
    WaitForIdleBar();
    ASSERT_EQ(Panel().GetHeldItem(), L"NOTHING");

    // The crash: the scaffolding comes down and blocks the way; chapter 2 starts.
    Click("CATCHER_CRASH");
    ASSERT_NE(street.GetMonolog(), nullptr);
    EXPECT_TRUE(GetGameBool(L"IS_2nd_CHAPTER_STARTED", false));
    EXPECT_EQ(JournalSystem::GetNoteState(15), JournalSystem::NoteNew);
    // The crash alone marks task 296. The other seven tasks of the run come from the bundle, the
    // bakery, the entrance and the trapdoor.
    EXPECT_EQ(DoneTasks(), (std::set<int>{296}));
    EndCutScene();
    EXPECT_TRUE(Shows("CH1-Corsa-Street_scaffolding-down_f"));
    EXPECT_FALSE(Shows("CH1-Corsa-Street_scaffolding_f"));
    EXPECT_FALSE(Takes("CATCHER_CRASH"));
    EXPECT_TRUE(Takes("CATCHER_PANTHEON_ENTRANCE"));

    // Antonio's bundle: the note read, then the key taken, which closes the bundle for good.
    OpenCloseUp("CATCHER_THINGS", kThings);
    EXPECT_EQ(Remark(), L"BB_C1_CORSA_ANTONIO_THINGS_CU_OPEN");
    ClickInCloseUp("CATCHER_CU_LETTER");
    // Frames run so that the letter's close-up replaces the bundle's. Closing the letter below
    // goes back to the bundle, not to the street.
    mDriver.RunFrames(30, 10, false);
    ASSERT_EQ(street.GetOpenCloseUp(), kLetter);
    ClickInCloseUp("CATHCER_CLOSE_CU");
    mDriver.RunFrames(40, 10, false);
    ASSERT_EQ(street.GetOpenCloseUp(), kThings);
    // Reading the letter leaves journal note 16 present, and both the letter catcher and the note
    // picture on the street are gone afterwards.
    EXPECT_NE(JournalSystem::GetNoteState(16), JournalSystem::NoteAbsent);
    EXPECT_FALSE(CloseUpTakes("CATCHER_CU_LETTER"));
    EXPECT_FALSE(Shows("CH1-Corsa-Street_zapiska_f"));
    // Taking the key closes the bundle's close-up and turns off CATCHER_THINGS, so the bundle
    // cannot be opened again.
    ClickInCloseUp("CH1-BRUNO-HOUSE-KEY");
    WaitForBar();
    mDriver.RunFrames(40, 10, false);
    EXPECT_EQ(street.GetOpenCloseUp(), "");
    EXPECT_TRUE(Panel().HasItem(L"CH1-BRUNO-HOUSE-KEY"));
    EXPECT_FALSE(Takes("CATCHER_THINGS"));

    // The bakery: a toque with one part is refused, the whole one opens the door after the caps and the bolts.
    Hold(L"CH1-TOQUE");
    OpenCloseUp("CATCHER_DOOR", kBakery);
    ClickInCloseUp("CATCHER_ADD_TOQUE");
    EXPECT_TRUE(GameFixture::IsWrongItemBubble(Remark())) << NarrowString(Remark());
    EXPECT_FALSE(Flags().count(L"IS_TOQUE_ADDED"));
    WaitForIdleBar();
    // The second argument is the number of parts held. The toque with three parts is taken, while
    // the one-part toque above drew the wrong-item bubble and set no flag.
    Hold(L"CH1-TOQUE", 3);
    ClickInCloseUp("CATCHER_ADD_TOQUE");
    EXPECT_EQ(Panel().GetHeldItem(), L"NOTHING");
    EXPECT_EQ(street.GetMouseLayer(), 1);
    WaitForInput(5);
    mDriver.RunFrames(40, 10, false);
    EXPECT_EQ(street.GetOpenCloseUp(), "");
    EXPECT_TRUE(Takes("TELEPORT_BAKERY"));
    EXPECT_FALSE(Takes("CATCHER_DOOR"));
    // The bakery door's own hot area follows TELEPORT_BAKERY, so both must turn on once the toque
    // is in.
    ASSERT_NE(street.GetBakeryDoor(), nullptr);
    EXPECT_TRUE(street.GetBakeryDoor()->GetHotArea()->IsMouseEnabled());

    // The entrance: the bomb, the powder, the candle, the explosion.
    OpenCloseUp("CATCHER_PANTHEON_ENTRANCE", kEntrance);
    EXPECT_EQ(Remark(), L"BB_C1_CORSA_STREET_ENTRANCE_CU_OPEN");
    // The candle catcher stays off until the powder is in. An empty hand on the powder catcher
    // gives the ADD_ITEMS remark.
    EXPECT_FALSE(CloseUpTakes("CATCHER_ADD_CANDLE"));
    ClickInCloseUp("CATCHER_ADD_GUN_POWDER");
    EXPECT_EQ(Remark(), L"BB_C1_CORSA_STREET_ENTRANCE_CU_ADD_ITEMS");
    Hold(L"CH2-BOMB");
    ClickInCloseUp("CATCHER_ADD_GUN_POWDER");
    WaitForInput(1);
    EXPECT_TRUE(Shows("CH1-Corsa-Street_bomb_f"));
    EXPECT_TRUE(ShowsInCloseUp("CH1-Corsa-Street-PantheonEntranceCU_bomb_f"));
    // The horn is taken only after the bomb. The powder-before-bomb test shows the same horn
    // refused and kept in the hand.
    Hold(L"CH2-HORN-WITH-POWDER");
    ClickInCloseUp("CATCHER_ADD_GUN_POWDER");
    EXPECT_EQ(street.GetMouseLayer(), 1);
    WaitForInput(3);
    EXPECT_TRUE(ShowsInCloseUp("CH1-Corsa-Street-PantheonEntranceCU_gun-powder_a"));
    EXPECT_FALSE(CloseUpTakes("CATCHER_ADD_GUN_POWDER"));
    EXPECT_TRUE(CloseUpTakes("CATCHER_ADD_CANDLE"));
    Hold(L"CH2-BURNING-CANDLE");
    ClickInCloseUp("CATCHER_ADD_CANDLE");
    EXPECT_EQ(street.GetMouseLayer(), 1);
    // Up to 300 single frames are run while waiting for the explosion's monolog. The assert after
    // the loop stops the test if it never came.
    for (int i = 0; i < 300 && !street.GetMonolog(); ++i)
        mDriver.RunFrames(1, 10, false);
    ASSERT_NE(street.GetMonolog(), nullptr);
    EndCutScene();
    EXPECT_EQ(Remark(), L"BB_C1_CORSA_STREET_AFTER_EXPLOTION");
    EXPECT_EQ(street.GetOpenCloseUp(), "");
    EXPECT_TRUE(Takes("TELEPORT_PANTEON"));
    EXPECT_FALSE(Takes("CATCHER_PANTHEON_ENTRANCE"));
    EXPECT_FALSE(Shows("CH1-Corsa-Street_scaffolding-down_f"));
    EXPECT_TRUE(Takes("CATCHER_TRAPDOOR"));

    // The trapdoor: the hatch key in, then opened with an empty hand; the way into the manhole.
    OpenCloseUp("CATCHER_TRAPDOOR", kTrapdoor);
    // The trapdoor takes two clicks on one catcher: the first, with the hatch key, puts the key
    // in, and the second, after the input returns and with an empty hand, opens the hatch.
    Hold(L"CH2-HATCH-KEY");
    ClickInCloseUp("CATCHER_ADD_LUK_KEY");
    WaitForInput(1);
    ClickInCloseUp("CATCHER_ADD_LUK_KEY");
    EXPECT_EQ(street.GetMouseLayer(), 1);
    WaitForInput(4);
    mDriver.RunFrames(40, 10, false);
    EXPECT_EQ(street.GetOpenCloseUp(), "");
    EXPECT_TRUE(Takes("CATHCER_HO"));
    EXPECT_TRUE(Shows("CH1-Corsa-Street_hidden-open_f"));

    EXPECT_EQ(DoneTasks(), (std::set<int>{296, 297, 298, 299, 300, 301, 302, 303}));
    EXPECT_EQ(Flags(), std::set<std::wstring>(std::begin(kAllFlags), std::end(kAllFlags)));
    EXPECT_TRUE(GetGameBool(L"IS_2nd_CHAPTER_STARTED", false));
    EXPECT_TRUE(GetGameBool(L"isCorsoStreet", false));
    // Every item used along the way was consumed. Only the sword, which was refused at the crash,
    // and the house key are left.
    EXPECT_EQ(Panel().GetItems(), (std::vector<std::wstring>{L"CH1-SWORD", L"CH1-BRUNO-HOUSE-KEY"}));
}

TEST_F(CorsaStreetTest, TheStreetIsRebuiltFromItsFlagsAtEachCheckpoint) {
    struct Case {
        const char *what;
        std::vector<const wchar_t *> flags;
        std::set<std::string> look;
    } cases[] = {
        {"a first visit",
         {},
         {"CATCHER_CRASH", "CATCHER_THINGS", "CATCHER_DOOR", "CH1-Corsa-Street_scaffolding_f",
          "CH1-Corsa-Street_zapiska_f", "CH1-Corsa-Street_CH1-BRUNO-HOUSE-KEY_f", "CH1-Corsa-Street_die1_f",
          "CH1-Corsa-Street_lock-patch_f"}},
        {"the way blocked, the bundle emptied",
         {L"IS_WAY_BLOCKED", L"IS_NOTE_READED", L"IS_HOUSE_KEY_TOKEN"},
         {"CATCHER_PANTHEON_ENTRANCE", "CATCHER_DOOR", "CH1-Corsa-Street_scaffolding-down_f",
          "CH1-Corsa-Street_die1_f", "CH1-Corsa-Street_lock-patch_f"}},
        {"the bakery open, bomb and powder laid",
         {L"IS_WAY_BLOCKED", L"IS_TOQUE_ADDED", L"IS_BOMB_ADDED", L"IS_GUN_POWDER_ADDED"},
         {"CATCHER_PANTHEON_ENTRANCE", "CATCHER_THINGS", "TELEPORT_BAKERY", "CH1-Corsa-Street_scaffolding-down_f",
          "CH1-Corsa-Street_gun-powder_f", "CH1-Corsa-Street_bomb_f", "CH1-Corsa-Street_zapiska_f",
          "CH1-Corsa-Street_CH1-BRUNO-HOUSE-KEY_f"}},
        {"blown away, the hatch key in",
         {L"IS_WAY_BLOCKED", L"IS_BOMB_ADDED", L"IS_GUN_POWDER_ADDED", L"IS_CANDLE_ADDED", L"IS_LUK_KEY_ADDED"},
         {"TELEPORT_PANTEON", "CATCHER_THINGS", "CATCHER_DOOR", "CATCHER_TRAPDOOR", "CH1-Corsa-Street_zapiska_f",
          "CH1-Corsa-Street_CH1-BRUNO-HOUSE-KEY_f", "CH1-Corsa-Street_die1_f", "CH1-Corsa-Street_lock-patch_f",
          "CH1-Corsa-Street_key_f-"}},
        {"the trapdoor open",
         {L"IS_WAY_BLOCKED", L"IS_CANDLE_ADDED", L"IS_LUK_KEY_ADDED", L"IS_LUK_OPENED"},
         {"TELEPORT_PANTEON", "CATCHER_THINGS", "CATCHER_DOOR", "CATHCER_HO", "CH1-Corsa-Street_zapiska_f",
          "CH1-Corsa-Street_CH1-BRUNO-HOUSE-KEY_f", "CH1-Corsa-Street_die1_f", "CH1-Corsa-Street_lock-patch_f",
          "CH1-Corsa-Street_hidden-open_f"}},
    };
    // Each row sets only some flags, and the look follows each flag on its own. For example, the
    // third row has no IS_HOUSE_KEY_TOKEN, so the bundle and its key picture are back even though
    // the way is blocked, and IS_TOQUE_ADDED swaps CATCHER_DOOR for TELEPORT_BAKERY.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The profile is cleared for every row, so flags from the previous row don't carry over.
        // The mode is set again after the clear.
        Profile::Instance().Clear(true);
        SetHardMode(kModeCasual);
        SetFlags(c.flags);
        Enter();
        EXPECT_TRUE(GetGameBool(L"isCorsoStreet", false));
        EXPECT_EQ(Look(), c.look);
        ASSERT_NE(Scene().GetBakeryDoor(), nullptr);
        // The door's hot area must take the mouse exactly when TELEPORT_BAKERY does, on every
        // checkpoint.
        EXPECT_EQ(Scene().GetBakeryDoor()->GetHotArea()->IsMouseEnabled(), Look().count("TELEPORT_BAKERY") == 1);
    }
}

TEST_F(CorsaStreetTest, ThePowderHornBeforeTheBombIsRefusedAndStaysHeld) {
    SetFlags({L"IS_WAY_BLOCKED"});
    Enter();
    OpenCloseUp("CATCHER_PANTHEON_ENTRANCE", kEntrance);
    Hold(L"CH2-HORN-WITH-POWDER");
    ClickInCloseUp("CATCHER_ADD_GUN_POWDER");
    EXPECT_TRUE(GameFixture::IsWrongItemBubble(Remark())) << NarrowString(Remark());
    // Unlike other wrong items, the horn stays in the hand, and the mouse layer stays at 0, so no
    // animation starts.
    EXPECT_EQ(Panel().GetHeldItem(), L"CH2-HORN-WITH-POWDER");
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    EXPECT_TRUE(Flags().count(L"IS_GUN_POWDER_ADDED") == 0);
    EXPECT_TRUE(DoneTasks().empty());
    // Any other item is refused and goes back to the bar.
    PutBack();
    Hold(L"CH2-BURNING-CANDLE");
    ClickInCloseUp("CATCHER_ADD_GUN_POWDER");
    EXPECT_TRUE(GameFixture::IsWrongItemBubble(Remark())) << NarrowString(Remark());
    // The candle, unlike the horn, goes back to the bar once the bar is idle, leaving the hand
    // empty.
    WaitForIdleBar();
    EXPECT_EQ(Panel().GetHeldItem(), L"NOTHING");
    EXPECT_TRUE(Panel().HasItem(L"CH2-BURNING-CANDLE"));
    EXPECT_EQ(Flags(), std::set<std::wstring>{L"IS_WAY_BLOCKED"});
}

TEST_F(CorsaStreetTest, TheHatchKeyGoesInFirstAndOnlyAnEmptyHandOpensTheTrapdoor) {
    SetFlags({L"IS_WAY_BLOCKED", L"IS_BOMB_ADDED", L"IS_GUN_POWDER_ADDED", L"IS_CANDLE_ADDED"});
    Enter();
    OpenCloseUp("CATCHER_TRAPDOOR", kTrapdoor);
    // An empty hand before the key is in gives only the ADD_HATCH_KEY remark and opens nothing.
    ClickInCloseUp("CATCHER_ADD_LUK_KEY");
    EXPECT_EQ(Remark(), L"BB_C1_CORSA_STREET_ADD_HATCH_KEY");
    Hold(L"CH2-BOMB");
    ClickInCloseUp("CATCHER_ADD_LUK_KEY");
    EXPECT_TRUE(GameFixture::IsWrongItemBubble(Remark())) << NarrowString(Remark());
    WaitForIdleBar();

    Hold(L"CH2-HATCH-KEY");
    ClickInCloseUp("CATCHER_ADD_LUK_KEY");
    EXPECT_EQ(DoneTasks(), (std::set<int>{302}));
    WaitForInput(1);
    EXPECT_TRUE(ShowsInCloseUp("CH1-Corsa-Street-Trapdoor-In-The-FloorCU_key1_f"));
    EXPECT_TRUE(Shows("CH1-Corsa-Street_key_f-"));
    // Putting the key in leaves the close-up open, so the second click can follow without
    // reopening it.
    EXPECT_EQ(Scene().GetOpenCloseUp(), kTrapdoor);

    // With the key in, an item in the hand does nothing: the item goes back to the bar.
    Hold(L"CH2-BOMB");
    ClickInCloseUp("CATCHER_ADD_LUK_KEY");
    // With the key in, a held item neither opens the hatch nor marks task 303. The mouse stays
    // free and the bomb returns to the bar.
    EXPECT_EQ(DoneTasks(), (std::set<int>{302}));
    EXPECT_FALSE(Flags().count(L"IS_LUK_OPENED"));
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    WaitForIdleBar();
    EXPECT_TRUE(Panel().HasItem(L"CH2-BOMB"));

    ClickInCloseUp("CATCHER_ADD_LUK_KEY");
    EXPECT_EQ(DoneTasks(), (std::set<int>{302, 303}));
    EXPECT_TRUE(Flags().count(L"IS_LUK_OPENED"));
    WaitForInput(4);
    mDriver.RunFrames(40, 10, false);
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    EXPECT_TRUE(Takes("CATHCER_HO"));
    EXPECT_FALSE(Takes("CATCHER_TRAPDOOR"));
    // Opening the hatch hides the street's key picture, turns off the trapdoor catcher and turns
    // on the hidden-object catcher.
    EXPECT_FALSE(Shows("CH1-Corsa-Street_key_f-"));
}

TEST_F(CorsaStreetTest, TheManholeSceneCountsAsCompleteOnlyAtExactlyOne) {
    struct Case {
        int value;
        bool complete;
    } cases[] = {{0, false}, {1, true}, {2, false}, {-1, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        Profile::Instance().Clear(true);
        SetHardMode(kModeCasual);
        SetFlags({L"IS_WAY_BLOCKED", L"IS_CANDLE_ADDED", L"IS_LUK_KEY_ADDED", L"IS_LUK_OPENED"});
        SetGameInt(kManholeComplete, c.value);
        Enter();
        // Only the value 1 turns the hidden-object catcher off and marks task 304. The values 0, 2
        // and -1 all leave the scene open, while the open-hatch picture shows in every row.
        EXPECT_EQ(Takes("CATHCER_HO"), !c.complete);
        EXPECT_EQ(DoneTasks().count(304) == 1, c.complete);
        EXPECT_TRUE(Shows("CH1-Corsa-Street_hidden-open_f"));
    }
}

// The hint's arrow towards the bakery and towards the Pantheon stands on the way that leads there: a player who
// follows it finds the door under it.
TEST_F(CorsaStreetTest, EachWayOutLiesUnderTheHintArrowThatLeadsThere) {
    Enter();
    struct Case {
        const wchar_t *to;
        const char *way;
    } cases[] = {{L"CH2-Bakery", "TELEPORT_BAKERY"}, {L"CH2-PantheonExterior", "TELEPORT_PANTEON"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.way);
        // Only the catchers' geometry is used, so it does not matter whether they take the mouse
        // on a first visit.
        const FPoint point = HintGraph::GetTransitionPoint(L"CH1-Corsa-Street", c.to);
        const MotionCatcher *way = Scene().GetCatcher(c.way);
        ASSERT_NE(way, nullptr);
        // The check treats GetX and GetY as the catcher's centre. The point must lie within half
        // its width and height, so a catcher 200 wide at x 500 accepts x from 400 to 600.
        EXPECT_LE(std::fabs(point.mX - way->GetX()), way->GetWidth() / 2) << point.mX;
        EXPECT_LE(std::fabs(point.mY - way->GetY()), way->GetHeight() / 2) << point.mY;
    }
}

}  // namespace CorsaStreetTests
