// Dresden's main square played in the game over the generated tree: its seven close-ups in story order with their
// tasks up to the way into the pavilion, the zones' answers to what the hand holds, the square rebuilt from its
// flags at checkpoints, the first arrival's hold, the citizen's talk skipped, the knife's marker, the pavilion's door
// swinging open after the guard's close-up, the alley's passage read back from the game-wide value the alley
// writes, and the animated steps without their animations.
#include <gtest/gtest.h>

#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "LocationFixture.h"
#include "game/content/bonus_chapter/CE_DresdenMainSquare.h"
#include "game/guidance/JournalSystem.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "game/scenes/MotionCatcherTeleport.h"
#include "objects/CutSceneMonolog.h"
#include "objects/VaoDoors.h"
#include "player/GameState.h"
#include "player/Profile.h"

namespace DresdenMainSquareTests {

using namespace Vesk;

namespace {

// Scene names. kSquare is the location every test enters. The close-up names are compared with
// Scene().GetOpenCloseUp() after OpenCloseUp. They also form the folder part of the data paths
// that the animation-free fixture edits, so renaming a close-up means changing it here in both
// roles.
const char kSquare[] = "CE-DresdenMainSquare";
const char kCitizenCU[] = "CE-DresdenMainSquare-CitizenCU";
const char kCarriageCU[] = "CE-DresdenMainSquare-CarriageCU";
const char kBoxCU[] = "CE-DresdenMainSquare-NailPullerBoxCU";
const char kGuardCU[] = "CE-DresdenMainSquare-police-guardCU";
const char kReuterCU[] = "CE-DresdenMainSquare-GoldenReuterCU";
const char kFountainCU[] = "CE-DresdenMainSquare-DrinkingFountainCU";
const char kSignCU[] = "CE-DresdenMainSquare-Signs-jewelry-exhibitionCU";

// Item ids exactly as the inventory panel reports them. Hold, Take, Receive, Has and the item set
// in the story test all compare against these wide strings.
const wchar_t kKnife[] = L"CE-KNIFE";
const wchar_t kRope[] = L"CE-ROPE";
const wchar_t kRopeWithHook[] = L"CE-ROPE-WITH-HOOK";
const wchar_t kBucket[] = L"CE-BUCKET";
const wchar_t kWaterBucket[] = L"CE-WATER-BUCKET";
const wchar_t kRapier[] = L"CE-RAPIER";
const wchar_t kRing[] = L"CE-GOLDEN-RING";
const wchar_t kLetter[] = L"CE-SIGN-LETTER";
const wchar_t kSymbol[] = L"CE-WHARF-SYMBOL";
const wchar_t kLatch[] = L"CE-LOCKSMITH-BOX-LATCH";
const wchar_t kNailPuller[] = L"CE-NAIL-PULLER";
const wchar_t kCobble[] = L"CE-COBBLE";
const wchar_t kStone[] = L"CE-MOTLEY-STONE";

// Profile flags the scene reads on entry and writes as steps finish. Tests set them with SetFlags
// before Enter to stand in for a checkpoint, and read them back with Flags() or Flag().
const wchar_t kTalked[] = L"Pm_isSitizenTalk";
const wchar_t kLatchTaken[] = L"Pm_isLatchTaken";
const wchar_t kLatchTaken1[] = L"Pm_isLatchTaken1";
const wchar_t kCobbleTaken[] = L"Pm_isCobbleTaken";
const wchar_t kKnifeSet[] = L"Pm_isKnifeSet";
const wchar_t kRopeSet[] = L"Pm_isRopeSet";
const wchar_t kHookTaken[] = L"Pm_isRopeHookTaken";
const wchar_t kLathSet[] = L"Pm_isLathSet";
const wchar_t kPullerTaken[] = L"Pm_isNailPullerTaken";
const wchar_t kPullerSet[] = L"Pm_isNailPullerSet";
const wchar_t kDoorOpen[] = L"Pm_isDoorOpen";
const wchar_t kRapireSet[] = L"Pm_isRapireSet";
const wchar_t kRingTaken[] = L"Pm_isRingTaken";
const wchar_t kStoneTaken[] = L"Pm_isStoneTaken";
const wchar_t kBucketSet[] = L"Pm_isBucketSet";
const wchar_t kLetterSet[] = L"Pm_isLetterSet";
const wchar_t kSymbolTaken[] = L"Pm_isSymbolWarfTaken";
// kGameStarted and kFirstStart are not story flags, so Flags() never reports them. Arrived sets
// both so that Enter lands past the first arrival.
const wchar_t kGameStarted[] = L"Pm_isGameStarted_CE";
const wchar_t kFirstStart[] = L"Pm_IsFirstStartScene";
// A game-wide integer rather than a profile flag, set and read through SetGameInt/GetGameInt. It
// is 0 after the whole square is played, and 1 puts the carriage aside and opens the alley.
const wchar_t kPassage[] = L"IsAlleyPassageOpen";

// The seventeen flags Flags() inspects. The story test expects every one of them set at its end,
// so a flag the square's story sets must be listed here or that comparison fails.
const wchar_t *const kStoryFlags[] = {kTalked,     kLatchTaken,  kLatchTaken1, kCobbleTaken, kKnifeSet, kRopeSet,
                                      kHookTaken,  kLathSet,     kPullerTaken, kPullerSet,   kDoorOpen, kRapireSet,
                                      kRingTaken,  kStoneTaken,  kBucketSet,   kLetterSet,   kSymbolTaken};

// The two journal notes: kNewCaseNote arrives with the first visit, kFireNote as the citizen's
// talk begins.
constexpr int kNewCaseNote = 32;
constexpr int kFireNote = 33;

// The catchers Look() reports. CATCHER_PAVILION and CATCHER_ALLEY are not in kFreshLook: they turn
// on only once the boards are off or the passage is open.
const std::vector<const char *> kCatchers = {"CATCHER_CITIZEN", "CATCHER_CARRIAGE", "CATCHER_BOX",
                                             "CATCHER_GUARD",   "CATCHER_REUTER",   "CATCHER_FONTAIN",
                                             "CATCHER_SIGN",    "CATCHER_PAVILION", "CATCHER_ALLEY"};
// The pictures Look() reports. Comparing with kFreshLook shows which start hidden:
// SquareManGive_vao, telega-02_f, hook_f and statue-hand-02_f.
const std::vector<const char *> kPictures = {
    "SquareManGive_vao",
    "SquareManIdle_vao",
    "CE-DresdenMainSquare_desk_f",
    "CE-DresdenMainSquare_telega-01_f",
    "CE-DresdenMainSquare_telega-02_f",
    "CE-DresdenMainSquare_telega-patch_f",
    "CE-DresdenMainSquare_hook_f",
    "CE-DresdenMainSquare_lock-part_f",
    "CE-DresdenMainSquare_statue-hand-01_f",
    "CE-DresdenMainSquare_statue-hand-02_f",
    "CE-DresdenMainSquare_statue-ring_f",
    "CE-DresdenMainSquare_zashelka1_f",
    "CE-DresdenMainSquare_zashelka2_f",
    "CE-DresdenMainSquare_box-top_f",
    "CE-DresdenMainSquare_CE-NAIL-PULLER_f",
    "CE-DresdenMainSquare_nisha-open-patch_f",
    "CE-DresdenMainSquare_ship-symbol_f"};
// A square nothing was done in.
const std::set<std::string> kFreshLook = {"CATCHER_CITIZEN",
                                          "CATCHER_CARRIAGE",
                                          "CATCHER_BOX",
                                          "CATCHER_GUARD",
                                          "CATCHER_REUTER",
                                          "CATCHER_FONTAIN",
                                          "CATCHER_SIGN",
                                          "SquareManIdle_vao",
                                          "CE-DresdenMainSquare_desk_f",
                                          "CE-DresdenMainSquare_telega-01_f",
                                          "CE-DresdenMainSquare_telega-patch_f",
                                          "CE-DresdenMainSquare_lock-part_f",
                                          "CE-DresdenMainSquare_statue-hand-01_f",
                                          "CE-DresdenMainSquare_statue-ring_f",
                                          "CE-DresdenMainSquare_zashelka1_f",
                                          "CE-DresdenMainSquare_zashelka2_f",
                                          "CE-DresdenMainSquare_box-top_f",
                                          "CE-DresdenMainSquare_CE-NAIL-PULLER_f",
                                          "CE-DresdenMainSquare_nisha-open-patch_f",
                                          "CE-DresdenMainSquare_ship-symbol_f"};

// Fixture over LocationTest for the CE_DresdenMainSquare scene class. The default constructor
// passes Location::kStoryReports; the second takes its own list, as the animation-free fixture
// below does.
class DresdenMainSquareTest : public Location::LocationTest<CE_DresdenMainSquare> {
protected:
    DresdenMainSquareTest() : LocationTest(kSquare, Location::kStoryReports) {}
    explicit DresdenMainSquareTest(std::vector<const char *> reports) : LocationTest(kSquare, std::move(reports)) {}

