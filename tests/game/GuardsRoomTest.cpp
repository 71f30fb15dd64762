// The guards room played in the game over the generated tree: the story in its order with the tasks and the keys it
// writes, the room rebuilt from its flags at its checkpoints, the knife's shared count, the items each zone takes,
// the fire's sounds, and the crate's code lock: turning its cells, opening on 5-7-2-8, damaged saved digits and a
// description short of digit pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "LocationFixture.h"
#include "core/Strings.h"
#include "game/content/chapter2/CH2_GuardsRoom.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "game/scenes/MotionCatcher.h"
#include "media/SoundEffects.h"
#include "player/GameState.h"
#include "player/Profile.h"

namespace GuardsRoomTests {

using namespace Vesk;

namespace {

// The location key given to the fixture; the close-up names below are what GetOpenCloseUp is
// compared with after each opening.
const char kRoom[] = "CH2-GuardsRoom";
const char kStand[] = "CH2-GuardsRoom-ArmsStandCU";
const char kBox[] = "CH2-GuardsRoom-BoxCU";
const char kFireplace[] = "CH2-GuardsRoom-FireplaceCU";
const char kTable[] = "CH2-GuardsRoom-TableCU";
const char kJournal[] = "CH2-GuardsRoom-TableCUjournal";
// Set to 1 by the tests in place of playing the stand's hidden-object scene; with it set, task 113
// is counted and CATCHER_HO no longer takes clicks on the next entry.
const wchar_t kHoComplete[] = L"CH2-GuardsRoom-ArmsStandHO_complete_no_object_name";
// The knife's count shared through the game ints: the knife test expects 0 and 1 to rise by one
// with the knife kept, 2 to stay 2 with the knife gone, and -3 to come out as 1.
const wchar_t kKnifeUses[] = L"Is_CH2_ANTIQUE_KNIFE_Complitly_Used";
// Expected to read 1 once the mosaic part is taken from the box.
const wchar_t kMosaicCount[] = L"Inventory_mosaic-part_Count";
// The game ints holding the saved digit of each cell, index 0 for the first cell; the story test
// expects them to equal kCode once the crate opens.
const wchar_t *const kCellNumbers[] = {L"isCellNum1", L"isCellNum2", L"isCellNum3", L"isCellNum4"};

// The thirteen flags the room writes; Flags() is compared with sets of these, from empty after a
// wrong item up to the whole array at the end of the story.
const wchar_t *const kAllFlags[] = {
    L"Pm_isSwordSet",           L"Pm_isNotesReaded",     L"Pm_isPrintTaken",          L"Pm_isPatternSet",
    L"Pm_isOpenerTaken",        L"Pm_isLionSet",         L"Pm_isHalfValentinoTaken",  L"Pm_isMosaicPartTaken",
    L"Pm_isKeyColonnaSquareTaken", L"Pm_isPigeonSymbolTaken", L"Pm_isCupSet",         L"Pm_isCoalTaken",
    L"isItemPatch"};

// Every report of a missing or failing thing, the code lock's short picture lists included.
const std::vector<const char *> kReports = {"has no object", "not found", "missing", "MessageBox", "rror",
                                            "cannot", "can't", "Can't", "has no picture"};

class GuardsRoomTest : public Location::LocationTest<CH2_GuardsRoom> {
protected:
    // The default list makes any log line with these words a failure; the short-cell fixture
    // passes a list without "missing", "can't" and "has no picture" so that its expected lines
    // about missing digit pictures do not count.
    explicit GuardsRoomTest(std::vector<const char *> reports = kReports) : LocationTest(kRoom, std::move(reports)) {}

    std::set<std::wstring> Flags() { return FlagsOf(kAllFlags); }
    // Until the scene takes clicks again and the bar is at rest; no step may hold the input longer than 10 s.
    void Settle() {
        // EXPECT rather than ASSERT: a step that holds the input past the 10 s limit fails the
        // test but the remaining checks still run.
        EXPECT_TRUE(RunUntil([&] { return Scene().GetMouseLayer() == 0 && Panel().IsIdle(); }, 10));
        mDriver.RunFrames(40, 10, false);
    }
    void OpenIn(const std::string &catcher, const std::string &closeUp) {
        // Used with a close-up already open, so the catcher is looked up in that close-up and the
        // nested one must replace it as the open close-up.
        ClickInCloseUp(catcher);
        Seconds(0.5f);
        // An ASSERT in a void helper only returns from the helper; the calling test goes on after
        // recording the failure.
        ASSERT_EQ(Scene().GetOpenCloseUp(), closeUp);
    }
    // Any alpha above zero counts as shown, so a picture mid-fade still counts.
    bool Shows(const char *picture) { return Alpha(picture) > 0; }
    // A loop keeps starting itself again until it has faded out; sounds never end on their own in a test.
    bool Looping(const char *sound) {
        // Every sound is stopped first, so only one that starts itself again within the next
        // frames reads as playing; a one-shot sound reads as not playing.
        StopAllSfx();
        mDriver.RunFrames(5, 10, false);
        return IsSfxPlaying(sound);
    }

