// The bonus chapter's secret room in the running game: its story in order with the tasks and keys it writes, the
// first-entry movie, what each zone gives an empty hand, a wrong item or a held item on a taking zone, the rope
// mechanism and the citizen read back from the graph puzzle's state, the door's timed unlocking, the globe set
// before the note is read, the room rebuilt from its flags at its checkpoints and a profile with every flag true.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "LocationFixture.h"
#include "MiniGameFixture.h"
#include "core/Strings.h"
#include "game/content/bonus_chapter/CE_SecretRoom.h"
#include "game/content/minigames/CE_SecretRoomMG.h"
#include "game/scenes/DreamInteractiveObjExt.h"
#include "game/guidance/JournalSystem.h"
#include "media/SoundEffects.h"
#include "objects/CutSceneMonolog.h"
#include "objects/MovieObj.h"
#include "player/GameState.h"
#include "player/Profile.h"
#include "walkthrough/GraphSolver.h"

namespace CE_SecretRoomTests {

using namespace Vesk;

namespace {

// The room's key, used to enter it and, in the full-path test, compared with CurrentKey() to see
// that the puzzle has handed control back to the room.
const char kRoom[] = "CE-SecretRoom";
const char kNotes[] = "CE-SecretRoom-JewelerNotesCU";
const char kNote[] = "CE-SecretRoom-JewelerNotes-NoteCU";
const char kDoor[] = "CE-SecretRoom-PierDoorCU";
const char kCitizen[] = "CE-SecretRoom-CitizenCU";
// The graph puzzle's stored state. The full-path test reads it as 0 once the weights hang, 4 once
// the graph is solved and 1 once the pin is pulled. Every read passes 2 as the fallback, and 2 is
// also the value the cases use for a mechanism still bound.
const wchar_t kPuzzleState[] = L"CE-SecretRoomMG_GAME_STATE";
// A counted inventory value: 1 right after the wing is taken, and still 0 in every zone case where
// nothing is used.
const wchar_t kWingCount[] = L"Inventory_BIRD_WING_Count";
const wchar_t kItemOnItem[] = L"bb_i_can't_use_item_on_item";
// The story flags. Flags() reports which of them are set, and the story test expects all nine set
// at its end.
const wchar_t kReadNote[] = L"PM_READ_NOTE";
const wchar_t kTakeWing[] = L"PM_TAKE_WING";
const wchar_t kUsePart[] = L"PM_USE_PART_GLOB";
const wchar_t kTakeMap[] = L"PM_TAKE_MAP";
const wchar_t kUseShip[] = L"PM_USE_SHIP";
const wchar_t kOpenDoor[] = L"PM_OPEN_DOOR";
const wchar_t kFirstTalk[] = L"PM_FIRST_TALK";
const wchar_t kTakeFlower[] = L"PM_TAKE_FLOWER";
// Set when the first-entry movie ends; SkipFirstEntry sets it up front so that a test starts as a
// later visit.
const wchar_t kFirstOpen[] = L"IS_FIRST_OPEN";
// An inclusive range: nine task ids, 417 through 425, which the story test expects done in full.
constexpr int kFirstTask = 417, kLastTask = 425;

// Shared by Flags() and by the profile test, which sets every one of them at once.
const std::vector<const wchar_t *> kAllFlags = {kReadNote, kTakeWing,  kUsePart,    kTakeMap,  kUseShip,
                                                kOpenDoor, kFirstTalk, kTakeFlower, kFirstOpen};

// The room's zones and, below, its pictures. Look() reports the subset of these names that are
// currently live, so every expected room look is drawn only from these two lists.
const std::vector<const char *> kCatchers = {"CATCHER_JEWELERNOTES_CU", "CATCHER_PIERDOOR_CU", "CATCHER_CITIZEN_CU",
                                             "CATHCER_TELEPORT_MG",     "CATHCER_TELEPORT_PIER", "CATHCER_CLICK_MAN"};
const std::vector<const char *> kPictures = {
    "CE-SecretRoom_note_f",          "CE-SecretRoom_wing_f",           "CE-SecretRoom_plate-drawing_f",
    "CE-SecretRoom_piece-globe_f",   "CE-SecretRoom_plate-globe_f",    "CE-SecretRoom_open-door-to-berth_f",
    "CE-SecretRoom_open-door-mi_f",  "CE-SecretRoom_passed-mi_f",      "CE-SecretRoom_broken-glass-mi_f",
    "CE-SecretRoom_cut-the-rope-mi_f", "CE-SecretRoom_shadow-man_f",   "SecretCitizenRopes_VAO",
    "SecretCitizenIdle_VAO"};
// The same pairing for the notes close-up; NotesLook() reports only names from here and the
// picture list after it.
const std::vector<const char *> kNotesZones = {"CATCHER_JEWELERNOTES_NOTE_CU", "CATHCER_WING", "CATHCER_USE_PART",
                                               "CATHCER_TAKE_MAP"};
const std::vector<const char *> kNotesPictures = {
    "CE-SecretRoom-JewelerNotesCU_note_f", "CE-SecretRoom-JewelerNotesCU_CE-BIRD-WING_o",
    "CE-SecretRoom-JewelerNotesCU_CE-GLOBE-PART_o", "CE-SecretRoom-JewelerNotesCU_open_f",
    "CE-SecretRoom-JewelerNotesCU_CE-CANNON-SIGHT-BLUEPRINT_o"};
// The pier door close-up's zones and pictures, read by DoorLook().
const std::vector<const char *> kDoorZones = {"CATHCER_USE_SIMBOL_SHIP", "CATHCER_CLOSE_DOOR"};
const std::vector<const char *> kDoorPictures = {"CE-SecretRoom-PierDoorCU_patch_f",
                                                 "CE-SecretRoom-PierDoorCU_lock-patch_f",
                                                 "CE-SecretRoom-PierDoorCU_open-patch_f"};
// The citizen close-up's three zones; which one is live tells how far his talk has gone.
const std::vector<const char *> kCitizenZones = {"CATHCER_FIRST_TALK", "CATHCER_TAKE_FLOWER", "CATHCER_IDLE"};
const std::vector<const char *> kCitizenPictures = {"SecretCitizenZoomTalk_VAO", "SecretCitizenZoomHeadIdle_VAO",
                                                    "SecretCitizenZoomGive_VAO"};

// Builds a std::set from a brace list, so comparisons ignore order and duplicates.
std::set<std::string> Set(std::initializer_list<const char *> names) { return {names.begin(), names.end()}; }

// The room of a later visit before anything is done, the puzzle not yet begun.
const std::set<std::string> kFreshRoom = Set(
    {"CATCHER_JEWELERNOTES_CU", "CATCHER_PIERDOOR_CU", "CATHCER_TELEPORT_MG", "CATHCER_CLICK_MAN",
     "CE-SecretRoom_note_f", "CE-SecretRoom_wing_f", "CE-SecretRoom_shadow-man_f", "SecretCitizenRopes_VAO"});

// The room fixture. It adds look helpers over the lists above and a helper that runs the citizen's
// talk to its end.
class CE_SecretRoomTest : public Location::LocationTest<CE_SecretRoom> {
protected:
    // Delegates with the default story reports; the subclass further down passes its own list
    // instead.
    CE_SecretRoomTest() : CE_SecretRoomTest(Location::kStoryReports) {}
    explicit CE_SecretRoomTest(std::vector<const char *> reports) : LocationTest(kRoom, std::move(reports)) {}

