// The jeweller's house in the running game: its story in order with the tasks and game-wide keys it writes, the
// house rebuilt from its flags at its checkpoints, a profile with every flag true, the fire's first visit, the axe's
// blow with the input given back a second after it hits, the confidant's board as its mini-game left it, the sofa
// that closes as the input returns, and what each zone gives an empty hand or an item.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "LocationFixture.h"
#include "core/Strings.h"
#include "game/content/chapter2/CH2_JewelerHouse.h"
#include "game/guidance/JournalSystem.h"
#include "game/guidance/TaskList.h"
#include "media/SoundEffects.h"
#include "objects/CutSceneMonolog.h"
#include "objects/EmitterParticleEffect_ext.h"
#include "objects/GameObjRef.h"
#include "particles/EM_Emitter.h"
#include "player/GameState.h"
#include "player/Profile.h"

namespace JewelerHouseTests {

using namespace Vesk;

namespace {

// Scene name handed to the fixture's constructor; the close-up names and the game-wide keys below
// carry it as their prefix.
const char kHouse[] = "CH2-JewelerHouse";
const char kNotes[] = "CH2-JewelerHouse-NotesCU";
const char kSofa[] = "CH2-JewelerHouse-SofaCU";
// Game-wide int the house reads to choose the board's pictures and whether its way opens; the
// board test sets it to 0 through 4 and to -7.
const wchar_t kBoardState[] = L"CH2-JewelerHouse-ConfidantMG_GAME_STATE";
// Set to 1, this marks the hidden-object scene as finished: on the next entry task 262 is done and
// CATHCER_TELEPORT_HO stops taking clicks.
const wchar_t kHoComplete[] = L"CH2-JewelerHouse-SofaHO_complete_no_object_name";
// Sound key for the flames' loop; the checkpoint test expects it playing exactly when all four
// fire effects run.
const char kFireLoop[] = "CH2-JewelerHouse/fire_int_loop";
// Both ends are included in DoneTasks, so 267 itself is reported when it is done.
constexpr int kFirstTask = 260, kLastTask = 267;

const wchar_t kFirstScene[] = L"Pm_Scene_IsFirstScenePlayed";
const wchar_t kSymbol[] = L"Pm_Scene_BargainerSymbolTaken";
const wchar_t kAxe[] = L"Pm_Scene_IsAxeUsed";
const wchar_t kMovie[] = L"Pm_Notes_IsMoviePlayed";
const wchar_t kFigure[] = L"Pm_Notes_IsFigureTaken";
const wchar_t kPick[] = L"Pm_Sofa_IsPickTaken";
const wchar_t kMask[] = L"Pm_Sofa_IsMaskTaken";
const wchar_t kHandle[] = L"Pm_Sofa_IsHandleUsed";
// The eight flags Flags() looks at; the tests compare them as sets, so their order here does not
// matter.
const wchar_t *const kAllFlags[] = {kFirstScene, kSymbol, kAxe, kMovie, kFigure, kPick, kMask, kHandle};

// The room's zones whose state Look() reports, spelled as the scene names them.
const std::vector<const char *> kCatchers = {"CATHCER_BARGAINER_SYMBOL", "CATHCER_FIRE",     "CATHCER_AXE",
                                             "CATHCER_TELEPORT_MG",      "CATCHER_CU_NOTES", "CATCHER_CU_SOFA",
                                             "CATHCER_TELEPORT_HO"};
// The board's pictures, checked by the board-state test together with CATHCER_TELEPORT_MG only.
const std::vector<const char *> kBoard = {"CH2-JewelerHouse_mg-final_f", "CH2-JewelerHouse_MG-1_f",
                                          "CH2-JewelerHouse_mg-piece1_f", "CH2-JewelerHouse_mg-piece2_f",
                                          "CH2-JewelerHouse_mg-piece3_f"};
// Every picture of the room Look() reports, the board's five included, so a checkpoint's expected
// look lists the board pictures it shows.
const std::vector<const char *> kPictures = {
    "CH2-JewelerHouse_CH2-BARGAINER-SYMBOL_o", "CH2-JewelerHouse_ho-patch_f", "CH2-JewelerHouse_pick_f",
    "CH2-JewelerHouse_mask_f",                 "CH2-JewelerHouse_roll_f",     "CH2-JewelerHouse_dancer_f",
    "SEQUENCE_SPRAY",                          "SEQUENCE_WATER_PRESSURE",     "CH2-JewelerHouse_mg-final_f",
    "CH2-JewelerHouse_MG-1_f",                 "CH2-JewelerHouse_mg-piece1_f", "CH2-JewelerHouse_mg-piece2_f",
    "CH2-JewelerHouse_mg-piece3_f"};
// FireStates keeps this order, so its result lines up with the four entries of kAllRunning and
// kAllStopped.
const char *const kFires[] = {"BLIND_FIRE_IDLE_PTC", "SOFA_FIRE_IDLE_PTC", "CARPET_FIRE_IDLE_PTC", "DROPS_PTC"};

const std::vector<const char *> kNotesZones = {"CATHCER_NOTES_VIDEO", "CATHCER_NOTES_FIGURE"};
const std::vector<const char *> kNotesPictures = {"CH2-JewelerHouse-NotesCU_scroll_f"};
const std::vector<const char *> kSofaZones = {"CATHCER_SMALL_PICK", "CATHCER_CARNAVAL_MASK", "CATHCER_SOFA_HANDLE"};
const std::vector<const char *> kSofaPictures = {
    "CH2-JewelerHouse-SofaCU_CH2-SMALL-PICK_o", "CH2-JewelerHouse-SofaCU_CH2-CARNAVAL-MASK_o",
    "CH2-JewelerHouse-SofaCU_sofa-handle-patch_f", "CH2-JewelerHouse-SofaCU_sofa-door_f"};

// Gives -1 when the effect is missing or has no emitter, so an object that is absent or of another
// type shows up as -1 in the vector instead of crashing the test.
int EmitterState(const EmitterParticleEffect *effect) {
    return effect && effect->GetEmitter() ? effect->GetEmitter()->GetState() : -1;
}

class JewelerHouseTest : public Location::LocationTest<CH2_JewelerHouse> {
protected:
    // Defaults to the story's reports; JewelerHouseBareTest passes its own list instead.
    explicit JewelerHouseTest(std::vector<const char *> reports = Location::kStoryReports)
        : LocationTest(kHouse, std::move(reports)) {}

