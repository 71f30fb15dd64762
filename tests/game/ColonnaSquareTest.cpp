// Colonna square played in the game over the generated tree: the story in its order with the tasks and the keys it
// writes, the square rebuilt from its flags at its checkpoints, the statue's glue in every order of its steps, the
// items each zone takes, Lucretia's door under the mouse and the steps cut short by leaving.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "LocationFixture.h"
#include "core/Strings.h"
#include "game/content/chapter2/CH2_ColonnaSquare.h"
#include "game/scenes/MotionCatcher.h"
#include "objects/VertexAnimObj.h"
#include "player/GameState.h"
#include "player/Profile.h"

namespace ColonnaSquareTests {

using namespace Vesk;

namespace {

// Scene name given to the fixture. Every close-up name below starts with it, and GetOpenCloseUp
// returns one of those names while that close-up is open, or an empty string when none is.
const char kSquare[] = "CH2-ColonnaSquare";
const char kStatue[] = "CH2-ColonnaSquare-StatueCU";
const char kDoor[] = "CH2-ColonnaSquare-LucretiaDoorCU";
const char kGrocery[] = "CH2-ColonnaSquare-GroceryCU";
const char kBalcony[] = "CH2-ColonnaSquare-BalconyCU";
const char kObelisk[] = "CH2-ColonnaSquare-GreekObeliskCU";
// Catchers in the square that open each close-up. OpenCloseUp always pairs one of these with the
// close-up it should open.
const char kStatueOpener[] = "CATCHER_CU_CH2_COLONNASQUARE_STATUECU";
const char kDoorOpener[] = "CATCHER_CU_CH2_COLONNASQUARE_LUCRETIADOORCU";
const char kGroceryOpener[] = "CATCHER_CU_CH2_COLONNASQUARE_GROCERYCU";
const char kBalconyOpener[] = "CATCHER_CU_CH2_COLONNASQUARE_BALCONYCU";
const char kObeliskOpener[] = "CATCHER_CU_CH2_COLONNASQUARE_GREEKOBELISKCU";
// Spelled as the scene spells it. The tests read this catcher through Takes to see whether the way
// into Lucretia's house is open.
const char kLucretiaHouse[] = "CATHCER_TELEPORT_LUCRETIA_HOUSE";
// Game ints read once the story ends. Each is expected to be 1 after the mosaic part and the
// showcase key are taken.
const wchar_t kMosaicCount[] = L"Inventory_mosaic-part_Count";
const wchar_t kKeyPartCount[] = L"Inventory_SHOWCASE_KEY_Count";

// Flags the square itself writes. Flags() gathers the ones now set from this list and
// kStatueFlags. Comparing that set before and after a click shows whether a step wrote anything.
const wchar_t *const kSquareFlags[] = {
    L"Pm_Scene_FirstVideoPlayed",      L"Pm_Scene_IsStiltsUsed",           L"Pm_LucretiaDoor_IsPendantUsed",
    L"Pm_Grocery_IsPpretzelTaken",     L"Pm_Grocery_IsKeyUsed",            L"Pm_Grocery_IsAxeTaken",
    L"Pm_Balcony_IsMosaicTaken",       L"Pm_Balcony_IsValentinoPendantUsed", L"Pm_Balcony_IsPendantTaken",
    L"Pm_GreekObelisk_IsOmegaUsed",    L"Pm_GreekObelisk_IsCaseKeyTaken"};
// The statue close-up's flags. They are kept apart from the square's so the rebuild test can
// append them to build the all-true case.
const wchar_t *const kStatueFlags[] = {
    L"Pm_Statue_IsBankOpened",         L"Pm_Statue_IsPlateUsed",          L"Pm_Statue_IsPowderUsed",
    L"Pm_Statue_IsPlateUsedFromTable", L"Pm_Statue_IsPowderUsedFromTable", L"Pm_Statue_IsBankClosed",
    L"Pm_Statue_IsGlueReady",          L"Pm_Statue_IsBankTaken"};

// Catchers Look() checks. Every expected look in the tests is drawn from this list and kPictures,
// so a catcher or picture named elsewhere never shows up in Look().
const std::vector<const char *> kCatchers = {kStatueOpener,  kDoorOpener,       kGroceryOpener,
                                             kBalconyOpener, kObeliskOpener,    kLucretiaHouse,
                                             "CATHCER_LUCRECIA", "CATHCER_BALCONY", "CATHCER_TELEPORT_THERMAE"};
// Square pictures whose presence, together with the catchers above, encodes the scene's state in
// each expected look.
const std::vector<const char *> kPictures = {
    "LUCRETIA_VAO",
    "CH2-ColonnaSquare_without-coulomb-lucretia_f",
    "CH2-ColonnaSquare_close-left-door_f",
    "CH2-ColonnaSquare_close-right-door_f",
    "CH2-ColonnaSquare_pretzel_f",
    "CH2-ColonnaSquare_ax_f",
    "CH2-ColonnaSquare_close-grocery_f",
    "CH2-ColonnaSquare_without-stilts_f",
    "CH2-ColonnaSquare_mosaic-part_f",
    "CH2-ColonnaSquare_coulomb_f",
    "CH2-ColonnaSquare_without-coulomb-part_f",
    "CH2-ColonnaSquare_close-obelisk-cover_f",
    "CH2-ColonnaSquare_key_f",
    "CH2-ColonnaSquare_open-cover_f",
    "CH2-ColonnaSquare_scene-without-solvent_f",
    "CH2-ColonnaSquare_scene-without-powder_f",
    "CH2-ColonnaSquare_scene-solvent_f",
    "CH2-ColonnaSquare_scene-powder_f",
    "CH2-ColonnaSquare_glue_f"};
// Catchers and pictures of the statue close-up, read through CloseUpLookOf by StatueLook().
const std::vector<const char *> kStatueCatchers = {"CATHCER_BANK", "CATHCER_STATUE_ACTIONS", "CATHCER_PLATE",
                                                   "CATHCER_POWDER", "CATHCER_BANK_COVER"};
const std::vector<const char *> kStatuePictures = {
    "CH2-ColonnaSquare-StatueCU_particles-patch_f", "CH2-ColonnaSquare-StatueCU_without-bowl_f",
    "CH2-ColonnaSquare-StatueCU_without-powder_f",  "CH2-ColonnaSquare-StatueCU_with-solvent_f",
    "CH2-ColonnaSquare-StatueCU_with-powder_f",     "BANK_COVER_VAO",
    "OUTPOUR_SOLVENT_VAO",                          "OUTPOUR_POWDER_VAO",
    "SHAKE_GLUE_VAO"};

class ColonnaSquareTest : public Location::LocationTest<CH2_ColonnaSquare> {
protected:
    ColonnaSquareTest()
        : LocationTest(kSquare, {"has no object", "not found", "missing", "MessageBox", "rror", "cannot", "can't",
                                 "Can't"}) {}