    // The main scene: the catchers that take the mouse and the pictures that show.
    std::set<std::string> Look() {
        static const std::vector<const char *> kCatchers = {"CATCHER_STAND", "CATCHER_TABLE",     "CATCHER_BOX",
                                                "CATCHER_FIREPLACE", "CATCHER_HO", "TELEPORT_CASTLE_ROOF"};
        static const std::vector<const char *> kPictures = {
            "CH2-GuardsRoom_without-ho-01_f",     "CH2-GuardsRoom_without-ho-02_f",
            "CH2-GuardsRoom_book_f",              "CH2-GuardsRoom_blind-print_f",
            "CH2-GuardsRoom_scene-table-patch_f", "CH2-GuardsRoom_scene-table-crate_f",
            "CH2-GuardsRoom_door-open_f",         "CH2-GuardsRoom_half-valentino-pendant_f",
            "CH2-GuardsRoom_mosaic-part_f",       "CH2-GuardsRoom_key-colonna-square_f",
            "CH2-GuardsRoom_pigeon-symbol_f",     "CH2-GuardsRoom_fire-light_lm2",
            "CH2-GuardsRoom_fire-patch_f",        "CH2-GuardsRoom_coal_f"};
        // The result is compared whole with sets of names, so a catcher or picture missing from
        // these lists is never checked.
        return LookOf(kCatchers, kPictures);
    }