    // Compared as a set with exactly the flags a case sets, so any flag the house writes on its
    // own makes the comparison fail.
    std::set<std::wstring> Flags() { return FlagsOf(kAllFlags); }
    // The catchers and pictures of the room the house has on, compared whole, so an extra one
    // fails as surely as a missing one.
    std::set<std::string> Look() { return LookOf(kCatchers, kPictures); }
    // The house takes clicks again within 10 s of game time, its bar at rest.
    // The id of the running monologue, -1 when none runs.
    int MonologId() {
        // No monologue object at all reads as none running.
        CutSceneMonolog *monolog = Scene().GetMonolog();
        if (!monolog)
            return -1;
        const std::wstring key = monolog->GetCurrentLineKey();
        // The key maps to an id: an empty key or the fire's line gives kFireMonolog, and a key
        // starting with the Lucretia prefix (rfind at 0 tests only the start) gives
        // kLucretiaMonolog; any other line gives -2, which matches neither id nor -1, so an
        // unexpected monologue fails every check.
        return key.empty() || key == L"BB_CH2_JEWELERHOUSE_START_VIDEO_SOME_BBT2" ? CH2_JewelerHouse::kFireMonolog
               : key.rfind(L"TT_CH2_JEWELERHOUSE_LUCRETIA_MOVIE", 0) == 0     ? CH2_JewelerHouse::kLucretiaMonolog
                                                                               : -2;
    }
    // The running monologue let run until its movie closes it.
    void WatchToTheEnd() {
        // Game time runs until no monologue is left, with a limit of 20; the movies close their
        // monologues, so reaching the limit means the movie never ended.
        ASSERT_TRUE(RunUntil([&] { return MonologId() == -1; }, 20));
        // Settling afterwards lets the next click land on a house that takes input again.
        ASSERT_NO_FATAL_FAILURE(Settle());
    }
    // The fire states of the room's four fire effects.
    std::vector<int> FireStates() {
        std::vector<int> states;
        // dynamic_cast gives null for an object that is not an emitter effect, which EmitterState
        // turns into -1.
        for (const char *name : kFires)
            states.push_back(EmitterState(dynamic_cast<EmitterParticleEffect *>(Object(name))));
        return states;
    }
    std::vector<int> SmokeStates() {
        std::vector<int> states;
        // The smoke comes from the scene's own list, not from names, so its size tells how many
        // plumes the house built: 4 while the fire burns, 0 once it is out.
        for (const EmitterParticleEffect *smoke : Scene().GetSmoke())
            states.push_back(EmitterState(smoke));
        return states;
    }
};

// Four states, one per entry of kFires; also used for the four smokes while they rise.
const std::vector<int> kAllRunning(4, EM_Emitter::kRunning);
const std::vector<int> kAllStopped(4, EM_Emitter::kStopped);

}  // namespace

TEST_F(JewelerHouseTest, TheStoryInItsOrderMarksTasks260To267AndWritesItsKeys) {
    // The first visit: the fire's talk over its movie, the loop of the flames only after it.
    Enter();
    // On the first entry the fire's monologue runs before anything else, and the loop of the
    // flames waits for it.
    EXPECT_EQ(MonologId(), CH2_JewelerHouse::kFireMonolog);
    EXPECT_FALSE(IsSfxPlaying(kFireLoop));
    ASSERT_NO_FATAL_FAILURE(WatchToTheEnd());
    EXPECT_TRUE(Flag(kFirstScene));
    // The journal note 25 arrives with the first scene; task 14 below lies outside 260-267 and is
    // checked by itself.
    EXPECT_NE(JournalSystem::GetNoteState(25), JournalSystem::NoteAbsent);
    EXPECT_EQ(Remark(), L"BB_CH2_JEWELERHOUSE_START_VIDEO_SOME_BBT");
    EXPECT_TRUE(IsSfxPlaying(kFireLoop));
    EXPECT_TRUE(TaskList::IsDone(14));
    // While the fire burns the way to the board takes no clicks.
    EXPECT_FALSE(Takes("CATHCER_TELEPORT_MG"));

    // The symbol on the floor.
    Click("CATHCER_BARGAINER_SYMBOL");
    // The symbol is taken by the click; Receive lets it arrive in the panel before the house
    // settles.
    Receive(L"CH2-BARGAINER-SYMBOL");
    Settle();
    EXPECT_FALSE(Takes("CATHCER_BARGAINER_SYMBOL"));

    // The axe breaks the pipe: the fire goes out and the way to the board opens.
    Hold(L"CH2-AXE");
    // The axe is used on the click: it leaves the hand at once and the input is held on layer 1
    // while the blow plays.
    Click("CATHCER_AXE");
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    EXPECT_FALSE(Has(L"CH2-AXE"));
    Settle();
    EXPECT_TRUE(Takes("CATHCER_TELEPORT_MG"));
    EXPECT_FALSE(Takes("CATHCER_AXE"));
    EXPECT_FALSE(Takes("CATHCER_FIRE"));

    // The notes: Lucretia's story once, then the dancer's part; the table closes for good.
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_CU_NOTES", kNotes));
    // Before Lucretia's story only the video's zone takes clicks; the figure's waits for the
    // movie.
    EXPECT_EQ(CloseUpLookOf(kNotesZones, {}), std::set<std::string>{"CATHCER_NOTES_VIDEO"});
    ClickInCloseUp("CATHCER_NOTES_VIDEO");
    EXPECT_EQ(MonologId(), CH2_JewelerHouse::kLucretiaMonolog);
    ASSERT_NO_FATAL_FAILURE(WatchToTheEnd());
    EXPECT_TRUE(TaskList::IsDone(15));
    EXPECT_NE(JournalSystem::GetNoteState(26), JournalSystem::NoteAbsent);
    // The notes stay open after the movie, now offering only the figure.
    EXPECT_EQ(Scene().GetOpenCloseUp(), kNotes);
    EXPECT_EQ(CloseUpLookOf(kNotesZones, {}), std::set<std::string>{"CATHCER_NOTES_FIGURE"});
    ClickInCloseUp("CATHCER_NOTES_FIGURE");
    Receive(L"CH2-ROMAL-DANCER");
    Settle();
    // Taking the figure closes the notes, and their catcher in the room stays off from then on.
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    EXPECT_FALSE(Takes("CATCHER_CU_NOTES"));

    // The sofa: the pick and the mask, then the handle opens the way into its hidden-object scene.
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_CU_SOFA", kSofa));
    // The pick and then the mask; before each click the handle's socket is checked still off, so
    // it opens only once both are taken.
    for (const auto &[zone, item] : {std::pair{"CATHCER_SMALL_PICK", L"CH2-SMALL-PICK"},
                                     std::pair{"CATHCER_CARNAVAL_MASK", L"CH2-CARNAVAL-MASK"}}) {
        SCOPED_TRACE(zone);
        EXPECT_FALSE(CloseUpTakes("CATHCER_SOFA_HANDLE"));
        ClickInCloseUp(zone);
        Receive(item);
        Settle();
    }
    EXPECT_TRUE(CloseUpTakes("CATHCER_SOFA_HANDLE"));
    // The handle's item name carries another chapter's prefix, as the game defines it.
    Hold(L"CH3-SOFA-HANDLE");
    ClickInCloseUp("CATHCER_SOFA_HANDLE");
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    EXPECT_FALSE(Has(L"CH3-SOFA-HANDLE"));
    Settle();
    // The sofa closes by its own timer a moment after the blow, so a second of game time passes
    // before checking.
    Seconds(1);
    EXPECT_EQ(CloseUp(), nullptr);
    EXPECT_FALSE(Takes("CATCHER_CU_SOFA"));
    EXPECT_TRUE(Takes("CATHCER_TELEPORT_HO"));

    // Task 262 is still missing: it needs the hidden-object scene finished, which the story cannot
    // reach from this room.
    EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), (std::set<int>{260, 261, 263, 264, 265, 266, 267}));
    EXPECT_EQ(Flags(), std::set<std::wstring>(std::begin(kAllFlags), std::end(kAllFlags)));
    // Taking the figure writes these two game-wide keys along with the item.
    EXPECT_EQ(GetGameString(L"CH2-ROMAL-DANCER_LAST_PART", L""), L"ONE");
    EXPECT_EQ(GetGameInt(L"CH2-ROMAL-DANCER_ONE_TAKEN", 0), 1);
    // The items in the order received; the axe and the handle are gone because using them spent
    // them.
    EXPECT_EQ(Panel().GetItems(), (std::vector<std::wstring>{L"CH2-BARGAINER-SYMBOL", L"CH2-ROMAL-DANCER",
                                                             L"CH2-SMALL-PICK", L"CH2-CARNAVAL-MASK"}));

    // Back from the finished hidden-object scene: task 262, its way shut, on this and every later entry.
    SetGameInt(kHoComplete, 1);
    // Two entries show the result is kept: the second sees the same tasks and the same shut way
    // without replaying anything.
    for (int entry = 0; entry < 2; ++entry) {
        SCOPED_TRACE(entry);
        Enter();
        EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), (std::set<int>{260, 261, 262, 263, 264, 265, 266, 267}));
        EXPECT_FALSE(Takes("CATHCER_TELEPORT_HO"));
        EXPECT_EQ(MonologId(), -1);
        Settle();
    }
}

