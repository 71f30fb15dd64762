// The hall inside the castle played in the game over the generated tree: the four chains in story order with the
// tasks, objectives and flags they write, Valentino's talk from his first speech through the video to his button,
// the hall rebuilt from its flags at its checkpoints, the commode mirrored from its mini-game's entries, the armour
// opened only by the complete gold buttons, the remarks and bubbles of the zones that want an item, and the doors
// under the mouse.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "LocationFixture.h"
#include "core/Strings.h"
#include "game/content/chapter2/CH2_InnerSantAngelo.h"
#include "game/guidance/TaskList.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "game/scenes/MotionCatcher.h"
#include "media/SoundEffects.h"
#include "objects/CutSceneMonolog.h"
#include "objects/VaoDoors.h"
#include "player/GameState.h"
#include "player/Profile.h"

namespace InnerSantAngeloTests {

using namespace Vesk;

namespace {

// Scene key of the hall handed to LocationTest; the close-up keys below are what GetOpenCloseUp
// returns while that close-up is open, and an empty string means none is open.
const char kHall[] = "CH2-InnerSantAngelo";
const char kWindow[] = "CH2-InnerSantAngelo-DungeonWindowCU";
const char kArmor[] = "CH2-InnerSantAngelo-ArmorCU";
const char kIronHorse[] = "CH2-InnerSantAngelo-IronHorseCU";
const char kDungeonDoor[] = "CH2-InnerSantAngelo-DungeonDoorCU";
// Game int of the commode's mini-game, set before Enter; in the commode test the value 1 hides the
// cover, the field and the code and shuts the commode's way, while 0, 2 and 4 leave the way open.
const wchar_t kCommodeState[] = L"CH2-InnerSantAngelo-CommodeMG_GAME_STATE";
// Message key expected when a held item is clicked on a zone that does not take it, and also when
// Valentino is clicked with an item before his talk.
const wchar_t kItemOnItem[] = L"bb_i_can't_use_item_on_item";
// Line keys that Talk() is compared with; TalkToValentino expects kSpeech, then kVideoTalk while
// the movie runs, then kSpeech2.
const wchar_t kSpeech[] = L"TT_CH2_INNERSANTANGELO_VALENTINO_SPEECH";
const wchar_t kSpeech2[] = L"TT_CH2_INNERSANTANGELO_VALENTINO_SPEECH2";
const wchar_t kVideoTalk[] = L"TT_CH2_INNERSANTANGELO_VALENTINO_VIDEO_TALK";

// The eleven flags that the four chains write; Flags() reads only these, so the story test demands
// all eleven and the armour test demands just Pm_Armor_IsButtonsUsed.
const wchar_t *const kStoryFlags[] = {
    L"Pm_DungeonWindow_IsPlateTaken",  L"Pm_DungeonWindow_IsCupTaken", L"Pm_DungeonWindow_IsOpenerUsed",
    L"Pm_DungeonWindow_IsValentinoVideoPlayed", L"Pm_DungeonWindow_IsValentinoTalk", L"Pm_Armor_IsButtonsUsed",
    L"Pm_Armor_IsKeyTaken",            L"Pm_IronHorse_IsHornUsed",     L"Pm_IronHorse_IsEmeraldTaken",
    L"Pm_DungeonDoor_IsKeyUsed",       L"Pm_DungeonDoor_IsKeyTurned"};

// The seven hall catchers that Look() reports; on a first visit six of them take, and only
// CATHCER_TELEPORT_DUNGEON stays off until the dungeon key is turned.
const std::vector<const char *> kCatchers = {
    "CATHCER_TELEPORT_GUARDS_ROOM", "CATCHER_CU_DUNGEON_WINDOW", "CATCHER_CU_ARMOR",        "CATCHER_CU_IRON_HORSE",
    "CATCHER_CU_DUNGEON_DOOR",      "CATHCER_TELEPORT_DUNGEON",  "CATHCER_TELEPORT_COMMODE_MG"};
// Hall pictures whose shown state Look() reports; the horse-horn picture appears only once the
// horn is used, and the other twelve show on a first visit.
const std::vector<const char *> kPictures = {
    "CH2-InnerSantAngelo_plate_f",        "CH2-InnerSantAngelo_cup_f",
    "CH2-InnerSantAngelo_window-close_f", "CH2-InnerSantAngelo_dungeon_f",
    "CH2-InnerSantAngelo_valentino-patch_f", "VALENTINO_IDLE_VAO",
    "CH2-InnerSantAngelo_close-armor_f",  "CH2-InnerSantAngelo_armor-key_f",
    "CH2-InnerSantAngelo_close-mouth_f",  "CH2-InnerSantAngelo_horse-horn_f",
    "CH2-InnerSantAngelo_scene-emerald_f", "CH2-InnerSantAngelo_without-dungeon-key_f",
    "CH2-InnerSantAngelo_dungeon-key_f"};
// The commode's pictures are kept out of Look() so the hall checks do not depend on the
// mini-game's entries; only the commode test reads them, through LookOf.
const std::vector<const char *> kCommodePictures = {
    "CH2-InnerSantAngelo_mg-cover_f", "CH2-InnerSantAngelo_field-mg_f",           "CH2-InnerSantAngelo_code_f",
    "CH2-InnerSantAngelo_button_f",   "CH2-InnerSantAngelo_without-scene-paper_f", "CH2-InnerSantAngelo_without-code_f"};

// Drives CH2_InnerSantAngelo inside the application through LocationTest, with helpers for the two
// step chains that more than one test replays.
class InnerSantAngeloTest : public Location::LocationTest<CH2_InnerSantAngelo> {
protected:
    // The second argument lists substrings of log lines; "rror" covers both "error" and "Error".
    InnerSantAngeloTest()
        : LocationTest(kHall, {"has no object", "not found", "missing", "MessageBox", "no frame animation", "rror",
                               "cannot", "can't", "Can't"}) {}

