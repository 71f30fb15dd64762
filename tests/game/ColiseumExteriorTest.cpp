// The square before the Coliseum played in the game over the generated tree: the gate, the stand and the hidden
// object scene in story order with their tasks, the zones' answers to what the hand holds, the salamander's bolt
// sequence on the game clock, the square and its close-ups rebuilt from the flags at checkpoints, the first visit's
// film shown once, and the hidden-object scene's completion read on every entry.
#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "LocationFixture.h"
#include "game/content/chapter3/CH3_Coliseum_exterior.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "objects/CutSceneMonolog.h"
#include "objects/MovieObj.h"
#include "objects/VaoDoors.h"
#include "player/GameState.h"
#include "player/Profile.h"

namespace ColiseumExteriorTests {

using namespace Vesk;

namespace {

// Scene names passed to the fixture, Enter and OpenCloseUp; the wide strings below are the item
// and flag keys the profile and the bar use, and they are used exactly as spelled.
const char kSquare[] = "CH3-Coliseum-exterior";
const char kGateCU[] = "CH3-Coliseum-exterior-gateCU";
const char kStandCU[] = "CH3-Coliseum-InformationStandCU";
const wchar_t kSalamander[] = L"CH3-SALAMANDER-SYMBOL";
const wchar_t kEmblem[] = L"CH3-NOBLE-EMBLEM";
const wchar_t kHorseman[] = L"CH3-HORSEMAN-SYMBOL";
const wchar_t kFirstEnter[] = L"Pm_isFirstEnterScene";
const wchar_t kHoComplete[] = L"CH3-Coliseum-exterior-HO_complete_no_object_name";
// Listed among the square's catchers but expected to take clicks only once the salamander has
// opened the gate.
const char kTeleport[] = "CATHCER_TELEPORT_COLISEUM";
// The symbol lying on the stand: at alpha 0 until the emblem is added, then 255 and clickable to
// receive the horseman symbol.
const char kPickUp[] = "inv_CH3-HORSEMAN-SYMBOL_o";
// The two bolts whose X positions the bolt-sequence test measures against the values read before
// the click.
const char kBolt1[] = "CH3-Coliseum-exterior-gateCU_valves_a";
const char kBolt2[] = "CH3-Coliseum-exterior-gateCU_valves2_a";
const char kLight[] = "CH3-Coliseum-exterior-gateCU_light_lm2";
const char kGateSymbol[] = "CH3-Coliseum-exterior-gateCU_CH3-SALAMANDERS-SYMBOL_f";
const char kOpenGates[] = "CH3-Coliseum-exterior-gateCU_open-gates_f";

// The three flags the story sets; Flags() reports which of them are on, so a fresh profile gives
// the empty set.
const wchar_t *const kStoryFlags[] = {L"Pm_isSalamanderSymbolAdded", L"Pm_isNobleEmblemAdded",
                                      L"Pm_isHorsemanSymbolTaken"};

// Look() reports on these catchers and pictures only; every expected look in the tests is a subset
// of these two lists.
const std::vector<const char *> kCatchers = {"CATCHER_CU_GATE", kTeleport, "CATCHER_CU_STAND", "CATCHER_HO",
                                             "CATHCER_CLICK_COLISEUM"};
const std::vector<const char *> kPictures = {
    "CH3-Coliseum-exterior_patch_f", "CH3-Coliseum-exterior_salamander-patch_f",
    "CH3-Coliseum-exterior_NOBLE-EMBLEM-patch_f", "CH3-Coliseum-exterior_CH3-HORSEMAN-SYMBOL_f",
    "CH3-Coliseum-exterior_shadow-MUL_f"};
// The stand close-up's zones and pictures; the bare stand and the stand after the emblem show
// disjoint picture sets apart from the shared catchers.
const std::vector<const char *> kStandCatchers = {"CATHCER_ADD_NOBLE_EMBLEM", "CATCHER_CU_NOTE", "CATHCER_CLOSE"};
const std::vector<const char *> kStandPictures = {
    "CH3-Coliseum-InformationStandCU_simbol_f", kPickUp, "inv_CH3-HORSEMAN-SYMBOL_s", "ExColuseumStandHorseman_VAO",
    "ExColuseumStandHorsemanShadow_VAO", "ExColuseumStandDrop_VAO", "ExColuseumStandDropShadow_VAO"};

// Given to the fixture's constructor with the scene name.
const std::vector<const char *> kReports = {"has no object", "not found", "missing", "MessageBox", "rror",
                                            "cannot", "can't", "Can't", "no bolt"};

class ColiseumExteriorTest : public Location::LocationTest<CH3_Coliseum_exterior> {
protected:
    ColiseumExteriorTest() : LocationTest(kSquare, kReports) {}