    // The two lists share no names, so merge moves every element from the temporary set and the
    // result is their union.
    std::set<std::wstring> Flags() {
        std::set<std::wstring> flags = FlagsOf(kSquareFlags);
        flags.merge(FlagsOf(kStatueFlags));
        return flags;
    }
    // Until the scene takes clicks again and the bar is at rest; no step may hold the input longer than 10 s.
    void Settle() {
        // The scene takes clicks only on mouse layer 0; the steps below expect layer 1 while an
        // animation holds the input. Once that layer is back and the panel is idle, 40 more frames
        // run so the next check starts after the frame the wait ended on.
        EXPECT_TRUE(RunUntil([&] { return Scene().GetMouseLayer() == 0 && Panel().IsIdle(); }, 10));
        mDriver.RunFrames(40, 10, false);
    }
    // Expected looks in the square tests are compared against this whole set, so an extra visible
    // catcher or picture fails the check as surely as a missing one.
    std::set<std::string> Look() { return LookOf(kCatchers, kPictures); }
    std::set<std::string> StatueLook() { return CloseUpLookOf(kStatueCatchers, kStatuePictures); }
    // The message prints the remark narrowed, so a failing check shows what was said instead of
    // the bubble.
    void ExpectBubble() { EXPECT_TRUE(GameFixture::IsWrongItemBubble(Remark())) << NarrowString(Remark()); }
    // A step of the open close-up done with the item held, or with the empty hand.
    void UseIn(const char *zone, const wchar_t *item = nullptr, int parts = 1) {
        if (item)
            Hold(item, parts);
        ClickInCloseUp(zone);
        Settle();
    }
    // SceneToScreen turns scene coordinates into screen pixels for the driver. The half second
    // afterwards gives hover reactions time to show before the test reads alphas.
    void MoveTo(float sceneX, float sceneY) {
        float x = 0, y = 0;
        Scene().SceneToScreen(sceneX, sceneY, false, x, y);
        mDriver.MouseMove(int(x), int(y));
        Seconds(0.5f);
    }
    // Returns -1 when the close-up has no object of that name or it is not a VertexAnimObj. A
    // missing cover then fails the comparison with 16 instead of dereferencing null.
    int CoverFrame() {
        const auto *cover = dynamic_cast<VertexAnimObj *>(CloseUpObject("BANK_COVER_VAO"));
        return cover ? int(cover->GetFrame()) : -1;
    }
};

}  // namespace

// Walks the whole square in story order, checking after each zone which openers still take clicks
// and which tasks are done, then the final flags, counts, items and look.
TEST_F(ColonnaSquareTest, TheStoryInItsOrderMarksTasks140To157AndWritesItsKeys) {
    Enter();
    // Before Lucretia's video neither the door nor the balcony can be opened.
    EXPECT_EQ(Look().count(kDoorOpener), 0u);
    EXPECT_EQ(Look().count(kBalconyOpener), 0u);

    // Lucretia goes in and shuts her door.
    Click("CATHCER_LUCRECIA");
    Settle();
    // After the video the door opener takes clicks, but the way into the house stays closed until
    // the pendant is used.
    EXPECT_TRUE(Takes(kDoorOpener));
    EXPECT_FALSE(Takes(kLucretiaHouse));

    // The stilts reach the balcony.
    Hold(L"CH1-STILTS");
    Click("CATHCER_BALCONY");
    Settle();
    EXPECT_FALSE(Has(L"CH1-STILTS"));
    EXPECT_TRUE(Takes(kBalconyOpener));
    // Only the video and the stilts are done so far, so tasks 140 and 141 are the only ones marked
    // in the range.
    EXPECT_EQ(DoneTasks(140, 157), (std::set<int>{140, 141}));

    // The glue at the statue.
    OpenCloseUp(kStatueOpener, kStatue);
    ClickInCloseUp("CATHCER_BANK");
    // Opening the jar holds the input on layer 1 until its animation ends, so Settle must run
    // before the next step.
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    Settle();
    UseIn("CATHCER_STATUE_ACTIONS", L"CH2-SOLVENT-PLATE");
    UseIn("CATHCER_STATUE_ACTIONS", L"CH2-GLUE-POWDER");
    UseIn("CATHCER_PLATE");
    UseIn("CATHCER_POWDER");
    ClickInCloseUp("CATHCER_BANK_COVER");
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    Settle();
    // After the cover closes, the bank catcher takes clicks again, this time to hand over the
    // glue.
    EXPECT_TRUE(CloseUpTakes("CATHCER_BANK"));
    ClickInCloseUp("CATHCER_BANK");
    Receive(L"CH2-GLUE");
    Settle();
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    EXPECT_FALSE(Takes(kStatueOpener));
    // The glue run marks 142 through 148. Taking the glue also closes the statue close-up and
    // takes its opener away.
    EXPECT_EQ(DoneTasks(140, 157), (std::set<int>{140, 141, 142, 143, 144, 145, 146, 147, 148}));

    // The balcony: the mosaic part, the half pendant set in, Lucretia's pendant taken.
    OpenCloseUp(kBalconyOpener, kBalcony);
    // The pendant cannot be taken until the half pendant is set in.
    EXPECT_FALSE(CloseUpTakes("CATHCER_TAKE_PENDANT"));
    ClickInCloseUp("CATHCER_MOSAIC_PART");
    Receive(L"CH1-MOSAIC-PART");
    Settle();
    UseIn("CATHCER_USE_HALF_PENDANT", L"CH2-HALF-VALENTINO-PENDANT");
    EXPECT_TRUE(CloseUpTakes("CATHCER_TAKE_PENDANT"));
    ClickInCloseUp("CATHCER_TAKE_PENDANT");
    Receive(L"CH2-LUKRETIA-PENDANT");
    Settle();
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    EXPECT_FALSE(Takes(kBalconyOpener));

    // The pendant opens Lucretia's door: the way in opens, the close-up shuts for good.
    OpenCloseUp(kDoorOpener, kDoor);
    Hold(L"CH2-LUKRETIA-PENDANT");
    ClickInCloseUp("CATHCER_LUKRETIA_PENDANT");
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    Settle();
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    EXPECT_FALSE(Takes(kDoorOpener));
    EXPECT_TRUE(Takes(kLucretiaHouse));

    // The grocery: the pretzel, the symbol, then the axe.
    OpenCloseUp(kGroceryOpener, kGrocery);
    EXPECT_FALSE(CloseUpTakes("CATHCER_EXE"));
    ClickInCloseUp("CATHCER_PRETZEL");
    Receive(L"CH2-PRETZEL");
    Settle();
    // ASSERT here because the symbol and axe steps need the grocery still open. The close-up must
    // not shut after the pretzel alone.
    ASSERT_EQ(Scene().GetOpenCloseUp(), kGrocery);
    Hold(L"CH2-BARGAINER-SYMBOL");
    ClickInCloseUp("CATHCER_BARGAINER_SYMBOL");
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    Settle();
    ClickInCloseUp("CATHCER_EXE");
    Receive(L"CH2-AXE");
    Settle();
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    EXPECT_FALSE(Takes(kGroceryOpener));

    // The obelisk: the whole alpha-and-omega lifts the cover off the key part.
    OpenCloseUp(kObeliskOpener, kObelisk);
    EXPECT_FALSE(CloseUpTakes("CATHCER_SHOW_CASE_KEY"));
    // Held with 2 parts, the whole alpha-and-omega. The zone table shows a single part gets only
    // the wrong-item bubble.
    Hold(L"CH2-ALPHA-OMEGA", 2);
    ClickInCloseUp("CATHCER_OBELISK_ACTION");
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    Settle();
    EXPECT_FALSE(Has(L"CH2-ALPHA-OMEGA"));
    ClickInCloseUp("CATHCER_SHOW_CASE_KEY");
    Receive(L"CH2-SHOWCASE-KEY");
    Settle();
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    EXPECT_FALSE(Takes(kObeliskOpener));

    // 140 to 157 inclusive gives 18 ids.
    std::set<int> all;
    for (int id = 140; id <= 157; ++id)
        all.insert(id);
    // DoneTasks() with no range returns every done task, so this also proves no task outside 140
    // to 157 was marked.
    EXPECT_EQ(DoneTasks(), all);
    std::set<std::wstring> allFlags(std::begin(kSquareFlags), std::end(kSquareFlags));
    allFlags.insert(std::begin(kStatueFlags), std::end(kStatueFlags));
    EXPECT_EQ(Flags(), allFlags);
    EXPECT_EQ(GetGameInt(kMosaicCount, 0), 1);
    EXPECT_EQ(GetGameInt(kKeyPartCount, 0), 1);
    // Sorted because panel order is not under test. The stilts, plate, powder, half pendant,
    // Lucretia's pendant, symbol and alpha-and-omega were all used up, which leaves these five.
    std::vector<std::wstring> items = Panel().GetItems();
    std::sort(items.begin(), items.end());
    EXPECT_EQ(items, (std::vector<std::wstring>{L"CH1-MOSAIC-PART", L"CH2-AXE", L"CH2-GLUE", L"CH2-PRETZEL",
                                                L"CH2-SHOWCASE-KEY"}));
    // At the end only the way into the house, the way to the thermae and the two closed-door
    // pictures remain.
    EXPECT_EQ(Look(), (std::set<std::string>{kLucretiaHouse, "CATHCER_TELEPORT_THERMAE",
                                             "CH2-ColonnaSquare_close-left-door_f",
                                             "CH2-ColonnaSquare_close-right-door_f"}));
}

TEST_F(ColonnaSquareTest, TheSquareIsRebuiltFromItsFlagsAtEachCheckpoint) {
    // The last case sets every flag of both lists at once.
    std::vector<const wchar_t *> every(std::begin(kSquareFlags), std::end(kSquareFlags));
    every.insert(every.end(), std::begin(kStatueFlags), std::end(kStatueFlags));
    struct Case {
        const char *what;
        std::vector<const wchar_t *> flags;
        std::set<std::string> look;
    } cases[] = {
        {"a first visit: Lucretia at her door, the door and the balcony closed",
         {},
         {kStatueOpener, kGroceryOpener, kObeliskOpener, "CATHCER_LUCRECIA", "CATHCER_BALCONY",
          "CATHCER_TELEPORT_THERMAE", "LUCRETIA_VAO", "CH2-ColonnaSquare_close-right-door_f",
          "CH2-ColonnaSquare_pretzel_f", "CH2-ColonnaSquare_ax_f", "CH2-ColonnaSquare_close-grocery_f",
          "CH2-ColonnaSquare_without-stilts_f", "CH2-ColonnaSquare_mosaic-part_f", "CH2-ColonnaSquare_coulomb_f",
          "CH2-ColonnaSquare_without-coulomb-part_f", "CH2-ColonnaSquare_close-obelisk-cover_f",
          "CH2-ColonnaSquare_key_f", "CH2-ColonnaSquare_scene-without-solvent_f",
          "CH2-ColonnaSquare_scene-without-powder_f", "CH2-ColonnaSquare_scene-solvent_f",
          "CH2-ColonnaSquare_scene-powder_f", "CH2-ColonnaSquare_glue_f"}},
        {"Lucretia gone, the stilts up, the jar open with the plate beside it, the pretzel taken",
         {L"Pm_Scene_FirstVideoPlayed", L"Pm_Scene_IsStiltsUsed", L"Pm_Statue_IsBankOpened", L"Pm_Statue_IsPlateUsed",
          L"Pm_Grocery_IsPpretzelTaken"},
         {kStatueOpener, kDoorOpener, kGroceryOpener, kBalconyOpener, kObeliskOpener, "CATHCER_TELEPORT_THERMAE",
          "CH2-ColonnaSquare_without-coulomb-lucretia_f", "CH2-ColonnaSquare_close-left-door_f",
          "CH2-ColonnaSquare_close-right-door_f", "CH2-ColonnaSquare_ax_f", "CH2-ColonnaSquare_close-grocery_f",
          "CH2-ColonnaSquare_mosaic-part_f", "CH2-ColonnaSquare_coulomb_f",
          "CH2-ColonnaSquare_without-coulomb-part_f", "CH2-ColonnaSquare_close-obelisk-cover_f",
          "CH2-ColonnaSquare_key_f", "CH2-ColonnaSquare_open-cover_f", "CH2-ColonnaSquare_scene-without-powder_f",
          "CH2-ColonnaSquare_scene-solvent_f", "CH2-ColonnaSquare_scene-powder_f", "CH2-ColonnaSquare_glue_f"}},
        {"the door unlocked, the grocery open, the balcony emptied, the obelisk's cover set but not yet up",
         {L"Pm_Scene_FirstVideoPlayed", L"Pm_Scene_IsStiltsUsed", L"Pm_LucretiaDoor_IsPendantUsed",
          L"Pm_Grocery_IsKeyUsed", L"Pm_Balcony_IsMosaicTaken", L"Pm_Balcony_IsValentinoPendantUsed",
          L"Pm_Balcony_IsPendantTaken", L"Pm_GreekObelisk_IsOmegaUsed"},
         {kStatueOpener, kGroceryOpener, kObeliskOpener, kLucretiaHouse, "CATHCER_TELEPORT_THERMAE",
          "CH2-ColonnaSquare_close-left-door_f", "CH2-ColonnaSquare_close-right-door_f",
          "CH2-ColonnaSquare_pretzel_f", "CH2-ColonnaSquare_ax_f", "CH2-ColonnaSquare_key_f",
          "CH2-ColonnaSquare_scene-without-solvent_f", "CH2-ColonnaSquare_scene-without-powder_f",
          "CH2-ColonnaSquare_scene-solvent_f", "CH2-ColonnaSquare_scene-powder_f", "CH2-ColonnaSquare_glue_f"}},
        {"every flag true: every opener off, only the ways left",
         every,
         {kLucretiaHouse, "CATHCER_TELEPORT_THERMAE", "CH2-ColonnaSquare_close-left-door_f",
          "CH2-ColonnaSquare_close-right-door_f"}},
    };
    // Each case starts from a fresh story, and its flags are set before Enter, so the square is
    // built only from those flags and not from an earlier case.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FreshStory();
        SetFlags(c.flags);
        Enter();
        EXPECT_EQ(Look(), c.look);
        // No entry state may start with the input held.
        EXPECT_EQ(Scene().GetMouseLayer(), 0);
    }
}