    // The digit each cell of the open table lights: '-' for none, '?' for more than one.
    std::string LitDigits() {
        // Built one character per cell, in cell order, from the alpha of that cell's digit
        // pictures rather than from the saved digits.
        std::string lit;
        for (int cell = 0; cell < CH2_GuardsRoom::kCells; ++cell) {
            char shown = '-';
            for (const CH2_GuardsRoom::Key *key : Scene().GetCellKeys(cell))
                if (key->GetAlpha() > 0)
                    shown = shown == '-' ? char('0' + key->GetDigit()) : '?';
            lit += shown;
        }
        return lit;
    }
    std::string SavedDigits() {
        std::string saved;
        for (int cell = 0; cell < CH2_GuardsRoom::kCells; ++cell)
            saved += char('0' + CH2_GuardsRoom::GetCellDigit(cell));
        return saved;
    }
    // Turns each cell down until it shows its digit of the code.
    void TurnTo(const std::string &code) {
        for (int cell = 0; cell < CH2_GuardsRoom::kCells; ++cell) {
            const std::string catcher = "CATCHER_NUM" + std::to_string(cell + 1);
            // Each click turns a cell down by one and 0 wraps to 9, so ten turns reach any digit;
            // from 9 to 5 takes four clicks, from 4 to 5 takes nine.
            for (int turn = 0; turn < 10 && SavedDigits()[size_t(cell)] != code[size_t(cell)]; ++turn) {
                ClickInCloseUp(catcher);
                Seconds(0.2f);
            }
        }
        // Fails if a cell never reached its digit; callers wrap TurnTo in ASSERT_NO_FATAL_FAILURE
        // so that this failure ends the test.
        ASSERT_EQ(SavedDigits(), code);
    }
    // The table open with the pattern set, so that the cells turn.
    void OpenLock() {
        // The flag is set before Enter so the room is built with the lock awake; without it the
        // cells take no clicks.
        SetFlags({L"Pm_isPatternSet"});
        Enter();
        OpenCloseUp("CATCHER_TABLE", kTable);
    }
};

}  // namespace

TEST_F(GuardsRoomTest, TheStoryInItsOrderMarksTasks112To125AndWritesItsKeys) {
    Enter();
    // On a first visit the hidden-object catcher is not taking clicks; it opens only once the
    // sword is set.
    EXPECT_EQ(Look().count("CATCHER_HO"), 0u);
    // The fire burns from the start, so the main scene's fire loop is expected on entry.
    EXPECT_TRUE(Looping("CH2-GuardsRoom/fireplace_loop"));

    // The sword on the arms stand: the shield falls, the stand closes and its hidden-object scene opens.
    OpenCloseUp("CATCHER_STAND", kStand);
    ClickInCloseUp("CATCHER_STAND_ACTIVE");
    // With an empty hand the zone answers with this remark and no step happens.
    EXPECT_EQ(Remark(), L"BB_CH2_GUARDSROOM_STAND_CU_USE_CH2_SWORD_IN_SHEATH");
    Hold(L"CH2-SWORD-IN-SHEATH");
    ClickInCloseUp("CATCHER_STAND_ACTIVE");
    // Layer 1 while the step's animation holds the input; Settle waits for it to return to 0.
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    Settle();
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    EXPECT_FALSE(Has(L"CH2-SWORD-IN-SHEATH"));
    EXPECT_TRUE(Takes("CATCHER_HO"));
    EXPECT_FALSE(Takes("CATCHER_STAND"));
    // DoneTasks(112, 125) gives the done tasks in that range; only the stand's task is done at
    // this point.
    EXPECT_EQ(DoneTasks(112, 125), (std::set<int>{112}));

    // The table: the notes free the print; the whole pattern wakes the lock; the code opens the crate.
    OpenCloseUp("CATCHER_TABLE", kTable);
    // Until the notes are read the print cannot be taken, and until the pattern lies on the table
    // the cells do not turn.
    EXPECT_FALSE(CloseUpTakes("CATCHER_TAKE_PRINT"));
    EXPECT_FALSE(CloseUpTakes("CATCHER_NUM1"));
    OpenIn("CATCHER_JOURNAL", kJournal);
    // Clicking the journal's own catcher closes the nested close-up and returns to the table.
    ClickInCloseUp("CATCHER_JOURNAL_ACTIVE");
    Seconds(0.5f);
    ASSERT_EQ(Scene().GetOpenCloseUp(), kTable);
    EXPECT_FALSE(CloseUpTakes("CATCHER_JOURNAL"));
    ClickInCloseUp("CATCHER_TAKE_PRINT");
    Receive(L"CH2-BLIND-PRINT");
    Settle();
    // The pattern is held as two parts; the zone test shows that one part alone gets the
    // wrong-item bubble.
    Hold(L"CH2-PATTERN", 2);
    ClickInCloseUp("CATCHER_TABLE_ACTIVE");
    Settle();
    EXPECT_FALSE(Has(L"CH2-PATTERN"));
    EXPECT_TRUE(CloseUpTakes("CATCHER_NUM4"));
    EXPECT_FALSE(CloseUpTakes("CATCHER_TAKE_OPENER"));
    ASSERT_NO_FATAL_FAILURE(TurnTo("5728"));
    Settle();
    // Once the code is entered the cells stop taking clicks.
    EXPECT_FALSE(CloseUpTakes("CATCHER_NUM1"));
    ClickInCloseUp("CATCHER_TAKE_OPENER");
    Receive(L"CH2-WINDOW-OPENER");
    Settle();
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    EXPECT_FALSE(Takes("CATCHER_TABLE"));
    // By the time the opener is taken, tasks 114 to 118 are done on top of the stand's 112.
    EXPECT_EQ(DoneTasks(112, 125), (std::set<int>{112, 114, 115, 116, 117, 118}));

    // The fireplace: the knife prises the pigeon off, the water puts the fire out, the coal comes out.
    OpenCloseUp("CATCHER_FIREPLACE", kFireplace);
    EXPECT_TRUE(Looping("CH2-GuardsRoom/fireplace_loop_closeup"));
    Hold(L"CH2-ANTIQUE-KNIFE");
    ClickInCloseUp("CATCHER_FIREPLACE_ACTIVE");
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    Receive(L"CH2-PIGEON-SYMBOL");
    Settle();
    // The knife goes back to the bar after its first use, as the shared count then reads 1.
    EXPECT_TRUE(Has(L"CH2-ANTIQUE-KNIFE"));
    EXPECT_FALSE(CloseUpTakes("CATCHER_TAKE"));
    Hold(L"CH2-CUP-WITH-WATER");
    ClickInCloseUp("CATCHER_FIREPLACE_ACTIVE");
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    Settle();
    // An extra second so the fire has gone out before the sound checks below.
    Seconds(1);
    EXPECT_FALSE(Has(L"CH2-CUP-WITH-WATER"));
    EXPECT_FALSE(Looping("CH2-GuardsRoom/fireplace_loop"));
    EXPECT_FALSE(Looping("CH2-GuardsRoom/fireplace_loop_closeup"));
    EXPECT_FALSE(CloseUpTakes("CATCHER_FIREPLACE_ACTIVE"));
    ClickInCloseUp("CATCHER_TAKE");
    Receive(L"CH2-COAL");
    Settle();
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    EXPECT_FALSE(Takes("CATCHER_FIREPLACE"));

    // The box: the lion symbol opens its door; the third thing taken closes it for good.
    OpenCloseUp("CATCHER_BOX", kBox);
    Hold(L"CH2-LION-SYMBOL");
    ClickInCloseUp("CATCHER_BOX_ACTIVE");
    ASSERT_NO_FATAL_FAILURE(StepDone(1.8f));
    Settle();
    EXPECT_FALSE(Has(L"CH2-LION-SYMBOL"));
    // Each thing is taken from the open box; the box must still be open before each, and the third
    // one taken closes it.
    for (const char *thing : {"CH2-HALF-VALENTINO-PENDANT", "CH1-MOSAIC-PART", "CH1-KEY-COLONNA-SQUARE"}) {
        SCOPED_TRACE(thing);
        ASSERT_EQ(Scene().GetOpenCloseUp(), kBox);
        ClickInCloseUp(thing);
        Receive(WidenString(thing));
        Settle();
    }
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    EXPECT_FALSE(Takes("CATCHER_BOX"));

    // The hidden-object scene done: the next visit counts it.
    SetGameInt(kHoComplete, 1);
    Enter();
    EXPECT_FALSE(Takes("CATCHER_HO"));
    EXPECT_FALSE(Looping("CH2-GuardsRoom/fireplace_loop"));

    std::set<int> all;
    for (int id = 112; id <= 125; ++id)
        all.insert(id);
    // With no range, DoneTasks covers every task; after the whole story it must be exactly 112 to
    // 125.
    EXPECT_EQ(DoneTasks(), all);
    EXPECT_EQ(Flags(), std::set<std::wstring>(std::begin(kAllFlags), std::end(kAllFlags)));
    EXPECT_EQ(GetGameInt(kKnifeUses, 0), 1);
    EXPECT_EQ(GetGameInt(kMosaicCount, 0), 1);
    for (int cell = 0; cell < CH2_GuardsRoom::kCells; ++cell)
        EXPECT_EQ(GetGameInt(kCellNumbers[cell], -1), CH2_GuardsRoom::kCode[size_t(cell)]);
    // Sorted so that the comparison does not depend on the order of the bar.
    std::vector<std::wstring> items = Panel().GetItems();
    std::sort(items.begin(), items.end());
    EXPECT_EQ(items, (std::vector<std::wstring>{L"CH1-KEY-COLONNA-SQUARE", L"CH1-MOSAIC-PART", L"CH2-ANTIQUE-KNIFE",
                                                L"CH2-BLIND-PRINT", L"CH2-COAL", L"CH2-HALF-VALENTINO-PENDANT",
                                                L"CH2-PIGEON-SYMBOL", L"CH2-WINDOW-OPENER"}));
}

TEST_F(GuardsRoomTest, TheRoomIsRebuiltFromItsFlagsAtEachCheckpoint) {
    // On a first visit every catcher but CATCHER_HO takes the mouse and every listed picture
    // shows.
    const std::set<std::string> firstVisit = {
        "CATCHER_STAND", "CATCHER_TABLE", "CATCHER_BOX", "CATCHER_FIREPLACE", "TELEPORT_CASTLE_ROOF",
        "CH2-GuardsRoom_without-ho-01_f", "CH2-GuardsRoom_without-ho-02_f", "CH2-GuardsRoom_book_f",
        "CH2-GuardsRoom_blind-print_f", "CH2-GuardsRoom_scene-table-patch_f", "CH2-GuardsRoom_scene-table-crate_f",
        "CH2-GuardsRoom_door-open_f", "CH2-GuardsRoom_half-valentino-pendant_f", "CH2-GuardsRoom_mosaic-part_f",
        "CH2-GuardsRoom_key-colonna-square_f", "CH2-GuardsRoom_pigeon-symbol_f", "CH2-GuardsRoom_fire-light_lm2",
        "CH2-GuardsRoom_fire-patch_f", "CH2-GuardsRoom_coal_f"};
    // Each case sets a checkpoint's flags and saved ints on a fresh story, enters, and checks the
    // look, the fire loop, task 113 and that no input is held.
    struct Case {
        const char *what;
        std::vector<const wchar_t *> flags;
        bool codeEntered, hoComplete;
        std::set<std::string> look;
        bool fireLoop;
    } cases[] = {
        {"a first visit", {}, false, false, firstVisit, true},
        {"the sword set, the print taken, the pattern laid",
         {L"Pm_isSwordSet", L"Pm_isNotesReaded", L"Pm_isPrintTaken", L"Pm_isPatternSet"},
         false,
         false,
         {"CATCHER_HO", "CATCHER_TABLE", "CATCHER_BOX", "CATCHER_FIREPLACE", "TELEPORT_CASTLE_ROOF",
          "CH2-GuardsRoom_scene-table-crate_f", "CH2-GuardsRoom_door-open_f",
          "CH2-GuardsRoom_half-valentino-pendant_f", "CH2-GuardsRoom_mosaic-part_f",
          "CH2-GuardsRoom_key-colonna-square_f", "CH2-GuardsRoom_pigeon-symbol_f", "CH2-GuardsRoom_fire-light_lm2",
          "CH2-GuardsRoom_fire-patch_f", "CH2-GuardsRoom_coal_f"},
         true},
        {"the crate open, the box open with one thing left, the fire out",
         {L"Pm_isSwordSet", L"Pm_isPatternSet", L"isItemPatch", L"Pm_isLionSet", L"Pm_isHalfValentinoTaken",
          L"Pm_isMosaicPartTaken", L"Pm_isCupSet"},
         true,
         false,
         {"CATCHER_HO", "CATCHER_TABLE", "CATCHER_BOX", "CATCHER_FIREPLACE", "TELEPORT_CASTLE_ROOF",
          "CH2-GuardsRoom_book_f", "CH2-GuardsRoom_blind-print_f", "CH2-GuardsRoom_key-colonna-square_f",
          "CH2-GuardsRoom_pigeon-symbol_f", "CH2-GuardsRoom_coal_f"},
         false},
        {"every flag true, the hidden-object scene done",
         std::vector<const wchar_t *>(std::begin(kAllFlags), std::end(kAllFlags)),
         true,
         true,
         {"TELEPORT_CASTLE_ROOF"},
         false},
        {"every flag true alone: the finished openers off, the stand's scene still open",
         std::vector<const wchar_t *>(std::begin(kAllFlags), std::end(kAllFlags)),
         false,
         false,
         {"CATCHER_HO", "TELEPORT_CASTLE_ROOF", "CH2-GuardsRoom_scene-table-crate_f"},
         false},
    };
    // The two all-flag cases differ only in the saved code and kHoComplete: the crate picture and
    // CATCHER_HO stay only in the one with neither, so the crate picture follows the saved cells
    // as well as the flags.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Resets the saved state between cases, so flags from the previous case do not carry over.
        FreshStory();
        SetFlags(c.flags);
        if (c.codeEntered)
            for (int cell = 0; cell < CH2_GuardsRoom::kCells; ++cell)
                SetGameInt(kCellNumbers[cell], CH2_GuardsRoom::kCode[size_t(cell)]);
        if (c.hoComplete)
            SetGameInt(kHoComplete, 1);
        Enter();
        EXPECT_EQ(Look(), c.look);
        EXPECT_EQ(Looping("CH2-GuardsRoom/fireplace_loop"), c.fireLoop);
        // Task 113 counts as done only where the hidden-object scene was marked complete.
        EXPECT_EQ(DoneTasks(113, 113).size(), c.hoComplete ? 1u : 0u);
        // Entering at any checkpoint leaves no step holding the input.
        EXPECT_EQ(Scene().GetMouseLayer(), 0);
    }
}