    // Past the first visit's film, unless the test wants it.
    void SetUp() override {
        // The base setup must succeed before any flag is written; a fatal failure there stops the
        // test here.
        ASSERT_NO_FATAL_FAILURE(LocationTest::SetUp());
        // Tests that need the film clear the profile themselves, which removes this flag again.
        SetFlag(kFirstEnter);
    }
    void Fresh() {
        // Wipes every flag and game int between table cases, so one case's story never leaks into
        // the next; the first-enter flag is set only after the clear, or the clear would undo it.
        Profile::Instance().Clear(true);
        SetFlag(kFirstEnter);
    }

    std::set<std::wstring> Flags() { return FlagsOf(kStoryFlags); }
    std::set<std::string> Look() { return LookOf(kCatchers, kPictures); }
    std::set<std::string> StandLook() { return CloseUpLookOf(kStandCatchers, kStandPictures); }
    // A close-up zone used with the item held; the step is over when input is back.
    void Use(const std::wstring &item, const char *zone) {
        Hold(item);
        ClickInCloseUp(zone);
        // Layer 1 means the scene holds input while the item's animation runs; StepDone then waits
        // for it to come back.
        EXPECT_EQ(Scene().GetMouseLayer(), 1);
        StepDone();
        WaitForIdleBar();
        // A used item is consumed, so it must be gone from the bar once the bar is idle.
        EXPECT_FALSE(Has(item));
    }
    float CloseUpX(const char *name) {
        const BaseGameObj *obj = CloseUpObject(name);
        // -1 for a missing object, so a missing bolt fails the distance checks instead of
        // dereferencing null.
        return obj ? obj->GetX() : -1;
    }
};

}  // namespace

TEST_F(ColiseumExteriorTest, TheStoryInItsOrderMarksTasks336To339) {
    // With the profile cleared the first-enter flag is off, so this visit plays the film.
    Profile::Instance().Clear(true);
    CH3_Coliseum_exterior &square = Enter();
    // The first visit's film, then the square.
    ASSERT_NE(square.GetMonolog(), nullptr);
    // Up to 10 s of game time for the film's monologue to end.
    EXPECT_TRUE(RunUntil([&] { return Scene().GetMonolog() == nullptr; }, 10));
    StepDone();
    // The way into the Coliseum stays closed until the gate is open.
    EXPECT_FALSE(Takes(kTeleport));

    // The gate: the salamander draws the bolts; the close-up closes for good and the way in opens.
    OpenCloseUp("CATCHER_CU_GATE", kGateCU);
    ASSERT_NO_FATAL_FAILURE(Use(kSalamander, "CATHCER_ADD_SALAMANDER_SYMBOL"));
    // The empty string means no close-up is open.
    EXPECT_EQ(square.GetOpenCloseUp(), "");
    EXPECT_FALSE(Takes("CATCHER_CU_GATE"));
    EXPECT_TRUE(Takes(kTeleport));

    // The stand: the emblem makes the horseman drop the symbol, which is taken from the stand.
    OpenCloseUp("CATCHER_CU_STAND", kStandCU);
    // Hidden before the emblem is added: the horseman has not dropped it yet.
    EXPECT_EQ(CloseUpAlpha(kPickUp), 0);
    ASSERT_NO_FATAL_FAILURE(Use(kEmblem, "CATHCER_ADD_NOBLE_EMBLEM"));
    EXPECT_EQ(CloseUpAlpha(kPickUp), 255);
    // The square also shows the dropped symbol while it lies on the stand, and hides it once
    // taken.
    EXPECT_EQ(Alpha("CH3-Coliseum-exterior_CH3-HORSEMAN-SYMBOL_f"), 255);
    ClickInCloseUp(kPickUp);
    Receive(kHorseman);
    StepDone();
    // Half a second for the close-up to finish closing after the pick-up.
    Seconds(0.5f);
    EXPECT_EQ(square.GetOpenCloseUp(), "");
    EXPECT_FALSE(Takes("CATCHER_CU_STAND"));
    EXPECT_EQ(Alpha("CH3-Coliseum-exterior_CH3-HORSEMAN-SYMBOL_f"), 0);
    // Task 339 is still open: it depends on the hidden-object scene, not on the stand.
    EXPECT_EQ(DoneTasks(336, 339), (std::set<int>{336, 337, 338}));

    // Back from the completed hidden-object scene.
    SetGameInt(kHoComplete, 1);
    Enter();
    EXPECT_FALSE(Takes("CATCHER_HO"));
    EXPECT_EQ(DoneTasks(336, 339), (std::set<int>{336, 337, 338, 339}));
    EXPECT_EQ(Flags(), std::set<std::wstring>(std::begin(kStoryFlags), std::end(kStoryFlags)));
    // The salamander and the emblem were used up, so the horseman symbol is the only item left.
    EXPECT_EQ(Panel().GetItems(), std::vector<std::wstring>{kHorseman});

    // Through the open gate into the Coliseum.
    Click(kTeleport);
    EXPECT_TRUE(RunUntil(
        [&] {
            // The cast yields null while the current scene is of another type, so the check also
            // waits out the change of scene.
            const auto *scene = dynamic_cast<HoGameScene *>(App().GetSceneManager()->GetCurrentScene());
            return scene && scene->GetSceneName() == "CH3-Coliseum";
        },
        5));
}

TEST_F(ColiseumExteriorTest, EachZoneAnswersWhatTheHandHolds) {
    struct Case {
        const char *what;
        const char *opener, *closeUp;  // null: a zone of the square
        std::vector<const wchar_t *> flags;
        const char *zone;
        std::wstring held;  // empty: the hand is empty
        std::set<std::wstring> flagsAfter;
        std::set<int> tasks;
        std::wstring message;  // shown; empty: none expected
        // Whether the wrong-item bubble must appear.
        bool bubble;
    } cases[] = {
        {"the salamander in the lock", "CATCHER_CU_GATE", kGateCU, {}, "CATHCER_ADD_SALAMANDER_SYMBOL", kSalamander,
         {L"Pm_isSalamanderSymbolAdded"}, {336}, L"", false},
        {"an empty hand on the lock", "CATCHER_CU_GATE", kGateCU, {}, "CATHCER_ADD_SALAMANDER_SYMBOL", L"", {}, {},
         L"BB_CH3_COLISEUM_EXTERIOR_GATES_CU_ADD_SALAMANDER_SYMBOL", false},
        {"the emblem in the lock", "CATCHER_CU_GATE", kGateCU, {}, "CATHCER_ADD_SALAMANDER_SYMBOL", kEmblem, {}, {},
         L"", true},
        {"the emblem on the stand", "CATCHER_CU_STAND", kStandCU, {}, "CATHCER_ADD_NOBLE_EMBLEM", kEmblem,
         {L"Pm_isNobleEmblemAdded"}, {337}, L"", false},
        {"an empty hand on the stand", "CATCHER_CU_STAND", kStandCU, {}, "CATHCER_ADD_NOBLE_EMBLEM", L"", {}, {},
         L"BB_CH3_COLISEUM_EXTERIOR_STAND_CU_ADD_NOBLE_EMBLEM", false},
        {"the salamander on the stand", "CATCHER_CU_STAND", kStandCU, {}, "CATHCER_ADD_NOBLE_EMBLEM", kSalamander, {},
         {}, L"", true},
        {"an item held over the dropped symbol", "CATCHER_CU_STAND", kStandCU, {L"Pm_isNobleEmblemAdded"}, kPickUp,
         kSalamander, {L"Pm_isNobleEmblemAdded"}, {}, L"bb_i_can't_use_item_on_item", false},
        {"an empty hand on the Coliseum", nullptr, nullptr, {}, "CATHCER_CLICK_COLISEUM", L"", {}, {},
         L"BB_COLISEUM_EXTERIOR_COLISEUM_CLICK", false},
        {"an item held on the Coliseum", nullptr, nullptr, {}, "CATHCER_CLICK_COLISEUM", kEmblem, {}, {},
         L"BB_COLISEUM_EXTERIOR_COLISEUM_CLICK", false},
    };
    // Each row starts from a cleared profile past the film, with only its own preset flags.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        SetFlags(c.flags);
        Enter();
        // A null opener means the zone belongs to the square itself, so it is clicked there rather
        // than in a close-up.
        if (c.opener)
            OpenCloseUp(c.opener, c.closeUp);
        if (!c.held.empty())
            Hold(c.held);
        if (c.opener)
            ClickInCloseUp(c.zone);
        else
            Click(c.zone);
        mDriver.RunFrames(20, 10, false);
        // Only a non-empty message is checked; rows with an empty one assert nothing about
        // messages.
        if (!c.message.empty()) {
            EXPECT_EQ(Message(), c.message);
        }
        if (c.bubble)
            ExpectBubble();
        StepDone();
        WaitForIdleBar();
        EXPECT_EQ(Flags(), c.flagsAfter);
        EXPECT_EQ(DoneTasks(336, 339), c.tasks);
        // An item that was not used is back in the bar; the symbol was not taken.
        if (!c.held.empty() && c.tasks.empty()) {
            PutBack();
            EXPECT_TRUE(Has(c.held));
        }
        // No row reaches the pick-up with an empty hand, so the horseman symbol is never received
        // here.
        EXPECT_FALSE(Has(kHorseman));
    }
}