TEST_F(JewelerHouseTest, TheHouseIsRebuiltFromItsFlagsAtEachCheckpoint) {
    // One checkpoint: the flags set, the expected look of the room, the number of smokes, the fire
    // states, and optionally a close-up to open with the look expected inside it.
    struct Case {
        const char *what;
        std::vector<const wchar_t *> flags;
        std::set<std::string> look;
        size_t smoke;
        std::vector<int> fires;
        const char *catcher, *closeUp;  // null: no close-up to look into
        std::vector<const char *> zones, pictures;
        std::set<std::string> closeUpLook;
    } cases[] = {
        {"the first visit over, the fire burning",
         {kFirstScene},
         {"CATHCER_BARGAINER_SYMBOL", "CATHCER_FIRE", "CATHCER_AXE", "CATCHER_CU_NOTES", "CATCHER_CU_SOFA",
          "CH2-JewelerHouse_CH2-BARGAINER-SYMBOL_o", "CH2-JewelerHouse_ho-patch_f", "CH2-JewelerHouse_pick_f",
          "CH2-JewelerHouse_mask_f", "CH2-JewelerHouse_roll_f", "CH2-JewelerHouse_dancer_f"},
         4,
         kAllRunning,
         "CATCHER_CU_SOFA",
         kSofa,
         kSofaZones,
         kSofaPictures,
         {"CATHCER_SMALL_PICK", "CATHCER_CARNAVAL_MASK", "CH2-JewelerHouse-SofaCU_CH2-SMALL-PICK_o",
          "CH2-JewelerHouse-SofaCU_CH2-CARNAVAL-MASK_o", "CH2-JewelerHouse-SofaCU_sofa-handle-patch_f",
          "CH2-JewelerHouse-SofaCU_sofa-door_f"}},
        {"the fire out, the symbol taken",
         {kFirstScene, kAxe, kSymbol},
         {"CATHCER_TELEPORT_MG", "CATCHER_CU_NOTES", "CATCHER_CU_SOFA", "CH2-JewelerHouse_ho-patch_f",
          "CH2-JewelerHouse_pick_f", "CH2-JewelerHouse_mask_f", "CH2-JewelerHouse_roll_f",
          "CH2-JewelerHouse_dancer_f"},
         0,
         kAllStopped,
         nullptr,
         nullptr,
         {},
         {},
         {}},
        {"Lucretia's story watched, the pick taken",
         {kFirstScene, kMovie, kPick},
         {"CATHCER_BARGAINER_SYMBOL", "CATHCER_FIRE", "CATHCER_AXE", "CATCHER_CU_NOTES", "CATCHER_CU_SOFA",
          "CH2-JewelerHouse_CH2-BARGAINER-SYMBOL_o", "CH2-JewelerHouse_ho-patch_f", "CH2-JewelerHouse_mask_f",
          "CH2-JewelerHouse_dancer_f"},
         4,
         kAllRunning,
         "CATCHER_CU_NOTES",
         kNotes,
         kNotesZones,
         kNotesPictures,
         {"CATHCER_NOTES_FIGURE"}},
        {"the pick and the mask taken, the handle not yet used",
         {kFirstScene, kAxe, kPick, kMask},
         {"CATHCER_BARGAINER_SYMBOL", "CATHCER_TELEPORT_MG", "CATCHER_CU_NOTES", "CATCHER_CU_SOFA",
          "CH2-JewelerHouse_CH2-BARGAINER-SYMBOL_o", "CH2-JewelerHouse_ho-patch_f", "CH2-JewelerHouse_roll_f",
          "CH2-JewelerHouse_dancer_f"},
         0,
         kAllStopped,
         "CATCHER_CU_SOFA",
         kSofa,
         kSofaZones,
         kSofaPictures,
         {"CATHCER_SOFA_HANDLE", "CH2-JewelerHouse-SofaCU_sofa-handle-patch_f",
          "CH2-JewelerHouse-SofaCU_sofa-door_f"}},
        {"the sofa open, the figure taken",
         {kFirstScene, kAxe, kPick, kMask, kHandle, kMovie, kFigure},
         {"CATHCER_BARGAINER_SYMBOL", "CATHCER_TELEPORT_MG", "CATHCER_TELEPORT_HO",
          "CH2-JewelerHouse_CH2-BARGAINER-SYMBOL_o"},
         0,
         kAllStopped,
         nullptr,
         nullptr,
         {},
         {},
         {}},
    };
    // FreshStory clears the previous case, so each checkpoint is built from its own flags alone.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FreshStory();
        SetFlags(c.flags);
        Enter();
        EXPECT_EQ(MonologId(), -1);
        EXPECT_EQ(Look(), c.look);
        EXPECT_EQ(Scene().GetSmoke().size(), c.smoke);
        EXPECT_EQ(FireStates(), c.fires);
        // The loop of the flames plays only in the cases whose four fires all run.
        EXPECT_EQ(IsSfxPlaying(kFireLoop), c.fires == kAllRunning);
        if (c.closeUp) {
            ASSERT_NO_FATAL_FAILURE(OpenCloseUp(c.catcher, c.closeUp));
            EXPECT_EQ(CloseUpLookOf(c.zones, c.pictures), c.closeUpLook);
            CloseCloseUp();
        }
        // Entering and opening a close-up writes no flag of its own: the set read back equals the
        // one set.
        EXPECT_EQ(Flags(), std::set<std::wstring>(c.flags.begin(), c.flags.end()));
        // Rebuilding from flags marks no task; tasks come only from the actions themselves.
        EXPECT_TRUE(DoneTasks(kFirstTask, kLastTask).empty());
        Settle();
    }
}