    // Only flags from kAllFlags can appear, so a stray flag outside that list goes unseen here.
    std::set<std::wstring> Flags() { return FlagsOf(kAllFlags); }
    std::set<std::string> Look() { return LookOf(kCatchers, kPictures); }
    std::set<std::string> NotesLook() { return CloseUpLookOf(kNotesZones, kNotesPictures); }
    std::set<std::string> DoorLook() { return CloseUpLookOf(kDoorZones, kDoorPictures); }
    std::set<std::string> CitizenLook() { return CloseUpLookOf(kCitizenZones, kCitizenPictures); }
    // A later visit: the first movie was seen.
    void SkipFirstEntry() { SetFlag(kFirstOpen); }
    // The citizen's talk clicked through to its end.
    void Talk() {
        // The talk must already be showing. The clicks go on until the monologue object is gone,
        // and then the step must finish.
        ASSERT_NE(Scene().GetMonolog(), nullptr);
        ASSERT_NO_FATAL_FAILURE(ClickThroughTalk([&] { return Scene().GetMonolog() != nullptr; }));
        ASSERT_NO_FATAL_FAILURE(StepDone());
    }
};

}  // namespace

// Walks the whole story with the puzzle's result injected, checking each zone's gating as it goes.
// At the end it expects the full task range, every flag set, and a rebuilt room without the
// citizen.
TEST_F(CE_SecretRoomTest, TheStoryInItsOrderMarksTasks417To425AndWritesItsKeys) {
    // No first-open flag is set, so this entry plays the first-entry movie.
    Enter();
    // The first entry: the room hidden under its movie, the monologue holding the input, note 40 kept silent.
    ASSERT_NE(Scene().GetMonolog(), nullptr);
    EXPECT_TRUE(Scene().AreBaseObjectsHidden());
    // Layer 2 while the monologue holds the input; elsewhere layer 1 marks a running animation and
    // 0 means input is free.
    EXPECT_EQ(Scene().GetMouseLayer(), 2);
    EXPECT_TRUE(NoteIn(40));
    EXPECT_TRUE(IsSfxPlaying("CE-SecretRoom/creak_rope_loop"));
    // Allows up to 10 seconds for the monologue to finish by itself, without clicks.
    ASSERT_TRUE(RunUntil([&] { return Scene().GetMonolog() == nullptr; }, 10));
    ASSERT_NO_FATAL_FAILURE(StepDone());
    EXPECT_FALSE(Scene().AreBaseObjectsHidden());
    EXPECT_EQ(Look(), kFreshRoom);

    // The shovel is collected here so that the last entry can check it is no longer visible in the
    // room.
    Click("inv_CE-SHOVEL_o");
    Receive(L"CE-SHOVEL");
    ASSERT_NO_FATAL_FAILURE(Settle());

    // The notes: the wing locked until the note was read and put back.
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_JEWELERNOTES_CU", kNotes));
    // The wing zone refuses clicks until the note has been opened and closed again.
    EXPECT_FALSE(CloseUpTakes("CATHCER_WING"));
    ClickInCloseUp("CATCHER_JEWELERNOTES_NOTE_CU");
    Seconds(0.5f);
    // The note opens as a close-up of its own on top of the notes; closing it returns to the notes
    // close-up, not to the room.
    ASSERT_EQ(Scene().GetOpenCloseUp(), kNote);
    ClickInCloseUp("CATHCER_CLOSE_NOTE");
    Seconds(0.5f);
    ASSERT_EQ(Scene().GetOpenCloseUp(), kNotes);
    EXPECT_TRUE(NoteIn(41));
    EXPECT_TRUE(CloseUpTakes("CATHCER_WING"));
    // Once read, the note zone stops taking clicks, so the note cannot be reread from here.
    EXPECT_FALSE(CloseUpTakes("CATCHER_JEWELERNOTES_NOTE_CU"));
    ClickInCloseUp("CATHCER_WING");
    Receive(L"CE-BIRD-WING");
    EXPECT_EQ(GetGameInt(kWingCount, 0), 1);
    // The globe: input held while it opens, then the blueprint, which ends the notes.
    Hold(L"CE-GLOBE-PART");
    ClickInCloseUp("CATHCER_USE_PART");
    EXPECT_TRUE(IsSfxPlaying("CE-SecretRoom/insert_globus_detail"));
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    EXPECT_FALSE(Has(L"CE-GLOBE-PART"));
    ASSERT_NO_FATAL_FAILURE(Settle());
    // Only after settling does the map zone take clicks and the globe zone stop taking them.
    EXPECT_TRUE(CloseUpTakes("CATHCER_TAKE_MAP"));
    EXPECT_FALSE(CloseUpTakes("CATHCER_USE_PART"));
    ClickInCloseUp("CATHCER_TAKE_MAP");
    Receive(L"CE-CANNON-SIGHT-BLUEPRINT");
    ASSERT_NO_FATAL_FAILURE(Settle());
    // Taking the blueprint closes the close-up, and the notes zone in the room then refuses clicks
    // for good.
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    EXPECT_FALSE(Takes("CATCHER_JEWELERNOTES_CU"));

    // The pier door: the symbol, its latches, then the unlocking.
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_PIERDOOR_CU", kDoor));
    // The door zone is dead until the ship symbol is in.
    EXPECT_FALSE(CloseUpTakes("CATHCER_CLOSE_DOOR"));
    Hold(L"CE-WHARF-SYMBOL");
    ClickInCloseUp("CATHCER_USE_SIMBOL_SHIP");
    EXPECT_TRUE(IsSfxPlaying("CE-SecretRoom/insert_ship"));
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    ASSERT_NO_FATAL_FAILURE(Settle());
    ClickInCloseUp("CATHCER_CLOSE_DOOR");
    ASSERT_NO_FATAL_FAILURE(Settle());
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    // The unlocked door turns on the pier teleport in the room.
    EXPECT_TRUE(Takes("CATHCER_TELEPORT_PIER"));

    // The puzzle has freed the citizen: his talk, the letter, then only the idle talk.
    SetGameInt(kPuzzleState, 1);
    Enter();
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_CITIZEN_CU", kCitizen));
    EXPECT_EQ(CitizenLook(), Set({"CATHCER_FIRST_TALK", "SecretCitizenZoomHeadIdle_VAO"}));
    ClickInCloseUp("CATHCER_FIRST_TALK");
    // Waits up to 2 seconds for the talk animation to reach full alpha (255) while the idle head
    // is hidden.
    EXPECT_TRUE(RunUntil([&] { return CloseUpAlpha("SecretCitizenZoomTalk_VAO") == 255; }, 2));
    EXPECT_EQ(CloseUpAlpha("SecretCitizenZoomHeadIdle_VAO"), 0);
    ASSERT_NO_FATAL_FAILURE(Talk());
    // After the first talk the letter zone and the giving animation appear; the idle head shows
    // again.
    EXPECT_EQ(CitizenLook(),
              Set({"CATHCER_TAKE_FLOWER", "SecretCitizenZoomHeadIdle_VAO", "SecretCitizenZoomGive_VAO"}));
    ClickInCloseUp("CATHCER_TAKE_FLOWER");
    Receive(L"CE-SIGN-LETTER");
    ASSERT_NO_FATAL_FAILURE(Settle());
    EXPECT_EQ(CitizenLook(), Set({"CATHCER_IDLE", "SecretCitizenZoomHeadIdle_VAO"}));
    ClickInCloseUp("CATHCER_IDLE");
    ASSERT_NO_FATAL_FAILURE(Talk());
    // The idle talk can repeat and leaves the look unchanged.
    EXPECT_EQ(CitizenLook(), Set({"CATHCER_IDLE", "SecretCitizenZoomHeadIdle_VAO"}));

    std::set<int> tasks;
    for (int id = kFirstTask; id <= kLastTask; ++id)
        tasks.insert(id);
    EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), tasks);
    EXPECT_EQ(Flags(), std::set<std::wstring>(kAllFlags.begin(), kAllFlags.end()));
    // The room never writes the puzzle state: it still reads 1 and not the fallback 2.
    EXPECT_EQ(GetGameInt(kPuzzleState, 2), 1);
    // On the next entry the citizen is gone whatever the puzzle says.
    CloseCloseUp();
    Enter();
    EXPECT_EQ(Look(), Set({"CATHCER_TELEPORT_PIER", "CE-SecretRoom_open-door-to-berth_f", "CE-SecretRoom_piece-globe_f",
                           "CE-SecretRoom_open-door-mi_f", "CE-SecretRoom_cut-the-rope-mi_f"}));
    EXPECT_FALSE(Object("inv_CE-SHOVEL_o")->IsVisible());
}