// The teleport is closed on every entry until the pendant is used, and opens at the end of the lock's turn.
TEST_F(ColonnaSquareTest, TheWayIntoLucretiasHouseOpensOnlyWithTheUnlockedDoor) {
    // The video flag alone is enough for the door opener to take clicks without playing Lucretia's
    // scene.
    SetFlags({L"Pm_Scene_FirstVideoPlayed"});
    Enter();
    EXPECT_FALSE(Takes(kLucretiaHouse));
    OpenCloseUp(kDoorOpener, kDoor);
    Hold(L"CH2-LUKRETIA-PENDANT");
    ClickInCloseUp("CATHCER_LUKRETIA_PENDANT");
    // Right after the click the way is still closed. It opens within 3 seconds while the door
    // close-up is still shown, and the close-up shuts only once the scene settles.
    EXPECT_FALSE(Takes(kLucretiaHouse));
    EXPECT_TRUE(RunUntil([&] { return Takes(kLucretiaHouse); }, 3));
    EXPECT_EQ(Scene().GetOpenCloseUp(), kDoor);
    Settle();
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    // Entering again checks that the open way is rebuilt from the pendant flag, not kept from the
    // animation.
    Enter();
    EXPECT_TRUE(Takes(kLucretiaHouse));

    // The door stands open under the mouse and shuts when it leaves.
    const BaseGameObj *way = Scene().GetCatcher(kLucretiaHouse);
    ASSERT_NE(way, nullptr);
    MoveTo(way->GetX(), way->GetY());
    // Alpha 0 means both closed-door pictures are hidden while the mouse is over the way.
    EXPECT_EQ(Alpha("CH2-ColonnaSquare_close-left-door_f"), 0);
    EXPECT_EQ(Alpha("CH2-ColonnaSquare_close-right-door_f"), 0);
    // The test moves to this scene point to take the mouse off the way. Both pictures must return
    // to full alpha 255.
    MoveTo(640, 100);
    EXPECT_EQ(Alpha("CH2-ColonnaSquare_close-left-door_f"), 255);
    EXPECT_EQ(Alpha("CH2-ColonnaSquare_close-right-door_f"), 255);
}

