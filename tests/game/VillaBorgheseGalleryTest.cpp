// The Villa Borghese gallery in the running game: its story in order with the tasks and game-wide keys it writes,
// the halberds trap played from the gallery and back, what each zone gives an empty hand or an item, the gallery
// rebuilt from its flags at its checkpoints, a profile with every flag true, the puzzle's result and the
// hidden-object scene's completion read back on every entry, the spikes that spring and sink with the input held,
// and the first visit's movie.
#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "LocationFixture.h"
#include "core/Strings.h"
#include "game/content/chapter3/CH3_Villa_Borghese_gallery.h"
#include "game/achievements/AchievementsCongratulation.h"
#include "game/content/minigames/CH3_Villa_Borghese_HalberdsMG.h"
#include "game/guidance/JournalSystem.h"
#include "game/guidance/TaskList.h"
#include "objects/CutSceneMonolog.h"
#include "objects/MovieObj.h"
#include "objects/VertexAnimObj.h"
#include "player/GameState.h"
#include "player/Profile.h"
#include "support/BuildPaths.h"

namespace VillaBorgheseGalleryTests {

using namespace Vesk;

namespace {

using Gallery = CH3_Villa_Borghese_gallery;
using Halberds = CH3_Villa_Borghese_HalberdsMG;

// This is the scene's id; the puzzle's and the close-ups' ids below start with it.
const char kGallery[] = "CH3-Villa-Borghese-gallery";
const char kPuzzle[] = "CH3-Villa-Borghese-gallery-TrapsHalberdsMG";
const char kAmphoraCU[] = "CH3-Villa-Borghese-gallery-amphoraCU";
const char kCaesarCU[] = "CH3-Villa-Borghese-gallery-Caesar-bustCU";
const char kCleopatraCU[] = "CH3-Villa-Borghese-gallery-Bust-of-CleopatraCU";
const char kPropertyCU[] = "CH3-Villa-Borghese-gallery-InventoryOfPropertyCU";
// These game-wide keys sit outside the gallery's ten flags. The puzzle state, per the cases below,
// is 2 while waiting for the bag, 0 while being played and 1 once solved. The other keys record
// whether the bag is on the trap's floor, whether the hidden-object scene is complete, and the
// crystal count.
const wchar_t kPuzzleState[] = L"CH3-Villa-Borghese-gallery-TrapsHalberdsMG_GAME_STATE";
const wchar_t kBagPlaced[] = L"CH3_Villa_Borghese_HalberdsMG_IS_BAG_PLACED";
const wchar_t kHoComplete[] = L"CH3-Villa-Borghese-gallery-Amphora-HO_complete_no_object_name";
const wchar_t kCrystalCount[] = L"Inventory_NECKLASE_CRYSTALL_Count";
// This is the range passed to DoneTasks. Of these tasks, 327 is marked only by the completed
// hidden-object scene.
constexpr int kFirstTask = 326, kLastTask = 332;

const wchar_t kFirstVisit[] = L"PM_FIRST_OPEN_SCENE";
const wchar_t kCrowbar[] = L"PM_USE_CROWBAR";
const wchar_t kWreath[] = L"PM_USE_WREATH";
const wchar_t kSimbol[] = L"PM_TAKE_SIMBOL";
const wchar_t kScarab[] = L"PM_USE_SCARABEY";
const wchar_t kHandle[] = L"PM_TAKE_HANDLE";
const wchar_t kCrystal[] = L"PM_TAKE_NECKLASE_CRYSTALL";
const wchar_t kCurtain[] = L"PM_CLICK_CURTAIN";
const wchar_t kFreePath[] = L"Pm_BBTAfterMG";
const wchar_t kMgWin[] = L"MG_WIN";
// FlagsOf reports which of these ten flags are true, so the tests compare against subsets of this
// list.
const wchar_t *const kAllFlags[] = {kFirstVisit, kCrowbar, kWreath, kSimbol, kScarab,
                                    kHandle,     kCrystal, kCurtain, kFreePath, kMgWin};

// These are the gallery catchers and pictures that Look reports on. LookOf returns the names that
// take the mouse or show.
const std::vector<const char *> kCatchers = {
    "CATCHER_AMPHORA_CU",   "CATHCER_TELEPORT_HO",  "CATCHER_BUST_CU",      "CATCHER_CLEOPATRA_CU",
    "CATHCER_TELEPORT_MG",  "CATHCER_CLICK_SPIKES", "CATHCER_OPEN_CURTAIN", "CATCHER_INVENTORYOFPROPERTY_CU"};
const std::vector<const char *> kPictures = {
    "CH3-Villa-Borghese-gallery_amphora_f",      "CH3-Villa-Borghese-gallery_hidden-patch_f",
    "CH3-Villa-Borghese-gallery_hidden-open_f",  "CH3-Villa-Borghese-gallery_medalion_f",
    "CH3-Villa-Borghese-gallery_wreath-Caesar_f", "CH3-Villa-Borghese-gallery_cape-Caesar1_f",
    "CH3-Villa-Borghese-gallery_cape-Caesar2_f", "CH3-Villa-Borghese-gallery_cape-Caesar3_f",
    "CH3-Villa-Borghese-gallery_closed-hair_f",  "CH3-Villa-Borghese-gallery_opened-hair_f",
    "CH3-Villa-Borghese-gallery_thing_f",        "CH3-Villa-Borghese-gallery_bug_f",
    "CH3-Villa-Borghese-gallery_mirror_f",       "CH3-Villa-Borghese-gallery_MG-bag_f",
    "CH3-Villa-Borghese-gallery_ruby_f",         "CH3-Villa-Borghese-gallery_spikes_f",
    "GalleryCurtainIdle_VAO"};

// These zones and pictures are read by CloseUpLookOf inside the two bust close-ups.
const std::vector<const char *> kCaesarZones = {"CATHCER_USE_WREATH", "CATHCER_TAKE_SIMBOL"};
const std::vector<const char *> kCaesarPictures = {
    "CH3-Villa-Borghese-gallery-Caesar-bustCU_wreath_f", "CH3-Villa-Borghese-gallery-Caesar-bustCU_drapery1_f",
    "CH3-Villa-Borghese-gallery-Caesar-bustCU_patch-drapery2_f",
    "CH3-Villa-Borghese-gallery-Caesar-bustCU_drapery2-MULL_f",
    "CH3-Villa-Borghese-gallery-Caesar-bustCU_drapery2_f"};
const std::vector<const char *> kCleopatraZones = {"CATHCER_USE_SCRABEY", "CATHCER_TAKE_FLAGPOLE_HANDLE"};
const std::vector<const char *> kCleopatraPictures = {
    "CH3-Villa-Borghese-gallery-Bust-of-CleopatraCU_cleopatra1_f",
    "CH3-Villa-Borghese-gallery-Bust-of-CleopatraCU_cleopatra2_f",
    "CH3-Villa-Borghese-gallery-Bust-of-CleopatraCU_scarab_f",
    "CH3-Villa-Borghese-gallery-Bust-of-CleopatraCU_wings_f", "GalleryCleoWings_VAO"};

class VillaBorgheseGalleryTest : public Location::LocationTest<Gallery> {
protected:
    VillaBorgheseGalleryTest()
        : LocationTest(kGallery, Location::kStoryReports) {}