TEST_F(GuardsRoomTest, TheKnifeGoesBackToTheBarUntilItsSharedCountReadsTwo) {
    // The knife test's cases: the starting shared count, whether the knife stays after prising the
    // pigeon off, and the count afterwards.
    struct Case {
        int uses;
        bool knifeStays;
        int usesAfter;
    } cases[] = {{0, true, 1}, {1, true, 2}, {2, false, 2}, {-3, true, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.uses);
        FreshStory();
        SetGameInt(kKnifeUses, c.uses);
        Enter();
        OpenCloseUp("CATCHER_FIREPLACE", kFireplace);
        Hold(L"CH2-ANTIQUE-KNIFE");
        ClickInCloseUp("CATCHER_FIREPLACE_ACTIVE");
        Receive(L"CH2-PIGEON-SYMBOL");
        Settle();
        EXPECT_EQ(Has(L"CH2-ANTIQUE-KNIFE"), c.knifeStays);
        // In every case the hand is empty after the step, whether the knife went back to the bar
        // or was used up.
        EXPECT_EQ(Panel().GetHeldItem(), L"NOTHING");
        EXPECT_EQ(GetGameInt(kKnifeUses, 0), c.usesAfter);
        EXPECT_TRUE(Flag(L"Pm_isPigeonSymbolTaken"));
        // Only the pigeon's task 119 is done; nothing else in the room was touched.
        EXPECT_EQ(DoneTasks(112, 125), (std::set<int>{119}));
        // Once the symbol is gone the knife does nothing more here.
        if (c.knifeStays) {
            // A second try with the pigeon gone must neither change the count nor use up the
            // knife.
            Hold(L"CH2-ANTIQUE-KNIFE");
            ClickInCloseUp("CATCHER_FIREPLACE_ACTIVE");
            Settle();
            EXPECT_EQ(GetGameInt(kKnifeUses, 0), c.usesAfter);
            EXPECT_TRUE(Has(L"CH2-ANTIQUE-KNIFE"));
        }
    }
}