// Plate and powder set down before or after the jar opens, either poured first: the cover takes clicks only after
// both pours, and the glue comes with task 148.
TEST_F(ColonnaSquareTest, TheGlueIsMadeInAnyOrderOfItsSteps) {
    // Two booleans give four runs: setting down before or after the jar opens, times which of
    // solvent and powder pours first.
    for (const bool setFirst : {true, false}) {
        for (const bool solventFirst : {true, false}) {
            SCOPED_TRACE(testing::Message() << (setFirst ? "set down before the jar opens" : "jar opened first")
                                            << ", " << (solventFirst ? "solvent" : "powder") << " poured first");
            FreshStory();
            Enter();
            OpenCloseUp(kStatueOpener, kStatue);
            const auto setDown = [&] {
                UseIn("CATHCER_STATUE_ACTIONS", L"CH2-SOLVENT-PLATE");
                UseIn("CATHCER_STATUE_ACTIONS", L"CH2-GLUE-POWDER");
            };
            if (setFirst) {
                setDown();
                // Nothing pours into a closed jar.
                UseIn("CATHCER_PLATE");
                EXPECT_EQ(Remark(), L"BB_CH2_COLONNASQUARE_BANK_MUST_BE_OPENED");
                EXPECT_FALSE(Flag(L"Pm_Statue_IsPlateUsedFromTable"));
            }
            // UseIn with no item clicks with the empty hand, which is enough to open the jar.
            UseIn("CATHCER_BANK");
            if (!setFirst)
                setDown();
            // Once plate and powder are both down, the actions zone takes no more clicks.
            EXPECT_FALSE(CloseUpTakes("CATHCER_STATUE_ACTIONS"));
            const char *first = solventFirst ? "CATHCER_PLATE" : "CATHCER_POWDER";
            const char *second = solventFirst ? "CATHCER_POWDER" : "CATHCER_PLATE";
            const char *firstInJar = solventFirst ? "CH2-ColonnaSquare-StatueCU_with-solvent_f"
                                                  : "CH2-ColonnaSquare-StatueCU_with-powder_f";
            // After the first pour its contents show in the jar. The cover is not yet clickable,
            // and the poured zone cannot be used twice.
            UseIn(first);
            EXPECT_GT(CloseUpAlpha(firstInJar), 0);
            EXPECT_FALSE(CloseUpTakes("CATHCER_BANK_COVER"));
            EXPECT_FALSE(CloseUpTakes(first));
            UseIn(second);
            // The second pour makes the cover clickable and shows the shaking glue, while the
            // first pour's picture is hidden.
            EXPECT_TRUE(CloseUpTakes("CATHCER_BANK_COVER"));
            EXPECT_GT(CloseUpAlpha("SHAKE_GLUE_VAO"), 0);
            EXPECT_EQ(CloseUpAlpha(firstInJar), 0);
            // Tasks 142 to 146 come with setting down and pouring. 147 and 148 arrive only with
            // the cover and taking the glue.
            EXPECT_EQ(DoneTasks(142, 148), (std::set<int>{142, 143, 144, 145, 146}));
            UseIn("CATHCER_BANK_COVER");
            EXPECT_TRUE(Flag(L"Pm_Statue_IsGlueReady"));
            EXPECT_EQ(CloseUp()->GetCatcher("CATHCER_BANK")->GetCursorKind(), kCursorTake);
            ClickInCloseUp("CATHCER_BANK");
            Receive(L"CH2-GLUE");
            Settle();
            EXPECT_EQ(DoneTasks(142, 148), (std::set<int>{142, 143, 144, 145, 146, 147, 148}));
            // Both items were used up by setting them down, so neither is back in the inventory
            // after the glue.
            EXPECT_FALSE(Has(L"CH2-SOLVENT-PLATE"));
            EXPECT_FALSE(Has(L"CH2-GLUE-POWDER"));
        }
    }
}