    // Flags and Look always cover the full lists above, so an unexpected change anywhere shows up
    // in the comparison.
    std::set<std::wstring> Flags() { return FlagsOf(kAllFlags); }
    std::set<std::string> Look() { return LookOf(kCatchers, kPictures); }
    // A gallery past its first visit.
    Gallery &EnterVisited() {
        // With the first-visit flag already set, the entry skips the movie and its monolog.
        SetFlag(kFirstVisit);
        return Enter();
    }
    // The current scene as the halberds puzzle; null when it is not.
    Halberds *Puzzle() { return dynamic_cast<Halberds *>(App().GetSceneManager()->GetCurrentScene()); }
    bool InGallery() { return dynamic_cast<Gallery *>(App().GetSceneManager()->GetCurrentScene()) != nullptr; }

    // The halberds trap played with the mouse: the bag from the bar onto the floor, then every stone dragged onto
    // the plate the floor waits for, until the trap sends the player back to the gallery.
    void SolveHalberds() {
        // The switch from the gallery to the puzzle scene can take several frames, so the helper
        // waits for it before touching the puzzle.
        ASSERT_TRUE(RunUntil([&] { return Puzzle() != nullptr; }, 5));
        Seconds(1);
        Halberds &puzzle = *Puzzle();
        InventoryPanel &panel = *puzzle.GetInventoryPanel();
        // The bag is added to the bar and then taken by its icon, so the hand holds it when the
        // floor is clicked.
        panel.AddItemAtOnce(L"CH3-BAG-WITH-STONES");
        Seconds(0.5f);
        panel.TakeItem(panel.GetIcon(L"CH3-BAG-WITH-STONES"), 0, 1);
        mDriver.RunFrames(5, 10, false);
        ASSERT_EQ(panel.GetHeldItem(), L"CH3-BAG-WITH-STONES");
        // Clicking 640,300 with the bag in hand drops it, which moves the puzzle state from its
        // default of 2 to 0.
        GameFixture::ClickPoint(mDriver, puzzle, 640, 300);
        ASSERT_EQ(GetGameInt(kPuzzleState, 2), 0);
        Seconds(0.5f);
        // Each stone is dragged to whichever plate the board reports next. The loop stops once the
        // puzzle is no longer the current scene, because the stone and plate references belong to
        // it.
        for (int stone = 0; stone < HalberdsPlateBoard::kStones; ++stone) {
            SCOPED_TRACE(stone);
            const Halberds::GameObj &piece = *puzzle.GetStone(stone);
            const Halberds::CellObj &plate = *puzzle.FindCellByIndex(puzzle.GetBoard().NextPlate());
            GameFixture::DragPoint(mDriver, puzzle, piece.GetX(), piece.GetY(), plate.GetX(), plate.GetY());
            Seconds(1);
            if (Puzzle() != &puzzle)
                break;
        }
        // State 1 records the trap as solved before the game returns to the gallery.
        EXPECT_EQ(GetGameInt(kPuzzleState, 2), 1);
        ASSERT_TRUE(RunUntil([&] { return InGallery(); }, 5));
        // The puzzle solved fast: its achievement's card comes and holds the mouse until the player clicks it away.
        const auto card = [&]() -> AchievementsCongratulation * {
            for (AchievementsCongratulation *shown : Live::OnLayer<AchievementsCongratulation>(Scene(), 1))
                if (!shown->IsBusy())
                    return shown;
            return nullptr;
        };
        ASSERT_TRUE(RunUntil([&] { return !Live::OnLayer<AchievementsCongratulation>(Scene(), 1).empty(); }, 5));
        // Each pass clicks the ready card if there is one. Waiting ends when the gallery's mouse
        // layer is back at 0.
        ASSERT_TRUE(RunUntil(
            [&] {
                if (AchievementsCongratulation *shown = card())
                    shown->MouseDown(shown, shown->GetX(), shown->GetY(), 0, 1);
                return Scene().GetMouseLayer() == 0;
            },
            10));
    }
    VertexAnimObj *Spikes() { return Scene().GetVertexAnim("GallerySpikesOut_VAO"); }
};

}  // namespace

TEST_F(VillaBorgheseGalleryTest, TheStoryInItsOrderMarksTasks326To332AndPlaysTheHalberdsFromTheGallery) {
    // The first visit: the movie over the hidden gallery, then the remark, the ambience and the objective.
    Enter();
    // On a first entry the monolog is running, the base objects are hidden, the first-visit flag
    // and task-list entry 17 are set, and input is held on layer 2.
    ASSERT_NE(Scene().GetMonolog(), nullptr);
    EXPECT_TRUE(Scene().AreBaseObjectsHidden());
    EXPECT_TRUE(Flag(kFirstVisit));
    EXPECT_TRUE(TaskList::IsDone(17));
    EXPECT_EQ(Scene().GetMouseLayer(), 2);
    ASSERT_TRUE(RunUntil([&] { return Scene().GetMonolog() == nullptr; }, 10));
    Settle();
    EXPECT_FALSE(Scene().AreBaseObjectsHidden());
    // The remark comes only after the monolog ends and the scene settles.
    EXPECT_EQ(Remark(), L"BB_CH3_VILLA_BORGHESE_GALLERY_AFTER_FIRST_CS");

    // The crowbar breaks the amphora: the close-up closes onto the way into the hidden-object scene.
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_AMPHORA_CU", kAmphoraCU));
    // The shards fall inside the amphora's frame.
    const auto *crash = CloseUpObject("GalleryAmphoraCrash_VAO");
    ASSERT_NE(crash, nullptr);
    ASSERT_TRUE(crash->HasClipRect());
    // The expected rectangle is written as differences: x is 577 - 218 = 359, y is 295 - 253 = 42,
    // the width is 436 and the height 506.
    EXPECT_EQ(std::vector<float>({crash->GetClipRect().mX, crash->GetClipRect().mY, crash->GetClipRect().mWidth,
                                  crash->GetClipRect().mHeight}),
              std::vector<float>({577 - 218, 295 - 253, 436, 506}));
    Hold(L"CH3-CROWBAR");
    ClickInCloseUp("CATHCER_USE_CROWBAR");
    // The crowbar is used up at once and input is held on layer 1 until the crash ends. Once
    // settled, the close-up is closed and the amphora catcher gives way to the hidden-object
    // teleport.
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    EXPECT_FALSE(Has(L"CH3-CROWBAR"));
    Settle();
    EXPECT_EQ(CloseUp(), nullptr);
    EXPECT_FALSE(Takes("CATCHER_AMPHORA_CU"));
    EXPECT_TRUE(Takes("CATHCER_TELEPORT_HO"));

    // Caesar's wreath uncovers the legion sign.
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_BUST_CU", kCaesarCU));
    Hold(L"CH3-CEASAR-WREATH");
    ClickInCloseUp("CATHCER_USE_WREATH");
    EXPECT_FALSE(Has(L"CH3-CEASAR-WREATH"));
    Settle();
    // After the wreath is placed, only the take-sign zone among Caesar's zones takes clicks.
    EXPECT_EQ(CloseUpLookOf(kCaesarZones, {}), std::set<std::string>{"CATHCER_TAKE_SIMBOL"});
    ClickInCloseUp("CATHCER_TAKE_SIMBOL");
    Receive(L"CH3-LEGIO-SIGN");
    Settle();
    EXPECT_EQ(CloseUp(), nullptr);
    EXPECT_FALSE(Takes("CATCHER_BUST_CU"));

    // Cleopatra's scarab spreads its wings; the mirror comes out of her hair.
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_CLEOPATRA_CU", kCleopatraCU));
    Hold(L"CH3-SCARAB");
    ClickInCloseUp("CATHCER_USE_SCRABEY");
    // The scarab is consumed and input is held on layer 1 while the wings open.
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    EXPECT_FALSE(Has(L"CH3-SCARAB"));
    Settle();
    EXPECT_EQ(CloseUpLookOf(kCleopatraZones, {}), std::set<std::string>{"CATHCER_TAKE_FLAGPOLE_HANDLE"});
    ClickInCloseUp("CATHCER_TAKE_FLAGPOLE_HANDLE");
    Receive(L"CH3-MIRROR");
    Settle();
    EXPECT_EQ(CloseUp(), nullptr);
    EXPECT_FALSE(Takes("CATCHER_CLEOPATRA_CU"));

    // The halberds: the curtain stays shut until the puzzle, played from here, sends the player back solved.
    EXPECT_FALSE(Takes("CATHCER_OPEN_CURTAIN"));
    // The puzzle is reached through the gallery's own way in, so SolveHalberds starts here and
    // ends back here.
    Click("CATHCER_TELEPORT_MG");
    ASSERT_NO_FATAL_FAILURE(SolveHalberds());
    // Once the trap is solved, the curtain takes clicks, while the spikes and the way to the
    // puzzle no longer do. The bag picture stays shown, and both message flags are set.
    EXPECT_TRUE(Takes("CATHCER_OPEN_CURTAIN"));
    EXPECT_FALSE(Takes("CATHCER_TELEPORT_MG"));
    EXPECT_FALSE(Takes("CATHCER_CLICK_SPIKES"));
    EXPECT_TRUE(Shown("CH3-Villa-Borghese-gallery_MG-bag_f"));
    EXPECT_TRUE(Flag(kMgWin));
    EXPECT_TRUE(Flag(kFreePath));
    EXPECT_EQ(Remark(), L"BB_CH3_VILLA_BORGHESE_GALLERY_FREE_PATH");
    Settle();

    // The curtain opens onto the inventory of property and its crystal.
    Click("CATHCER_OPEN_CURTAIN");
    Seconds(0.5f);
    // Half a second after the click, the idle curtain animation has alpha 0.
    EXPECT_EQ(Alpha("GalleryCurtainIdle_VAO"), 0);
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_INVENTORYOFPROPERTY_CU", kPropertyCU));
    ClickInCloseUp("CH3-NECKLASE-CRYSTALL");
    Receive(L"CH3-NECKLASE-CRYSTALL");
    Settle();
    EXPECT_EQ(CloseUp(), nullptr);
    EXPECT_FALSE(Takes("CATCHER_INVENTORYOFPROPERTY_CU"));
    // The ruby picture is hidden once the crystal is taken.
    EXPECT_EQ(Alpha("CH3-Villa-Borghese-gallery_ruby_f"), 0);

    // Task 327 is missing here; it comes only with the hidden-object scene's completion, which is
    // set further down.
    EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), (std::set<int>{326, 328, 329, 330, 331, 332}));
    // Tasks 333 and 334 lie outside the gallery's range and are checked on their own.
    EXPECT_TRUE(Done(333));
    EXPECT_TRUE(Done(334));
    EXPECT_EQ(Flags(), std::set<std::wstring>(std::begin(kAllFlags), std::end(kAllFlags)));
    EXPECT_EQ(GetGameInt(kCrystalCount, 0), 1);
    EXPECT_TRUE(TaskList::IsDone(18));
    EXPECT_NE(JournalSystem::GetNoteState(28), JournalSystem::NoteAbsent);
    EXPECT_EQ(Panel().GetItems(),
              (std::vector<std::wstring>{L"CH3-LEGIO-SIGN", L"CH3-MIRROR", L"CH3-NECKLASE-CRYSTALL"}));

    // Back from the finished hidden-object scene: task 327 and its way shut, on this and every later entry, with
    // the puzzle's messages not shown again.
    SetGameInt(kHoComplete, 1);
    // Two entries check that 327 is marked on each, that the hidden-object way stays shut, and
    // that neither entry brings a monolog or a remark.
    for (int entry = 0; entry < 2; ++entry) {
        SCOPED_TRACE(entry);
        Enter();
        EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), (std::set<int>{326, 327, 328, 329, 330, 331, 332}));
        EXPECT_FALSE(Takes("CATHCER_TELEPORT_HO"));
        EXPECT_EQ(Scene().GetMonolog(), nullptr);
        EXPECT_EQ(Remark(), L"");
        Settle();
    }
    // The crystal count is still 1 after both entries, so entering never gives the crystal again.
    EXPECT_EQ(GetGameInt(kCrystalCount, 0), 1);
}

