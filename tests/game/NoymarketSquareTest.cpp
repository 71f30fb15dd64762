// The Noymarket square in the running game: its story in order with the tasks and game-wide keys it writes, the
// square rebuilt from its flags at its checkpoints, a profile with every flag true, the first film run out or
// skipped, the boy leaving on the visit after the map, the treasury door's timed opening and a reload between the
// key's turn and the door, the hidden-object scene's completion read on every entry, and what each zone gives an
// empty hand, a wrong item or an item short of a part.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "LocationFixture.h"
#include "core/Strings.h"
#include "game/content/bonus_chapter/CE_NoymarketSquare.h"
#include "game/guidance/JournalSystem.h"
#include "game/guidance/TaskList.h"
#include "game/scenes/XmlScene.h"
#include "media/SoundEffects.h"
#include "objects/CutSceneMonolog.h"
#include "objects/MovieObj.h"
#include "objects/VaoDoors.h"
#include "player/GameState.h"
#include "player/Profile.h"

namespace NoymarketSquareTests {

using namespace Vesk;

namespace {

const char kSquare[] = "CE-NoymarketSquare";
const char kBoyCU[] = "CE-NoymarketSquare-BoyWithNewspaperCU";
const char kTreasuryCU[] = "CE-NoymarketSquare-Gateway-treasuryCU";
const char kWindowCU[] = "CE-NoymarketSquare-Window-estateCU";
const char kPortCU[] = "CE-NoymarketSquare-Passage-portCU";
const char kMonumentCU[] = "CE-NoymarketSquare-Passage-SeaMonumentCU";
const char kPaversCU[] = "CE-NoymarketSquare-ColorPaversCU";

const wchar_t kFirstEnter[] = L"Pm_isFirstEnterScene";
const wchar_t kFirstTalk[] = L"Pm_isFirstTalkToBoy";
const wchar_t kMapTaken[] = L"Pm_isExhibitionMapTaken";
const wchar_t kBoyGone[] = L"Pm_isEnterSceneAfterBoyLogic";
const wchar_t kKeyAdded[] = L"Pm_isKeyAdded";
const wchar_t kDoorOpen[] = L"Pm_isTreasuryDoorOpen";
const wchar_t kSawAdded[] = L"Pm_isSawAdded";
const wchar_t kCobbleAdded[] = L"Pm_isCobbleAdded";
const wchar_t kPortSymbolAdded[] = L"Pm_isPortSymbolAdded";
const wchar_t kRingTaken[] = L"Pm_isGoldenRingTaken";
const wchar_t kAnchorAdded[] = L"Pm_isAnchorSymbolAdded";
const wchar_t kShipAdded[] = L"Pm_isShipFigurineAdded";
const wchar_t kPortSymbolTaken[] = L"Pm_isPortSymbolTaken";
const wchar_t kTurtleTaken[] = L"Pm_isGoldenTurtleTaken";
const wchar_t kCupTaken[] = L"Pm_isCupTaken";
const wchar_t kStonesAdded[] = L"Pm_isStonesAdded";
// What the pick-ups keep of themselves once taken.
const wchar_t kRingPickedUp[] = L"Inventory_inv_CE-GOLDEN-RING_o";
const wchar_t kTurtlePickedUp[] = L"Inventory_inv_CE-GOLDEN-TURTLE_o";

const wchar_t kKey[] = L"CE-TREASURY-KEY";
const wchar_t kHacksaw[] = L"CE-HACKSAW";
const wchar_t kCobble[] = L"CE-COBBLE";
const wchar_t kPortSymbol[] = L"CE-PORT-SYMBOL";
const wchar_t kAnchor[] = L"CE-ANCHOR-SYMBOL";
const wchar_t kShip[] = L"CE-SHIP-FIGURINE";
const wchar_t kStone[] = L"CE-MOTLEY-STONE";
const wchar_t kHoComplete[] = L"CE-NoymarketSquare-HO_complete_no_object_name";
const wchar_t kTalkLine[] = L"BB_CE_NOYMARKET_SQUARE_BOY_CU_TALK";
const wchar_t kIdleLine[] = L"BB_CE_NOYMARKET_SQUARE_BOY_CU_IDLE";
const wchar_t kTownAmbience[] = L"Res/Sounds/ambients/town_ambience.ogg";
constexpr int kFirstTask = 381, kLastTask = 394;
constexpr int kArrivalNote = 35, kBoyNote = 36;

// The flags the story moves, apart from the first visit's.
const std::vector<const wchar_t *> kStoryFlags = {
    kFirstTalk,  kMapTaken,  kBoyGone,         kKeyAdded,    kDoorOpen,    kSawAdded,
    kCobbleAdded, kPortSymbolAdded, kRingTaken, kAnchorAdded, kShipAdded, kPortSymbolTaken,
    kTurtleTaken, kCupTaken,  kStonesAdded};

const std::vector<const char *> kCatchers = {
    "CATCHER_CU_BOY",       "CATCHER_CU_TREASURY",  "CATHCER_TELEPORT_DRESDEN_TREASURY",
    "CATCHER_CU_WINDOW",    "TELEPORT_EXHIBITION_ORGANIZER_ESTATE", "CATCHER_CU_PORT",
    "TELEPORT_PORT",        "CATCHER_CU_SEAMONUMENT", "CATCHER_CU_COLOR_PAVERS", "CATCHER_HO"};
const std::vector<const char *> kPictures = {
    "NojmarketBoyIdle_VAO",          "NojmarketBoyGive_VAO",
    "CE-NoymarketSquare_key_f",      "CE-NoymarketSquare_gate-part_f",
    "CE-NoymarketSquare_broken-glass_f", "CE-NoymarketSquare_fence_f",
    "CE-NoymarketSquare_ring_f",     "CE-NoymarketSquare_coat-of-arms_f",
    "CE-NoymarketSquare_anchor_f",   "CE-NoymarketSquare_open-right_f",
    "CE-NoymarketSquare_turtle_f",   "CE-NoymarketSquare_rose-wind_f",
    "CE-NoymarketSquare_open-left_f", "CE-NoymarketSquare_goblet_f",
    "CE-NoymarketSquare_no-stone_f", "CE-NoymarketSquare_no-stone-2_f",
    "CE-NoymarketSquare_patch-ho_f"};
// The square before anything is done: every close-up open to the player, every way shut.
const std::set<std::string> kFirstLook = {
    "CATCHER_CU_BOY",  "CATCHER_CU_TREASURY", "CATCHER_CU_WINDOW", "CATCHER_CU_PORT", "CATCHER_CU_SEAMONUMENT",
    "CATCHER_CU_COLOR_PAVERS", "NojmarketBoyIdle_VAO", "CE-NoymarketSquare_gate-part_f",
    "CE-NoymarketSquare_fence_f", "CE-NoymarketSquare_ring_f", "CE-NoymarketSquare_goblet_f",
    "CE-NoymarketSquare_no-stone_f", "CE-NoymarketSquare_no-stone-2_f", "CE-NoymarketSquare_patch-ho_f"};

const std::vector<const char *> kMonumentZones = {"CATHCER_ADD_ANCHOR_SYMBOL", "CATHCER_ADD_SHIP_FIGURINE"};
const std::vector<const char *> kMonumentPictures = {
    "inv_CE-GOLDEN-RING_o",
    "inv_CE-PORT-SYMBOL_o",
    "inv_CE-GOLDEN-TURTLE_o",
    "CE-NoymarketSquare-Passage-SeaMonumentCU_anchor_f",
    "CE-NoymarketSquare-Passage-SeaMonumentCU_avchor-cover_f",
    "CE-NoymarketSquare-Passage-SeaMonumentCU_wind-rose_f",
    "CE-NoymarketSquare-Passage-SeaMonumentCU_wind-rose-cover_f"};

class NoymarketSquareTest : public Location::LocationTest<CE_NoymarketSquare> {
protected:
    NoymarketSquareTest() : NoymarketSquareTest(Location::kStoryReports) {}
    explicit NoymarketSquareTest(std::vector<const char *> reports) : LocationTest(kSquare, std::move(reports)) {}