// Checks that the first-entry movie is cut short at the end of its monologue line and stays off on
// later visits.
TEST_F(CE_SecretRoomTest, TheFirstEntrysMovieIsCutWhenItsSevenSecondLineEnds) {
    Enter();
    ASSERT_NE(Scene().GetMonolog(), nullptr);
    const MovieObj *movie = Scene().GetMovie("FIRST_CUT");
    ASSERT_NE(movie, nullptr);
    // At 6 seconds both the line and the movie still run. The line then has to end within 2.5 more
    // seconds, so between 6 and 8.5 seconds in all.
    Seconds(6);
    // The movie runs longer than the line it plays under.
    EXPECT_NE(Scene().GetMonolog(), nullptr);
    EXPECT_TRUE(movie->HasVideo());
    EXPECT_TRUE(RunUntil([&] { return Scene().GetMonolog() == nullptr; }, 2.5f));
    Seconds(0.5f);
    // Half a second after the line ends, the movie has no video and zero alpha.
    EXPECT_FALSE(movie->HasVideo());
    EXPECT_EQ(movie->GetAlpha(), 0);
    EXPECT_FALSE(Scene().AreBaseObjectsHidden());
    EXPECT_TRUE(Flag(kFirstOpen));
    ASSERT_NO_FATAL_FAILURE(StepDone());
    // A later entry plays nothing.
    Enter();
    // The first-open flag written above suppresses the movie and its monologue.
    EXPECT_EQ(Scene().GetMonolog(), nullptr);
    EXPECT_FALSE(Scene().AreBaseObjectsHidden());
}