TEST_F(VillaBorgheseGalleryTest, EachZoneTakesItsItemRemarksOnAnEmptyHandAndRefusesAnyOther) {
    struct Case {
        const char *what;
        std::vector<const wchar_t *> flags;  // besides the first visit
        const char *catcher, *closeUp, *zone;
        const wchar_t *held;          // null: an empty hand
        const wchar_t *remark;        // null: none; L"": the wrong-item bubble
        const wchar_t *flag;          // the flag the zone sets; null: none
        int task;                     // -1: none
        const wchar_t *given;         // the item received; null: none
        bool heldKept;
    } cases[] = {
        {"the crowbar breaks the amphora", {}, "CATCHER_AMPHORA_CU", kAmphoraCU, "CATHCER_USE_CROWBAR",
         L"CH3-CROWBAR", nullptr, kCrowbar, 326, nullptr, false},
        {"an empty hand on the amphora", {}, "CATCHER_AMPHORA_CU", kAmphoraCU, "CATHCER_USE_CROWBAR", nullptr,
         L"BB_CH3_VILLA_BORGHESE_GALLERY_USE_CROWBAR", nullptr, -1, nullptr, false},
        {"the scarab on the amphora", {}, "CATCHER_AMPHORA_CU", kAmphoraCU, "CATHCER_USE_CROWBAR", L"CH3-SCARAB",
         L"", nullptr, -1, nullptr, true},
        {"the wreath on Caesar", {}, "CATCHER_BUST_CU", kCaesarCU, "CATHCER_USE_WREATH", L"CH3-CEASAR-WREATH",
         nullptr, kWreath, 328, nullptr, false},
        {"an empty hand on Caesar", {}, "CATCHER_BUST_CU", kCaesarCU, "CATHCER_USE_WREATH", nullptr,
         L"BB_CH3_VILLA_BORGHESE_GALLERY_USE_CEASAR_WREATH", nullptr, -1, nullptr, false},
        {"the crowbar on Caesar", {}, "CATCHER_BUST_CU", kCaesarCU, "CATHCER_USE_WREATH", L"CH3-CROWBAR", L"",
         nullptr, -1, nullptr, true},
        {"the medallion taken", {kWreath}, "CATCHER_BUST_CU", kCaesarCU, "CATHCER_TAKE_SIMBOL", nullptr, nullptr,
         kSimbol, 329, L"CH3-LEGIO-SIGN", false},
        {"the scarab held on the medallion", {kWreath}, "CATCHER_BUST_CU", kCaesarCU, "CATHCER_TAKE_SIMBOL",
         L"CH3-SCARAB", nullptr, nullptr, -1, nullptr, true},
        {"the scarab on Cleopatra", {}, "CATCHER_CLEOPATRA_CU", kCleopatraCU, "CATHCER_USE_SCRABEY", L"CH3-SCARAB",
         nullptr, kScarab, 330, nullptr, false},
        {"an empty hand on Cleopatra", {}, "CATCHER_CLEOPATRA_CU", kCleopatraCU, "CATHCER_USE_SCRABEY", nullptr,
         L"BB_CH3_VILLA_BORGHESE_GALLERY_USE_SCARAB", nullptr, -1, nullptr, false},
        {"the wreath on Cleopatra", {}, "CATCHER_CLEOPATRA_CU", kCleopatraCU, "CATHCER_USE_SCRABEY",
         L"CH3-CEASAR-WREATH", L"", nullptr, -1, nullptr, true},
        {"the mirror taken", {kScarab}, "CATCHER_CLEOPATRA_CU", kCleopatraCU, "CATHCER_TAKE_FLAGPOLE_HANDLE",
         nullptr, nullptr, kHandle, 331, L"CH3-MIRROR", false},
        {"the crowbar held on the mirror", {kScarab}, "CATCHER_CLEOPATRA_CU", kCleopatraCU,
         "CATHCER_TAKE_FLAGPOLE_HANDLE", L"CH3-CROWBAR", nullptr, nullptr, -1, nullptr, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh story with only its listed flags, so no case relies on an
        // earlier one.
        FreshStory();
        SetFlags(c.flags);
        EnterVisited();
        ASSERT_NO_FATAL_FAILURE(OpenCloseUp(c.catcher, c.closeUp));
        // These are the flags before the click; the expected set afterwards adds only the case's
        // own flag.
        const std::set<std::wstring> before = Flags();
        if (c.held)
            Hold(c.held);
        ClickInCloseUp(c.zone);
        // There are three outcomes. A non-empty remark is compared with Message(). An empty remark
        // means the wrong-item bubble. Null means whatever is said must not be that bubble.
        if (c.remark && *c.remark)
            EXPECT_EQ(Message(), c.remark);
        else if (c.remark)
            ExpectBubble();
        else
            EXPECT_FALSE(GameFixture::IsWrongItemBubble(Remark())) << NarrowString(Remark());
        // A kept item is either still in the hand or back in the panel. An item used by the zone
        // must be in neither.
        if (c.held) {
            EXPECT_EQ(Panel().GetHeldItem() == c.held || Has(c.held), c.heldKept);
        }
        std::set<std::wstring> after = before;
        if (c.flag)
            after.insert(c.flag);
        if (c.given)
            Receive(c.given);
        Settle();
        EXPECT_EQ(Flags(), after);
        // At most one gallery task changes per click: the case's task, or none when it is -1.
        EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), c.task < 0 ? std::set<int>{} : std::set<int>{c.task});
        if (c.given) {
            EXPECT_TRUE(Has(c.given));
        }
        // PutBack runs after every case so that held items do not carry into the next.
        PutBack();
    }
}