    std::set<std::wstring> Flags() { return FlagsOf(kStoryFlags); }
    std::set<std::string> Look() { return LookOf(kCatchers, kPictures); }
    // A pick-up taken on an earlier visit stays out of sight by itself.
    std::set<std::string> MonumentLook() {
        std::set<std::string> look = CloseUpLookOf(kMonumentZones, kMonumentPictures);
        std::erase_if(look, [&](const std::string &name) {
            const BaseGameObj *obj = CloseUpObject(name);
            return obj && !obj->IsVisible();
        });
        return look;
    }
    // A later visit: the film was seen.
    void SkipFilm() { SetFlag(kFirstEnter); }
    // The line of the running monologue; "none" when none runs.
    std::wstring Line() {
        CutSceneMonolog *monolog = Scene().GetMonolog();
        return monolog ? monolog->GetCurrentLineKey() : L"none";
    }
    bool DoorHotAreaOn() {
        VaoDoors *door = Scene().GetDoor();
        return door && door->GetHotArea() && door->GetHotArea()->IsMouseEnabled();
    }
    // An item used on a zone of the open close-up, the step waited for.
    void Use(const wchar_t *item, const char *zone, int parts = 1) {
        Hold(item, parts);
        ClickInCloseUp(zone);
        ASSERT_NO_FATAL_FAILURE(Settle());
    }
    // A pick-up of the open close-up taken into the bar.
    void Take(const char *pickUp, const wchar_t *item) {
        ClickInCloseUp(pickUp);
        Receive(item);
        ASSERT_NO_FATAL_FAILURE(Settle());
    }
};

}  // namespace

// Walks the whole square in the order the story allows, so each step's preconditions come from the
// step before it and not from preset flags.
TEST_F(NoymarketSquareTest, TheStoryInItsOrderMarksTasks381To394AndWritesItsKeys) {
    Enter();
    // The first visit: the square hidden under its film, its note put in quietly, its objective done.
    ASSERT_NE(Scene().GetMonolog(), nullptr);
    // While the first film plays, the square's own objects stay hidden under it.
    EXPECT_TRUE(Scene().AreBaseObjectsHidden());
    EXPECT_TRUE(TaskList::IsDone(23));
    EXPECT_TRUE(NoteIn(kArrivalNote));
    // The arrival remark is only checked after the film, so it must follow the film and not run
    // with it.
    ASSERT_NO_FATAL_FAILURE(WatchFilm());
    EXPECT_EQ(Remark(), L"BB_CE_NOYMARKET_SQUARE_FIRST_ENTER");
    // After the film and before any step, the square must match kFirstLook exactly, with no
    // teleport and no opened picture.
    EXPECT_EQ(Look(), kFirstLook);

    // The boy talks, then holds out the map.
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_CU_BOY", kBoyCU));
    // The map can't be taken before the talk; the zone only turns on once the talk has been
    // clicked through.
    EXPECT_FALSE(CloseUpTakes("CATHCER_TAKE_EXHIBITION_MAP"));
    ClickInCloseUp("CATHCER_TALK");
    // The talk line must appear within RunUntil's limit of 2, and the boy's note is expected to be
    // in the journal by the time it shows.
    ASSERT_TRUE(RunUntil([&] { return Line() == kTalkLine; }, 2));
    EXPECT_TRUE(NoteIn(kBoyNote));
    // The clicks go on only while the talk line is current, so they stop as soon as the talk ends.
    ClickThroughTalk([&] { return Line() == kTalkLine; });
    ASSERT_NO_FATAL_FAILURE(Settle());
    // Once the talk has ended, the boy swaps his zones: the map zone turns on and the talk zone
    // turns off, and his giving animation in the close-up is fully opaque.
    EXPECT_TRUE(CloseUpTakes("CATHCER_TAKE_EXHIBITION_MAP"));
    EXPECT_FALSE(CloseUpTakes("CATHCER_TALK"));
    EXPECT_EQ(CloseUpAlpha("NojmarketBoyGiveCU_VAO"), 255);
    ClickInCloseUp("CATHCER_TAKE_EXHIBITION_MAP");
    Receive(L"CE-EXHIBITION-MAP");
    ASSERT_NO_FATAL_FAILURE(Settle());
    CloseCloseUp();

    // The treasury door: the key put in, then turned.
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_CU_TREASURY", kTreasuryCU));
    // Two clicks on the same zone: the first, with the key held, puts it in; the second, with an
    // empty hand, turns it, and that closes the close-up and enables the door.
    ASSERT_NO_FATAL_FAILURE(Use(kKey, "CATHCER_ADD_KEY"));
    ClickInCloseUp("CATHCER_ADD_KEY");
    ASSERT_NO_FATAL_FAILURE(Settle());
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    EXPECT_TRUE(DoorHotAreaOn());

    // The estate window: the grille sawn, the glass broken.
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_CU_WINDOW", kWindowCU));
    // The window takes two items on one zone: after the hacksaw the close-up stays open for the
    // cobble, and only the cobble closes it.
    ASSERT_NO_FATAL_FAILURE(Use(kHacksaw, "CATHCER_ADD_SAW_STONE"));
    EXPECT_EQ(Scene().GetOpenCloseUp(), kWindowCU);
    ASSERT_NO_FATAL_FAILURE(Use(kCobble, "CATHCER_ADD_SAW_STONE"));
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");

    // The sea monument: the ring, both sides opened, the port symbol and the turtle.
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_CU_SEAMONUMENT", kMonumentCU));
    // The anchor zone stays off until the golden ring has been taken, so the order here is ring,
    // anchor, port symbol, ship, turtle.
    EXPECT_FALSE(CloseUpTakes("CATHCER_ADD_ANCHOR_SYMBOL"));
    ASSERT_NO_FATAL_FAILURE(Take("inv_CE-GOLDEN-RING_o", L"CE-GOLDEN-RING"));
    ASSERT_NO_FATAL_FAILURE(Use(kAnchor, "CATHCER_ADD_ANCHOR_SYMBOL"));
    ASSERT_NO_FATAL_FAILURE(Take("inv_CE-PORT-SYMBOL_o", kPortSymbol));
    ASSERT_NO_FATAL_FAILURE(Use(kShip, "CATHCER_ADD_SHIP_FIGURINE"));
    ASSERT_NO_FATAL_FAILURE(Take("inv_CE-GOLDEN-TURTLE_o", L"CE-GOLDEN-TURTLE"));
    // The close-up closes by itself only after the last pick-up, the turtle.
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");

    // The port gate takes the symbol from the monument.
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_CU_PORT", kPortCU));
    // The port symbol was taken from the monument just above, so the gate can't come before the
    // monument.
    ASSERT_NO_FATAL_FAILURE(Use(kPortSymbol, "CATHCER_ADD_PORT_SYMBOL"));
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");

    // The pavement: the cup, then the whole motley stone.
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_CU_COLOR_PAVERS", kPaversCU));
    // The stones zone stays off until the cup has been taken.
    EXPECT_FALSE(CloseUpTakes("CATHCER_ADD_STONES"));
    ASSERT_NO_FATAL_FAILURE(Take("inv_CE-SMALL-CUP_o", L"CE-SMALL-CUP"));
    // The motley stone is held as two parts; a single part gets the wrong-item bubble, as the zone
    // cases show.
    ASSERT_NO_FATAL_FAILURE(Use(kStone, "CATHCER_ADD_STONES", 2));
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");

    // Every task from 381 to 393 is done here; 394 is left until the hidden-object scene is
    // completed.
    EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), Location::TaskRange(kFirstTask, kLastTask - 1));
    // Only the ways out, the boy and the opened pictures remain. The boy is still there because he
    // leaves only on the visit after the map.
    EXPECT_EQ(Look(), (std::set<std::string>{"CATHCER_TELEPORT_DRESDEN_TREASURY",
                                             "TELEPORT_EXHIBITION_ORGANIZER_ESTATE", "TELEPORT_PORT", "CATCHER_HO",
                                             "CATCHER_CU_BOY", "NojmarketBoyIdle_VAO",
                                             "CE-NoymarketSquare_broken-glass_f",
                                             "CE-NoymarketSquare_open-right_f", "CE-NoymarketSquare_anchor_f",
                                             "CE-NoymarketSquare_open-left_f", "CE-NoymarketSquare_rose-wind_f"}));
    // Game-wide keys written by the monument's pick-ups, checked by their exact values.
    EXPECT_EQ(GetGameInt(L"Inventory_GOLDEN_RING_Count", 0), 1);
    EXPECT_EQ(GetGameString(L"CE-TURTLE_LAST_PART", L""), L"RED");
    EXPECT_EQ(GetGameInt(L"CE-TURTLE_RED_TAKEN", 0), 1);
    // Each item used in the square is gone from the bar afterwards.
    for (const wchar_t *used : {kKey, kHacksaw, kCobble, kPortSymbol, kAnchor, kShip, kStone})
        EXPECT_FALSE(Has(used)) << NarrowString(used);

    // The hidden-object scene completed elsewhere; the next visit marks it, and the boy has gone.
    SetGameInt(kHoComplete, 1);
    Enter();
    EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), Location::TaskRange(kFirstTask, kLastTask));
    // By now every story flag is true, including kBoyGone, which this entry writes.
    EXPECT_EQ(Flags(), std::set<std::wstring>(kStoryFlags.begin(), kStoryFlags.end()));
    // Once completed, the hidden-object way turns off, and the boy's catcher and idle picture are
    // gone.
    EXPECT_FALSE(Takes("CATCHER_HO"));
    EXPECT_FALSE(Takes("CATCHER_CU_BOY"));
    EXPECT_EQ(Alpha("NojmarketBoyIdle_VAO"), 0);
}