// Tries each zone with an empty hand and with the shovel, and checks that neither click uses
// anything.
TEST_F(CE_SecretRoomTest, EachZoneAnswersTheEmptyHandAndAnyOtherItemWithNothingUsed) {
    struct Case {
        // A null close-up sends the click to a room zone; otherwise opener is the room zone that
        // opens the close-up.
        const char *closeUp;  // null: a zone of the room
        const char *opener;
        const char *zone;
        std::vector<const wchar_t *> flags;
        // The citizen cases need state 1, since only then is the citizen's close-up reachable; the
        // rest use 2.
        int puzzle;
        const wchar_t *emptyHand;  // the remark; null: the zone takes or does something for an empty hand
        const wchar_t *withItem;   // "bubble", the item-on-item remark, or null for nothing
    } cases[] = {
        {nullptr, nullptr, "CATHCER_CLICK_MAN", {}, 2, L"BB_CE_SECRETROOM_CLICK_MAN", nullptr},
        {kNotes, "CATCHER_JEWELERNOTES_CU", "CATHCER_USE_PART", {}, 2, L"BB_CE_SECRETROOM_USE_GLOBE_PART", L"bubble"},
        {kNotes, "CATCHER_JEWELERNOTES_CU", "CATHCER_WING", {kReadNote}, 2, nullptr, nullptr},
        {kNotes, "CATCHER_JEWELERNOTES_CU", "CATHCER_TAKE_MAP", {kUsePart}, 2, nullptr, nullptr},
        {kDoor, "CATCHER_PIERDOOR_CU", "CATHCER_USE_SIMBOL_SHIP", {}, 2, L"BB_CE_SECRETROOM_USE_WHARF_SYMBOL",
         L"bubble"},
        {kDoor, "CATCHER_PIERDOOR_CU", "CATHCER_CLOSE_DOOR", {kUseShip}, 2, nullptr, nullptr},
        {kCitizen, "CATCHER_CITIZEN_CU", "CATHCER_FIRST_TALK", {}, 1, nullptr, nullptr},
        {kCitizen, "CATCHER_CITIZEN_CU", "CATHCER_TAKE_FLOWER", {kFirstTalk}, 1, nullptr, nullptr},
    };
    // For cases with a null emptyHand the empty-hand click is skipped altogether, since that zone
    // would take or start something.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.zone);
        // Each case starts from a fresh story, so flags, tasks and items from the previous case
        // don't leak in.
        FreshStory();
        SkipFirstEntry();
        SetFlags(c.flags);
        SetGameInt(kPuzzleState, c.puzzle);
        Enter();
        if (c.closeUp) {
            ASSERT_NO_FATAL_FAILURE(OpenCloseUp(c.opener, c.closeUp));
        }
        // Routes the same click to the close-up or to the room, depending on the case.
        const auto click = [&] { c.closeUp ? ClickInCloseUp(c.zone) : Click(c.zone); };
        if (c.emptyHand) {
            click();
            EXPECT_EQ(Message(), c.emptyHand);
            // Four seconds lets the empty-hand remark fade before the item is tried.
            Seconds(4);
        }
        Hold(L"CE-SHOVEL");
        click();
        // The click itself takes the last remark away.
        if (!c.withItem)
            Seconds(0.5f);
        ExpectAnswer(c.withItem);
        ASSERT_NO_FATAL_FAILURE(Settle());
        // The shovel is still held and the flags differ only by the first-open flag that
        // SkipFirstEntry set.
        EXPECT_TRUE(Has(L"CE-SHOVEL"));
        std::set<std::wstring> flags(c.flags.begin(), c.flags.end());
        flags.insert(kFirstOpen);
        EXPECT_EQ(Flags(), flags);
        EXPECT_TRUE(DoneTasks(kFirstTask, kLastTask).empty());
        EXPECT_EQ(Scene().GetMonolog(), nullptr);
        EXPECT_EQ(GetGameInt(kWingCount, 0), 0);
    }
}