TEST_F(VillaBorgheseGalleryTest, TheGalleryIsRebuiltFromItsFlagsAtEachCheckpoint) {
    struct Case {
        const char *what;
        std::vector<const wchar_t *> flags;  // besides the first visit
        int puzzleState;
        bool bagPlaced;
        std::set<std::string> look;
        const char *catcher, *closeUp;  // null: no close-up to look into
        std::vector<const char *> zones, pictures;
        std::set<std::string> closeUpLook;
    } cases[] = {
        {"nothing done yet",
         {},
         2,
         false,
         {"CATCHER_AMPHORA_CU", "CATCHER_BUST_CU", "CATCHER_CLEOPATRA_CU", "CATHCER_TELEPORT_MG",
          "CATHCER_CLICK_SPIKES", "CH3-Villa-Borghese-gallery_amphora_f", "CH3-Villa-Borghese-gallery_mirror_f",
          "CH3-Villa-Borghese-gallery_cape-Caesar1_f", "CH3-Villa-Borghese-gallery_closed-hair_f",
          "CH3-Villa-Borghese-gallery_ruby_f", "GalleryCurtainIdle_VAO"},
         "CATCHER_BUST_CU",
         kCaesarCU,
         kCaesarZones,
         kCaesarPictures,
         {"CATHCER_USE_WREATH", "CH3-Villa-Borghese-gallery-Caesar-bustCU_drapery1_f"}},
        {"the amphora broken, the wreath set, the bag on the floor of the trap being played",
         {kCrowbar, kWreath},
         0,
         true,
         {"CATHCER_TELEPORT_HO", "CATCHER_BUST_CU", "CATCHER_CLEOPATRA_CU", "CATHCER_TELEPORT_MG",
          "CATHCER_CLICK_SPIKES", "CH3-Villa-Borghese-gallery_hidden-patch_f",
          "CH3-Villa-Borghese-gallery_hidden-open_f", "CH3-Villa-Borghese-gallery_medalion_f",
          "CH3-Villa-Borghese-gallery_wreath-Caesar_f", "CH3-Villa-Borghese-gallery_cape-Caesar2_f",
          "CH3-Villa-Borghese-gallery_closed-hair_f", "CH3-Villa-Borghese-gallery_mirror_f",
          "CH3-Villa-Borghese-gallery_MG-bag_f",
          "CH3-Villa-Borghese-gallery_ruby_f", "GalleryCurtainIdle_VAO"},
         "CATCHER_BUST_CU",
         kCaesarCU,
         kCaesarZones,
         kCaesarPictures,
         {"CATHCER_TAKE_SIMBOL", "CH3-Villa-Borghese-gallery-Caesar-bustCU_wreath_f",
          "CH3-Villa-Borghese-gallery-Caesar-bustCU_patch-drapery2_f",
          "CH3-Villa-Borghese-gallery-Caesar-bustCU_drapery2-MULL_f",
          "CH3-Villa-Borghese-gallery-Caesar-bustCU_drapery2_f"}},
        {"the sign taken, the scarab set, the trap solved",
         {kWreath, kSimbol, kScarab, kMgWin, kFreePath},
         1,
         true,
         {"CATCHER_AMPHORA_CU", "CATCHER_CLEOPATRA_CU", "CATHCER_OPEN_CURTAIN",
          "CH3-Villa-Borghese-gallery_amphora_f", "CH3-Villa-Borghese-gallery_wreath-Caesar_f",
          "CH3-Villa-Borghese-gallery_cape-Caesar2_f", "CH3-Villa-Borghese-gallery_opened-hair_f",
          "CH3-Villa-Borghese-gallery_thing_f", "CH3-Villa-Borghese-gallery_bug_f",
          "CH3-Villa-Borghese-gallery_mirror_f", "CH3-Villa-Borghese-gallery_MG-bag_f",
          "CH3-Villa-Borghese-gallery_ruby_f", "GalleryCurtainIdle_VAO"},
         "CATCHER_CLEOPATRA_CU",
         kCleopatraCU,
         kCleopatraZones,
         kCleopatraPictures,
         {"CATHCER_TAKE_FLAGPOLE_HANDLE", "CH3-Villa-Borghese-gallery-Bust-of-CleopatraCU_cleopatra2_f",
          "CH3-Villa-Borghese-gallery-Bust-of-CleopatraCU_scarab_f",
          "CH3-Villa-Borghese-gallery-Bust-of-CleopatraCU_wings_f"}},
        {"the curtain opened, the crystal not yet taken",
         {kCrowbar, kWreath, kSimbol, kScarab, kHandle, kMgWin, kFreePath, kCurtain},
         1,
         true,
         {"CATHCER_TELEPORT_HO", "CATCHER_INVENTORYOFPROPERTY_CU", "CH3-Villa-Borghese-gallery_hidden-patch_f",
          "CH3-Villa-Borghese-gallery_hidden-open_f", "CH3-Villa-Borghese-gallery_wreath-Caesar_f",
          "CH3-Villa-Borghese-gallery_cape-Caesar2_f", "CH3-Villa-Borghese-gallery_opened-hair_f",
          "CH3-Villa-Borghese-gallery_thing_f", "CH3-Villa-Borghese-gallery_bug_f",
          "CH3-Villa-Borghese-gallery_MG-bag_f", "CH3-Villa-Borghese-gallery_ruby_f"},
         "CATCHER_INVENTORYOFPROPERTY_CU",
         kPropertyCU,
         {},
         {"CH3-NECKLASE-CRYSTALL"},
         {"CH3-NECKLASE-CRYSTALL"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FreshStory();
        SetFlags(c.flags);
        // The puzzle state and the bag key are written directly, as the puzzle would leave them at
        // this checkpoint.
        SetGameInt(kPuzzleState, c.puzzleState);
        SetGameBool(kBagPlaced, c.bagPlaced);
        EnterVisited();
        // With the first visit already done, no entry plays the monolog.
        EXPECT_EQ(Scene().GetMonolog(), nullptr);
        EXPECT_EQ(Look(), c.look);
        if (c.closeUp) {
            ASSERT_NO_FATAL_FAILURE(OpenCloseUp(c.catcher, c.closeUp));
            // The close-up's zones and pictures are checked too, then it is closed, so the next
            // case enters with none open.
            EXPECT_EQ(CloseUpLookOf(c.zones, c.pictures), c.closeUpLook);
            CloseCloseUp();
        }
        // Rebuilding from flags marks none of the gallery's tasks.
        EXPECT_TRUE(DoneTasks(kFirstTask, kLastTask).empty());
        Settle();
    }
}

TEST_F(VillaBorgheseGalleryTest, WithEveryFlagTrueAndBothScenesFinishedNothingIsLeftToOpen) {
    SetFlags(std::vector<const wchar_t *>(std::begin(kAllFlags), std::end(kAllFlags)));
    SetGameInt(kPuzzleState, 1);
    SetGameBool(kBagPlaced, true);
    SetGameInt(kHoComplete, 1);
    Enter();
    EXPECT_EQ(Scene().GetMonolog(), nullptr);
    const std::set<std::string> look = {"CH3-Villa-Borghese-gallery_hidden-patch_f",
                                  "CH3-Villa-Borghese-gallery_hidden-open_f",
                                  "CH3-Villa-Borghese-gallery_wreath-Caesar_f",
                                  "CH3-Villa-Borghese-gallery_cape-Caesar2_f",
                                  "CH3-Villa-Borghese-gallery_opened-hair_f",
                                  "CH3-Villa-Borghese-gallery_thing_f",
                                  "CH3-Villa-Borghese-gallery_bug_f",
                                  "CH3-Villa-Borghese-gallery_MG-bag_f"};
    EXPECT_EQ(Look(), look);
    // Only 327 is done, from the completed hidden-object scene. The entry marks none of the tasks
    // whose flags are already set.
    EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), std::set<int>{327});
    EXPECT_EQ(Remark(), L"");
    Settle();
}