TEST_F(JewelerHouseTest, WithEveryFlagTrueAndBothScenesFinishedNothingIsLeftToOpen) {
    SetFlags(std::vector<const wchar_t *>(std::begin(kAllFlags), std::end(kAllFlags)));
    // Board state 1 is the one that leaves the board with no picture and its way shut, as the
    // board test shows.
    SetGameInt(kBoardState, 1);
    SetGameInt(kHoComplete, 1);
    Enter();
    EXPECT_EQ(MonologId(), -1);
    // Every zone and picture of the room is off with all flags true and both scenes finished.
    EXPECT_EQ(Look(), std::set<std::string>{});
    EXPECT_TRUE(Scene().GetSmoke().empty());
    // Task 262 is the only one marked, as entering after the hidden-object scene marks it on every
    // entry.
    EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), std::set<int>{262});
    Settle();
}

TEST_F(JewelerHouseTest, TheFirstVisitShowsTheFireOnceAndAVisitLeftDuringItShowsItAgain) {
    // Left while the fire's talk runs: nothing of it is kept.
    Enter();
    ASSERT_EQ(MonologId(), CH2_JewelerHouse::kFireMonolog);
    // During the fire's monologue the input is held on layer 2.
    EXPECT_EQ(Scene().GetMouseLayer(), 2);
    // Leaving during the monologue sets no flag, so entering again starts it over with the loop
    // still silent.
    Enter();
    EXPECT_EQ(MonologId(), CH2_JewelerHouse::kFireMonolog);
    EXPECT_FALSE(IsSfxPlaying(kFireLoop));
    ASSERT_NO_FATAL_FAILURE(WatchToTheEnd());
    EXPECT_TRUE(IsSfxPlaying(kFireLoop));
    // The next entry: the flames at once, no talk.
    Enter();
    EXPECT_EQ(MonologId(), -1);
    EXPECT_TRUE(IsSfxPlaying(kFireLoop));
    EXPECT_TRUE(Takes("CATHCER_AXE"));
    // On the next entry the four smokes rise at once.
    EXPECT_EQ(Scene().GetSmoke().size(), 4u);
    EXPECT_EQ(SmokeStates(), kAllRunning);
    // Watching the fire's monologue marks no task in 260-267.
    EXPECT_TRUE(DoneTasks(kFirstTask, kLastTask).empty());
}