TEST_F(GuardsRoomTest, EachZoneTakesItsOwnItemWholeAndAnswersAnyOtherHand) {
    // A step sets a flag and uses up the item, a bubble refuses a wrong or incomplete item, a
    // remark answers the empty hand.
    enum Outcome { kStep, kBubble, kRemark };
    struct Case {
        const char *opener, *closeUp, *zone;
        const wchar_t *item;  // null: the empty hand
        int parts;
        Outcome outcome;
        // For kStep this holds the flag the step sets instead of a remark.
        const wchar_t *remark;  // the remark, or for a step the flag it sets
    } cases[] = {
        {"CATCHER_TABLE", kTable, "CATCHER_TABLE_ACTIVE", L"CH2-PATTERN", 2, kStep, L"Pm_isPatternSet"},
        {"CATCHER_TABLE", kTable, "CATCHER_TABLE_ACTIVE", L"CH2-PATTERN", 1, kBubble, nullptr},
        {"CATCHER_TABLE", kTable, "CATCHER_TABLE_ACTIVE", nullptr, 0, kRemark,
         L"BB_CH2_GUARDSROOM_TABLE_CU_USE_PATTERN_PARTS"},
        {"CATCHER_TABLE", kTable, "CATCHER_TABLE_ACTIVE", L"CH2-COAL", 1, kBubble, nullptr},
        {"CATCHER_STAND", kStand, "CATCHER_STAND_ACTIVE", L"CH2-SWORD-IN-SHEATH", 1, kStep, L"Pm_isSwordSet"},
        {"CATCHER_STAND", kStand, "CATCHER_STAND_ACTIVE", nullptr, 0, kRemark,
         L"BB_CH2_GUARDSROOM_STAND_CU_USE_CH2_SWORD_IN_SHEATH"},
        {"CATCHER_STAND", kStand, "CATCHER_STAND_ACTIVE", L"CH2-LION-SYMBOL", 1, kBubble, nullptr},
        {"CATCHER_BOX", kBox, "CATCHER_BOX_ACTIVE", L"CH2-LION-SYMBOL", 1, kStep, L"Pm_isLionSet"},
        {"CATCHER_BOX", kBox, "CATCHER_BOX_ACTIVE", nullptr, 0, kRemark,
         L"BB_CH2_GUARDSROOM_BOX_CU_USE_CH2_LION_SYMBOL"},
        {"CATCHER_BOX", kBox, "CATCHER_BOX_ACTIVE", L"CH2-ANTIQUE-KNIFE", 1, kBubble, nullptr},
        {"CATCHER_FIREPLACE", kFireplace, "CATCHER_FIREPLACE_ACTIVE", L"CH2-CUP-WITH-WATER", 1, kStep,
         L"Pm_isCupSet"},
        {"CATCHER_FIREPLACE", kFireplace, "CATCHER_FIREPLACE_ACTIVE", nullptr, 0, kRemark,
         L"BB_CH2_GUARDSROOM_FIREPLACE_CU_USE_CH2_CUP"},
        {"CATCHER_FIREPLACE", kFireplace, "CATCHER_FIREPLACE_ACTIVE", L"CH2-SWORD-IN-SHEATH", 1, kBubble, nullptr},
    };
    for (const Case &c : cases) {
        // The trace names the zone, the item or the empty hand, and the part count, so a failing
        // case can be told apart.
        SCOPED_TRACE(testing::Message() << c.zone << " " << (c.item ? NarrowString(c.item) : "empty hand") << " x"
                                        << c.parts);
        FreshStory();
        Enter();
        OpenCloseUp(c.opener, c.closeUp);
        // A null item leaves the hand empty, which is the remark case.
        if (c.item)
            Hold(c.item, c.parts);
        ClickInCloseUp(c.zone);
        switch (c.outcome) {
        case kStep:
            Settle();
            EXPECT_TRUE(Flag(c.remark));
            EXPECT_FALSE(Has(c.item));
            break;
        case kBubble:
            // A refused item gives the wrong-item bubble and sets no flag at all.
            EXPECT_TRUE(GameFixture::IsWrongItemBubble(Remark())) << NarrowString(Remark());
            EXPECT_TRUE(Flags().empty());
            Settle();
            EXPECT_TRUE(Has(c.item));
            // A pattern a part short stays in the hand; any other item goes back to the bar.
            EXPECT_EQ(Panel().GetHeldItem(), c.parts == 1 && std::wstring(c.item) == L"CH2-PATTERN"
                                                 ? std::wstring(L"CH2-PATTERN")
                                                 : std::wstring(L"NOTHING"));
            break;
        case kRemark:
            EXPECT_EQ(Remark(), c.remark);
            EXPECT_TRUE(Flags().empty());
            break;
        }
        // No outcome leaves the input held.
        EXPECT_EQ(Scene().GetMouseLayer(), 0);
    }
}