    // Limited to kStoryFlags, so a flag outside that list, such as the commode's, never changes
    // the sets compared below.
    std::set<std::wstring> Flags() { return FlagsOf(kStoryFlags); }
    // The names from kCatchers and kPictures that are active right now, in the same form as the
    // case tables' expected sets.
    std::set<std::string> Look() { return LookOf(kCatchers, kPictures); }
    // The line of the running talk; empty when none runs.
    std::wstring Talk() {
        // GetMonolog is null between talks, which Talk() turns into an empty key so callers can
        // compare it with a line key without a null check.
        CutSceneMonolog *talk = Scene().GetMonolog();
        return talk ? talk->GetCurrentLineKey() : L"";
    }
    // Moves the mouse to a point given in scene coordinates and holds it there for 0.8 s, so hover
    // reactions such as a door opening or a light going out have time to run.
    void MoveTo(float sceneX, float sceneY) {
        float x = 0, y = 0;
        // SceneToScreen maps the scene point to window pixels; the driver takes whole pixels, so
        // the results are truncated.
        Scene().SceneToScreen(sceneX, sceneY, false, x, y);
        mDriver.MouseMove(int(x), int(y));
        Seconds(0.8f);
    }
    // The window's hatch opened: the plate and the cup taken, the opener used.
    void OpenHatch() {
        // The opener refuses a held item until both the plate and the cup are taken, so this order
        // has to stay as it is.
        ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_CU_DUNGEON_WINDOW", kWindow));
        ClickInCloseUp("CATHCER_WINDOW_PLATE");
        Receive(L"CH2-PLATE");
        // Checked before the cup is taken: the opener zone must not take yet.
        EXPECT_FALSE(CloseUpTakes("CATHCER_WINDOW_OPENER"));
        ClickInCloseUp("CATHCER_WINDOW_CUP");
        Receive(L"CH2-CUP");
        EXPECT_TRUE(CloseUpTakes("CATHCER_WINDOW_OPENER"));
        Hold(L"CH2-WINDOW-OPENER");
        ClickInCloseUp("CATHCER_WINDOW_OPENER");
        // Mouse layer 1 shows that input is blocked while the hatch animation plays; StepDone then
        // waits for it to finish.
        EXPECT_EQ(Scene().GetMouseLayer(), 1);
        StepDone();
        Seconds(0.5f);
        // After the hatch opens, Valentino becomes clickable and the closed-window picture is
        // fully transparent.
        EXPECT_TRUE(CloseUpTakes("CATHCER_VALENTINO"));
        EXPECT_EQ(Alpha("CH2-InnerSantAngelo_window-close_f"), 0);
    }
    // Valentino's talk from an empty-hand click: his speech clicked through, the video to its movie's end, the
    // second speech clicked through.
    void TalkToValentino() {
        // The hand must be empty here; with an item held the click is refused, as the second test
        // shows.
        ClickInCloseUp("CATHCER_VALENTINO");
        ASSERT_EQ(Talk(), kSpeech);
        // Allows up to 2 s for the speaking head to fade in fully while the silent head is hidden.
        EXPECT_TRUE(RunUntil([this] { return CloseUpAlpha("SPEAKING_HEAD_VAO") == 255; }, 2));
        EXPECT_EQ(CloseUpAlpha("SILENT_HEAD_IDLE_VAO"), 0);
        ASSERT_NO_FATAL_FAILURE(ClickWhile(kSpeech));
        // Once the first speech is clicked through, the video line must start within 1 s; during
        // the video neither the video flag nor task 12 is set yet.
        ASSERT_TRUE(RunUntil([this] { return Talk() == kVideoTalk; }, 1));
        EXPECT_FALSE(Flag(L"Pm_DungeonWindow_IsValentinoVideoPlayed"));
        EXPECT_FALSE(TaskList::IsDone(12));
        // Waits up to 10 s for the movie to end; only then are the video flag, task 12 and task
        // 184 marked, and the second speech starts.
        ASSERT_TRUE(RunUntil([this] { return Talk() == kSpeech2; }, 10));
        EXPECT_TRUE(Flag(L"Pm_DungeonWindow_IsValentinoVideoPlayed"));
        EXPECT_TRUE(TaskList::IsDone(12));
        EXPECT_TRUE(Done(184));
        ASSERT_NO_FATAL_FAILURE(ClickWhile(kSpeech2));
        StepDone();
        Seconds(0.5f);
        // With the talk over there is no monolog, the hand shows and Valentino's cursor turns to
        // taking, ready for the button.
        EXPECT_EQ(Scene().GetMonolog(), nullptr);
        EXPECT_EQ(CloseUpAlpha("HAND_IDLE_VAO"), 255);
        MotionCatcher *valentino = CloseUp() ? CloseUp()->GetCatcher("CATHCER_VALENTINO") : nullptr;
        ASSERT_NE(valentino, nullptr);
        EXPECT_EQ(valentino->GetCursorKind(), kCursorTake);
    }
    // Clicks on the talk, as the player goes through it, while it shows the line; nothing after it.
    void ClickWhile(const wchar_t *line) {
        // At most 40 clicks 0.3 s apart, so a line may take about 12 s to click through. The line
        // is checked again just before each click, so that a click never lands on the line that
        // follows.
        for (int click = 0; click < 40 && Talk() == line; ++click) {
            Seconds(0.3f);
            if (Talk() == line)
                GameFixture::ClickPoint(mDriver, Scene(), 640, 300, true);
        }
        // Fails if the line was still showing after the last click.
        ASSERT_NE(Talk(), line);
    }
};

}  // namespace

// Plays the four chains in story order in one visit and checks every task, flag and panel item
// they leave behind.
TEST_F(InnerSantAngeloTest, TheStoryInItsOrderMarksTasks181To191AndWritesItsFlags) {
    CH2_InnerSantAngelo &hall = Enter();
    // Task 11 is done as soon as the hall is entered.
    EXPECT_TRUE(TaskList::IsDone(11));

    // The window: the plate, the cup, the hatch opened; Valentino talks and hands over his gold button.
    ASSERT_NO_FATAL_FAILURE(OpenHatch());
    ASSERT_NO_FATAL_FAILURE(TalkToValentino());
    // A second empty-hand click on Valentino, after his talk, gives the gold button; the close-up
    // then closes for good, its catcher stops taking and his idle animation is hidden.
    ClickInCloseUp("CATHCER_VALENTINO");
    Receive(L"CH2-GOLD-BUTTON");
    StepDone();
    Seconds(0.5f);
    EXPECT_EQ(hall.GetOpenCloseUp(), "");
    EXPECT_FALSE(Takes("CATCHER_CU_DUNGEON_WINDOW"));
    EXPECT_EQ(Alpha("VALENTINO_IDLE_VAO"), 0);

    // The armour: the complete gold buttons open it on the rhombic key.
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_CU_ARMOR", kArmor));
    // Holds all three parts at once, which makes the button complete. The first click inserts the
    // buttons behind a one-layer input block; the second click takes the rhombic key.
    Hold(L"CH2-GOLD-BUTTON", 3);
    ClickInCloseUp("CATHCER_ARMOR_ACTIONS");
    EXPECT_EQ(hall.GetMouseLayer(), 1);
    StepDone();
    EXPECT_EQ(Alpha("CH2-InnerSantAngelo_close-armor_f"), 0);
    ClickInCloseUp("CATHCER_ARMOR_ACTIONS");
    Receive(L"CH2-RHOMBIC-KEY");
    StepDone();
    Seconds(0.5f);
    EXPECT_EQ(hall.GetOpenCloseUp(), "");
    EXPECT_FALSE(Takes("CATCHER_CU_ARMOR"));

    // The iron horse: the horn blocks input for a second, then the mouth opens on the emerald.
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_CU_IRON_HORSE", kIronHorse));
    // The emerald cannot be taken until the horn has opened the mouth.
    EXPECT_FALSE(CloseUpTakes("CATHCER_HORSE_EMERALD"));
    Hold(L"CH2-HORN");
    ClickInCloseUp("CATHCER_HORSE_HORN");
    EXPECT_TRUE(Shown("CH2-InnerSantAngelo_horse-horn_f"));
    // The horn blocks input for 1 s, so StepDone is given that span before the closed-mouth
    // picture is checked.
    ASSERT_NO_FATAL_FAILURE(StepDone(1.0f));
    Seconds(0.5f);
    EXPECT_EQ(CloseUpAlpha("CH2-InnerSantAngelo-IronHorseCU_closed-mouth_f"), 0);
    EXPECT_TRUE(CloseUpTakes("CATHCER_HORSE_EMERALD"));
    ClickInCloseUp("CATHCER_HORSE_EMERALD");
    Receive(L"CH2-EMERALD");
    StepDone();
    Seconds(0.5f);
    EXPECT_EQ(hall.GetOpenCloseUp(), "");
    EXPECT_FALSE(Takes("CATCHER_CU_IRON_HORSE"));

    // The dungeon door: the key put in and turned; the way down opens and its door swings open.
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_CU_DUNGEON_DOOR", kDungeonDoor));
    // Two clicks on the same zone: the first puts the key in and leaves the close-up open with the
    // dungeon way still off; the second turns it, closes the close-up and opens the way.
    Hold(L"CH3-DUNGEON-KEY");
    ClickInCloseUp("CATHCER_DOOR_KEY");
    StepDone();
    EXPECT_EQ(hall.GetOpenCloseUp(), kDungeonDoor);
    EXPECT_FALSE(Takes("CATHCER_TELEPORT_DUNGEON"));
    ClickInCloseUp("CATHCER_DOOR_KEY");
    StepDone();
    Seconds(0.5f);
    EXPECT_EQ(hall.GetOpenCloseUp(), "");
    EXPECT_TRUE(Takes("CATHCER_TELEPORT_DUNGEON"));
    EXPECT_FALSE(Takes("CATCHER_CU_DUNGEON_DOOR"));
    ASSERT_NE(hall.GetDungeonDoor(), nullptr);

    // With all four chains played, each of tasks 181 to 191 is marked.
    EXPECT_EQ(DoneTasks(181, 191), (std::set<int>{181, 182, 183, 184, 185, 186, 187, 188, 189, 190, 191}));
    EXPECT_EQ(Flags(), std::set<std::wstring>(std::begin(kStoryFlags), std::end(kStoryFlags)));
    // The gold button, the horn and the key are used up; the plate, the cup, the rhombic key and
    // the emerald stay, in the order they were received.
    EXPECT_EQ(Panel().GetItems(), (std::vector<std::wstring>{L"CH2-PLATE", L"CH2-CUP", L"CH2-RHOMBIC-KEY",
                                                             L"CH2-EMERALD"}));
}

// Checks that Valentino refuses an item before his talk, talks once, and on a later visit just
// hands over the button.
TEST_F(InnerSantAngeloTest, ValentinoTalksOnlyOnceTheVideoWasNotSeenAndThenGivesHisButtonForGood) {
    Enter();
    ASSERT_NO_FATAL_FAILURE(OpenHatch());
    // An item held over him is refused before the talk.
    Hold(L"CH2-HORN");
    ClickInCloseUp("CATHCER_VALENTINO");
    EXPECT_EQ(Message(), kItemOnItem);
    EXPECT_EQ(Scene().GetMonolog(), nullptr);
    ASSERT_NO_FATAL_FAILURE(PutBack());
    Seconds(4);
    ASSERT_NO_FATAL_FAILURE(TalkToValentino());
    // The talk alone marks 181 to 184; task 185 waits for the button.
    EXPECT_EQ(DoneTasks(181, 191), (std::set<int>{181, 182, 183, 184}));

    // A later visit: the hand is out and any click takes the button, with no talk.
    Enter();
    EXPECT_TRUE(TaskList::IsDone(11));
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_CU_DUNGEON_WINDOW", kWindow));
    EXPECT_EQ(CloseUpAlpha("HAND_IDLE_VAO"), 255);
    Hold(L"CH2-HORN");
    ClickInCloseUp("CATHCER_VALENTINO");
    EXPECT_EQ(Scene().GetMonolog(), nullptr);
    Receive(L"CH2-GOLD-BUTTON");
    StepDone();
    Seconds(0.5f);
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    EXPECT_FALSE(Takes("CATCHER_CU_DUNGEON_WINDOW"));
    // Taking the button adds 185 to the four tasks already done.
    EXPECT_EQ(DoneTasks(181, 191), (std::set<int>{181, 182, 183, 184, 185}));
    EXPECT_TRUE(Flag(L"Pm_DungeonWindow_IsValentinoTalk"));
}

TEST_F(InnerSantAngeloTest, TheHallIsRebuiltFromItsFlagsAtEachCheckpoint) {
    // The look of a first visit: every catcher of kCatchers except the dungeon way, and every
    // picture of kPictures except the horse horn.
    const std::set<std::string> fresh = {
        "CATHCER_TELEPORT_GUARDS_ROOM", "CATCHER_CU_DUNGEON_WINDOW", "CATCHER_CU_ARMOR", "CATCHER_CU_IRON_HORSE",
        "CATCHER_CU_DUNGEON_DOOR", "CATHCER_TELEPORT_COMMODE_MG", "CH2-InnerSantAngelo_plate_f",
        "CH2-InnerSantAngelo_cup_f", "CH2-InnerSantAngelo_window-close_f", "CH2-InnerSantAngelo_dungeon_f",
        "CH2-InnerSantAngelo_valentino-patch_f", "VALENTINO_IDLE_VAO", "CH2-InnerSantAngelo_close-armor_f",
        "CH2-InnerSantAngelo_armor-key_f", "CH2-InnerSantAngelo_close-mouth_f", "CH2-InnerSantAngelo_scene-emerald_f",
        "CH2-InnerSantAngelo_without-dungeon-key_f", "CH2-InnerSantAngelo_dungeon-key_f"};
    // Takes fresh, removes the names in gone and adds those in come, so each case lists only its
    // differences from a first visit.
    const auto with = [&](std::vector<std::string> gone, std::vector<std::string> come = {}) {
        return Location::LookChanged(fresh, gone, come);
    };
    // One checkpoint: a trace label, the flags written before entering, and the look expected from
    // them.
    struct Case {
        const char *what;
        std::vector<const wchar_t *> flags;
        std::set<std::string> look;
    } cases[] = {
        {"a first visit", {}, fresh},
        {"the sill emptied, the hatch open, the horn in",
         {L"Pm_DungeonWindow_IsPlateTaken", L"Pm_DungeonWindow_IsCupTaken", L"Pm_DungeonWindow_IsOpenerUsed",
          L"Pm_IronHorse_IsHornUsed"},
         with({"CH2-InnerSantAngelo_plate_f", "CH2-InnerSantAngelo_cup_f", "CH2-InnerSantAngelo_window-close_f",
               "CH2-InnerSantAngelo_close-mouth_f"},
              {"CH2-InnerSantAngelo_horse-horn_f"})},
        {"Valentino gone, the armour open, the key in the door",
         {L"Pm_DungeonWindow_IsPlateTaken", L"Pm_DungeonWindow_IsCupTaken", L"Pm_DungeonWindow_IsOpenerUsed",
          L"Pm_DungeonWindow_IsValentinoVideoPlayed", L"Pm_DungeonWindow_IsValentinoTalk", L"Pm_Armor_IsButtonsUsed",
          L"Pm_DungeonDoor_IsKeyUsed"},
         with({"CATCHER_CU_DUNGEON_WINDOW", "CH2-InnerSantAngelo_plate_f", "CH2-InnerSantAngelo_cup_f",
               "CH2-InnerSantAngelo_window-close_f", "CH2-InnerSantAngelo_dungeon_f",
               "CH2-InnerSantAngelo_valentino-patch_f", "VALENTINO_IDLE_VAO", "CH2-InnerSantAngelo_close-armor_f",
               "CH2-InnerSantAngelo_without-dungeon-key_f"})},
        {"the key and the emerald taken, the dungeon key turned",
         {L"Pm_Armor_IsButtonsUsed", L"Pm_Armor_IsKeyTaken", L"Pm_IronHorse_IsHornUsed",
          L"Pm_IronHorse_IsEmeraldTaken", L"Pm_DungeonDoor_IsKeyUsed", L"Pm_DungeonDoor_IsKeyTurned"},
         with({"CATCHER_CU_ARMOR", "CH2-InnerSantAngelo_close-armor_f", "CH2-InnerSantAngelo_armor-key_f",
               "CATCHER_CU_IRON_HORSE", "CH2-InnerSantAngelo_close-mouth_f", "CH2-InnerSantAngelo_scene-emerald_f",
               "CATCHER_CU_DUNGEON_DOOR", "CH2-InnerSantAngelo_without-dungeon-key_f",
               "CH2-InnerSantAngelo_dungeon-key_f"},
              {"CATHCER_TELEPORT_DUNGEON", "CH2-InnerSantAngelo_horse-horn_f"})},
    };
    // Each case clears the profile, writes its flags and enters. The rebuild must restore the look
    // while marking no task and blocking no input, so it does not replay the chains.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Profile::Instance().Clear(true);
        SetFlags(c.flags);
        Enter();
        EXPECT_EQ(Look(), c.look);
        EXPECT_TRUE(DoneTasks(181, 191).empty());
        EXPECT_EQ(Scene().GetMouseLayer(), 0);
    }
}