// Each case presets flags on a fresh story and enters with the film already seen, so the square
// must be rebuilt from its flags alone.
TEST_F(NoymarketSquareTest, TheSquareIsRebuiltFromItsFlagsAtEachCheckpoint) {
    struct Case {
        const char *what;
        std::vector<const wchar_t *> flags;
        std::vector<std::string> gone, added;  // of the first look
        std::set<std::string> monumentLook;    // the monument opened; empty: it cannot be
    } cases[] = {
        {"the map offered", {kFirstTalk}, {"NojmarketBoyIdle_VAO"}, {"NojmarketBoyGive_VAO"}, {}},
        {"the key put in, the window's grille sawn, the ring taken",
         {kFirstTalk, kMapTaken, kKeyAdded, kSawAdded, kRingTaken, kRingPickedUp},
         {"CATCHER_CU_BOY", "NojmarketBoyIdle_VAO", "CE-NoymarketSquare_gate-part_f", "CE-NoymarketSquare_ring_f"},
         {"CE-NoymarketSquare_key_f"},
         {"CATHCER_ADD_ANCHOR_SYMBOL", "CATHCER_ADD_SHIP_FIGURINE"}},
        {"reloaded between the key's turn and the door, the anchor side open",
         {kKeyAdded, kDoorOpen, kRingTaken, kRingPickedUp, kAnchorAdded},
         {"CATCHER_CU_TREASURY", "CE-NoymarketSquare_ring_f"},
         {"CATHCER_TELEPORT_DRESDEN_TREASURY", "CE-NoymarketSquare_open-right_f",
          "CE-NoymarketSquare_coat-of-arms_f", "CE-NoymarketSquare_anchor_f"},
         {"CATHCER_ADD_SHIP_FIGURINE", "inv_CE-PORT-SYMBOL_o", "CE-NoymarketSquare-Passage-SeaMonumentCU_anchor_f",
          "CE-NoymarketSquare-Passage-SeaMonumentCU_avchor-cover_f"}},
        {"reloaded during the window's glass, the wind-rose side open and its turtle taken",
         {kSawAdded, kCobbleAdded, kRingTaken, kRingPickedUp, kShipAdded, kTurtleTaken, kTurtlePickedUp, kCupTaken},
         {"CATCHER_CU_WINDOW", "CE-NoymarketSquare_gate-part_f", "CE-NoymarketSquare_ring_f",
          "CE-NoymarketSquare_goblet_f"},
         {"TELEPORT_EXHIBITION_ORGANIZER_ESTATE", "CE-NoymarketSquare_broken-glass_f",
          "CE-NoymarketSquare_open-left_f", "CE-NoymarketSquare_rose-wind_f"},
         {"CATHCER_ADD_ANCHOR_SYMBOL", "CE-NoymarketSquare-Passage-SeaMonumentCU_wind-rose_f",
          "CE-NoymarketSquare-Passage-SeaMonumentCU_wind-rose-cover_f"}},
        {"the gate open and the stones set",
         {kPortSymbolAdded, kCupTaken, kStonesAdded},
         {"CATCHER_CU_PORT", "CATCHER_CU_COLOR_PAVERS", "CE-NoymarketSquare_fence_f", "CE-NoymarketSquare_goblet_f",
          "CE-NoymarketSquare_no-stone_f", "CE-NoymarketSquare_no-stone-2_f", "CE-NoymarketSquare_patch-ho_f"},
         {"TELEPORT_PORT", "CATCHER_HO"},
         {"inv_CE-GOLDEN-RING_o"}},
    };
    // Each case starts from FreshStory, so no flag leaks from one case into the next.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FreshStory();
        SkipFilm();
        SetFlags(c.flags);
        Enter();
        EXPECT_EQ(Scene().GetMonolog(), nullptr);
        // The expected look is kFirstLook with the case's gone names removed and its added names
        // inserted.
        EXPECT_EQ(Look(), Location::LookChanged(kFirstLook, c.gone, c.added));
        // The door's hot area must follow kDoorOpen alone; only the case reloaded after the key's
        // turn sets it.
        EXPECT_EQ(DoorHotAreaOn(), Flag(kDoorOpen));
        // Flags restore the picture but mark no task; tasks are written only when a step is
        // actually played.
        EXPECT_TRUE(DoneTasks(kFirstTask, kLastTask).empty());
        // Mouse layer 0 on entry: no film or step is left holding the input.
        EXPECT_EQ(Scene().GetMouseLayer(), 0);
        // A case with an empty monumentLook doesn't open the monument close-up at all.
        if (!c.monumentLook.empty()) {
            ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_CU_SEAMONUMENT", kMonumentCU));
            EXPECT_EQ(MonumentLook(), c.monumentLook);
        }
    }
}