TEST_F(GuardsRoomTest, TheFireSoundsPlayOnlyWhileTheFireBurns) {
    for (bool fireOut : {false, true}) {
        SCOPED_TRACE(fireOut ? "the fire out" : "the fire burning");
        FreshStory();
        if (fireOut)
            SetFlags({L"Pm_isCupSet"});
        Enter();
        // Both fire loops and both fire-light pictures follow the fire: present while it burns,
        // gone after the cup is set.
        EXPECT_EQ(Looping("CH2-GuardsRoom/fireplace_loop"), !fireOut);
        OpenCloseUp("CATCHER_FIREPLACE", kFireplace);
        EXPECT_EQ(Looping("CH2-GuardsRoom/fireplace_loop_closeup"), !fireOut);
        EXPECT_EQ(CloseUpAlpha("CH2-GuardsRoom-FireplaceCU_fire-light-coal_f") > 0, !fireOut);
        EXPECT_EQ(CloseUpAlpha("CH2-GuardsRoom-FireplaceCU_fire-light_lm2") > 0, !fireOut);
        // The coal can only be taken once the fire is out.
        EXPECT_EQ(CloseUpTakes("CATCHER_TAKE"), fireOut);
        // Before the water the coal lies in the fire: a click there does nothing.
        ClickInCloseUp("CATCHER_TAKE");
        Settle();
        // The click above sets the coal flag only with the fire out.
        EXPECT_EQ(Flag(L"Pm_isCoalTaken"), fireOut);
        if (!fireOut) {
            // Closing the close-up stops its own loop while the main scene's loop carries on.
            CloseCloseUp();
            Seconds(1);
            EXPECT_FALSE(Looping("CH2-GuardsRoom/fireplace_loop_closeup"));
            EXPECT_TRUE(Looping("CH2-GuardsRoom/fireplace_loop"));
        }
    }
}

TEST_F(GuardsRoomTest, TheNotesCountAsReadHoweverTheirCloseUpCloses) {
    for (bool byCatcher : {true, false}) {
        SCOPED_TRACE(byCatcher ? "by its catcher" : "by its exit");
        FreshStory();
        Enter();
        OpenCloseUp("CATCHER_TABLE", kTable);
        OpenIn("CATCHER_JOURNAL", kJournal);
        // Either way of closing the journal must leave the notes read and the print free.
        if (byCatcher)
            ClickInCloseUp("CATCHER_JOURNAL_ACTIVE");
        else
            CloseUp()->Close();
        Seconds(0.5f);
        ASSERT_EQ(Scene().GetOpenCloseUp(), kTable);
        EXPECT_TRUE(Flag(L"Pm_isNotesReaded"));
        EXPECT_EQ(DoneTasks(112, 125), (std::set<int>{114}));
        EXPECT_TRUE(CloseUpTakes("CATCHER_TAKE_PRINT"));
        EXPECT_FALSE(CloseUpTakes("CATCHER_JOURNAL"));
        // Reading the notes hides the book both in the table close-up and in the main scene.
        EXPECT_EQ(CloseUpAlpha("CH2-GuardsRoom-TableCU_book_f"), 0);
        EXPECT_FALSE(Shows("CH2-GuardsRoom_book_f"));
    }
}