TEST_F(JewelerHouseTest, TheBoardShowsTheStateItsMiniGameLeft) {
    // One state of the board's mini-game with the axe used or not, and the zones and pictures then
    // expected.
    struct Case {
        int state;
        bool fireOut;
        std::set<std::string> look;
    } cases[] = {
        {2, true, {"CATHCER_TELEPORT_MG"}},
        {0,
         true,
         {"CATHCER_TELEPORT_MG", "CH2-JewelerHouse_MG-1_f", "CH2-JewelerHouse_mg-piece1_f",
          "CH2-JewelerHouse_mg-piece2_f", "CH2-JewelerHouse_mg-piece3_f"}},
        {4,
         true,
         {"CATHCER_TELEPORT_MG", "CH2-JewelerHouse_mg-final_f", "CH2-JewelerHouse_mg-piece1_f",
          "CH2-JewelerHouse_mg-piece2_f", "CH2-JewelerHouse_mg-piece3_f"}},
        {1, true, {}},
        {3,
         true,
         {"CATHCER_TELEPORT_MG", "CH2-JewelerHouse_mg-piece1_f", "CH2-JewelerHouse_mg-piece2_f",
          "CH2-JewelerHouse_mg-piece3_f"}},
        // A damaged state reads as one that leaves the board as described.
        {-7,
         true,
         {"CATHCER_TELEPORT_MG", "CH2-JewelerHouse_mg-piece1_f", "CH2-JewelerHouse_mg-piece2_f",
          "CH2-JewelerHouse_mg-piece3_f"}},
        // While the fire burns the board cannot be reached, whatever it shows.
        {4,
         false,
         {"CH2-JewelerHouse_mg-final_f", "CH2-JewelerHouse_mg-piece1_f", "CH2-JewelerHouse_mg-piece2_f",
          "CH2-JewelerHouse_mg-piece3_f"}},
    };
    for (const Case &c : cases) {
        // The trace names both the state and the fire, since two cases share state 4.
        SCOPED_TRACE(testing::Message() << "state " << c.state << (c.fireOut ? ", fire out" : ", fire burning"));
        FreshStory();
        SetFlag(kFirstScene);
        // The axe's flag stands for the fire being out; false keeps the fire burning.
        SetFlag(kAxe, c.fireOut);
        SetGameInt(kBoardState, c.state);
        Enter();
        // Only the board's way and its pictures are looked at: state 1 shows none of them, 2 only
        // the way, 0 the MG-1 picture and the three pieces, 4 the final picture and the pieces, 3
        // and any unknown value such as -7 the pieces alone.
        EXPECT_EQ(LookOf({"CATHCER_TELEPORT_MG"}, kBoard), c.look);
        Settle();
    }
}