    // Past the first arrival, unless the test wants it.
    void SetUp() override {
        // If the base setup failed fatally, SetUp stops here, so Arrived never writes flags into a
        // half-built fixture.
        ASSERT_NO_FATAL_FAILURE(LocationTest::SetUp());
        // Most tests therefore start past the arrival with the mouse free; the tests about the
        // arrival clear the profile again themselves.
        Arrived();
    }
    void Arrived() { SetFlags({kGameStarted, kFirstStart}); }
    void Fresh() {
        // Clear(true) empties the profile between table cases, so one case's flags never carry
        // into the next. Arrived then restores the two arrival flags, which the clear removed as
        // well.
        Profile::Instance().Clear(true);
        Arrived();
    }

    // A set, so the order in which steps set the flags never matters to a comparison.
    std::set<std::wstring> Flags() { return FlagsOf(kStoryFlags); }
    // Only the catchers and pictures in the two lists count, so scene objects outside them never
    // change the result.
    std::set<std::string> Look() { return LookOf(kCatchers, kPictures); }
    // A close-up zone used with the item held; the step is over when input is back.
    void Use(const std::wstring &item, const char *zone, int parts = 1) {
        // parts is how many pieces of the item are held: the box needs the latch with 2, and with
        // 1 it only answers with a bubble.
        Hold(item, parts);
        ClickInCloseUp(zone);
        // Layer 1 right after the click shows the scene took input away for the step; an ignored
        // click fails here instead of passing quietly.
        EXPECT_EQ(Scene().GetMouseLayer(), 1);
        // Waiting here means the next call starts with input back, which is where the step counts
        // as over.
        Settle();
    }
    // A close-up zone clicked with an empty hand for what it gives.
    void Take(const char *zone, const std::wstring &item) {
        ClickInCloseUp(zone);
        // Fails if the zone gives a different item or none, so Take checks the gift as well as
        // making the click.
        Receive(item);
        Settle();
    }
    // Until the citizen's talk has ended, skipped with a click.
    void SkipTalk() {
        // Skipping only works once a line is on screen; a click before that would find nothing to
        // skip.
        ASSERT_TRUE(RunUntil([&] { return Scene().GetMonolog() && Scene().GetMonolog()->IsLineShowing(); }, 3));
        // One click ends the whole talk, not just the line: the next wait requires the monolog to
        // be gone.
        Scene().GetMonolog()->SimulateClick();
        ASSERT_TRUE(RunUntil([&] { return Scene().GetMonolog() == nullptr; }, 5));
        Settle();
    }
};

}  // namespace

// One pass through the whole square in story order. Later steps need what earlier ones gave: both
// latch halves open the box, and its nail puller takes the boards off the pavilion's door.
TEST_F(DresdenMainSquareTest, TheStoryInItsOrderMarksTasks364To379) {
    // Clearing the profile undoes the arrival flags from SetUp, so this Enter is the first
    // arrival.
    Profile::Instance().Clear(true);
    Enter();
    // The arrival: the new case in the journal, the mouse held for two seconds.
    EXPECT_TRUE(NoteIn(kNewCaseNote));
    // Straight after the first arrival the mouse is held, which is why the story waits before the
    // first close-up.
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    StepDone();
    EXPECT_EQ(Look(), kFreshLook);

    // The citizen talks, then gives half the latch.
    OpenCloseUp("CATCHER_CITIZEN", kCitizenCU);
    // The first click only starts the talk; kTalked is set when it ends, as the skipped-talk test
    // shows.
    ClickInCloseUp("CATCHER_CITIZEN_ACTIVE");
    ASSERT_NO_FATAL_FAILURE(SkipTalk());
    EXPECT_TRUE(NoteIn(kFireNote));
    // The same zone, clicked again after the talk, gives the first half of the latch.
    Take("CATCHER_CITIZEN_ACTIVE", kLatch);
    CloseCloseUp();

    // The carriage: the knife cuts the canvas and comes back, the rope pulls out the hook; cobble and latch lie there.
    OpenCloseUp("CATCHER_CARRIAGE", kCarriageCU);
    ASSERT_NO_FATAL_FAILURE(Use(kKnife, "CATCHER_CARRIAGE_ACTIVE"));
    // The cut hands the knife back, so it is still in the inventory for later.
    EXPECT_TRUE(Has(kKnife));
    // The rope step is done with Hold and a click rather than Use, so no mouse-layer check is made
    // for it. The rope is used up, as the next check shows.
    Hold(kRope);
    ClickInCloseUp("CATCHER_CARRIAGE_ACTIVE");
    Settle();
    EXPECT_FALSE(Has(kRope));
    // Clicking the tied rope with an empty hand gives the rope with its hook.
    Take("CATCHER_CARRIAGE_ACTIVE", kRopeWithHook);
    // The cobble is taken by its own object, not the active zone, and the close-up stays open
    // afterwards so the latch can still be picked up.
    Take("CE-COBBLE", kCobble);
    EXPECT_EQ(Scene().GetOpenCloseUp(), kCarriageCU);
    // Taking the second latch half empties the carriage close-up. Within half a second it has
    // closed.
    Take("CE-LOCKSMITH-BOX-LATCH", kLatch);
    Seconds(0.5f);
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    // Two halves counted: one from the citizen and one from the carriage. The panel then marks the
    // latch complete, which the box needs.
    EXPECT_EQ(GetGameInt(L"Inventory_BOX_LATCH_Count", 0), 2);
    EXPECT_TRUE(Panel().IsItemComplete(kLatch));

    // The box opens with the whole latch onto the nail puller, which takes the boards off the pavilion's door.
    OpenCloseUp("CATCHER_BOX", kBoxCU);
    // The box opens because both halves are already in the panel; the table test shows that half a
    // latch gets only a bubble.
    ASSERT_NO_FATAL_FAILURE(Use(kLatch, "CATCHER_BOX_ACTIVE"));
    Take("CATCHER_BOX_ACTIVE", kNailPuller);
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    OpenCloseUp("CATCHER_GUARD", kGuardCU);
    // Taking the boards off closes the guard's close-up and turns the pavilion's catcher on.
    ASSERT_NO_FATAL_FAILURE(Use(kNailPuller, "CATCHER_GUARD_ACTIVE"));
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    EXPECT_TRUE(Takes("CATCHER_PAVILION"));

    // The horseman takes the rapier and yields a ring.
    OpenCloseUp("CATCHER_REUTER", kReuterCU);
    // Setting the rapier gives nothing yet; the ring comes on the next, empty-handed click on the
    // same zone.
    Hold(kRapier);
    ClickInCloseUp("CATCHER_REUTER_ACTIVE");
    Settle();
    Take("CATCHER_REUTER_ACTIVE", kRing);
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");

    // The fountain: the stone, then the bucket filled.
    OpenCloseUp("CATCHER_FONTAIN", kFountainCU);
    // The stone is taken first and the close-up stays open, since the fountain takes the bucket
    // only once the stone is gone.
    Take("CATCHER_FOUNTAIN_ACTIVE", kStone);
    EXPECT_EQ(Scene().GetOpenCloseUp(), kFountainCU);
    Hold(kBucket);
    // The bucket is exchanged on the same click: the filled bucket arrives before the step
    // settles.
    ClickInCloseUp("CATCHER_FOUNTAIN_ACTIVE");
    Receive(kWaterBucket);
    Settle();
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");

    // The sign: the letter set in, the wharf symbol taken.
    OpenCloseUp("CATCHER_SIGN", kSignCU);
    ASSERT_NO_FATAL_FAILURE(Use(kLetter, "CATCHER_SIGN_ACTIVE"));
    Take("CATCHER_SIGN_ACTIVE", kSymbol);
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");

    // Tasks 364 to 379 inclusive, sixteen in all, every one of which the full story must mark.
    std::set<int> all;
    for (int task = 364; task <= 379; ++task)
        all.insert(task);
    EXPECT_EQ(DoneTasks(364, 379), all);
    EXPECT_EQ(Flags(), std::set<std::wstring>(std::begin(kStoryFlags), std::end(kStoryFlags)));
    // One stone and one ring are counted. The passage stays 0 because the square never opens the
    // alley by itself.
    EXPECT_EQ(GetGameInt(L"Inventory_MOTLEY_STONE_Count", 0), 1);
    EXPECT_EQ(GetGameInt(L"Inventory_GOLDEN_RING_Count", 0), 1);
    EXPECT_EQ(GetGameInt(kPassage, 0), 0);
    // Compared as a set. The rope became the rope with hook and the bucket the water bucket; the
    // latch, nail puller, rapier and letter were used up, and the knife was kept.
    const std::vector<std::wstring> items = Panel().GetItems();
    EXPECT_EQ(std::set<std::wstring>(items.begin(), items.end()),
              (std::set<std::wstring>{kKnife, kRopeWithHook, kCobble, kRing, kStone, kWaterBucket, kSymbol}));
    // After the story only the citizen, the pavilion's way and three pictures remain on the
    // square.
    EXPECT_EQ(Look(), (std::set<std::string>{"CATCHER_CITIZEN", "CATCHER_PAVILION", "SquareManIdle_vao",
                                             "CE-DresdenMainSquare_telega-01_f",
                                             "CE-DresdenMainSquare_statue-hand-02_f"}));

    // The next visit: the citizen has gone; the open door leads into the pavilion.
    Enter();
    // On a new visit the citizen and his idle picture are gone, and the mouse is free because this
    // is not the first arrival.
    EXPECT_EQ(Look(), (std::set<std::string>{"CATCHER_PAVILION", "CE-DresdenMainSquare_telega-01_f",
                                             "CE-DresdenMainSquare_statue-hand-02_f"}));
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    // The dynamic_cast yields null unless the pavilion's catcher is a teleport, which the
    // ASSERT_NE catches before its target is read.
    const auto *way = dynamic_cast<MotionCatcherTeleport *>(Scene().GetCatcher("CATCHER_PAVILION"));
    ASSERT_NE(way, nullptr);
    EXPECT_EQ(way->GetTargetScene(), L"CE-BurnedPavilion");
}

// Each case starts from a fresh profile with only its own flags, so cases are independent and
// their order does not matter.
TEST_F(DresdenMainSquareTest, EachZoneAnswersWhatTheHandHolds) {
    // Stands for any bubble, in contrast to cases that name one message key.
    const char *const bubble = "bubble";
    struct Case {
        const char *what;
        const char *opener, *closeUp;
        std::vector<const wchar_t *> flags;
        const char *zone;
        std::wstring held;  // empty: the hand is empty
        int parts;
        std::set<std::wstring> flagsAdded;
        std::set<int> tasks;
        const char *answer;  // the message, "bubble", or null for none
        std::wstring given;  // the item the click gives; empty: none
        bool heldStays;      // the held item is not used up
    } cases[] = {
        {"the knife on the canvas", "CATCHER_CARRIAGE", kCarriageCU, {}, "CATCHER_CARRIAGE_ACTIVE", kKnife, 1,
         {kKnifeSet}, {368}, nullptr, L"", true},
        {"an empty hand on the canvas", "CATCHER_CARRIAGE", kCarriageCU, {}, "CATCHER_CARRIAGE_ACTIVE", L"", 1, {}, {},
         "BB_CE_DRESDEN_MAINSQUARE_USE_KNIFE", L"", false},
        {"the rope on the whole canvas", "CATCHER_CARRIAGE", kCarriageCU, {}, "CATCHER_CARRIAGE_ACTIVE", kRope, 1, {},
         {}, nullptr, L"", true},
        {"the knife on the cut canvas", "CATCHER_CARRIAGE", kCarriageCU, {kKnifeSet}, "CATCHER_CARRIAGE_ACTIVE",
         kKnife, 1, {}, {}, nullptr, L"", true},
        {"an empty hand on the cut canvas", "CATCHER_CARRIAGE", kCarriageCU, {kKnifeSet}, "CATCHER_CARRIAGE_ACTIVE",
         L"", 1, {}, {}, "BB_CE_DRESDEN_MAINSQUARE_USE_ROPE", L"", false},
        {"the rope on the cut canvas", "CATCHER_CARRIAGE", kCarriageCU, {kKnifeSet}, "CATCHER_CARRIAGE_ACTIVE", kRope,
         1, {kRopeSet}, {369}, nullptr, L"", false},
        {"the bucket on the carriage", "CATCHER_CARRIAGE", kCarriageCU, {}, "CATCHER_CARRIAGE_ACTIVE", kBucket, 1, {},
         {}, bubble, L"", true},
        {"an empty hand on the tied rope", "CATCHER_CARRIAGE", kCarriageCU, {kKnifeSet, kRopeSet},
         "CATCHER_CARRIAGE_ACTIVE", L"", 1, {kHookTaken}, {370}, nullptr, kRopeWithHook, false},
        {"an empty hand on the fountain", "CATCHER_FONTAIN", kFountainCU, {}, "CATCHER_FOUNTAIN_ACTIVE", L"", 1,
         {kStoneTaken}, {376}, nullptr, kStone, false},
        {"the bucket before the stone is taken", "CATCHER_FONTAIN", kFountainCU, {}, "CATCHER_FOUNTAIN_ACTIVE",
         kBucket, 1, {}, {}, bubble, L"", true},
        {"the bucket once the stone is taken", "CATCHER_FONTAIN", kFountainCU, {kStoneTaken},
         "CATCHER_FOUNTAIN_ACTIVE", kBucket, 1, {kBucketSet}, {375}, nullptr, kWaterBucket, false},
        {"an empty hand on the fountain without its stone", "CATCHER_FONTAIN", kFountainCU, {kStoneTaken},
         "CATCHER_FOUNTAIN_ACTIVE", L"", 1, {}, {}, "BB_CE_DRESDEN_MAINSQUARE_USE_BUCKET", L"", false},
        {"the rapier in the horseman's hand", "CATCHER_REUTER", kReuterCU, {}, "CATCHER_REUTER_ACTIVE", kRapier, 1,
         {kRapireSet}, {373}, nullptr, L"", false},
        {"an empty hand on the horseman", "CATCHER_REUTER", kReuterCU, {}, "CATCHER_REUTER_ACTIVE", L"", 1, {}, {},
         "BB_CE_DRESDEN_MAINSQUARE_USE_RAPIER", L"", false},
        {"the knife on the horseman", "CATCHER_REUTER", kReuterCU, {}, "CATCHER_REUTER_ACTIVE", kKnife, 1, {}, {},
         bubble, L"", true},
        {"an empty hand on the rapier", "CATCHER_REUTER", kReuterCU, {kRapireSet}, "CATCHER_REUTER_ACTIVE", L"", 1,
         {kRingTaken}, {374}, nullptr, kRing, false},
        {"half the latch on the box", "CATCHER_BOX", kBoxCU, {}, "CATCHER_BOX_ACTIVE", kLatch, 1, {}, {}, bubble, L"",
         true},
        {"the whole latch on the box", "CATCHER_BOX", kBoxCU, {}, "CATCHER_BOX_ACTIVE", kLatch, 2, {kLathSet}, {371},
         nullptr, L"", false},
        {"an empty hand on the locked box", "CATCHER_BOX", kBoxCU, {}, "CATCHER_BOX_ACTIVE", L"", 1, {}, {},
         "BB_CE_DRESDEN_MAINSQUARE_USE_BOX_LATCHES", L"", false},
        {"an empty hand on the open box", "CATCHER_BOX", kBoxCU, {kLathSet}, "CATCHER_BOX_ACTIVE", L"", 1,
         {kPullerTaken}, {372}, nullptr, kNailPuller, false},
        {"the nail puller on the boards", "CATCHER_GUARD", kGuardCU, {}, "CATCHER_GUARD_ACTIVE", kNailPuller, 1,
         {kPullerSet, kDoorOpen}, {379}, nullptr, L"", false},
        {"an empty hand on the boards", "CATCHER_GUARD", kGuardCU, {}, "CATCHER_GUARD_ACTIVE", L"", 1, {}, {},
         "BB_CE_DRESDEN_MAINSQUARE_USE_NAIL_PULLER", L"", false},
        {"the rope on the boards", "CATCHER_GUARD", kGuardCU, {}, "CATCHER_GUARD_ACTIVE", kRope, 1, {}, {}, bubble,
         L"", true},
        {"the letter in the sign", "CATCHER_SIGN", kSignCU, {}, "CATCHER_SIGN_ACTIVE", kLetter, 1, {kLetterSet}, {377},
         nullptr, L"", false},
        {"an empty hand on the sign", "CATCHER_SIGN", kSignCU, {}, "CATCHER_SIGN_ACTIVE", L"", 1, {}, {},
         "BB_CE_DRESDEN_MAINSQUARE_USE_LETTER", L"", false},
        {"the knife on the sign", "CATCHER_SIGN", kSignCU, {}, "CATCHER_SIGN_ACTIVE", kKnife, 1, {}, {}, bubble, L"",
         true},
        {"an empty hand on the uncovered symbol", "CATCHER_SIGN", kSignCU, {kLetterSet}, "CATCHER_SIGN_ACTIVE", L"", 1,
         {kSymbolTaken}, {378}, nullptr, kSymbol, false},
        {"an item held out to the citizen", "CATCHER_CITIZEN", kCitizenCU, {}, "CATCHER_CITIZEN_ACTIVE", kKnife, 1, {},
         {}, bubble, L"", true},
        {"an empty hand once he has talked", "CATCHER_CITIZEN", kCitizenCU, {kTalked}, "CATCHER_CITIZEN_ACTIVE", L"",
         1, {kLatchTaken}, {365}, nullptr, kLatch, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh, then the case's flags, then Enter: the close-up is built from exactly that
        // checkpoint.
        Fresh();
        SetFlags(c.flags);
        Enter();
        OpenCloseUp(c.opener, c.closeUp);
        // With held empty nothing is held, so the click is made with an empty hand.
        if (!c.held.empty())
            Hold(c.held, c.parts);
        ClickInCloseUp(c.zone);
        // A fixed run of frames gives the answer time to appear before ExpectAnswer looks for it.
        mDriver.RunFrames(20, 10, false);
        // A null answer means no message is expected. Otherwise the key is widened; the temporary
        // lasts to the end of the full expression, which covers the call.
        ExpectAnswer(c.answer ? WidenString(c.answer).c_str() : nullptr);
        if (!c.given.empty())
            Receive(c.given);
        Settle();
        // Expected flags are the preset ones plus those the click adds, so a case that adds
        // nothing expects exactly its preset flags.
        std::set<std::wstring> flags(c.flags.begin(), c.flags.end());
        flags.insert(c.flagsAdded.begin(), c.flagsAdded.end());
        EXPECT_EQ(Flags(), flags);
        // Flags set by SetFlags mark no tasks; only the task of the step the click performed may
        // appear.
        EXPECT_EQ(DoneTasks(364, 379), c.tasks);
        if (!c.held.empty()) {
            // PutBack returns whatever is in the hand. For example, the rope on the whole canvas
            // stays owned, while the rope on the cut canvas is used up.
            PutBack();
            EXPECT_EQ(Has(c.held), c.heldStays);
        }
    }
}

// Entering at each checkpoint must show the fresh look minus the gone objects plus the come
// objects.
TEST_F(DresdenMainSquareTest, TheSquareIsRebuiltFromItsFlagsAtEachCheckpoint) {
    struct Case {
        const char *what;
        std::vector<const wchar_t *> flags;
        std::vector<std::string> gone, come;
    } cases[] = {
        {"nothing done", {}, {}, {}},
        {"talked, cut and tied, the box unlocked, the rapier and the letter set, the stone taken",
         {kTalked, kKnifeSet, kRopeSet, kLathSet, kRapireSet, kStoneTaken, kLetterSet},
         {"CE-DresdenMainSquare_telega-patch_f", "CE-DresdenMainSquare_statue-hand-01_f",
          "CE-DresdenMainSquare_zashelka1_f", "CE-DresdenMainSquare_zashelka2_f", "CE-DresdenMainSquare_box-top_f",
          "CE-DresdenMainSquare_nisha-open-patch_f"},
         {"SquareManGive_vao", "CE-DresdenMainSquare_hook_f", "CE-DresdenMainSquare_statue-hand-02_f"}},
        {"every item taken, the boards still on",
         {kTalked, kLatchTaken, kLatchTaken1, kCobbleTaken, kKnifeSet, kRopeSet, kHookTaken, kLathSet, kPullerTaken,
          kRapireSet, kRingTaken, kStoneTaken, kBucketSet, kLetterSet, kSymbolTaken},
         {"CATCHER_CITIZEN", "CATCHER_CARRIAGE", "CATCHER_BOX", "CATCHER_REUTER", "CATCHER_FONTAIN", "CATCHER_SIGN",
          "SquareManIdle_vao", "CE-DresdenMainSquare_telega-patch_f", "CE-DresdenMainSquare_lock-part_f",
          "CE-DresdenMainSquare_statue-hand-01_f", "CE-DresdenMainSquare_statue-ring_f",
          "CE-DresdenMainSquare_zashelka1_f", "CE-DresdenMainSquare_zashelka2_f", "CE-DresdenMainSquare_box-top_f",
          "CE-DresdenMainSquare_CE-NAIL-PULLER_f", "CE-DresdenMainSquare_nisha-open-patch_f",
          "CE-DresdenMainSquare_ship-symbol_f"},
         {"CE-DresdenMainSquare_statue-hand-02_f"}},
        {"the boards off", {kPullerSet}, {"CATCHER_GUARD", "CE-DresdenMainSquare_desk_f"}, {"CATCHER_PAVILION"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        SetFlags(c.flags);
        Enter();
        EXPECT_EQ(Look(), Location::LookChanged(kFreshLook, c.gone, c.come));
        // Rebuilding marks no task and holds no mouse; only played steps do that.
        EXPECT_EQ(DoneTasks(364, 379), std::set<int>{});
        EXPECT_EQ(Scene().GetMouseLayer(), 0);
        ASSERT_NE(Scene().GetDoor(), nullptr);
        // The door's hot area takes the mouse only once the nail puller was set.
        EXPECT_EQ(Scene().GetDoor()->GetHotArea()->IsMouseEnabled(), Flag(kPullerSet));
        // In the "boards off" case only kPullerSet was given, yet kDoorOpen reads true, so the
        // scene sets it while rebuilding. Without kPullerSet both stay false.
        EXPECT_EQ(Flag(kDoorOpen), Flag(kPullerSet));
    }
}

// Each close-up must, on opening, show its objects as the flags say, for example no patch once the
// canvas is cut.
TEST_F(DresdenMainSquareTest, TheCloseUpsAreRebuiltFromTheFlagsWhenTheyOpen) {
    struct Case {
        const char *what;
        std::vector<const wchar_t *> flags;
        const char *opener, *closeUp;
        std::vector<const char *> catchers, pictures;
        std::set<std::string> look;
    } cases[] = {
        {"the citizen before his talk", {}, "CATCHER_CITIZEN", kCitizenCU, {"CATCHER_CITIZEN_ACTIVE"},
         {"CitizenHEADIdle_vao", "CitizenHEADtalk_vao", "CitizenHANDgive_vao",
          "CE-DresdenMainSquare-CitizenCU_CE-LOCKSMITH-BOX-LATCH_o"},
         {"CATCHER_CITIZEN_ACTIVE", "CitizenHEADIdle_vao"}},
        {"the citizen holding out the latch", {kTalked}, "CATCHER_CITIZEN", kCitizenCU, {"CATCHER_CITIZEN_ACTIVE"},
         {"CitizenHEADIdle_vao", "CitizenHEADtalk_vao", "CitizenHANDgive_vao",
          "CE-DresdenMainSquare-CitizenCU_CE-LOCKSMITH-BOX-LATCH_o"},
         {"CATCHER_CITIZEN_ACTIVE", "CitizenHEADIdle_vao", "CitizenHANDgive_vao",
          "CE-DresdenMainSquare-CitizenCU_CE-LOCKSMITH-BOX-LATCH_o"}},
        {"the whole canvas", {}, "CATCHER_CARRIAGE", kCarriageCU, {"CATCHER_CARRIAGE_ACTIVE"},
         {"CE-DresdenMainSquare-CarriageCU_patch_f", "CE-DresdenMainSquare-CarriageCU_hook_f",
          "CE-DresdenMainSquare-CarriageCU_CE-ROPE-WITH-HOOK_o", "CE-COBBLE"},
         {"CATCHER_CARRIAGE_ACTIVE", "CE-DresdenMainSquare-CarriageCU_patch_f",
          "CE-DresdenMainSquare-CarriageCU_hook_f", "CE-COBBLE"}},
        {"the rope tied", {kKnifeSet, kRopeSet}, "CATCHER_CARRIAGE", kCarriageCU, {"CATCHER_CARRIAGE_ACTIVE"},
         {"CE-DresdenMainSquare-CarriageCU_patch_f", "CE-DresdenMainSquare-CarriageCU_hook_f",
          "CE-DresdenMainSquare-CarriageCU_CE-ROPE-WITH-HOOK_o", "CE-COBBLE"},
         {"CATCHER_CARRIAGE_ACTIVE", "CE-DresdenMainSquare-CarriageCU_hook_f",
          "CE-DresdenMainSquare-CarriageCU_CE-ROPE-WITH-HOOK_o", "CE-COBBLE"}},
        {"the hook taken, the cobble still there", {kKnifeSet, kRopeSet, kHookTaken}, "CATCHER_CARRIAGE", kCarriageCU,
         {"CATCHER_CARRIAGE_ACTIVE"},
         {"CE-DresdenMainSquare-CarriageCU_patch_f", "CE-DresdenMainSquare-CarriageCU_hook_f",
          "CE-DresdenMainSquare-CarriageCU_CE-ROPE-WITH-HOOK_o", "CE-COBBLE"},
         {"CE-COBBLE"}},
        {"the box unlocked", {kLathSet}, "CATCHER_BOX", kBoxCU, {"CATCHER_BOX_ACTIVE"},
         {"CE-DresdenMainSquare-NailPullerBoxCU_closed-chest_f", "CE-DresdenMainSquare-NailPullerBoxCU_zashelka1_f",
          "CE-DresdenMainSquare-NailPullerBoxCU_zashelka2_f"},
         {"CATCHER_BOX_ACTIVE", "CE-DresdenMainSquare-NailPullerBoxCU_zashelka1_f",
          "CE-DresdenMainSquare-NailPullerBoxCU_zashelka2_f"}},
        {"the stone taken", {kStoneTaken}, "CATCHER_FONTAIN", kFountainCU, {"CATCHER_FOUNTAIN_ACTIVE"},
         {"CE-DresdenMainSquare-DrinkingFountainCU_CE-MOTLEY-STONE_o"}, {"CATCHER_FOUNTAIN_ACTIVE"}},
        {"the letter set", {kLetterSet}, "CATCHER_SIGN", kSignCU, {"CATCHER_SIGN_ACTIVE"},
         {"CE-DresdenMainSquare-Signs-jewelry-exhibitionCU_signboard_f",
          "CE-DresdenMainSquare-Signs-jewelry-exhibitionCU_signboard1_f"},
         {"CATCHER_SIGN_ACTIVE"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        SetFlags(c.flags);
        Enter();
        OpenCloseUp(c.opener, c.closeUp);
        // Only the listed catchers and pictures are compared, so other objects in the close-up
        // never matter.
        EXPECT_EQ(CloseUpLookOf(c.catchers, c.pictures), c.look);
    }
}

TEST_F(DresdenMainSquareTest, OnlyTheFirstArrivalAddsTheNewCaseAndHoldsTheMouseForTwoSeconds) {
    // Undoes the arrival flags from SetUp, so this Enter counts as the first arrival.
    Profile::Instance().Clear(true);
    Enter();
    EXPECT_TRUE(NoteIn(kNewCaseNote));
    EXPECT_TRUE(Flag(kGameStarted));
    EXPECT_TRUE(Flag(kFirstStart));
    // Entered 0.6 s ago: held until 2 s, free from then on.
    Seconds(1.3f);
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    Seconds(0.2f);
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    // The note is marked seen; a second arrival must neither add it again nor hold the mouse.
    JournalSystem::SetNoteState(kNewCaseNote, JournalSystem::NoteSeen);
    Enter();
    EXPECT_EQ(JournalSystem::GetNoteState(kNewCaseNote), JournalSystem::NoteSeen);
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
}

TEST_F(DresdenMainSquareTest, TheCitizensTalkSkippedStillEndsItAndPresentsTheFireNote) {
    Enter();
    OpenCloseUp("CATCHER_CITIZEN", kCitizenCU);
    ClickInCloseUp("CATCHER_CITIZEN_ACTIVE");
    ASSERT_NE(Scene().GetMonolog(), nullptr);
    // The note comes in silently as the talk begins.
    EXPECT_TRUE(NoteIn(kFireNote));
    // The flag waits for the talk to end, not for it to start.
    EXPECT_FALSE(Flag(kTalked));
    // While a line is showing, the talking head is fully shown and the idle head hidden.
    ASSERT_TRUE(RunUntil([&] { return Scene().GetMonolog()->IsLineShowing(); }, 3));
    Seconds(0.1f);
    EXPECT_EQ(CloseUpAlpha("CitizenHEADtalk_vao"), 255);
    EXPECT_EQ(CloseUpAlpha("CitizenHEADIdle_vao"), 0);
    ASSERT_NO_FATAL_FAILURE(SkipTalk());
    // The skipped talk ends as a finished one would: flag set, task 364 marked, the note new, the
    // heads swapped back and the square's giving picture shown.
    EXPECT_TRUE(Flag(kTalked));
    EXPECT_EQ(DoneTasks(364, 379), std::set<int>{364});
    EXPECT_EQ(JournalSystem::GetNoteState(kFireNote), JournalSystem::NoteNew);
    EXPECT_EQ(CloseUpAlpha("CitizenHEADtalk_vao"), 0);
    EXPECT_EQ(CloseUpAlpha("CitizenHEADIdle_vao"), 255);
    EXPECT_EQ(Alpha("SquareManGive_vao"), 255);

    // Once the latch is given the citizen only says his idle line, and nothing more is marked.
    Take("CATCHER_CITIZEN_ACTIVE", kLatch);
    // Only the citizen's half has been taken, so the count is 1.
    EXPECT_EQ(GetGameInt(L"Inventory_BOX_LATCH_Count", 0), 1);
    ClickInCloseUp("CATCHER_CITIZEN_ACTIVE");
    ASSERT_NE(Scene().GetMonolog(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return Scene().GetMonolog()->IsLineShowing(); }, 3));
    // Once the latch is given, the talk is the single idle line.
    EXPECT_EQ(Scene().GetMonolog()->GetCurrentLineKey(), L"TT_CS_ID_CE_DRESDEN_MAINSQUARE_MONOLOG_IDLE_TALK_TEXT1");
    ASSERT_NO_FATAL_FAILURE(SkipTalk());
    // The idle talk marks nothing beyond 364 and 365 and leaves the close-up open.
    EXPECT_EQ(DoneTasks(364, 379), (std::set<int>{364, 365}));
    EXPECT_EQ(Scene().GetOpenCloseUp(), kCitizenCU);
}

// Checks the knife step by time: the patch goes at the animation's marker, not at its end.
TEST_F(DresdenMainSquareTest, TheKnifeTakesThePatchAwayAtItsMarkerAndComesBackAtTheCutsEnd) {
    Enter();
    OpenCloseUp("CATCHER_CARRIAGE", kCarriageCU);
    Hold(kKnife);
    ClickInCloseUp("CATCHER_CARRIAGE_ACTIVE");
    // Game time since the click (the click itself took three frames), in seconds; the cut runs 1 s, its marker
    // comes on at 0.375 s.
    float elapsed = 0.03f;
    struct Row {
        float at;
        int patch;  // alpha
        int layer;
        bool cut;
    } rows[] = {
        {0.3f, 255, 1, false},
        {0.8f, 0, 1, false},
        {1.2f, 0, 0, true},
    };
    // Each row advances by the gap from the last: 0.27, then 0.5, then 0.4 seconds. At 0.3 s the
    // patch is still there; at 0.8 s it is gone but input is still held; at 1.2 s the cut is over
    // and the flag is set.
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.at << " s");
        Seconds(row.at - elapsed);
        elapsed = row.at;
        EXPECT_EQ(CloseUpAlpha("CE-DresdenMainSquare-CarriageCU_patch_f"), row.patch);
        EXPECT_EQ(Scene().GetMouseLayer(), row.layer);
        EXPECT_EQ(Flag(kKnifeSet), row.cut);
    }
    // After the cut the knife is back and the square's own patch is hidden.
    WaitForIdleBar();
    EXPECT_TRUE(Has(kKnife));
    EXPECT_EQ(Alpha("CE-DresdenMainSquare_telega-patch_f"), 0);
}

TEST_F(DresdenMainSquareTest, ThePavilionsDoorSwingsOpenHalfASecondAfterTheGuardsCloseUpCloses) {
    Enter();
    ASSERT_NE(Scene().GetDoor(), nullptr);
    OpenCloseUp("CATCHER_GUARD", kGuardCU);
    Hold(kNailPuller);
    ClickInCloseUp("CATCHER_GUARD_ACTIVE");
    // The boards come off over the animation (1 s) and the close-up stays until 0.75 s later.
    Seconds(1.5f);
    // At 1.5 s the animation is over but the close-up is still open and input held; it closes at
    // about 1.75 s.
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    EXPECT_EQ(Scene().GetOpenCloseUp(), kGuardCU);
    ASSERT_TRUE(RunUntil([&] { return Scene().GetMouseLayer() == 0; }, 1));
    EXPECT_TRUE(Flag(kDoorOpen));
    // 0.3 s after the close the door has not moved; by 0.9 s it has, which puts its start near
    // half a second after the close.
    Seconds(0.3f);
    EXPECT_EQ(Scene().GetDoor()->GetFrame(), 0);
    EXPECT_FALSE(Has(kNailPuller));
    Seconds(0.6f);
    EXPECT_GT(Scene().GetDoor()->GetFrame(), 0);
    // The desk picture goes, and of the two catchers only the pavilion's takes clicks.
    EXPECT_EQ(Alpha("CE-DresdenMainSquare_desk_f"), 0);
    EXPECT_TRUE(Takes("CATCHER_PAVILION"));
    EXPECT_FALSE(Takes("CATCHER_GUARD"));
}

// Reads the passage value when the scene is built: the carriage moves aside and the alley's
// catcher appears, whatever the carriage's flags.
TEST_F(DresdenMainSquareTest, TheAlleysPassageMovesTheCarriageAsideAndLeadsIntoTheAlley) {
    struct Case {
        const char *what;
        int passage;
        std::vector<const wchar_t *> flags;
        std::set<std::string> carriage;  // of the carriage's catchers and pictures
    } cases[] = {
        {"closed",
         0,
         {},
         {"CATCHER_CARRIAGE", "CE-DresdenMainSquare_telega-01_f", "CE-DresdenMainSquare_telega-patch_f"}},
        {"opened before the carriage was searched", 1, {}, {"CATCHER_ALLEY", "CE-DresdenMainSquare_telega-02_f"}},
        {"opened with the canvas cut and the rope tied", 1, {kKnifeSet, kRopeSet},
         {"CATCHER_ALLEY", "CE-DresdenMainSquare_telega-02_f", "CE-DresdenMainSquare_hook_f"}},
        {"closed with the carriage done", 0, {kKnifeSet, kRopeSet, kHookTaken, kCobbleTaken, kLatchTaken1},
         {"CE-DresdenMainSquare_telega-01_f"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        SetFlags(c.flags);
        // The value is set for every case, so a value left from an earlier case cannot leak in.
        SetGameInt(kPassage, c.passage);
        Enter();
        // Only the carriage's catchers and pictures are compared. With the passage closed and the
        // carriage done, only telega-01_f remains.
        EXPECT_EQ(LookOf({"CATCHER_CARRIAGE", "CATCHER_ALLEY"},
                         {"CE-DresdenMainSquare_telega-01_f", "CE-DresdenMainSquare_telega-02_f",
                          "CE-DresdenMainSquare_telega-patch_f", "CE-DresdenMainSquare_hook_f"}),
                  c.carriage);
    }
    // The way into the alley.
    SetGameInt(kPassage, 1);
    Enter();
    Click("CATCHER_ALLEY");
    EXPECT_TRUE(RunUntil(
        [&] {
            const auto *scene = dynamic_cast<HoGameScene *>(App().GetSceneManager()->GetCurrentScene());
            return scene && scene->GetSceneName() == "CE-Alley";
        },
        5));
}

// No Fresh, so the arrival flags from SetUp remain. With every story flag and the passage set,
// only the two ways and two pictures show, and the mouse is free.
TEST_F(DresdenMainSquareTest, AnAllFlagsProfileBuildsTheSquareWithOnlyItsWaysOn) {
    SetFlags(std::vector<const wchar_t *>(std::begin(kStoryFlags), std::end(kStoryFlags)));
    SetGameInt(kPassage, 1);
    Enter();
    EXPECT_EQ(Look(), (std::set<std::string>{"CATCHER_PAVILION", "CATCHER_ALLEY", "CE-DresdenMainSquare_telega-02_f",
                                             "CE-DresdenMainSquare_statue-hand-02_f"}));
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
}

namespace {

// The square with the animations of its four animated steps gone from their close-ups' descriptions.
class DresdenMainSquareWithoutAnimationsTest : public DresdenMainSquareTest {
protected:
    // The lookups of the missing ones report them; nothing else may fail.
    DresdenMainSquareWithoutAnimationsTest() : DresdenMainSquareTest({"no sound", "can't"}) {}

    // The base setup runs first, then each close-up's description is edited before any test enters
    // the square.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DresdenMainSquareTest::SetUp());
        const struct {
            const char *mCloseUp, *mAnimation;
        } kCuts[] = {{kCarriageCU, "CarriageCanvas_vao"},
                     {kFountainCU, "FountainBucket_vao"},
                     {kGuardCU, "DoorToPavillion_vao"},
                     {kBoxCU, "DresdenBoxLock_vao"}};
        for (const auto &cut : kCuts) {
            const std::string path =
                std::string("Res/Scenes/CE-DresdenMainSquare/closeups/") + cut.mCloseUp + "/scene_base.xml";
            const std::string text = ReadDataFile(path);
            ASSERT_FALSE(text.empty()) << path;
            // Removes a self-closing VertexAnimObj whose id is the first attribute, along with the
            // whitespace before it. The id goes into the pattern unescaped, so it must contain no
            // regex metacharacters.
            const std::string without = std::regex_replace(
                text, std::regex(std::string(R"(\s*<VertexAnimObj id=")") + cut.mAnimation + R"("[^>]*/>)"), "");
            // If nothing matched, the setup stops here instead of letting the test run with the
            // animation still in place.
            ASSERT_NE(without, text) << path;
            ReplaceDataFile(path, without);
        }
    }
};

}  // namespace

// Each step, with its animation removed, must log one line and then finish as the animation's end
// would: flag, task, item.
TEST_F(DresdenMainSquareWithoutAnimationsTest, EachAnimatedStepEndsWithALogLineAndGoesOnAsItsEndWould) {
    struct Case {
        const char *opener, *closeUp, *zone;
        std::vector<const wchar_t *> flags;
        std::wstring held;
        int parts;
        const wchar_t *flag;
        int task;
        float after;  // seconds from the click until the step is over: the timer that follows the animation
        std::wstring given;
        bool heldBack;
    } cases[] = {
        {"CATCHER_CARRIAGE", kCarriageCU, "CATCHER_CARRIAGE_ACTIVE", {}, kKnife, 1, kKnifeSet, 368, 0, L"", true},
        {"CATCHER_FONTAIN", kFountainCU, "CATCHER_FOUNTAIN_ACTIVE", {kStoneTaken}, kBucket, 1, kBucketSet, 375, 0,
         kWaterBucket, false},
        {"CATCHER_GUARD", kGuardCU, "CATCHER_GUARD_ACTIVE", {}, kNailPuller, 1, kPullerSet, 379, 0.75f, L"", false},
        {"CATCHER_BOX", kBoxCU, "CATCHER_BOX_ACTIVE", {}, kLatch, 2, kLathSet, 371, 1.0f, L"", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.zone);
        Fresh();
        SetFlags(c.flags);
        Enter();
        OpenCloseUp(c.opener, c.closeUp);
        Hold(c.held, c.parts);
        // Counted before the click, so log lines from earlier cases do not count.
        const int before = LogLinesWith("cannot play; its step ends at once");
        ClickInCloseUp(c.zone);
        EXPECT_EQ(LogLinesWith("cannot play; its step ends at once"), before + 1);
        // 0.05 s beyond the step's timer: 0 for the carriage and fountain, 0.75 for the guard, 1.0
        // for the box.
        Seconds(c.after + 0.05f);
        EXPECT_TRUE(Flag(c.flag));
        EXPECT_EQ(DoneTasks(364, 379), std::set<int>{c.task});
        if (!c.given.empty())
            Receive(c.given);
        Settle();
        // Of the four, only the knife comes back to the inventory.
        EXPECT_EQ(Has(c.held), c.heldBack);
    }
}

}  // namespace DresdenMainSquareTests