TEST_F(GuardsRoomTest, TheTableMakesTenDigitPicturesACellInDigitOrderAndForgetsThemAsItCloses) {
    // The digit pictures are made only while the table is open, so none exist on entering.
    Enter();
    for (int cell = 0; cell < CH2_GuardsRoom::kCells; ++cell)
        EXPECT_TRUE(Scene().GetCellKeys(cell).empty());
    OpenCloseUp("CATCHER_TABLE", kTable);
    for (int cell = 0; cell < CH2_GuardsRoom::kCells; ++cell) {
        SCOPED_TRACE(cell);
        const std::vector<CH2_GuardsRoom::Key *> &keys = Scene().GetCellKeys(cell);
        ASSERT_EQ(keys.size(), size_t(CH2_GuardsRoom::kDigits));
        for (int digit = 0; digit < CH2_GuardsRoom::kDigits; ++digit) {
            // The id joins the digit and the cell number counted from 1; digit 3 of the second
            // cell gives "CH2-GuardsRoom-TableCU_nuber-032_f".
            const std::string id = "CH2-GuardsRoom-TableCU_nuber-0" + std::to_string(digit) + std::to_string(cell + 1) + "_f";
            EXPECT_EQ(keys[size_t(digit)]->GetDigit(), digit);
            // Each key is the close-up's own object of that id, so the keys of a cell sit in digit
            // order, key i showing digit i.
            EXPECT_EQ(CloseUpObject(id), keys[size_t(digit)]) << id;
        }
    }
    // A new game shows 9 in every cell, and the cells do not turn before the pattern lies on the table.
    EXPECT_EQ(LitDigits(), "9999");
    EXPECT_FALSE(CloseUpTakes("CATCHER_NUM1"));
    // Closing the close-up empties every cell's key list again.
    CloseCloseUp();
    for (int cell = 0; cell < CH2_GuardsRoom::kCells; ++cell)
        EXPECT_TRUE(Scene().GetCellKeys(cell).empty());
}

TEST_F(GuardsRoomTest, EachClickTurnsItsCellDownOneAndZeroTurnsToNine) {
    OpenLock();
    struct Case {
        int clicks;
        const char *lit;
    } cases[] = {{1, "8999"}, {9, "0999"}, {10, "9999"}};
    // The clicks carry over from case to case: one click gives 8, eight more reach 0, and the
    // tenth wraps back to 9.
    int done = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.clicks);
        for (; done < c.clicks; ++done) {
            ClickInCloseUp("CATCHER_NUM1");
            Seconds(0.2f);
        }
        Seconds(0.5f);
        EXPECT_EQ(SavedDigits(), c.lit);
        EXPECT_EQ(LitDigits(), c.lit);
        // A turn never leaves the input held.
        EXPECT_EQ(Scene().GetMouseLayer(), 0);
    }
    // Two clicks within 0.1 s each get their own check and both count.
    ClickInCloseUp("CATCHER_NUM2");
    ClickInCloseUp("CATCHER_NUM2");
    Seconds(0.5f);
    EXPECT_EQ(LitDigits(), "9799");
    // An item in the hand turns nothing.
    Hold(L"CH2-COAL");
    // With an item held the cell click turns nothing and completes no task.
    ClickInCloseUp("CATCHER_NUM3");
    Settle();
    EXPECT_EQ(SavedDigits(), "9799");
    EXPECT_TRUE(DoneTasks(112, 125).empty());
}

// The code is one task turned in over four cells: its hint moves on to the next cell as each reaches its digit.
TEST_F(GuardsRoomTest, TheCodesHintShowsTheFirstCellNotYetOnItsDigit) {
    // Tasks 114 to 116 are marked done so that the hint falls to the code's task 117.
    OpenLock();
    for (int id : {114, 115, 116})
        Tasks().SetDone(id);
    // Each case names a code already turned in and the first cell, from 0, not on its digit of
    // 5728: "5799" is right in its first two cells, so the hint points at cell 2.
    const struct Case {
        const char *code;
        int cell;
    } cases[] = {{"9999", 0}, {"5999", 1}, {"5799", 2}, {"5729", 3}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        ASSERT_NO_FATAL_FAILURE(TurnTo(c.code));
        bool hasTarget = false;
        FPoint target;
        EXPECT_TRUE(Scene().GetHintTarget(hasTarget, target));
        ASSERT_TRUE(hasTarget);
        EXPECT_EQ(Tasks().GetLastHintId(), 117);
        const BaseGameObj *cell = CloseUp()->GetCatcher("CATCHER_NUM" + std::to_string(c.cell + 1));
        ASSERT_NE(cell, nullptr);
        // The hint target is the position of that cell's catcher.
        EXPECT_EQ(target, FPoint(cell->GetX(), cell->GetY()));
    }
}