TEST_F(JewelerHouseTest, TheAxeStopsTheFireAndTheInputReturnsASecondAfterTheBlowHits) {
    SetFlag(kFirstScene);
    Enter();
    // The blow's effect is judged against a room whose smokes and fires all run.
    ASSERT_EQ(SmokeStates(), kAllRunning);
    ASSERT_EQ(FireStates(), kAllRunning);
    Hold(L"CH2-AXE");
    Click("CATHCER_AXE");
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    // The spray waits for the blow to land, so it is not shown on the click.
    EXPECT_FALSE(Shown("SEQUENCE_SPRAY"));
    // The blow hits: the water sprays and the flames die down, the smoke still rises.
    ASSERT_TRUE(RunUntil([&] { return Shown("SEQUENCE_SPRAY"); }, 5));
    EXPECT_TRUE(Shown("SEQUENCE_WATER_PRESSURE"));
    for (int state : FireStates())
        EXPECT_TRUE(state == EM_Emitter::kInterrupted || state == EM_Emitter::kStopped) << state;
    // At the moment of the blow only the flames go; the smoke keeps rising.
    EXPECT_EQ(SmokeStates(), kAllRunning);
    // At 0.9 s after the hit the input is still held and the pipe's zone still on.
    Seconds(0.9f);
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    EXPECT_TRUE(Takes("CATHCER_AXE"));
    // 0.15 s more passes the one-second mark, by which the input has come back.
    Seconds(0.15f);
    // A second after: the input back, the fire's zones off, the water and the smoke going.
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    EXPECT_FALSE(Takes("CATHCER_AXE"));
    EXPECT_FALSE(Takes("CATHCER_FIRE"));
    EXPECT_TRUE(Takes("CATHCER_TELEPORT_MG"));
    ASSERT_EQ(SmokeStates().size(), 4u);
    // After the input returns the smokes end too, interrupted or stopped.
    for (int state : SmokeStates())
        EXPECT_TRUE(state == EM_Emitter::kInterrupted || state == EM_Emitter::kStopped) << state;
    // Another 1.1 s lets the spray and the water's pressure fade out fully.
    Seconds(1.1f);
    EXPECT_EQ(Alpha("SEQUENCE_SPRAY"), 0);
    EXPECT_EQ(Alpha("SEQUENCE_WATER_PRESSURE"), 0);
    // Breaking the pipe marks task 261 alone and sets the axe's flag.
    EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), std::set<int>{261});
    EXPECT_EQ(Flags(), (std::set<std::wstring>{kFirstScene, kAxe}));
}