// Maps each stored puzzle state, with and without the letter taken, to what the room shows of the
// mechanism and the citizen, and to whether the rope creak plays.
TEST_F(CE_SecretRoomTest, TheGraphPuzzlesStateSetsTheMechanismAndTheCitizen) {
    const std::set<std::string> bound = {"CATHCER_TELEPORT_MG", "CATHCER_CLICK_MAN", "SecretCitizenRopes_VAO",
                                         "CE-SecretRoom_shadow-man_f"};
    // Copies the bound look and adds names, so each case lists only what its state adds.
    const auto with = [&](std::set<std::string> look, std::initializer_list<const char *> more) {
        look.insert(more.begin(), more.end());
        return look;
    };
    struct Case {
        int state;
        bool letterTaken;
        std::set<std::string> look;  // of the mechanism and the citizen
        bool creaking;
    } cases[] = {
        {2, false, bound, true},
        {0, false, with(bound, {"CE-SecretRoom_open-door-mi_f"}), true},
        {3, false, with(bound, {"CE-SecretRoom_open-door-mi_f", "CE-SecretRoom_passed-mi_f"}), true},
        {4, false, with(bound, {"CE-SecretRoom_open-door-mi_f", "CE-SecretRoom_broken-glass-mi_f"}), true},
        {1, false,
         Set({"CATCHER_CITIZEN_CU", "SecretCitizenIdle_VAO", "CE-SecretRoom_shadow-man_f",
              "CE-SecretRoom_open-door-mi_f", "CE-SecretRoom_cut-the-rope-mi_f"}),
         false},
        {1, true, Set({"CE-SecretRoom_open-door-mi_f", "CE-SecretRoom_cut-the-rope-mi_f"}), false},
        {2, true, Set({"CATHCER_TELEPORT_MG", "CATHCER_CLICK_MAN", "SecretCitizenRopes_VAO"}), true},
    };
    // LookOf over these narrower lists restricts the comparison to the mechanism and citizen,
    // ignoring the notes, the door and the wing.
    const std::vector<const char *> mechanism = {
        "CATCHER_CITIZEN_CU", "CATHCER_TELEPORT_MG", "CATHCER_CLICK_MAN"};
    const std::vector<const char *> pictures = {
        "CE-SecretRoom_open-door-mi_f", "CE-SecretRoom_passed-mi_f", "CE-SecretRoom_broken-glass-mi_f",
        "CE-SecretRoom_cut-the-rope-mi_f", "CE-SecretRoom_shadow-man_f", "SecretCitizenRopes_VAO",
        "SecretCitizenIdle_VAO"};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " letter taken " << c.letterTaken);
        FreshStory();
        // Stops sounds left over from the previous case, so the creak check reflects only this
        // entry.
        StopAllSfx();
        SkipFirstEntry();
        if (c.letterTaken)
            SetFlags({kFirstTalk, kTakeFlower});
        SetGameInt(kPuzzleState, c.state);
        Enter();
        EXPECT_EQ(LookOf(mechanism, pictures), c.look);
        EXPECT_EQ(IsSfxPlaying("CE-SecretRoom/creak_rope_loop"), c.creaking);
    }
}