TEST_F(ColiseumExteriorTest, TheSalamanderHoldsTheInputForItsBoltSequenceThenOpensTheGate) {
    Enter();
    OpenCloseUp("CATCHER_CU_GATE", kGateCU);
    // Baseline positions read before the click; each row's expected movement is relative to these.
    const float bolt1 = CloseUpX(kBolt1), bolt2 = CloseUpX(kBolt2);
    Hold(kSalamander);
    ClickInCloseUp("CATHCER_ADD_SALAMANDER_SYMBOL");
    // Game time since the click (the click itself took three frames), in seconds; each row is read at its time.
    float elapsed = 0.03f;
    struct Row {
        float at;
        // A -1 alpha skips that check for the row, for moments when the picture is mid-fade.
        int symbol, light, openGates;  // alpha; -1: not looked at
        float bolt1Moved, bolt2Moved;   // pixels; within a pixel
    } rows[] = {
        {0.2f, -1, 0, 0, 0, 0},       // the symbol fading in, the light not yet
        {1.0f, 255, 255, 0, 0, 0},    // the light on; the bolts wait
        {2.75f, 255, 255, 0, 20, 0},  // the first bolt drawn, the second about to move
        {4.25f, 255, -1, -1, 20, 44},  // the second drawn; both and the light fading, the open gate coming
        {5.0f, 255, 0, 255, 20, 44},  // the gate stands open in the close-up
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.at << " s");
        // Rows hold absolute times, so only the difference is run: the 2.75 s row advances 1.75 s
        // after the 1.0 s row.
        Seconds(row.at - elapsed);
        elapsed = row.at;
        // Input stays held through every row, up to 5 s after the click.
        EXPECT_EQ(Scene().GetMouseLayer(), 1);
        // A closed close-up would make every read below meaningless, so the row stops here.
        ASSERT_EQ(Scene().GetOpenCloseUp(), kGateCU);
        if (row.symbol >= 0) {
            EXPECT_EQ(CloseUpAlpha(kGateSymbol), row.symbol);
        }
        if (row.light >= 0) {
            EXPECT_EQ(CloseUpAlpha(kLight), row.light);
        }
        if (row.openGates >= 0) {
            EXPECT_EQ(CloseUpAlpha(kOpenGates), row.openGates);
        }
        // Within one pixel: the first bolt ends 20 px from its start and the second 44 px, the
        // second moving only after 2.75 s.
        EXPECT_NEAR(CloseUpX(kBolt1) - bolt1, row.bolt1Moved, 1);
        EXPECT_NEAR(CloseUpX(kBolt2) - bolt2, row.bolt2Moved, 1);
    }
    // By 5 s both bolts have faded out while staying where they were drawn to.
    EXPECT_EQ(CloseUpAlpha(kBolt1), 0);
    EXPECT_EQ(CloseUpAlpha(kBolt2), 0);
    // 5.25 s after the click the input is back, the close-up gone and the door opening onto the way in.
    ASSERT_NO_FATAL_FAILURE(StepDone(5.25f));
    Seconds(0.5f);
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    EXPECT_TRUE(Takes(kTeleport));
    EXPECT_FALSE(Takes("CATCHER_CU_GATE"));
    // A frame past 0 shows the door's opening animation has started.
    ASSERT_NE(Scene().GetGate(), nullptr);
    EXPECT_GT(Scene().GetGate()->GetFrame(), 0);
    // The gate completes only its own task, 336.
    EXPECT_EQ(DoneTasks(336, 339), std::set<int>{336});
}