// Every story flag together with commode state 1 leaves only the guards-room way, the dungeon way
// and the horn picture active.
TEST_F(InnerSantAngeloTest, AnAllFlagsProfileBuildsTheHallWithEveryOpenerOff) {
    SetFlags(std::vector<const wchar_t *>(std::begin(kStoryFlags), std::end(kStoryFlags)));
    SetGameInt(kCommodeState, 1);
    Enter();
    EXPECT_EQ(Look(), (std::set<std::string>{"CATHCER_TELEPORT_GUARDS_ROOM", "CATHCER_TELEPORT_DUNGEON",
                                              "CH2-InnerSantAngelo_horse-horn_f"}));
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
}

// Runs 4 commode states against 5 flag mixes, 20 entries in all; the state picks the cover, field
// and code pictures and the way, and each false flag adds its own picture.
TEST_F(InnerSantAngeloTest, TheCommodeMirrorsItsMiniGamesStateAndFlags) {
    const char *const kCover = "CH2-InnerSantAngelo_mg-cover_f", *const kField = "CH2-InnerSantAngelo_field-mg_f",
                      *const kCode = "CH2-InnerSantAngelo_code_f";
    struct State {
        int state;
        // For example, state 0 with only the button taken shows the field, the code,
        // without-scene-paper_f and without-code_f.
        std::set<std::string> shown;  // of the cover, the field and the code
        bool way;
    } states[] = {
        {2, {kCover, kField, kCode}, true},
        {0, {kField, kCode}, true},
        {4, {kCode}, true},
        {1, {}, false},
    };
    struct Flags {
        bool button, pattern, coal;
    } flagCases[] = {{false, false, false}, {true, false, false}, {false, true, false}, {false, false, true},
                     {true, true, true}};
    // Each entry starts from a cleared profile, so the state and flags of the previous entry do
    // not reach it.
    for (const State &s : states) {
        for (const Flags &f : flagCases) {
            SCOPED_TRACE(testing::Message() << "state " << s.state << " button " << f.button << " pattern "
                                            << f.pattern << " coal " << f.coal);
            Profile::Instance().Clear(true);
            SetGameInt(kCommodeState, s.state);
            SetGameBool(L"IsInnerSantAngeloMGButtonTaken", f.button);
            SetGameBool(L"IsInnerSantAngeloMGPatternPartUsed", f.pattern);
            SetGameBool(L"IsInnerSantAngeloMGCoalUsed", f.coal);
            Enter();
            std::set<std::string> shown = s.shown;
            if (!f.button)
                shown.insert("CH2-InnerSantAngelo_button_f");
            if (!f.pattern)
                shown.insert("CH2-InnerSantAngelo_without-scene-paper_f");
            if (!f.coal)
                shown.insert("CH2-InnerSantAngelo_without-code_f");
            EXPECT_EQ(LookOf({}, kCommodePictures), shown);
            // The way into the mini-game takes in states 2, 0 and 4 and is off in state 1,
            // whatever the three flags are.
            EXPECT_EQ(Takes("CATHCER_TELEPORT_COMMODE_MG"), s.way);
        }
    }
}