// Every story flag and the completed hidden-object scene together leave only the three ways and
// the opened pictures; neither the boy nor the hidden-object way is left.
TEST_F(NoymarketSquareTest, WithEveryFlagTrueOnlyTheWaysAreLeft) {
    SkipFilm();
    SetFlags(kStoryFlags);
    SetGameInt(kHoComplete, 1);
    Enter();
    EXPECT_EQ(Scene().GetMonolog(), nullptr);
    EXPECT_FALSE(Scene().AreBaseObjectsHidden());
    EXPECT_EQ(Look(), (std::set<std::string>{"CATHCER_TELEPORT_DRESDEN_TREASURY",
                                             "TELEPORT_EXHIBITION_ORGANIZER_ESTATE", "TELEPORT_PORT",
                                             "CE-NoymarketSquare_broken-glass_f", "CE-NoymarketSquare_open-right_f",
                                             "CE-NoymarketSquare_anchor_f", "CE-NoymarketSquare_open-left_f",
                                             "CE-NoymarketSquare_rose-wind_f"}));
    // Only 394 is marked, by the completion check on entry; the flags mark none of the other
    // tasks.
    EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), (std::set<int>{394}));
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
}

// The same checks run twice on a fresh story, once letting the film run out and once clicking it
// away.
TEST_F(NoymarketSquareTest, TheFilmRunOutOrSkippedEndsInTheSameSquare) {
    for (const bool skipped : {false, true}) {
        SCOPED_TRACE(skipped ? "skipped" : "run out");
        FreshStory();
        Enter();
        ASSERT_NE(Scene().GetMonolog(), nullptr);
        // The checks below wait until the monologue is actually showing a line, not just created.
        ASSERT_TRUE(RunUntil([&] { return Scene().GetMonolog()->IsLineShowing(); }, 2));
        MovieObj *movie = Scene().GetMovie("firstEnterNoymarket_MOVIE");
        ASSERT_NE(movie, nullptr);
        // While it plays, the film sits on mouse layer 1, above the square's layer 0.
        EXPECT_EQ(movie->GetMouseLayer(), 1);
        EXPECT_EQ(XmlScene::GetAmbiencePath(), L"Res/Sounds/Music/ambients_video/firstEnterNoymarket.ogg");
        // kFirstEnter is already written during the film, so a reload at this point won't replay
        // it; the arrival note is still new.
        EXPECT_TRUE(Flag(kFirstEnter));
        EXPECT_EQ(JournalSystem::GetNoteState(kArrivalNote), JournalSystem::NoteNew);
        if (skipped)
            Scene().GetMonolog()->SimulateClick();
        ASSERT_NO_FATAL_FAILURE(WatchFilm());
        EXPECT_FALSE(Scene().AreBaseObjectsHidden());
        EXPECT_EQ(XmlScene::GetAmbiencePath(), kTownAmbience);
        EXPECT_EQ(Remark(), L"BB_CE_NOYMARKET_SQUARE_FIRST_ENTER");
        EXPECT_EQ(Look(), kFirstLook);
        // 0.6 seconds after the film, the movie has faded to alpha 0 and released its video.
        Seconds(0.6f);
        EXPECT_EQ(movie->GetAlpha(), 0);
        EXPECT_FALSE(movie->HasVideo());
    }
    // A later visit plays no film.
    Enter();
    EXPECT_EQ(Scene().GetMonolog(), nullptr);
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
}