TEST_F(ColonnaSquareTest, TheJarOpensWhateverTheHandHoldsAndKeepsItsCoverAtTheOpenFrame) {
    Enter();
    OpenCloseUp(kStatueOpener, kStatue);
    Hold(L"CH2-PRETZEL");
    ClickInCloseUp("CATHCER_BANK");
    Settle();
    EXPECT_TRUE(Flag(L"Pm_Statue_IsBankOpened"));
    // Opening the jar does not use the held pretzel; it stays in the hand.
    EXPECT_EQ(Panel().GetHeldItem(), L"CH2-PRETZEL");
    // 16 is the frame the cover is expected to rest on once the opening animation ends.
    EXPECT_EQ(CoverFrame(), 16);
    // PutBack clears the held pretzel before the close-up is reopened.
    PutBack();

    // Opened again later, the cover stands still at its open frame.
    CloseCloseUp();
    OpenCloseUp(kStatueOpener, kStatue);
    // Two seconds give a replaying animation time to move the cover off frame 16.
    Seconds(2);
    EXPECT_EQ(CoverFrame(), 16);
    // With the jar open and nothing set down, only the actions zone takes clicks, and the three
    // pour and cover objects are present.
    EXPECT_EQ(StatueLook(),
              (std::set<std::string>{"CATHCER_STATUE_ACTIONS", "CH2-ColonnaSquare-StatueCU_particles-patch_f",
                                     "CH2-ColonnaSquare-StatueCU_without-bowl_f",
                                     "CH2-ColonnaSquare-StatueCU_without-powder_f", "BANK_COVER_VAO",
                                     "OUTPOUR_SOLVENT_VAO", "OUTPOUR_POWDER_VAO"}));
}