TEST_F(VillaBorgheseGalleryTest, TheSolvedPuzzleOpensTheCurtainAndItsMessagesComeOnceAcrossEntries) {
    struct Case {
        const char *what;
        int state;
        bool bagPlaced;
        std::vector<const wchar_t *> flags;  // besides the first visit
        bool curtain;                        // the curtain takes clicks, the spikes and the puzzle's way do not
        const wchar_t *remark;               // shown on the first entry
    } cases[] = {
        {"the puzzle waiting for its bag", 2, false, {}, false, L""},
        {"the puzzle being played", 0, true, {}, false, L""},
        {"just solved", 1, true, {}, true, L"BB_CH3_VILLA_BORGHESE_GALLERY_FREE_PATH"},
        {"solved, the free path told", 1, true, {kFreePath}, true, L"BB_CH3_VILLA_BORGHESE_GALLERY_WIN_MG"},
        {"solved, the win told", 1, true, {kMgWin}, true, L"BB_CH3_VILLA_BORGHESE_GALLERY_FREE_PATH"},
        {"solved, both told", 1, true, {kMgWin, kFreePath}, true, L""},
        {"solved by the skip without the bag's flag", 1, false, {kMgWin, kFreePath}, true, L""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FreshStory();
        SetFlags(c.flags);
        SetGameInt(kPuzzleState, c.state);
        SetGameBool(kBagPlaced, c.bagPlaced);
        for (int entry = 0; entry < 2; ++entry) {
            SCOPED_TRACE(entry);
            EnterVisited();
            // The curtain and the pair of spikes and puzzle way are always opposite: when one
            // takes clicks, the other does not.
            EXPECT_EQ(Takes("CATHCER_OPEN_CURTAIN"), c.curtain);
            EXPECT_EQ(Takes("CATHCER_CLICK_SPIKES"), !c.curtain);
            EXPECT_EQ(Takes("CATHCER_TELEPORT_MG"), !c.curtain);
            EXPECT_FALSE(Takes("CATCHER_INVENTORYOFPROPERTY_CU"));
            EXPECT_EQ(Alpha("CH3-Villa-Borghese-gallery_MG-bag_f") > 0, c.bagPlaced);
            // Which message comes first depends on what has been told. FREE_PATH comes while its
            // flag is unset, WIN_MG comes when only the free path was told, and nothing comes when
            // both were. The second entry never repeats a message.
            EXPECT_EQ(Remark(), entry == 0 ? c.remark : L"");
            // An entry with state 1 sets both message flags, whatever was told before; any other
            // state sets neither.
            EXPECT_EQ(Flag(kMgWin), c.state == 1);
            EXPECT_EQ(Flag(kFreePath), c.state == 1);
            Settle();
        }
    }
}

TEST_F(VillaBorgheseGalleryTest, TheFinishedHiddenObjectSceneMarksItsTaskOnEveryEntryAndShutsItsWay) {
    struct Case {
        const char *what;
        int complete;
        bool crowbar;
        bool way;  // the way into the hidden-object scene takes clicks
        bool task;
    } cases[] = {
        {"the amphora whole", 0, false, false, false},
        {"the amphora broken", 0, true, true, false},
        {"the scene finished", 1, true, false, true},
        {"the scene finished, any non-zero value", 7, true, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FreshStory();
        SetFlag(kCrowbar, c.crowbar);
        SetGameInt(kHoComplete, c.complete);
        for (int entry = 0; entry < 2; ++entry) {
            SCOPED_TRACE(entry);
            EnterVisited();
            // The way in is open only while the amphora is broken and the scene is unfinished. Any
            // non-zero completion, 7 included, shuts it and marks 327.
            EXPECT_EQ(Takes("CATHCER_TELEPORT_HO"), c.way);
            EXPECT_EQ(Takes("CATCHER_AMPHORA_CU"), !c.crowbar);
            // Task 327 is cleared after each entry, so the second entry must mark it again.
            EXPECT_EQ(Done(327), c.task);
            Settle();
            // Each entry marks it anew.
            Tasks().GetTask(327)->ClearDone();
        }
    }
}

TEST_F(VillaBorgheseGalleryTest, TheSpikesSpringAndSinkWithTheInputHeldAndSpringAgainOnTheNextClick) {
    EnterVisited();
    Settle();
    for (int click = 0; click < 2; ++click) {
        SCOPED_TRACE(click);
        Click("CATHCER_CLICK_SPIKES");
        // The click holds input on layer 1 while the spike animation plays forward.
        EXPECT_EQ(Scene().GetMouseLayer(), 1);
        EXPECT_TRUE(Scene().AreSpikesOut());
        ASSERT_NE(Spikes(), nullptr);
        EXPECT_FALSE(Spikes()->IsReverse());
        // Out: the remark, and they go back with the input still held.
        ASSERT_TRUE(RunUntil([&] { return !Scene().AreSpikesOut(); }, 5));
        EXPECT_EQ(Remark(), L"BB_CH3_VILLA_BORGHESE_GALLERY_SPIKES_CLICK");
        EXPECT_TRUE(Spikes()->IsReverse());
        // On the way back the animation plays in reverse, and the input is still held on layer 1.
        EXPECT_TRUE(Spikes()->IsPlaying());
        EXPECT_EQ(Scene().GetMouseLayer(), 1);
        // Back: the input returns.
        Settle();
        // Once settled, the animation has stopped at frame 0, ready for the next click.
        EXPECT_FALSE(Spikes()->IsPlaying());
        EXPECT_EQ(Spikes()->GetFrame(), 0);
    }
    // Springing the spikes sets no gallery flag besides the first visit.
    EXPECT_TRUE(Flags() == std::set<std::wstring>{kFirstVisit});
}

TEST_F(VillaBorgheseGalleryTest, AVisitLeftDuringTheFirstMovieDoesNotReplayIt) {
    Enter();
    ASSERT_NE(Scene().GetMonolog(), nullptr);
    MovieObj *movie = Scene().GetMovie("CUT_OPEN_SCENE");
    ASSERT_NE(movie, nullptr);
    EXPECT_TRUE(movie->HasVideo());
    // The movie holds input on its own mouse layer 1 while it plays.
    EXPECT_EQ(movie->GetMouseLayer(), 1);
    // The first-visit flag is set on entry, so leaving during the movie makes the next entry a
    // later visit: no monolog, the base objects shown, and task-list entry 17 still done.
    Enter();
    EXPECT_EQ(Scene().GetMonolog(), nullptr);
    EXPECT_FALSE(Scene().AreBaseObjectsHidden());
    EXPECT_TRUE(TaskList::IsDone(17));
    Settle();
}

namespace {

// The gallery with a piece of its data taken out: what the lookups report is looked for by the test itself.
class VillaBorgheseGalleryWithoutDataTest : public Location::LocationTest<Gallery> {
protected:
    VillaBorgheseGalleryWithoutDataTest() : LocationTest(kGallery, {}) {}

    // The description at the path (below the program folder) without the object of that id.
    void RemoveObject(const std::string &path, const std::string &id) {
        // Every line containing id="<id>" is dropped, so the object's description must sit on a
        // single line of the file for the whole object to go.
        std::ifstream in(mDriver.ProgramFolder() + path);
        std::string text, line;
        while (std::getline(in, line))
            if (line.find("id=\"" + id + "\"") == std::string::npos)
                text += line + "\n";
        // The trimmed text is written in place of the tree's file at the same path.
        ReplaceDataFile(path, text);
    }
};

}  // namespace

TEST_F(VillaBorgheseGalleryWithoutDataTest, AMissingAnimationOrMovieEndsItsStepAtOnceWithALogLine) {
    const std::string scene = "Res/Scenes/CH3-Villa-Borghese-gallery/";
    struct Case {
        const char *what;
        std::string path, id;
        std::vector<const wchar_t *> flags;
        const char *catcher, *closeUp, *zone;  // catcher null: the first visit itself
        const wchar_t *held;
        std::set<std::wstring> flagsAfter;
        int task;  // -1: none
        const wchar_t *remark;
        const char *stillTakes;  // a catcher the step's end opens, on the scene or in the close-up; null: none
    } cases[] = {
        {"the first visit's movie", scene + "scene_base.xml", "CUT_OPEN_SCENE", {}, nullptr, nullptr, nullptr,
         nullptr, {kFirstVisit}, -1, L"BB_CH3_VILLA_BORGHESE_GALLERY_AFTER_FIRST_CS", nullptr},
        {"the spikes", scene + "scene_base.xml", "GallerySpikesOut_VAO", {kFirstVisit}, "CATHCER_CLICK_SPIKES",
         nullptr, nullptr, nullptr, {kFirstVisit}, -1, L"BB_CH3_VILLA_BORGHESE_GALLERY_SPIKES_CLICK",
         "CATHCER_CLICK_SPIKES"},
        {"the amphora's crash", scene + "closeups/CH3-Villa-Borghese-gallery-amphoraCU/scene_base.xml",
         "GalleryAmphoraCrash_VAO", {kFirstVisit}, "CATCHER_AMPHORA_CU", kAmphoraCU, "CATHCER_USE_CROWBAR",
         L"CH3-CROWBAR", {kFirstVisit, kCrowbar}, 326, nullptr, "CATHCER_TELEPORT_HO"},
        {"Cleopatra's wings", scene + "closeups/CH3-Villa-Borghese-gallery-Bust-of-CleopatraCU/scene_base.xml",
         "GalleryCleoWings_VAO", {kFirstVisit}, "CATCHER_CLEOPATRA_CU", kCleopatraCU, "CATHCER_USE_SCRABEY",
         L"CH3-SCARAB", {kFirstVisit, kScarab}, 330, nullptr, "CATHCER_TAKE_FLAGPOLE_HANDLE"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Profile::Instance().Clear(true);
        SetHardMode(kModeCasual);
        // The log start is taken after the data change and before entering, so the entry's own log
        // lines follow it.
        RemoveObject(c.path, c.id);
        mLogStart = mDriver.LogLines().size();
        SetFlags(c.flags);
        Enter();
        // A close-up case opens its close-up and uses the held item on the zone. A case with only
        // a catcher clicks it. With neither, the first visit itself is the step.
        if (c.closeUp) {
            ASSERT_NO_FATAL_FAILURE(OpenCloseUp(c.catcher, c.closeUp));
            Hold(c.held);
            ClickInCloseUp(c.zone);
        } else if (c.catcher) {
            Click(c.catcher);
        }
        ASSERT_NO_FATAL_FAILURE(StepDone());
        // The missing object's id must appear in the log, and the step must still end as usual: no
        // monolog, the base objects shown and the spikes down.
        EXPECT_GT(LogLinesWith(c.id), 0);
        EXPECT_EQ(Scene().GetMonolog(), nullptr);
        EXPECT_FALSE(Scene().AreBaseObjectsHidden());
        EXPECT_FALSE(Scene().AreSpikesOut());
        EXPECT_EQ(FlagsOf(kAllFlags), c.flagsAfter);
        EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), c.task < 0 ? std::set<int>{} : std::set<int>{c.task});
        if (c.remark) {
            EXPECT_EQ(Remark(), c.remark);
        }
        if (c.stillTakes) {
            // The catcher that the step's end opens may belong to the street or to the still-open
            // close-up, so both are accepted.
            EXPECT_TRUE(Takes(c.stillTakes) || CloseUpTakes(c.stillTakes)) << c.stillTakes;
        }
        CloseCloseUp();
        // The description back as the tree has it.
        std::filesystem::remove(mDriver.ProgramFolder() + c.path);
        std::filesystem::create_symlink(std::string(BuildPaths::DataTree()) + "/" + c.path,
                                        mDriver.ProgramFolder() + c.path);
    }
}

}  // namespace VillaBorgheseGalleryTests