TEST_F(GuardsRoomTest, TheCode5728OpensTheCrateAndTheDrawerSoundsAfterwards) {
    OpenLock();
    // 5729 is one turn short of the code in the last cell, so no task may be done yet.
    ASSERT_NO_FATAL_FAILURE(TurnTo("5729"));
    Seconds(0.5f);
    EXPECT_TRUE(DoneTasks(112, 125).empty());
    ClickInCloseUp("CATCHER_NUM4");  // 9 -> 8: the code
    // The code is not checked on the click itself but within 0.15 s of it.
    EXPECT_TRUE(DoneTasks(112, 125).empty());
    Seconds(0.15f);
    EXPECT_EQ(DoneTasks(112, 125), (std::set<int>{117}));
    EXPECT_TRUE(Flag(L"isItemPatch"));
    // Once the code is in, every cell stops taking clicks and the opener can be taken.
    for (const char *cell : {"CATCHER_NUM1", "CATCHER_NUM2", "CATCHER_NUM3", "CATCHER_NUM4"})
        EXPECT_FALSE(CloseUpTakes(cell)) << cell;
    EXPECT_TRUE(CloseUpTakes("CATCHER_TAKE_OPENER"));
    // The code stays lit while the lid is still there, then both go; the drawer sounds 0.6 s after the check.
    Seconds(0.3f);
    // At 0.45 s after the click the code is still lit, the lid fully shown and the drawer silent;
    // by 0.7 s the drawer sounds and by 1.3 s digits and lid are gone.
    EXPECT_EQ(LitDigits(), "5728");
    EXPECT_EQ(CloseUpAlpha("CH2-GuardsRoom-TableCU_table-crate_f"), 255);
    EXPECT_FALSE(IsSfxPlaying("CH2-GuardsRoom/open_wood_drawer_3"));
    Seconds(0.25f);
    EXPECT_TRUE(IsSfxPlaying("CH2-GuardsRoom/open_wood_drawer_3"));
    Seconds(0.6f);
    EXPECT_EQ(LitDigits(), "----");
    EXPECT_EQ(CloseUpAlpha("CH2-GuardsRoom-TableCU_table-crate_f"), 0);
    EXPECT_FALSE(Shows("CH2-GuardsRoom_scene-table-crate_f"));
    EXPECT_EQ(Scene().GetMouseLayer(), 0);

    // A later visit to the opened lock shows neither lid nor digits.
    CloseCloseUp();
    // A new entry after the lock opened must rebuild it without lid or digits, the opener still
    // takeable.
    Enter();
    OpenCloseUp("CATCHER_TABLE", kTable);
    Seconds(0.5f);
    EXPECT_EQ(LitDigits(), "----");
    EXPECT_EQ(CloseUpAlpha("CH2-GuardsRoom-TableCU_table-crate_f"), 0);
    EXPECT_TRUE(CloseUpTakes("CATCHER_TAKE_OPENER"));
    EXPECT_FALSE(CloseUpTakes("CATCHER_NUM1"));
}

TEST_F(GuardsRoomTest, SavedDigitsOutsideZeroToNineReadAsNine) {
    // Each value is written to the first and third cells; 12 and -3 are out of range, and 10 is
    // one past the last digit.
    for (int saved : {12, -3, 10}) {
        SCOPED_TRACE(saved);
        FreshStory();
        SetGameInt(L"isCellNum1", saved);
        SetGameInt(L"isCellNum3", saved);
        OpenLock();
        Seconds(0.5f);
        // All four cells show 9: the untouched cells as in a new game, the damaged ones because
        // out-of-range digits read as 9.
        EXPECT_EQ(LitDigits(), "9999");
        ClickInCloseUp("CATCHER_NUM1");
        Seconds(0.5f);
        EXPECT_EQ(LitDigits(), "8999");
        // The click from the corrected 9 saves a valid 8 back over the damaged value.
        EXPECT_EQ(GetGameInt(L"isCellNum1", 0), 8);
    }
}

namespace {

// The table's description with the pictures of digits 5 to 9 of the first cell left out.
class GuardsRoomShortCellTest : public GuardsRoomTest {
protected:
    // The reduced report list leaves out the words of the expected missing-picture log lines, so
    // those lines do not fail the test.
    GuardsRoomShortCellTest() : GuardsRoomTest({"has no object", "not found", "MessageBox", "rror", "cannot"}) {}

    void SetUp() override {
        // Wrapped because a fatal failure in the base SetUp only returns from it; without the wrap
        // the file edit below would run on a broken fixture.
        ASSERT_NO_FATAL_FAILURE(GuardsRoomTest::SetUp());
        const std::string path = "Res/Scenes/CH2-GuardsRoom/closeups/CH2-GuardsRoom-TableCU/scene_base.xml";
        const std::string text = ReadDataFile(path);
        ASSERT_FALSE(text.empty()) << path;
        const std::string shorter =
            std::regex_replace(text, std::regex(R"(\s*<Image id="CH2-GuardsRoom-TableCU_nuber-0[5-9]1_f"[^>]*/>)"), "");
        // Fails if the pattern matched nothing, which would leave the description whole and the
        // test checking nothing.
        ASSERT_NE(shorter, text);
        ReplaceDataFile(path, shorter);
    }
};

}  // namespace

TEST_F(GuardsRoomShortCellTest, ACellShortOfPicturesSkipsTheMissingDigitsWithALogLine) {
    OpenLock();
    // The first cell keeps only digits 0 to 4; the second cell, untouched, keeps all ten.
    ASSERT_EQ(Scene().GetCellKeys(0).size(), 5u);
    ASSERT_EQ(Scene().GetCellKeys(1).size(), 10u);
    // Cell 1 shows 9, which it has no picture of; the others show theirs.
    EXPECT_EQ(LitDigits(), "-999");
    // The missing picture of the shown digit is reported in the log.
    EXPECT_GE(LogLinesWith("cell 1 of the code lock has no picture of digit 9"), 1);
    // Five clicks from 9 pass 8, 7, 6 and 5 to 4, which has a picture, so saved and lit digits
    // agree.
    for (int click = 0; click < 5; ++click) {
        ClickInCloseUp("CATCHER_NUM1");
        Seconds(0.2f);
    }
    Seconds(0.5f);
    EXPECT_EQ(SavedDigits(), "4999");
    EXPECT_EQ(LitDigits(), "4999");
    // The code itself, with cell 1's 5 missing, still opens the lock.
    ASSERT_NO_FATAL_FAILURE(TurnTo("5728"));
    Seconds(0.5f);
    EXPECT_EQ(DoneTasks(112, 125), (std::set<int>{117}));
    // Reaching 5 in the first cell, which has no picture of it, logs its own line.
    EXPECT_GE(LogLinesWith("cell 1 of the code lock has no picture of digit 5"), 1);
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
}

}  // namespace GuardsRoomTests