// Rebuilds the room at three checkpoints from flags alone and compares the room and both
// close-ups.
TEST_F(CE_SecretRoomTest, TheRoomAndItsCloseUpsAreRebuiltFromTheFlagsAtEachCheckpoint) {
    struct Case {
        const char *name;
        std::vector<const wchar_t *> flags;
        std::set<std::string> room;
        // Compared only when the room zone opens the close-up; in the last case both zones are
        // off, so the empty sets are never compared.
        std::set<std::string> notes;  // when its zone still takes clicks
        std::set<std::string> door;   // likewise
    } cases[] = {
        {"nothing done",
         {},
         kFreshRoom,
         Set({"CATCHER_JEWELERNOTES_NOTE_CU", "CATHCER_USE_PART", "CE-SecretRoom-JewelerNotesCU_note_f",
              "CE-SecretRoom-JewelerNotesCU_CE-BIRD-WING_o"}),
         Set({"CATHCER_USE_SIMBOL_SHIP", "CE-SecretRoom-PierDoorCU_patch_f",
              "CE-SecretRoom-PierDoorCU_lock-patch_f"})},
        {"the note read, the globe opened, the symbol in",
         {kReadNote, kUsePart, kUseShip},
         Set({"CATCHER_JEWELERNOTES_CU", "CATCHER_PIERDOOR_CU", "CATHCER_TELEPORT_MG", "CATHCER_CLICK_MAN",
              "CE-SecretRoom_wing_f", "CE-SecretRoom_plate-drawing_f", "CE-SecretRoom_piece-globe_f",
              "CE-SecretRoom_plate-globe_f", "CE-SecretRoom_shadow-man_f", "SecretCitizenRopes_VAO"}),
         Set({"CATHCER_WING", "CATHCER_TAKE_MAP", "CE-SecretRoom-JewelerNotesCU_CE-BIRD-WING_o",
              "CE-SecretRoom-JewelerNotesCU_CE-GLOBE-PART_o", "CE-SecretRoom-JewelerNotesCU_open_f",
              "CE-SecretRoom-JewelerNotesCU_CE-CANNON-SIGHT-BLUEPRINT_o"}),
         Set({"CATHCER_CLOSE_DOOR", "CE-SecretRoom-PierDoorCU_lock-patch_f"})},
        {"the wing and the blueprint taken, the door open",
         {kReadNote, kTakeWing, kUsePart, kTakeMap, kUseShip, kOpenDoor},
         Set({"CATHCER_TELEPORT_MG", "CATHCER_CLICK_MAN", "CATHCER_TELEPORT_PIER",
              "CE-SecretRoom_open-door-to-berth_f", "CE-SecretRoom_piece-globe_f", "CE-SecretRoom_shadow-man_f",
              "SecretCitizenRopes_VAO"}),
         {},
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FreshStory();
        SkipFirstEntry();
        SetFlags(c.flags);
        Enter();
        EXPECT_EQ(Look(), c.room);
        if (Takes("CATCHER_JEWELERNOTES_CU")) {
            ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_JEWELERNOTES_CU", kNotes));
            EXPECT_EQ(NotesLook(), c.notes);
            CloseCloseUp();
        }
        if (Takes("CATCHER_PIERDOOR_CU")) {
            ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_PIERDOOR_CU", kDoor));
            EXPECT_EQ(DoorLook(), c.door);
            // The latches stand as they ended.
            if (Flag(kUseShip)) {
                const VertexAnimObj *latches = CloseUp()->GetVertexAnim("SECRETROOMDOORLATCHES_VAO");
                ASSERT_NE(latches, nullptr);
                EXPECT_GT(latches->GetFrame(), 0);
            }
            CloseCloseUp();
        }
    }
}

// Unlocks the door and checks that the close-up leaves the stack at once, starts closing only
// after one second, and that the pier teleport then leads to CE-Wharf.
TEST_F(CE_SecretRoomTest, UnlockingTheDoorGivesInputBackAfterOneSecondAndClosesItsCloseUp) {
    SkipFirstEntry();
    SetFlag(kUseShip);
    Enter();
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_PIERDOOR_CU", kDoor));
    CloseUpLoaderBase *door = CloseUp();
    ClickInCloseUp("CATHCER_CLOSE_DOOR");
    EXPECT_TRUE(IsSfxPlaying("CE-SecretRoom/unlock_door"));
    // The task is marked on the click itself, not after the animation.
    EXPECT_TRUE(Done(423));
    // Off the stack and the way on at once; the close-up itself still shows.
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    EXPECT_TRUE(door->IsPopped());
    EXPECT_FALSE(door->IsClosing());
    EXPECT_TRUE(Takes("CATHCER_TELEPORT_PIER"));
    EXPECT_FALSE(Takes("CATCHER_PIERDOOR_CU"));
    // At 0.9 seconds the close-up is still not closing; the step finishing around 1.0 second is
    // what starts its closing.
    Seconds(0.9f);
    EXPECT_FALSE(door->IsClosing());
    ASSERT_NO_FATAL_FAILURE(StepDone(1.0f));
    EXPECT_TRUE(door->IsClosing());
    Seconds(1);
    Click("CATHCER_TELEPORT_PIER");
    // Allows up to 5 seconds for the teleport to reach CE-Wharf; the current key is printed on
    // failure.
    EXPECT_TRUE(RunUntil([&] { return CurrentKey() == "CE-Wharf"; }, 5)) << CurrentKey();
}

// Using the globe first must not read the note for the player.
TEST_F(CE_SecretRoomTest, TheGlobeSetBeforeTheNoteIsReadLeavesTheNoteAndTheWingAsTheyWere) {
    SkipFirstEntry();
    Enter();
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_JEWELERNOTES_CU", kNotes));
    Hold(L"CE-GLOBE-PART");
    ClickInCloseUp("CATHCER_USE_PART");
    ASSERT_NO_FATAL_FAILURE(Settle());
    // Task 420 is done, yet task 418 stays open. The note zone still takes clicks, the wing zone
    // doesn't, and the room's note picture stays visible.
    EXPECT_TRUE(Done(420));
    EXPECT_EQ(CloseUpAlpha("CE-SecretRoom-JewelerNotesCU_note_f"), 0);
    EXPECT_TRUE(CloseUpTakes("CATCHER_JEWELERNOTES_NOTE_CU"));
    EXPECT_FALSE(CloseUpTakes("CATHCER_WING"));
    EXPECT_GT(Alpha("CE-SecretRoom_note_f"), 0);
    EXPECT_FALSE(Done(418));
}

// Every flag true together with state 1 gives the same look as the story's final entry, with no
// monologue, and input is free within a second.
TEST_F(CE_SecretRoomTest, AProfileWithEveryFlagTrueBuildsTheRoomWithoutAnErrorLine) {
    SetFlags(kAllFlags);
    SetGameInt(kPuzzleState, 1);
    Enter();
    EXPECT_EQ(Scene().GetMonolog(), nullptr);
    EXPECT_EQ(Look(), Set({"CATHCER_TELEPORT_PIER", "CE-SecretRoom_open-door-to-berth_f",
                           "CE-SecretRoom_piece-globe_f", "CE-SecretRoom_open-door-mi_f",
                           "CE-SecretRoom_cut-the-rope-mi_f"}));
    Seconds(1);
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
}

// Plays the graph puzzle from the room itself: hang the weights, solve, break the glass, pull the
// pin, then check the citizen is free back in the room.
TEST_F(CE_SecretRoomTest, TheGraphPuzzlePlayedFromTheRoomFreesTheCitizenOnTheWayBack) {
    SkipFirstEntry();
    Enter();
    // Two weights are added, since the puzzle accepts only the complete weights.
    Panel().AddItemAtOnce(L"CE-WEIGHTS");
    Panel().AddItemAtOnce(L"CE-WEIGHTS");
    WaitForIdleBar();
    Click("CATHCER_TELEPORT_MG");
    ASSERT_TRUE(RunUntil([&] { return dynamic_cast<CE_SecretRoomMG *>(Current()) != nullptr; }, 5)) << CurrentKey();
    Seconds(0.7f);
    auto &puzzle = *dynamic_cast<CE_SecretRoomMG *>(Current());
    InventoryPanel &panel = *puzzle.GetInventoryPanel();
    ASSERT_TRUE(RunUntil([&] { return panel.IsIdle(); }, 3));
    // Takes the weights icon from the puzzle's own panel, then clicks the board at (640, 300) to
    // hang them.
    panel.TakeItem(panel.GetIcon(L"CE-WEIGHTS"), 0, 1);
    mDriver.RunFrames(5, 10, false);
    GameFixture::ClickPoint(mDriver, puzzle, 640, 300);
    ASSERT_EQ(GetGameInt(kPuzzleState, 2), 0);
    EXPECT_TRUE(Done(456));
    // Input returns once the cover is gone; dragging before that would not move any node.
    ASSERT_TRUE(RunUntil([&] { return puzzle.GetMouseLayer() == 0; }, 5));

    // The solver's drawing made with the mouse, each node taken where no other covers it.
    const std::vector<Graph::Move> moves = Graph::Solve(puzzle.GetBoard());
    ASSERT_FALSE(moves.empty());
    for (const Graph::Move &move : moves) {
        FPoint grip;
        // Each node is gripped at a point no other node covers, so the drag picks the intended
        // node.
        ASSERT_TRUE(Graph::GripOf(puzzle.GetBoard(), move.mNode, grip)) << move.mNode;
        GameFixture::DragPoint(mDriver, puzzle, grip.mX, grip.mY, move.mTo.mX, move.mTo.mY);
        mDriver.RunFrames(2, 10, false);
    }
    ASSERT_EQ(GetGameInt(kPuzzleState, 2), 4);
    Seconds(0.5f);
    MiniGame::DismissAchievementCard(mDriver, puzzle);

    // The hammer onto the glass, then the pin.
    DreamInteractiveObjExt *hammer = puzzle.GetHammer();
    ASSERT_NE(hammer, nullptr);
    GameFixture::ClickPoint(mDriver, puzzle, hammer->GetX(), hammer->GetY());
    // The hammer is carried from (240, 97) toward the glass at (538, 263) in four quarter steps;
    // step 1 lands at (314.5, 138.5).
    for (int step = 1; step <= 4; ++step) {
        float x = 0, y = 0;
        puzzle.SceneToScreen(240 + (538 - 240) * float(step) / 4, 97 + (263 - 97) * float(step) / 4, false, x, y);
        mDriver.MouseMove(int(x), int(y));
        mDriver.RunFrames(1, 10, false);
    }
    GameFixture::ClickPoint(mDriver, puzzle, 538, 263);
    // Waits for the glass animation to release input before the second click on the same spot
    // pulls the pin.
    ASSERT_TRUE(RunUntil([&] { return puzzle.GetMouseLayer() == 0; }, 5));
    GameFixture::ClickPoint(mDriver, puzzle, 538, 263);
    EXPECT_EQ(GetGameInt(kPuzzleState, 2), 1);
    EXPECT_TRUE(Done(457));
    // Allows up to 8 seconds for the puzzle to leave for the room.
    ASSERT_TRUE(RunUntil([&] { return CurrentKey() == kRoom; }, 8)) << CurrentKey();
    Seconds(0.7f);
    // The card may or may not show, so its result is only printed if the step fails.
    const bool card = MiniGame::DismissAchievementCard(mDriver, Scene());
    ASSERT_NO_FATAL_FAILURE(StepDone()) << card;

    // The citizen stands free in the room.
    EXPECT_TRUE(Takes("CATCHER_CITIZEN_CU"));
    EXPECT_FALSE(Takes("CATHCER_TELEPORT_MG"));
    EXPECT_FALSE(Takes("CATHCER_CLICK_MAN"));
    EXPECT_GT(Alpha("CE-SecretRoom_cut-the-rope-mi_f"), 0);
    EXPECT_EQ(Alpha("SecretCitizenRopes_VAO"), 0);
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_CITIZEN_CU", kCitizen));
}

namespace {

// The room whose description lacks a movie or an animation: the step reports it and ends at once.
class CE_SecretRoomWithoutPartsTest : public CE_SecretRoomTest {
protected:
    // Uses its own report list instead of the story reports.
    CE_SecretRoomWithoutPartsTest() : CE_SecretRoomTest({"no sound"}) {}

    // Removes from the first match of line to just after the next newline, so any indentation
    // before the match stays and joins the following line. The match must be present, or the test
    // stops.
    void Drop(const std::string &path, const std::string &line) {
        const std::string text = ReadDataFile(path);
        const size_t at = text.find(line);
        ASSERT_NE(at, std::string::npos) << line;
        ReplaceDataFile(path, text.substr(0, at) + text.substr(text.find('\n', at) + 1));
    }
};

}  // namespace

// With the movie or the globe animation removed from the data, the dependent step still finishes
// and logs the missing id.
TEST_F(CE_SecretRoomWithoutPartsTest, AMissingMovieOrAnimationEndsItsStepAtOnceWithALogLine) {
    // The first entry without its movie.
    Drop("Res/Scenes/CE-SecretRoom/scene_base.xml", "<MovieObj id=\"FIRST_CUT\"");
    Enter();
    ASSERT_NE(Scene().GetMonolog(), nullptr);
    // Without the movie the monologue must still end, within 1.5 seconds.
    EXPECT_TRUE(RunUntil([&] { return Scene().GetMonolog() == nullptr; }, 1.5f));
    ASSERT_NO_FATAL_FAILURE(StepDone());
    EXPECT_GT(LogLinesWith("FIRST_CUT"), 0);
    EXPECT_FALSE(Scene().AreBaseObjectsHidden());

    // The globe without its animation: opened at once, input back.
    Drop("Res/Scenes/CE-SecretRoom/closeups/CE-SecretRoom-JewelerNotesCU/scene_base.xml",
         "<VertexAnimObj id=\"SECRETGLOBEAMERICA_VAO\"");
    Enter();
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_JEWELERNOTES_CU", kNotes));
    Hold(L"CE-GLOBE-PART");
    ClickInCloseUp("CATHCER_USE_PART");
    // Without the animation, input is free right after the click and the map zone is live at once.
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    EXPECT_TRUE(CloseUpTakes("CATHCER_TAKE_MAP"));
    EXPECT_GT(LogLinesWith("SECRETGLOBEAMERICA_VAO"), 0);
}

}  // namespace CE_SecretRoomTests