// Plays the talk and the map on one visit, then checks that the boy leaves only when the square is
// entered again.
TEST_F(NoymarketSquareTest, TheBoyStaysIdleOnTheVisitOfTheMapAndIsGoneFromTheNext) {
    SkipFilm();
    Enter();
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_CU_BOY", kBoyCU));
    ClickInCloseUp("CATHCER_TALK");
    ClickThroughTalk([&] { return Line() == kTalkLine; });
    ASSERT_NO_FATAL_FAILURE(Settle());
    // Outside his close-up he holds out the map too.
    EXPECT_EQ(Alpha("NojmarketBoyGive_VAO"), 255);
    ClickInCloseUp("CATHCER_TAKE_EXHIBITION_MAP");
    Receive(L"CE-EXHIBITION-MAP");
    ASSERT_NO_FATAL_FAILURE(Settle());
    // After the map is taken, the talk zone is back and the boy in the close-up has returned to
    // his idle pose.
    EXPECT_TRUE(CloseUpTakes("CATHCER_TALK"));
    EXPECT_EQ(CloseUpAlpha("NojmarketBoyIdleCU_VAO"), 255);
    // Talked to again, he has only his idle line.
    ClickInCloseUp("CATHCER_TALK");
    // The second talk runs the idle line instead of the talk line.
    ASSERT_TRUE(RunUntil([&] { return Line() == kIdleLine; }, 2));
    ClickThroughTalk([&] { return Line() == kIdleLine; });
    ASSERT_NO_FATAL_FAILURE(Settle());
    CloseCloseUp();
    EXPECT_TRUE(Takes("CATCHER_CU_BOY"));
    EXPECT_EQ(Alpha("NojmarketBoyIdle_VAO"), 255);
    EXPECT_EQ(Alpha("NojmarketBoyGive_VAO"), 0);
    // kBoyGone is not written on the visit the map is taken; the next Enter writes it and hides
    // the boy.
    EXPECT_FALSE(Flag(kBoyGone));

    Enter();
    EXPECT_TRUE(Flag(kBoyGone));
    EXPECT_FALSE(Takes("CATCHER_CU_BOY"));
    EXPECT_EQ(Alpha("NojmarketBoyIdle_VAO"), 0);
    // Of this range, only task 381 is marked by the talk and the map.
    EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), (std::set<int>{381}));
}