// Leaving between the cover's click and its animation's end: the jar counts as closed, not shaken, and gives the
// glue.
TEST_F(ColonnaSquareTest, AJarClosedButLeftBeforeItShookStillGivesTheGlue) {
    // Every statue step up to closing the bank is set, but not IsGlueReady, the state left when
    // leaving mid-animation.
    SetFlags({L"Pm_Statue_IsBankOpened", L"Pm_Statue_IsPlateUsed", L"Pm_Statue_IsPowderUsed",
              L"Pm_Statue_IsPlateUsedFromTable", L"Pm_Statue_IsPowderUsedFromTable", L"Pm_Statue_IsBankClosed"});
    Enter();
    OpenCloseUp(kStatueOpener, kStatue);
    // Only the bank, to take the glue, and the shaking-glue object are left in the close-up.
    EXPECT_EQ(StatueLook(), (std::set<std::string>{"CATHCER_BANK", "SHAKE_GLUE_VAO"}));
    EXPECT_EQ(CloseUp()->GetCatcher("CATHCER_BANK")->GetCursorKind(), kCursorTake);
    ClickInCloseUp("CATHCER_BANK");
    Receive(L"CH2-GLUE");
    Settle();
    // The glue is given even though IsGlueReady was never written. Only task 148 is done, since
    // the earlier flags were set directly and their tasks were never marked.
    EXPECT_FALSE(Flag(L"Pm_Statue_IsGlueReady"));
    EXPECT_EQ(DoneTasks(140, 157), (std::set<int>{148}));
    EXPECT_FALSE(Takes(kStatueOpener));
    // With the glue taken, its picture in the square is hidden.
    EXPECT_EQ(Alpha("CH2-ColonnaSquare_glue_f"), 0);
}