TEST_F(ColiseumExteriorTest, TheSquareIsRebuiltFromItsFlagsAtEachCheckpoint) {
    // The square with no flag set: the gate, stand, hidden-object and Coliseum zones plus the
    // three patches, without the way in or the dropped symbol.
    const std::set<std::string> fresh = {"CATCHER_CU_GATE",
                                         "CATCHER_CU_STAND",
                                         "CATCHER_HO",
                                         "CATHCER_CLICK_COLISEUM",
                                         "CH3-Coliseum-exterior_patch_f",
                                         "CH3-Coliseum-exterior_salamander-patch_f",
                                         "CH3-Coliseum-exterior_NOBLE-EMBLEM-patch_f"};
    struct Case {
        const char *what;
        std::vector<const wchar_t *> flags;
        int hoComplete;
        std::vector<std::string> gone, come;
        // Whether the gate's hot area takes the mouse; the gate itself is expected unlocked in
        // every case.
        bool doorUnlocked;
        std::set<int> tasks;
    } cases[] = {
        {"a first visit past its film", {}, 0, {}, {}, false, {}},
        {"after the salamander: the gate open and the way on", {L"Pm_isSalamanderSymbolAdded"}, 0,
         {"CATCHER_CU_GATE", "CH3-Coliseum-exterior_patch_f", "CH3-Coliseum-exterior_salamander-patch_f"},
         {kTeleport}, true, {}},
        {"after the emblem, the symbol not yet taken", {L"Pm_isNobleEmblemAdded"}, 0,
         {"CH3-Coliseum-exterior_NOBLE-EMBLEM-patch_f"},
         {"CH3-Coliseum-exterior_CH3-HORSEMAN-SYMBOL_f", "CH3-Coliseum-exterior_shadow-MUL_f"}, false, {}},
        {"the symbol taken and the hidden-object scene completed",
         {L"Pm_isNobleEmblemAdded", L"Pm_isHorsemanSymbolTaken"}, 1,
         {"CATCHER_CU_STAND", "CATCHER_HO", "CH3-Coliseum-exterior_NOBLE-EMBLEM-patch_f"}, {}, false, {339}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        SetFlags(c.flags);
        // Written in every case, 0 included, so the completion value is explicit rather than left
        // to the clear.
        SetGameInt(kHoComplete, c.hoComplete);
        // The hidden-object scene's completion is read on every entry, not once.
        for (int visit = 0; visit < 2; ++visit) {
            Enter();
            // Rebuilt on each visit from the fresh look: the case's names removed, then its added
            // ones inserted.
            std::set<std::string> look = fresh;
            for (const std::string &name : c.gone)
                look.erase(name);
            look.insert(c.come.begin(), c.come.end());
            EXPECT_EQ(Scene().GetMonolog(), nullptr);
            EXPECT_EQ(Look(), look);
            ASSERT_NE(Scene().GetGate(), nullptr);
            EXPECT_EQ(Scene().GetGate()->IsLocked(), false);
            EXPECT_EQ(Scene().GetGate()->GetHotArea()->IsMouseEnabled(), c.doorUnlocked);
            // Only the completed hidden-object case marks a task, 339, on entry.
            EXPECT_EQ(DoneTasks(336, 339), c.tasks);
            // Layer 0: the square takes clicks at once, with no film or animation holding input.
            EXPECT_EQ(Scene().GetMouseLayer(), 0);
        }
    }
}

TEST_F(ColiseumExteriorTest, TheStandsCloseUpIsRebuiltFromTheFlags) {
    struct Case {
        const char *what;
        std::vector<const wchar_t *> flags;
        std::set<std::string> look;
        // Whether the note's zone is expected reshaped around the symbol's place.
        bool notched;
    } cases[] = {
        {"bare", {}, {"CATHCER_ADD_NOBLE_EMBLEM", "CATCHER_CU_NOTE", "CATHCER_CLOSE", "ExColuseumStandHorseman_VAO",
                      "ExColuseumStandHorsemanShadow_VAO", "ExColuseumStandDrop_VAO", "ExColuseumStandDropShadow_VAO"},
         false},
        {"the emblem added: the symbol lies as a pick-up, without the drop", {L"Pm_isNobleEmblemAdded"},
         {"CATCHER_CU_NOTE", "CATHCER_CLOSE", "CH3-Coliseum-InformationStandCU_simbol_f", kPickUp,
          "inv_CH3-HORSEMAN-SYMBOL_s"},
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        SetFlags(c.flags);
        Enter();
        OpenCloseUp("CATCHER_CU_STAND", kStandCU);
        EXPECT_EQ(StandLook(), c.look);
        MotionCatcher *note = CloseUp()->GetCatcher("CATCHER_CU_NOTE");
        ASSERT_NE(note, nullptr);
        // Reshaped, the note's zone leaves the symbol's place to the pick-up; whole, it covers it.
        EXPECT_EQ(note->GetHitPolygon().size() == 8, c.notched) << note->FormatHitPolygon();
        const BaseGameObj *symbol = CloseUpObject(kPickUp);
        ASSERT_NE(symbol, nullptr);
        // The pick-up object exists in both cases, hidden on the bare stand, so its position can
        // be tested against the note's zone either way.
        EXPECT_EQ(note->ContainsPoint(symbol->GetX(), symbol->GetY()), !c.notched);
    }
}

TEST_F(ColiseumExteriorTest, TheFirstVisitsFilmIsNeverShownTwice) {
    struct Case {
        const char *what;
        bool leftDuringIt;
    } cases[] = {{"left while it runs", true}, {"seen to its close", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Profile::Instance().Clear(true);
        CH3_Coliseum_exterior &square = Enter();
        ASSERT_NE(square.GetMonolog(), nullptr);
        // The flag is already on while the film runs, so leaving mid-film still counts as the
        // first visit.
        EXPECT_TRUE(Flag(kFirstEnter));
        EXPECT_TRUE(square.AreBaseObjectsHidden());
        const MovieObj *movie = square.GetMovie("firstEnterColiseum_MOVIE");
        ASSERT_NE(movie, nullptr);
        // The film sits on input layer 1 while it plays.
        EXPECT_EQ(movie->GetMouseLayer(), 1);
        EXPECT_EQ(XmlScene::GetAmbiencePath(), L"Res/Sounds/Music/ambients_video/firstEnterColiseum.ogg");
        // Only the seen-through case waits for the monologue's end and checks the square's objects
        // and town ambience return.
        if (!c.leftDuringIt) {
            EXPECT_TRUE(RunUntil([&] { return Scene().GetMonolog() == nullptr; }, 10));
            StepDone();
            EXPECT_FALSE(square.AreBaseObjectsHidden());
            EXPECT_EQ(XmlScene::GetAmbiencePath(), L"Res/Sounds/ambients/town_ambience.ogg");
        }
        // Either way, entering again shows no film, nothing hidden and input free.
        Enter();
        EXPECT_EQ(Scene().GetMonolog(), nullptr);
        EXPECT_FALSE(Scene().AreBaseObjectsHidden());
        EXPECT_EQ(Scene().GetMouseLayer(), 0);
    }
}

TEST_F(ColiseumExteriorTest, AnAllFlagsProfileBuildsTheSquareWithOnlyTheWaysOn) {
    SetFlags(std::vector<const wchar_t *>(std::begin(kStoryFlags), std::end(kStoryFlags)));
    SetGameInt(kHoComplete, 1);
    Enter();
    EXPECT_EQ(Scene().GetMonolog(), nullptr);
    // With every flag on and the hidden-object scene complete, only the way in and the Coliseum's
    // own click zone remain; every picture is gone.
    EXPECT_EQ(Look(), (std::set<std::string>{kTeleport, "CATHCER_CLICK_COLISEUM"}));
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
}

}  // namespace ColiseumExteriorTests