// Holds three, two, one or no gold-button parts over the armour; only three open it, a partial
// button gets a bubble, and an empty hand gets the armour's remark with the knight click sound.
TEST_F(InnerSantAngeloTest, OnlyTheCompleteGoldButtonsOpenTheArmour) {
    struct Case {
        int parts;  // 0: the empty hand
        bool opens;
    } cases[] = {{3, true}, {2, false}, {1, false}, {0, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.parts);
        Profile::Instance().Clear(true);
        Enter();
        ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_CU_ARMOR", kArmor));
        if (c.parts)
            Hold(L"CH2-GOLD-BUTTON", c.parts);
        ClickInCloseUp("CATHCER_ARMOR_ACTIONS");
        if (c.opens) {
            EXPECT_TRUE(IsSfxPlaying("CH2-InnerSantAngelo/insert_gold_buttons"));
        } else if (c.parts) {
            ExpectBubble();
        } else {
            EXPECT_EQ(Message(), L"BB_CH2_INNERSANTANGELO_GOLD_BUTTONS_MUST_BE_USED_HERE");
            EXPECT_TRUE(IsSfxPlaying("CH2-InnerSantAngelo/click_knight"));
        }
        StepDone();
        WaitForIdleBar();
        // The button is still held only when parts were held and refused: two parts give true,
        // while three are used up and none were ever held.
        EXPECT_EQ(Has(L"CH2-GOLD-BUTTON"), c.parts && !c.opens);
        EXPECT_EQ(Flags(), c.opens ? std::set<std::wstring>{L"Pm_Armor_IsButtonsUsed"} : std::set<std::wstring>{});
        EXPECT_EQ(DoneTasks(181, 191), c.opens ? std::set<int>{186} : std::set<int>{});
        const MotionCatcher *actions = CloseUp() ? CloseUp()->GetCatcher("CATHCER_ARMOR_ACTIONS") : nullptr;
        ASSERT_NE(actions, nullptr);
        // The actions zone turns to a taking cursor only once the armour is open.
        EXPECT_EQ(actions->GetCursorKind() == kCursorTake, c.opens);
    }
}