TEST_F(JewelerHouseTest, TheSofaClosesHalfASecondAfterItsDoorIsGoneAsTheInputReturns) {
    // With the pick and the mask taken, the handle's socket takes the handle.
    SetFlags({kFirstScene, kPick, kMask});
    Enter();
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_CU_SOFA", kSofa));
    Hold(L"CH3-SOFA-HANDLE");
    // The close-up leaves the stack as its door starts to go, and is closed by its own timer: its door tells
    // whether it is still there.
    GameObjRef<BaseGameObj> door(CloseUpObject("CH2-JewelerHouse-SofaCU_sofa-door_f"));
    ASSERT_NE(door.Get(), nullptr);
    ClickInCloseUp("CATHCER_SOFA_HANDLE");
    // At 0.6 s the door is still fully shown and the input held.
    Seconds(0.6f);
    EXPECT_EQ(door.Get()->GetAlpha(), 255);
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    // Within 0.3 s more the close-up has left the stack although its door still exists.
    ASSERT_TRUE(RunUntil([&] { return Scene().GetOpenCloseUp().empty(); }, 0.3f));
    Seconds(0.3f);
    ASSERT_NE(door.Get(), nullptr);
    // 0.3 s after leaving the stack the door has faded out but the object remains.
    EXPECT_EQ(door.Get()->GetAlpha(), 0);
    Seconds(0.15f);
    // Half a second after the door began to go: the close-up closes and the input comes back together.
    EXPECT_NE(door.Get(), nullptr);
    ASSERT_NO_FATAL_FAILURE(StepDone(1.25f));
    EXPECT_EQ(door.Get(), nullptr);
    EXPECT_FALSE(Takes("CATCHER_CU_SOFA"));
    EXPECT_TRUE(Takes("CATHCER_TELEPORT_HO"));
    // The patch over the way to the hidden-object scene is gone once the sofa opens.
    EXPECT_EQ(Alpha("CH2-JewelerHouse_ho-patch_f"), 0);
    // Using the handle marks task 267 alone.
    EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), std::set<int>{267});
}

TEST_F(JewelerHouseTest, EachZoneAnswersAnEmptyHandOrAnItem) {
    // Kept as a named string so that its c_str() stays valid for as long as the cases array below
    // is used.
    const std::wstring kItemOnItem = L"bb_i_can't_use_item_on_item";
    struct Case {
        const char *what;
        std::vector<const wchar_t *> flags;
        const char *catcher, *closeUp;  // null close-up: the zone is the room's
        const char *zone;
        const wchar_t *held;    // null: an empty hand
        const wchar_t *answer;  // "bubble": the wrong-item bubble; empty: nothing at all
    } cases[] = {
        {"fire, empty hand", {}, nullptr, nullptr, "CATHCER_FIRE", nullptr, L"BB_CH2_JEWELERHOUSE_FIRE"},
        {"fire, an item", {}, nullptr, nullptr, "CATHCER_FIRE", L"CH2-AXE", L""},
        {"pipe, empty hand", {}, nullptr, nullptr, "CATHCER_AXE", nullptr,
         L"BB_CH2_JEWELERHOUSE_AXE_MUST_BE_USED_HERE"},
        {"pipe, another item", {}, nullptr, nullptr, "CATHCER_AXE", L"CH3-SOFA-HANDLE", L"bubble"},
        {"symbol, an item", {}, nullptr, nullptr, "CATHCER_BARGAINER_SYMBOL", L"CH2-AXE", kItemOnItem.c_str()},
        {"notes, an item", {}, "CATCHER_CU_NOTES", kNotes, "CATHCER_NOTES_VIDEO", L"CH2-AXE", L""},
        {"figure, an item", {kMovie}, "CATCHER_CU_NOTES", kNotes, "CATHCER_NOTES_FIGURE", L"CH2-AXE",
         kItemOnItem.c_str()},
        {"pick, an item", {}, "CATCHER_CU_SOFA", kSofa, "CATHCER_SMALL_PICK", L"CH2-AXE", kItemOnItem.c_str()},
        {"mask, an item", {}, "CATCHER_CU_SOFA", kSofa, "CATHCER_CARNAVAL_MASK", L"CH2-AXE", kItemOnItem.c_str()},
        {"handle's socket, empty hand", {kPick, kMask}, "CATCHER_CU_SOFA", kSofa, "CATHCER_SOFA_HANDLE", nullptr,
         L"BB_CH2_JEWELERHOUSE_SOFA_HANDLE_MUST_BE_USED_HERE"},
        {"handle's socket, another item", {kPick, kMask}, "CATCHER_CU_SOFA", kSofa, "CATHCER_SOFA_HANDLE",
         L"CH2-AXE", L"bubble"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FreshStory();
        // The first scene is set for every case so no fire monologue runs and the click reaches
        // the zone.
        SetFlag(kFirstScene);
        SetFlags(c.flags);
        Enter();
        if (c.closeUp) {
            ASSERT_NO_FATAL_FAILURE(OpenCloseUp(c.catcher, c.closeUp));
        }
        if (c.held)
            Hold(c.held);
        if (c.closeUp)
            ClickInCloseUp(c.zone);
        else
            Click(c.zone);
        // 0.3 s gives the answer time to show.
        Seconds(0.3f);
        ExpectAnswer(c.answer);
        EXPECT_EQ(MonologId(), -1);
        if (c.held) {
            // A wrong or refused item stays in hand; nothing is spent.
            EXPECT_TRUE(Has(c.held));
        }
        std::set<std::wstring> flags(c.flags.begin(), c.flags.end());
        // The first scene was set above, so it joins the case's own flags in the expected set.
        flags.insert(kFirstScene);
        EXPECT_EQ(Flags(), flags);
        EXPECT_TRUE(DoneTasks(kFirstTask, kLastTask).empty());
        ASSERT_NO_FATAL_FAILURE(Settle());
        if (c.closeUp) {
            // An answer inside a close-up leaves the close-up open.
            EXPECT_EQ(Scene().GetOpenCloseUp(), c.closeUp);
        }
    }
}

TEST_F(JewelerHouseTest, LucretiasStoryPlaysOnceAndTheFigureWaitsForIt) {
    SetFlag(kFirstScene);
    Enter();
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_CU_NOTES", kNotes));
    // Before the story the figure's zone is off.
    ClickInCloseUp("CATHCER_NOTES_FIGURE");
    Seconds(0.5f);
    EXPECT_FALSE(Has(L"CH2-ROMAL-DANCER"));
    ClickInCloseUp("CATHCER_NOTES_VIDEO");
    ASSERT_EQ(MonologId(), CH2_JewelerHouse::kLucretiaMonolog);
    ASSERT_NO_FATAL_FAILURE(WatchToTheEnd());
    EXPECT_EQ(CloseUpLookOf(kNotesZones, kNotesPictures), std::set<std::string>{"CATHCER_NOTES_FIGURE"});
    // The roll picture in the room fades out once the story has played.
    EXPECT_EQ(Alpha("CH2-JewelerHouse_roll_f"), 0);
    // Left without the figure and opened again: the video's zone stays off, the story does not play again.
    CloseCloseUp();
    Settle();
    // Entering again and reopening the notes shows the story kept: only the figure is offered.
    Enter();
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_CU_NOTES", kNotes));
    EXPECT_EQ(CloseUpLookOf(kNotesZones, kNotesPictures), std::set<std::string>{"CATHCER_NOTES_FIGURE"});
    // The video's zone is off, so the click starts nothing and no monologue runs.
    ClickInCloseUp("CATHCER_NOTES_VIDEO");
    Seconds(0.5f);
    EXPECT_EQ(MonologId(), -1);
    // Lucretia's story marks task 263 and nothing else.
    EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), std::set<int>{263});
    Settle();
}