TEST_F(ColonnaSquareTest, EachZoneTakesItsOwnItemAndAnswersAnyOtherHand) {
    // kStep writes its flag and uses the item. kBubble and kItemOnItem draw a remark and give the
    // item back. kRemark is the empty-hand line. kNothing means no remark at all.
    enum Outcome { kStep, kBubble, kItemOnItem, kRemark, kNothing };
    struct Case {
        std::vector<const wchar_t *> flags;
        const char *opener, *closeUp, *zone;  // a zone of the square without a close-up
        const wchar_t *item;                  // null: the empty hand
        int parts;
        Outcome outcome;
        const wchar_t *result;  // the remark, or for a step the flag it sets
    } cases[] = {
        {{}, nullptr, nullptr, "CATHCER_LUCRECIA", L"CH2-PRETZEL", 1, kNothing, nullptr},
        {{}, nullptr, nullptr, "CATHCER_BALCONY", L"CH1-STILTS", 1, kStep, L"Pm_Scene_IsStiltsUsed"},
        {{}, nullptr, nullptr, "CATHCER_BALCONY", nullptr, 0, kRemark,
         L"BB_CH2_COLONNASQUARE_STILTS_MUST_BE_USED_HERE"},
        {{}, nullptr, nullptr, "CATHCER_BALCONY", L"CH2-AXE", 1, kBubble, nullptr},
        {{L"Pm_Scene_FirstVideoPlayed"}, kDoorOpener, kDoor, "CATHCER_LUKRETIA_PENDANT", nullptr, 0, kRemark,
         L"BB_CH2_COLONNASQUARE_PENDANT_MUST_BE_USED_HERE"},
        {{L"Pm_Scene_FirstVideoPlayed"}, kDoorOpener, kDoor, "CATHCER_LUKRETIA_PENDANT", L"CH2-AXE", 1, kBubble,
         nullptr},
        {{}, kGroceryOpener, kGrocery, "CATHCER_BARGAINER_SYMBOL", nullptr, 0, kRemark,
         L"BB_CH2_COLONNASQUARE_BARGAINER_SYMBOL_MUST_BE_USED_HERE"},
        {{}, kGroceryOpener, kGrocery, "CATHCER_BARGAINER_SYMBOL", L"CH2-GLUE", 1, kBubble, nullptr},
        {{L"Pm_Scene_IsStiltsUsed"}, kBalconyOpener, kBalcony, "CATHCER_USE_HALF_PENDANT", nullptr, 0, kRemark,
         L"BB_CH2_COLONNASQUARE_HALF_PENDANT_MUST_BE_USED_HERE"},
        {{L"Pm_Scene_IsStiltsUsed"}, kBalconyOpener, kBalcony, "CATHCER_USE_HALF_PENDANT", L"CH2-LUKRETIA-PENDANT",
         1, kBubble, nullptr},
        {{}, kObeliskOpener, kObelisk, "CATHCER_OBELISK_ACTION", L"CH2-ALPHA-OMEGA", 2, kStep,
         L"Pm_GreekObelisk_IsOmegaUsed"},
        {{}, kObeliskOpener, kObelisk, "CATHCER_OBELISK_ACTION", L"CH2-ALPHA-OMEGA", 1, kBubble, nullptr},
        {{}, kObeliskOpener, kObelisk, "CATHCER_OBELISK_ACTION", nullptr, 0, kRemark,
         L"BB_CH2_COLONNASQUARE_ALFA_AND_OMEGA_MUST_BE_USED_HERE"},
        {{}, kStatueOpener, kStatue, "CATHCER_STATUE_ACTIONS", nullptr, 0, kRemark,
         L"BB_CH2_COLONNASQUARE_GLUE_POWDER_AND_SOLVENT_PLATE_MUST_BE_USED_HERE"},
        {{}, kStatueOpener, kStatue, "CATHCER_STATUE_ACTIONS", L"CH2-AXE", 1, kBubble, nullptr},
        {{}, kGroceryOpener, kGrocery, "CATHCER_PRETZEL", L"CH2-AXE", 1, kItemOnItem, nullptr},
        {{L"Pm_Statue_IsBankOpened", L"Pm_Statue_IsBankClosed"}, kStatueOpener, kStatue, "CATHCER_BANK", L"CH2-AXE",
         1, kItemOnItem, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.zone << " " << (c.item ? NarrowString(c.item) : "empty hand") << " x"
                                        << c.parts);
        FreshStory();
        SetFlags(c.flags);
        // The snapshot is taken before Enter, so an equal set afterward also proves that entering
        // wrote no flag.
        const std::set<std::wstring> before = Flags();
        Enter();
        if (c.opener)
            OpenCloseUp(c.opener, c.closeUp);
        if (c.item)
            Hold(c.item, c.parts);
        // Zones of a close-up are clicked inside it, and the others on the square itself.
        if (c.closeUp)
            ClickInCloseUp(c.zone);
        else
            Click(c.zone);
        switch (c.outcome) {
        case kStep:
            Settle();
            // A step writes its flag and the item is no longer held or carried.
            EXPECT_TRUE(Flag(c.result));
            EXPECT_FALSE(Has(c.item));
            break;
        case kBubble:
        case kItemOnItem:
            if (c.outcome == kBubble)
                ExpectBubble();
            else
                EXPECT_EQ(Remark(), L"bb_i_can't_use_item_on_item");
            // A wrong hand writes no flag, and the item is back in the inventory once the scene
            // settles.
            EXPECT_EQ(Flags(), before);
            Settle();
            EXPECT_TRUE(Has(c.item));
            break;
        case kRemark:
            EXPECT_EQ(Remark(), c.result);
            EXPECT_EQ(Flags(), before);
            break;
        // The pretzel on Lucretia draws no remark, writes nothing and leaves her catcher in place.
        case kNothing:
            EXPECT_EQ(Remark(), L"");
            EXPECT_EQ(Flags(), before);
            EXPECT_TRUE(Takes("CATHCER_LUCRECIA"));
            break;
        }
        // Every outcome must end with the scene taking clicks again.
        Settle();
        EXPECT_EQ(Scene().GetMouseLayer(), 0);
    }
}