// Each zone is tried with an empty hand and then with the trumpet; none of these attempts may use
// the item, write a flag or mark a task.
TEST_F(InnerSantAngeloTest, AZoneThatWantsAnItemGivesItsRemarkToAnEmptyHandAndABubbleToAnyOther) {
    struct Case {
        const char *catcher, *closeUp, *zone;
        std::vector<const wchar_t *> flags;
        // For a zone with a remark, the empty hand gets that remark and the trumpet a bubble; for
        // a taking zone, the empty-hand step is skipped and the trumpet gets the item-on-item
        // message.
        const wchar_t *remark;  // null: a taking, refused with the item-on-item bubble
        const char *sound;
    } cases[] = {
        {"CATCHER_CU_DUNGEON_WINDOW", kWindow, "CATHCER_WINDOW_OPENER",
         {L"Pm_DungeonWindow_IsPlateTaken", L"Pm_DungeonWindow_IsCupTaken"},
         L"BB_CH2_INNERSANTANGELO_WINDOW_OPENER_MUST_BE_USED_HERE", "CH2-InnerSantAngelo/door_wood_closed"},
        {"CATCHER_CU_IRON_HORSE", kIronHorse, "CATHCER_HORSE_HORN", {},
         L"BB_CH2_INNERSANTANGELO_HORSE_HORN_MUST_BE_USED_HERE", nullptr},
        {"CATCHER_CU_DUNGEON_DOOR", kDungeonDoor, "CATHCER_DOOR_KEY", {}, L"BB_CH2-InnerSantAngelo-DungeonDoorCU",
         nullptr},
        {"CATCHER_CU_DUNGEON_WINDOW", kWindow, "CATHCER_WINDOW_PLATE", {}, nullptr, nullptr},
        {"CATCHER_CU_DUNGEON_WINDOW", kWindow, "CATHCER_WINDOW_CUP", {}, nullptr, nullptr},
        {"CATCHER_CU_ARMOR", kArmor, "CATHCER_ARMOR_ACTIONS", {L"Pm_Armor_IsButtonsUsed"}, nullptr, nullptr},
        {"CATCHER_CU_IRON_HORSE", kIronHorse, "CATHCER_HORSE_EMERALD", {L"Pm_IronHorse_IsHornUsed"}, nullptr,
         nullptr},
        {"CATCHER_CU_DUNGEON_DOOR", kDungeonDoor, "CATHCER_DOOR_KEY", {L"Pm_DungeonDoor_IsKeyUsed"}, nullptr,
         nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.zone);
        Profile::Instance().Clear(true);
        SetFlags(c.flags);
        Enter();
        ASSERT_NO_FATAL_FAILURE(OpenCloseUp(c.catcher, c.closeUp));
        // The 4 s wait lets the remark clear before the trumpet is tried, so the next Message()
        // check does not see it.
        if (c.remark) {
            ClickInCloseUp(c.zone);
            EXPECT_EQ(Message(), c.remark);
            if (c.sound) {
                EXPECT_TRUE(IsSfxPlaying(c.sound));
            }
            Seconds(4);
        }
        Hold(L"CH2-TRUMPET");
        ClickInCloseUp(c.zone);
        if (c.remark)
            ExpectBubble();
        else
            EXPECT_EQ(Message(), kItemOnItem);
        StepDone();
        WaitForIdleBar();
        EXPECT_TRUE(Has(L"CH2-TRUMPET"));
        // FlagsOf(c.flags) holds just the flags the case wrote before entering, so any flag added
        // by the click fails the check.
        EXPECT_EQ(Flags(), FlagsOf(c.flags));
        EXPECT_TRUE(DoneTasks(181, 191).empty());
    }
}