// With kKeyAdded preset, the key is already in the door and a single empty-handed click turns it.
TEST_F(NoymarketSquareTest, TheTurnedKeyOpensTheDoorAfterOneAndAHalfSeconds) {
    SkipFilm();
    SetFlag(kKeyAdded);
    Enter();
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_CU_TREASURY", kTreasuryCU));
    EXPECT_EQ(CloseUpAlpha("CE-NoymarketSquare-Gateway-treasuryCU_CE-TREASURY-KEY_f"), 255);
    ClickInCloseUp("CATHCER_ADD_KEY");
    // The sound, kDoorOpen and task 383 are all in place at the click itself, before any animation
    // time passes; a reload from here rebuilds the open door.
    EXPECT_TRUE(IsSfxPlaying("CE-NoymarketSquare/turn_key"));
    EXPECT_TRUE(Flag(kDoorOpen));
    EXPECT_TRUE(Done(383));
    // Traced timing: at 0.5 seconds the latch has gone and the turned key shows; at 1.2 seconds
    // the doors are fading in but the teleport is still off.
    Seconds(0.5f);
    EXPECT_EQ(CloseUpAlpha("CE-NoymarketSquare-Gateway-treasuryCU_latch1_f"), 0);
    EXPECT_EQ(CloseUpAlpha("CE-NoymarketSquare-Gateway-treasuryCU_open-KEY_f"), 255);
    Seconds(0.7f);
    EXPECT_GT(CloseUpAlpha("CE-NoymarketSquare-Gateway-treasuryCU_open-doors_f"), 0);
    EXPECT_FALSE(Takes("CATHCER_TELEPORT_DRESDEN_TREASURY"));
    // StepDone is given the step's 1.5 seconds; 0.1 seconds after that the close-up has closed,
    // the teleport is on and the treasury catcher is off.
    ASSERT_NO_FATAL_FAILURE(StepDone(1.5f));
    Seconds(0.1f);
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    EXPECT_TRUE(Takes("CATHCER_TELEPORT_DRESDEN_TREASURY"));
    EXPECT_FALSE(Takes("CATCHER_CU_TREASURY"));
    EXPECT_TRUE(DoorHotAreaOn());
}