// The grocery closes only with the second of pretzel and axe, whichever it is; the obelisk shows open on a visit
// after the alpha-and-omega went in, whether or not its cover finished rising.
TEST_F(ColonnaSquareTest, CloseUpsCloseForGoodOnlyWithTheLastThingTaken) {
    // Runs twice with the key already used, so the pretzel and the axe can be taken in either
    // order.
    for (const bool pretzelLast : {true, false}) {
        SCOPED_TRACE(pretzelLast ? "the pretzel last" : "the axe last");
        FreshStory();
        SetFlags({L"Pm_Grocery_IsKeyUsed"});
        Enter();
        OpenCloseUp(kGroceryOpener, kGrocery);
        const char *first = pretzelLast ? "CATHCER_EXE" : "CATHCER_PRETZEL";
        const char *last = pretzelLast ? "CATHCER_PRETZEL" : "CATHCER_EXE";
        ClickInCloseUp(first);
        Settle();
        // After the first item the close-up stays open and its opener still takes clicks.
        EXPECT_EQ(Scene().GetOpenCloseUp(), kGrocery);
        EXPECT_TRUE(Takes(kGroceryOpener));
        ClickInCloseUp(last);
        Settle();
        // The second item, whichever it is, shuts the close-up and removes its opener.
        EXPECT_EQ(Scene().GetOpenCloseUp(), "");
        EXPECT_FALSE(Takes(kGroceryOpener));
    }

    FreshStory();
    // Only IsOmegaUsed is set, with no record of the cover finishing its rise.
    SetFlags({L"Pm_GreekObelisk_IsOmegaUsed"});
    Enter();
    OpenCloseUp(kObeliskOpener, kObelisk);
    // Of these names only the key catcher is present. The action zone, the closed cover and the
    // rising cover are gone, so the obelisk shows open.
    EXPECT_EQ(CloseUpLookOf({"CATHCER_OBELISK_ACTION", "CATHCER_SHOW_CASE_KEY"},
                            {"CH2-ColonnaSquare-GreekObeliskCU_without-alpha-omega_f",
                             "CH2-ColonnaSquare-GreekObeliskCU_close-cover_f", "COVER_UP_VAO"}),
              (std::set<std::string>{"CATHCER_SHOW_CASE_KEY"}));
}

}  // namespace ColonnaSquareTests