// Hovering over the guards-room way turns its door light off, and moving away brings it back.
TEST_F(InnerSantAngeloTest, TheGuardsRoomLightGoesOutWhileTheMouseIsOverItsDoor) {
    CH2_InnerSantAngelo &hall = Enter();
    ASSERT_NE(hall.GetGuardsDoor(), nullptr);
    const BaseGameObj *way = hall.GetCatcher("CATHCER_TELEPORT_GUARDS_ROOM");
    ASSERT_NE(way, nullptr);
    // The light flickers: shown is any alpha above 0.
    const auto light = [this] { return Alpha("CH2-InnerSantAngelo_guard-door-light_lm2"); };
    // The light flickers, so its alpha is only required to be above zero rather than a fixed
    // value.
    EXPECT_GT(light(), 0);
    MoveTo(way->GetX(), way->GetY());
    EXPECT_EQ(light(), 0);
    // Scene point (640, 120) is away from the way; the light has up to 2 s to come back.
    MoveTo(640, 120);
    EXPECT_TRUE(RunUntil([&] { return light() > 0; }, 2));
}

// Clicking each way after hovering over it leads to its target scene; the dungeon way needs the
// key used and turned before it takes.
TEST_F(InnerSantAngeloTest, TheGuardsRoomAndTheDungeonAreReachedThroughTheirDoors) {
    struct Case {
        std::vector<const wchar_t *> flags;
        const char *way, *target;
    } cases[] = {
        {{}, "CATHCER_TELEPORT_GUARDS_ROOM", "CH2-GuardsRoom"},
        {{L"Pm_DungeonDoor_IsKeyUsed", L"Pm_DungeonDoor_IsKeyTurned"}, "CATHCER_TELEPORT_DUNGEON", "CH3-Dungeon"},
    };
    // Name of the current scene, or an empty string when the current scene is not an HoGameScene,
    // which also feeds the failure text.
    const auto current = [this] {
        auto *scene = dynamic_cast<HoGameScene *>(App().GetSceneManager()->GetCurrentScene());
        return scene ? scene->GetSceneName() : std::string();
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.way);
        Profile::Instance().Clear(true);
        SetFlags(c.flags);
        CH2_InnerSantAngelo &hall = Enter();
        const BaseGameObj *way = hall.GetCatcher(c.way);
        ASSERT_NE(way, nullptr);
        // Over the way its door opens; the click goes through to the way.
        MoveTo(way->GetX(), way->GetY());
        Click(c.way);
        // Allows up to 5 s for the scene change; on failure the name of the scene reached is
        // printed.
        EXPECT_TRUE(RunUntil([&] { return current() == c.target; }, 5)) << current();
    }
}

// An animation's end reported without its animation leaves the hall as it was. It runs in a child process, so
// that a call through the missing animation fails this case alone.
TEST_F(InnerSantAngeloTest, AnAnimationsEndWithoutItsAnimationChangesNothing) {
    Enter();
    const std::set<std::string> look = Look();
    // The child exits with 0 only if the look and mouse layer 0 are unchanged; std::_Exit ends it
    // without running destructors or exit handlers.
    EXPECT_EXIT(
        {
            Scene().OnVaoAnimationEnd(nullptr);
            std::_Exit(Look() == look && Scene().GetMouseLayer() == 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace InnerSantAngeloTests