namespace {

// The room's description without the axe's blow and the two movies.
class JewelerHouseBareTest : public JewelerHouseTest {
protected:
    // This list replaces the story's reports for this fixture.
    JewelerHouseBareTest() : JewelerHouseTest({"cannot", "can't", "no sound"}) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(JewelerHouseTest::SetUp());
        // The scene is read from its data file, stripped of the axe's animation and the two
        // movies, and written back before the test enters.
        const std::string path = "Res/Scenes/CH2-JewelerHouse/scene_base.xml";
        const std::string text = ReadDataFile(path);
        ASSERT_FALSE(text.empty()) << path;
        // Removes each self-closing tag for the VertexAnimObj HACK_VAO or the MovieObj FIRE or
        // LUCRETIA, with the whitespace before it; [^>]* stops at the tag's end, so a tag written
        // with a separate closing tag is left in place.
        const std::string bare = std::regex_replace(
            text, std::regex(R"re(\s*<(VertexAnimObj id="HACK_VAO"|MovieObj id="(FIRE|LUCRETIA)")[^>]*/>)re"), "");
        // The text must change, so the test cannot pass on a file in which no tag matched.
        ASSERT_NE(bare, text);
        ReplaceDataFile(path, bare);
    }
};

}  // namespace

TEST_F(JewelerHouseBareTest, StepsWhoseMovieOrAnimationIsMissingEndAtOnceWithALogLine) {
    // The fire's talk closes at once.
    Enter();
    // Without its movie the fire's monologue ends within 2 of game time instead of running until a
    // movie closes it.
    ASSERT_TRUE(RunUntil([&] { return MonologId() == -1; }, 2));
    Settle();
    EXPECT_TRUE(Flag(kFirstScene));
    // The missing movie is named in the log at least once.
    EXPECT_GE(LogLinesWith("has no object \"FIRE\""), 1);
    // The pipe breaks at once; the input still comes back a second later.
    Hold(L"CH2-AXE");
    Click("CATHCER_AXE");
    // Without the animation the blow lands at once, so the spray is already shown after the click.
    EXPECT_TRUE(Shown("SEQUENCE_SPRAY"));
    ASSERT_NO_FATAL_FAILURE(StepDone(1.0f));
    EXPECT_GE(LogLinesWith("HACK_VAO"), 1);
    // Lucretia's story closes at once and the figure is offered.
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_CU_NOTES", kNotes));
    ClickInCloseUp("CATHCER_NOTES_VIDEO");
    ASSERT_TRUE(RunUntil([&] { return MonologId() == -1; }, 2));
    Settle();
    EXPECT_GE(LogLinesWith("has no object \"LUCRETIA\""), 1);
    EXPECT_EQ(CloseUpLookOf(kNotesZones, {}), std::set<std::string>{"CATHCER_NOTES_FIGURE"});
    // The two steps still mark their tasks, 261 for the pipe and 263 for the story.
    EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), (std::set<int>{261, 263}));
}

}  // namespace JewelerHouseTests