// Each case enters twice, so the completion check must run on every entry and not only once.
TEST_F(NoymarketSquareTest, TheHiddenObjectSceneIsMarkedOnEveryEntryOnceCompleted) {
    struct Case {
        const char *what;
        std::vector<const wchar_t *> flags;
        int complete;
        bool marked, wayOn;
    } cases[] = {
        {"the stones not set", {kCupTaken}, 0, false, false},
        {"the stones set", {kCupTaken, kStonesAdded}, 0, false, true},
        {"completed", {kCupTaken, kStonesAdded}, 1, true, false},
        {"completed with any value but 0", {kCupTaken, kStonesAdded}, 7, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FreshStory();
        SkipFilm();
        SetFlags(c.flags);
        SetGameInt(kHoComplete, c.complete);
        // The second visit must give the same answers as the first: 394 stays marked and the way
        // keeps its state.
        for (int visit = 0; visit < 2; ++visit) {
            Enter();
            EXPECT_EQ(Done(394), c.marked);
            EXPECT_EQ(Takes("CATCHER_HO"), c.wayOn);
        }
    }
}

TEST_F(NoymarketSquareTest, EachZoneAnswersTheRightItemAnEmptyHandAndAWrongItem) {
    struct Case {
        const char *what;
        std::vector<const wchar_t *> flags;
        const char *opener, *closeUp, *zone;
        const wchar_t *held;  // null: an empty hand
        int parts;
        const wchar_t *answer;  // "" none, "bubble" the wrong-item bubble
        const wchar_t *flagAfter;  // the flag the step writes, or null
        const char *sound;         // the sound it plays, or null
    } cases[] = {
        {"door, the key", {}, "CATCHER_CU_TREASURY", kTreasuryCU, "CATHCER_ADD_KEY", kKey, 1, L"", kKeyAdded,
         "CE-NoymarketSquare/insert_key"},
        {"door, empty hand", {}, "CATCHER_CU_TREASURY", kTreasuryCU, "CATHCER_ADD_KEY", nullptr, 1,
         L"BB_CE_NOYMARKET_SQUARE_TREASURY_DOOR_CU_ADD_KEY", nullptr, nullptr},
        {"door, another item", {}, "CATCHER_CU_TREASURY", kTreasuryCU, "CATHCER_ADD_KEY", kCobble, 1, L"bubble",
         nullptr, nullptr},
        {"key in the door, an item held", {kKeyAdded}, "CATCHER_CU_TREASURY", kTreasuryCU, "CATHCER_ADD_KEY",
         kCobble, 1, L"", nullptr, nullptr},
        {"window, the hacksaw", {}, "CATCHER_CU_WINDOW", kWindowCU, "CATHCER_ADD_SAW_STONE", kHacksaw, 1, L"",
         kSawAdded, "CE-NoymarketSquare/saw_metal"},
        {"window, empty hand", {}, "CATCHER_CU_WINDOW", kWindowCU, "CATHCER_ADD_SAW_STONE", nullptr, 1,
         L"BB_CE_NOYMARKET_SQUARE_WINDOW_CU_ADD_SAW", nullptr, nullptr},
        {"window, the cobble before the grille is sawn", {}, "CATCHER_CU_WINDOW", kWindowCU,
         "CATHCER_ADD_SAW_STONE", kCobble, 1, L"bubble", nullptr, nullptr},
        {"sawn window, the cobble", {kSawAdded}, "CATCHER_CU_WINDOW", kWindowCU, "CATHCER_ADD_SAW_STONE", kCobble,
         1, L"", kCobbleAdded, "CE-NoymarketSquare/break_glass"},
        {"sawn window, empty hand", {kSawAdded}, "CATCHER_CU_WINDOW", kWindowCU, "CATHCER_ADD_SAW_STONE", nullptr,
         1, L"BB_CE_NOYMARKET_SQUARE_WINDOW_CU_ADD_COBBLE", nullptr, "CE-NoymarketSquare/window_dull_click"},
        {"sawn window, the hacksaw", {kSawAdded}, "CATCHER_CU_WINDOW", kWindowCU, "CATHCER_ADD_SAW_STONE",
         kHacksaw, 1, L"bubble", nullptr, nullptr},
        {"gate, the port symbol", {}, "CATCHER_CU_PORT", kPortCU, "CATHCER_ADD_PORT_SYMBOL", kPortSymbol, 1, L"",
         kPortSymbolAdded, "CE-NoymarketSquare/insert_in_gate"},
        {"gate, empty hand", {}, "CATCHER_CU_PORT", kPortCU, "CATHCER_ADD_PORT_SYMBOL", nullptr, 1,
         L"BB_CE_NOYMARKET_SQUARE_PORT_GATES_CU_ADD_PORT_SYMBOL", nullptr, nullptr},
        {"gate, another item", {}, "CATCHER_CU_PORT", kPortCU, "CATHCER_ADD_PORT_SYMBOL", kAnchor, 1, L"bubble",
         nullptr, nullptr},
        {"anchor side, the anchor symbol", {kRingTaken}, "CATCHER_CU_SEAMONUMENT", kMonumentCU,
         "CATHCER_ADD_ANCHOR_SYMBOL", kAnchor, 1, L"", kAnchorAdded, "CE-NoymarketSquare/insert_in_statue"},
        {"anchor side, empty hand", {kRingTaken}, "CATCHER_CU_SEAMONUMENT", kMonumentCU,
         "CATHCER_ADD_ANCHOR_SYMBOL", nullptr, 1, L"BB_CE_NOYMARKET_SQUARE_MONUMENT_CU_ADD_ANCHOR_SYMBOL", nullptr,
         nullptr},
        {"anchor side, the ship figurine", {kRingTaken}, "CATCHER_CU_SEAMONUMENT", kMonumentCU,
         "CATHCER_ADD_ANCHOR_SYMBOL", kShip, 1, L"bubble", nullptr, nullptr},
        {"wind-rose side first, the ship figurine", {kRingTaken}, "CATCHER_CU_SEAMONUMENT", kMonumentCU,
         "CATHCER_ADD_SHIP_FIGURINE", kShip, 1, L"", kShipAdded, "CE-NoymarketSquare/insert_in_statue"},
        {"wind-rose side, empty hand", {kRingTaken, kAnchorAdded}, "CATCHER_CU_SEAMONUMENT", kMonumentCU,
         "CATHCER_ADD_SHIP_FIGURINE", nullptr, 1, L"BB_CE_NOYMARKET_SQUARE_MONUMENT_CU_ADD_SHIP_FIGURINE", nullptr,
         nullptr},
        {"pavement, the whole motley stone", {kCupTaken}, "CATCHER_CU_COLOR_PAVERS", kPaversCU,
         "CATHCER_ADD_STONES", kStone, 2, L"", kStonesAdded, "CE-NoymarketSquare/isnert_jewel_in_stone"},
        {"pavement, half the motley stone", {kCupTaken}, "CATCHER_CU_COLOR_PAVERS", kPaversCU, "CATHCER_ADD_STONES",
         kStone, 1, L"bubble", nullptr, nullptr},
        {"pavement, empty hand", {kCupTaken}, "CATCHER_CU_COLOR_PAVERS", kPaversCU, "CATHCER_ADD_STONES", nullptr,
         1, L"BB_CE_NOYMARKET_SQUARE_COLOR_PAVERS_CU_ADD_STONES", nullptr, nullptr},
        {"the boy, an item held", {}, "CATCHER_CU_BOY", kBoyCU, "CATHCER_TALK", kCobble, 1, L"", nullptr, nullptr},
        {"the map held out, an item held", {kFirstTalk}, "CATCHER_CU_BOY", kBoyCU, "CATHCER_TAKE_EXHIBITION_MAP",
         kCobble, 1, L"", nullptr, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FreshStory();
        SkipFilm();
        SetFlags(c.flags);
        Enter();
        ASSERT_NO_FATAL_FAILURE(OpenCloseUp(c.opener, c.closeUp));
        // With a null held value the click is made with an empty hand.
        if (c.held)
            Hold(c.held, c.parts);
        ClickInCloseUp(c.zone);
        // The sound is checked straight after the click, before any time passes.
        if (c.sound) {
            EXPECT_TRUE(IsSfxPlaying(c.sound));
        }
        // The answer is read 0.3 seconds on, and no monologue may be running for any zone.
        Seconds(0.3f);
        ExpectAnswer(c.answer);
        EXPECT_EQ(Line(), L"none");
        ASSERT_NO_FATAL_FAILURE(Settle());
        // The expected flags are the case's preset flags plus the one the step writes, if any.
        std::set<std::wstring> flags(c.flags.begin(), c.flags.end());
        if (c.flagAfter)
            flags.insert(c.flagAfter);
        EXPECT_EQ(Flags(), flags);
        if (c.held) {
            // A held item stays in the bar exactly when the step wrote no flag.
            EXPECT_EQ(Has(c.held), c.flagAfter == nullptr);
        }
        // A played step marks exactly one task in the range; any other answer marks none.
        EXPECT_EQ(DoneTasks(kFirstTask, kLastTask).size(), c.flagAfter ? 1u : 0u);
        PutBack();
    }
}

namespace {

// The square with its film and the animations of the window and the pavement gone from its descriptions.
class NoymarketSquareWithoutAnimationsTest : public NoymarketSquareTest {
protected:
    // The lookups of what is gone report it; nothing else may fail.
    NoymarketSquareWithoutAnimationsTest() : NoymarketSquareTest({"no sound", "rror", "MessageBox"}) {}

    // The base SetUp runs first; only then are the descriptions cut, and any failure in either
    // stops the test.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(NoymarketSquareTest::SetUp());
        const std::string folder = "Res/Scenes/CE-NoymarketSquare/";
        // Matches one self-closing VertexAnimObj element together with the whitespace before it.
        const char kAnimation[] = R"(\s*<VertexAnimObj [^>]*/>)";
        // Cuts the square's MovieObj from its base description, so the first film has nothing to
        // play.
        ASSERT_NO_FATAL_FAILURE(CutFromDataFile(folder + "scene_base.xml", R"(\s*<MovieObj [^>]*/>)"));
        // The window's and the pavement's close-ups each lose their VertexAnimObj elements.
        for (const char *closeUp : {kWindowCU, kPaversCU}) {
            ASSERT_NO_FATAL_FAILURE(CutFromDataFile(folder + "closeups/" + closeUp + "/scene_base.xml", kAnimation));
        }
    }
};

}  // namespace

// Each step whose film or animation is missing must still finish, logging one line per missing
// piece.
TEST_F(NoymarketSquareWithoutAnimationsTest, EachStepWithoutItsFilmOrAnimationEndsAtOnceWithALogLine) {
    Enter();
    // Without its movie, the monologue must end within RunUntil's limit of 2, leaving exactly one
    // log line for the movie.
    ASSERT_TRUE(RunUntil([&] { return Scene().GetMonolog() == nullptr; }, 2));
    EXPECT_EQ(LogLinesWith("the movie \"firstEnterNoymarket_MOVIE\" cannot play"), 1);
    ASSERT_NO_FATAL_FAILURE(Settle());
    EXPECT_FALSE(Scene().AreBaseObjectsHidden());
    // The square ends as it does after a watched film: base objects shown and the town ambience
    // playing.
    EXPECT_EQ(XmlScene::GetAmbiencePath(), kTownAmbience);

    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_CU_WINDOW", kWindowCU));
    Hold(kHacksaw);
    ClickInCloseUp("CATHCER_ADD_SAW_STONE");
    // The missing sawing animation is logged once at the click.
    EXPECT_EQ(LogLinesWith("the animation \"NojmarketWindowSaw_VAO\""), 1);
    // Input comes back as after the sawing, a quarter of a second on, the grille fading with it.
    ASSERT_TRUE(RunUntil([&] { return Scene().GetMouseLayer() == 0; }, 0.3f));
    Seconds(0.05f);
    EXPECT_EQ(CloseUpAlpha("CE-NoymarketSquare-Window-estateCU_grille2_f"), 0);
    Hold(kCobble);
    ClickInCloseUp("CATHCER_ADD_SAW_STONE");
    // The cobble step logs its stone and glass animations once each, and input is free at once.
    EXPECT_EQ(LogLinesWith("the animation \"NojmarketWindowStone_VAO\""), 1);
    EXPECT_EQ(LogLinesWith("the animation \"NojmarketWindowGlass_VAO\""), 1);
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    Seconds(0.5f);
    // Half a second on, the close-up has closed and the estate teleport is on.
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    EXPECT_TRUE(Takes("TELEPORT_EXHIBITION_ORGANIZER_ESTATE"));

    // The cup flag is set by hand and the square entered again, so the stones zone is on.
    SetFlag(kCupTaken);
    Enter();
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_CU_COLOR_PAVERS", kPaversCU));
    Hold(kStone, 2);
    ClickInCloseUp("CATHCER_ADD_STONES");
    // After 0.6 seconds the missing stones animation has been logged once, input is free, the
    // close-up has closed and the hidden-object way is on.
    Seconds(0.6f);
    EXPECT_EQ(LogLinesWith("the animation \"ColorPaveletsStonesWork_VAO\""), 1);
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    EXPECT_TRUE(Takes("CATCHER_HO"));
}

}  // namespace NoymarketSquareTests
