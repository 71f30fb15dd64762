// The square before Villa Borghese played in the game over the generated tree: the four close-ups and the orange
// light in story order with the tasks and flags they write, the first-visit film played, skipped or left, the
// square rebuilt from its flags at its checkpoints, the answers of every zone to the wrong hand, the two takings of
// a close-up in either order, the gallery door under the mouse once the gate is open, and steps whose animation or
// film is missing ending at once.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "LocationFixture.h"
#include "core/Strings.h"
#include "game/achievements/AchievementsCongratulation.h"
#include "game/achievements/AchievementsViewSistem.h"
#include "game/content/chapter3/CH3_Villa_Borghese.h"
#include "game/hud/LightBox.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "game/scenes/MotionCatcher.h"
#include "objects/CutSceneMonolog.h"
#include "objects/MovieObj.h"
#include "objects/VaoDoors.h"
#include "player/GameState.h"
#include "player/Profile.h"
#include "player/Users.h"
#include "support/LiveObjects.h"

namespace VillaBorgheseTests {

using namespace Vesk;

namespace {

// Scene and close-up names are compared by OpenCloseUp and by GetOpenCloseUp. GetOpenCloseUp
// yields one of the four close-up names, or an empty string once the close-up has closed.
const char kVilla[] = "CH3-Villa-Borghese";
const char kFlagpole[] = "CH3-Villa-Borghese-flagpoleCU";
const char kMailbox[] = "CH3-Villa-Borghese-MailboxCU";
const char kEntrance[] = "CH3-Villa-Borghese-EntranceCU";
const char kStoneCup[] = "CH3-Villa-Borghese-StoneCupCU";
// This catcher leads into the gallery. The tests expect it to take clicks only after both eagle
// flags are set.
const char kGalleryWay[] = "CATHCER_TELEPORT_BORGHESE_GALLERY";
// This bubble text is expected when any item is held over a zone that is a taking rather than a
// use.
const wchar_t kItemOnItem[] = L"bb_i_can't_use_item_on_item";
// FreshStory sets this flag so Enter skips the first-visit monolog. The film test clears the
// profile without it, so the film plays.
const wchar_t kFilmPlayed[] = L"Pm_IsFirstVideoPlayed";

// These are the twelve story flags in story order. Flags() reports which of them are set, and the
// story test expects every one of them at its end.
const wchar_t *const kStoryFlags[] = {
    L"Pm_Flagpole_IsSoatUsed",  L"Pm_Flagpole_HandleUsed",    L"Pm_Flagpole_IsMarbleTaken", L"Pm_Mailbox_OpenBox",
    L"Pm_Mailbox_TakeDrawing",  L"Pm_Mailbox_UseKey",         L"Pm_Mailbox_Turn_Key",       L"Pm_Mailbox_Take_Salamander",
    L"Pm_Entrance_IsEagle1Used", L"Pm_Entrance_IsEagle2Used", L"Pm_StoneCup_IsSingUsed",    L"Pm_StoneCup_IsBagTaken"};

// These seven catchers and the pictures below are the names Look() reports on. The checkpoint
// cases list, per flag set, which of them the square shows.
const std::vector<const char *> kCatchers = {"CATCHER_CU_FLAGPOLE", "CATCHER_CU_MAILBOX", "CATCHER_CU_ENTRANCE",
                                             "CATCHER_CU_STONE_CUP", kGalleryWay, "CATHCER_LIGHT",
                                             "CATHCER_TELEPORT_BORGHESE_GARDENS"};
const std::vector<const char *> kPictures = {
    "CH3-Villa-Borghese_dove_f",     "CH3-Villa-Borghese_lever_f",      "CH3-Villa-Borghese_open-lantern_f",
    "CH3-Villa-Borghese_marble_f",   "CH3-Villa-Borghese_open-post_f",  "CH3-Villa-Borghese_blueprint_f",
    "CH3-Villa-Borghese_key_f",      "CH3-Villa-Borghese_open-box_f",   "CH3-Villa-Borghese_salamander_f",
    "CH3-Villa-Borghese_eagle1_f",   "CH3-Villa-Borghese_eagle2_f",     "CH3-Villa-Borghese_bag_f",
    "CH3-Villa-Borghese_open-vase_f", "CH3-Villa-Borghese_blue-light_lm2"};

// The fixture enters CH3_Villa_Borghese under kVilla. The missing-resource fixture below passes an
// empty list here, and its test expects log lines containing "cannot play", which this list's
// "cannot" entry would match.
class VillaBorgheseTest : public Location::LocationTest<CH3_Villa_Borghese> {
protected:
    VillaBorgheseTest()
        : LocationTest(kVilla, {"has no object", "not found", "missing", "MessageBox", "rror", "cannot", "can't",
                                "Can't"}) {}

    // A story from scratch, the first-visit film already seen.
    void FreshStory() {
        // The profile is cleared first, so the casual mode and the film flag written next are not
        // wiped by the clear.
        Profile::Instance().Clear(true);
        SetHardMode(kModeCasual);
        SetFlag(kFilmPlayed);
    }
    // This is the subset of kStoryFlags currently set. It is empty right after FreshStory.
    std::set<std::wstring> Flags() { return FlagsOf(kStoryFlags); }
    std::set<std::string> Look() { return LookOf(kCatchers, kPictures); }
    // Until the scene takes clicks again and the bar is at rest; no step may hold the input longer than 10 s.
    void Settle() {
        // Mouse layer 0 is the scene taking clicks again; the play helpers see layer 1 while an
        // animation runs. After the condition holds, 40 more frames run, so the checks that follow
        // do not land on the very frame input came back.
        EXPECT_TRUE(RunUntil([&] { return Scene().GetMouseLayer() == 0 && Panel().IsIdle(); }, 10));
        mDriver.RunFrames(40, 10, false);
    }
    // The item used on a zone of the open close-up: it leaves the hand and the input is blocked meanwhile.
    void UseIn(const char *zone, const wchar_t *item) {
        // The item is checked gone before Settle, so it must leave the hand on the click itself
        // and not only when the animation ends.
        Hold(item);
        ClickInCloseUp(zone);
        EXPECT_FALSE(Has(item)) << NarrowString(item);
        Settle();
    }
    void TakeIn(const char *zone, const wchar_t *item) {
        // A taking is clicked with whatever hand the caller left. Receive expects the named item
        // to come in from that click before the scene is left to settle.
        ClickInCloseUp(zone);
        Receive(item);
        Settle();
    }
    void MoveTo(float sceneX, float sceneY) {
        // Scene coordinates are turned into screen pixels for the mouse driver. The 0.8 s wait
        // gives hover effects time to start before the caller checks them.
        float x = 0, y = 0;
        Scene().SceneToScreen(sceneX, sceneY, false, x, y);
        mDriver.MouseMove(int(x), int(y));
        Seconds(0.8f);
    }
    std::string Current() {
        // The result is an empty string when the current scene is absent or is not an HoGameScene,
        // so comparisons fail instead of crashing.
        auto *scene = dynamic_cast<HoGameScene *>(App().GetSceneManager()->GetCurrentScene());
        return scene ? scene->GetSceneName() : std::string();
    }
    // The flagpole played through: the stoat fetches the dove, the handle opens the lantern, the marble taken.
    void PlayFlagpole() {
        // The helpers play each close-up from its closed state. Each one asserts entry, so a
        // failed open stops the calling test through ASSERT_NO_FATAL_FAILURE.
        ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_CU_FLAGPOLE", kFlagpole));
        // The marble cannot be taken until the handle has opened the lantern.
        EXPECT_FALSE(CloseUpTakes("CATHCER_FLAGPOLE_TAKE_MARBLE"));
        Hold(L"CH1-STOAT");
        ClickInCloseUp("CATHCER_FLAGPOLE_USE_SOAT");
        // Input is blocked while the stoat's run plays, straight after the click.
        EXPECT_EQ(Scene().GetMouseLayer(), 1);
        Receive(L"CH3-DOVE-SYMBOL");
        Settle();
        // Unlike the used items, the stoat comes back to the inventory after fetching the dove.
        EXPECT_TRUE(Has(L"CH1-STOAT"));
        EXPECT_EQ(Scene().GetOpenCloseUp(), kFlagpole);
        // The dove picture in the square is faded to alpha 0 once the dove is fetched.
        EXPECT_EQ(Alpha("CH3-Villa-Borghese_dove_f"), 0);
        Hold(L"CH3-FLAGPOLE-HANDLE");
        ClickInCloseUp("CATHCER_FLAGPOLE_USE_HANDLE");
        EXPECT_EQ(Scene().GetMouseLayer(), 1);
        // The handle leaves the hand on the click, while input is still blocked.
        EXPECT_FALSE(Has(L"CH3-FLAGPOLE-HANDLE"));
        Settle();
        EXPECT_TRUE(CloseUpTakes("CATHCER_FLAGPOLE_TAKE_MARBLE"));
        EXPECT_TRUE(Shown("CH3-Villa-Borghese_open-lantern_f"));
        TakeIn("CATHCER_FLAGPOLE_TAKE_MARBLE", L"CH3-PIECE-OF-MARBLE");
        Seconds(0.5f);
        // The marble is the second of the flagpole's two takings, the dove being the first. It
        // closes the close-up within 0.5 s, and the square's flagpole catcher then takes no
        // clicks.
        EXPECT_EQ(Scene().GetOpenCloseUp(), "");
        EXPECT_FALSE(Takes("CATCHER_CU_FLAGPOLE"));
    }
    void PlayMailbox() {
        ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_CU_MAILBOX", kMailbox));
        // The door is opened with an empty hand. Holding an item over it does nothing, as the door
        // test shows.
        ClickInCloseUp("CATHCER_MAILBOX_OPEN_DOOR");
        Settle();
        EXPECT_TRUE(Shown("CH3-Villa-Borghese_blueprint_f"));
        TakeIn("CATHCER_MAILBOX_TAKE_GRAPE_DRAWING", L"CH3-GRAPE-DRAWING");
        // The drawing is one of two takings, so the mailbox stays open until the salamander is
        // taken as well.
        EXPECT_EQ(Scene().GetOpenCloseUp(), kMailbox);
        UseIn("CATHCER_MAILBOX_USE_KEY", L"CH3-SECRET-BOX-OPENER");
        EXPECT_TRUE(Shown("CH3-Villa-Borghese_key_f"));
        // A second click on the same zone, now with an empty hand, turns the key that UseIn put
        // in.
        ClickInCloseUp("CATHCER_MAILBOX_USE_KEY");
        EXPECT_EQ(Scene().GetMouseLayer(), 1);
        // The safe opens 1.5 s after the turn.
        Seconds(1.2f);
        // A wait of 1.2 s falls short of the 1.5 s before the safe opens, so input must still be
        // blocked here.
        EXPECT_EQ(Scene().GetMouseLayer(), 1);
        Settle();
        EXPECT_TRUE(Shown("CH3-Villa-Borghese_salamander_f"));
        TakeIn("CATHCER_MAILBOX_TAKE_SALAMANDER", L"CH3-SALAMANDER-SYMBOL");
        Seconds(0.5f);
        EXPECT_EQ(Scene().GetOpenCloseUp(), "");
        EXPECT_FALSE(Takes("CATCHER_CU_MAILBOX"));
    }
    void PlayEntrance() {
        ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_CU_ENTRANCE", kEntrance));
        // EAGLE2 goes in first. With one eagle in, the gallery way still takes no clicks.
        UseIn("CATHCER_ENTRANCE_OPENER", L"CH3-EAGLE2");
        EXPECT_FALSE(Takes(kGalleryWay));
        Hold(L"CH3-EAGLE1");
        ClickInCloseUp("CATHCER_ENTRANCE_OPENER");
        EXPECT_EQ(Scene().GetMouseLayer(), 1);
        Settle();
        // The close-up closes after the gate's animation. The extra 1.5 s past Settle lets it
        // close before the checks.
        Seconds(1.5f);
        EXPECT_EQ(Scene().GetOpenCloseUp(), "");
        EXPECT_TRUE(Takes(kGalleryWay));
        EXPECT_FALSE(Takes("CATCHER_CU_ENTRANCE"));
    }
    void PlayStoneCup() {
        ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_CU_STONE_CUP", kStoneCup));
        // The bag cannot be taken until the sign has been used on the cup.
        EXPECT_FALSE(CloseUpTakes("CATHCER_STONE_CUP_TAKE_BAG"));
        UseIn("CATHCER_STONE_CUP_USE_SING", L"CH3-LEGIO-SIGN");
        EXPECT_TRUE(CloseUpTakes("CATHCER_STONE_CUP_TAKE_BAG"));
        EXPECT_TRUE(Shown("CH3-Villa-Borghese_bag_f"));
        TakeIn("CATHCER_STONE_CUP_TAKE_BAG", L"CH3-BAG-WITH-STONES");
        Seconds(0.5f);
        EXPECT_EQ(Scene().GetOpenCloseUp(), "");
        EXPECT_FALSE(Takes("CATCHER_CU_STONE_CUP"));
    }
};

}  // namespace

TEST_F(VillaBorgheseTest, TheStoryInItsOrderMarksTasks335And340To351AndWritesItsKeys) {
    FreshStory();
    // This is set before Enter, so the scene is built with the light box counted as taken for the
    // light step below.
    SetGameInt(L"LIGHT_BOX_IS_TAKEN", 1);
    // The stoat's counter is read first. The check after the flagpole is then relative, holding
    // whatever count the profile starts with.
    const int stoatEvents = GetAchieveCount(11);
    Enter();
    EXPECT_EQ(Scene().GetMonolog(), nullptr);
    ASSERT_NO_FATAL_FAILURE(PlayFlagpole());
    EXPECT_EQ(GetAchieveCount(11), stoatEvents + 1);
    ASSERT_NO_FATAL_FAILURE(PlayMailbox());
    ASSERT_NO_FATAL_FAILURE(PlayEntrance());
    ASSERT_NO_FATAL_FAILURE(PlayStoneCup());

    // The orange light caught with the light box.
    const BaseGameObj *light = Object("CATHCER_LIGHT");
    ASSERT_NE(light, nullptr);
    // The light box is lifted over the light's own scene position before the click, so the click
    // lands on the catcher with the box raised.
    LiftLightBoxOver(light->GetX(), light->GetY(), true);
    Click("CATHCER_LIGHT");
    // Catching the orange light may take up to 10 s before its congratulation is closed.
    EXPECT_TRUE(RunUntil([] { return LightBox::IsLightTaken("ORANGE"); }, 10));
    CloseLightCongratulation();
    EXPECT_FALSE(Takes("CATHCER_LIGHT"));

    // The expected set is 335 plus 340 to 351, thirteen ids. Because DoneTasks covers 335 to 351,
    // tasks 336 to 339 must stay undone.
    std::set<int> tasks = {335};
    for (int id = 340; id <= 351; ++id)
        tasks.insert(id);
    EXPECT_EQ(DoneTasks(335, 351), tasks);
    EXPECT_EQ(Flags(), std::set<std::wstring>(std::begin(kStoryFlags), std::end(kStoryFlags)));
    EXPECT_TRUE(GetGameBool(L"LIGHT_BOX_LIGHT_STATE_ORANGE", false));
    // The stoat and every taken item remain in the inventory.
    for (const wchar_t *item : {L"CH1-STOAT", L"CH3-DOVE-SYMBOL", L"CH3-PIECE-OF-MARBLE", L"CH3-GRAPE-DRAWING",
                                L"CH3-SALAMANDER-SYMBOL", L"CH3-BAG-WITH-STONES"}) {
        EXPECT_TRUE(Has(item)) << NarrowString(item);
    }
    // Each item used on a zone is gone.
    for (const wchar_t *item :
         {L"CH3-FLAGPOLE-HANDLE", L"CH3-SECRET-BOX-OPENER", L"CH3-EAGLE1", L"CH3-EAGLE2", L"CH3-LEGIO-SIGN"}) {
        EXPECT_FALSE(Has(item)) << NarrowString(item);
    }
}

// The stoat's achievement counts its uses in the player's records: the fifth, here, is congratulated at once.
TEST_F(VillaBorgheseTest, TheStoatsFifthUseAtTheFlagpoleIsCongratulatedInTheSquare) {
    FreshStory();
    // The count is written in slot 2 while the story runs in the slot the test started in. The
    // current slot is saved and restored around the write.
    const int slot = GetCurrentSlot();
    SetCurrentSlot(2);
    // A count of 4 plus this use gives 5, matching the "5_TIMES" text key checked below.
    SetGameInt(L"Achieve-011", 4);
    SetCurrentSlot(slot);
    Enter();
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_CU_FLAGPOLE", kFlagpole));
    Hold(L"CH1-STOAT");
    ClickInCloseUp("CATHCER_FLAGPOLE_USE_SOAT");
    // This looks for a congratulation pop-up with id 11 on layer 1 of the scene.
    const auto congratulated = [this] {
        for (const AchievementsCongratulation *popUp : Live::OnLayer<AchievementsCongratulation>(Scene(), 1))
            if (popUp->GetId() == 11)
                return true;
        return false;
    };
    // Queued for any scene, it shows once the square takes clicks again.
    Receive(L"CH3-DOVE-SYMBOL");
    // The pop-up may show at once, or wait as pending with kShowAnywhere while the close-up holds
    // the screen.
    EXPECT_TRUE(congratulated() || GetPendingCongratulationState(11) == AchievementsViewSistem::kShowAnywhere);
    // Closing the close-up gives the square its clicks back, which is when a pending
    // congratulation can appear.
    CloseCloseUp();
    EXPECT_TRUE(RunUntil(congratulated, 10)) << GetPendingCongratulationState(11) << " " << Scene().GetMouseLayer();
    EXPECT_EQ(GetAchieveCount(11), 5);
    EXPECT_EQ(GetAchievementTextKey(11, 0), L"TT_ACHIEVE__STOAT_5_TIMES_USED");
    // Task 340 is marked by the stoat's use alone, before the handle.
    EXPECT_TRUE(Done(340));
}

TEST_F(VillaBorgheseTest, TheFirstVisitFilmPlaysUntilItEndsOrIsSkippedAndIsShownAgainWhenLeftMidway) {
    // One pass runs per ending, each starting from a cleared profile with the film flag unset.
    enum class End { kPlayed, kSkipped, kLeft };
    for (End end : {End::kPlayed, End::kSkipped, End::kLeft}) {
        SCOPED_TRACE(int(end));
        Profile::Instance().Clear(true);
        Enter();
        ASSERT_NE(Scene().GetMonolog(), nullptr);
        // The square's own objects are hidden while the film's monolog runs.
        EXPECT_TRUE(Scene().AreBaseObjectsHidden());
        const auto *film = dynamic_cast<const MovieObj *>(Object("VILLA_BORGHESE_FIRSTVIDEO_MOVIE"));
        ASSERT_NE(film, nullptr);
        if (end == End::kLeft) {
            // Leaving mid-film for another scene must not set the flag, so the next entry shows
            // the film again. The pass then skips the checks made after a finished film.
            SceneManager::ChangeScene("CH2-PublicSquare", 0);
            mDriver.RunFrames(60);
            EXPECT_FALSE(Flag(kFilmPlayed));
            Enter();
            EXPECT_NE(Scene().GetMonolog(), nullptr);
            continue;
        }
        // A click on the monolog skips the film. The played ending simply lets it run out.
        if (end == End::kSkipped)
            Scene().GetMonolog()->SimulateClick();
        // Either ending must remove the monolog within 10 s and write the film flag.
        EXPECT_TRUE(RunUntil([&] { return Scene().GetMonolog() == nullptr; }, 10));
        EXPECT_TRUE(Flag(kFilmPlayed));
        EXPECT_FALSE(Scene().AreBaseObjectsHidden());
        // Back among the square's objects, faded out.
        EXPECT_EQ(film->GetMouseLayer(), 0);
        EXPECT_EQ(film->GetAlpha(), 0);
        // A remark follows the film. StepDone lets it finish before the re-entry.
        EXPECT_EQ(Remark(), L"BB_CH3_VILLA_BORGHESE_FIRST_VIDEO_SOME_BBT");
        StepDone();
        // Seen once, never again.
        Enter();
        EXPECT_EQ(Scene().GetMonolog(), nullptr);
        EXPECT_FALSE(Scene().AreBaseObjectsHidden());
    }
}

TEST_F(VillaBorgheseTest, TheSquareIsRebuiltFromItsFlagsAtEachCheckpoint) {
    // These ten names are a first visit's look: six catchers, without the gallery way, and four
    // pictures.
    const std::set<std::string> fresh = {
        "CATCHER_CU_FLAGPOLE", "CATCHER_CU_MAILBOX", "CATCHER_CU_ENTRANCE", "CATCHER_CU_STONE_CUP", "CATHCER_LIGHT",
        "CATHCER_TELEPORT_BORGHESE_GARDENS", "CH3-Villa-Borghese_dove_f", "CH3-Villa-Borghese_eagle1_f",
        "CH3-Villa-Borghese_eagle2_f", "CH3-Villa-Borghese_blue-light_lm2"};
    // Expected looks are written as changes to fresh through Location::LookChanged, naming what
    // goes and what comes.
    const auto with = [&](std::vector<std::string> gone, std::vector<std::string> come) {
        return Location::LookChanged(fresh, gone, come);
    };
    // Each case sets only flags and the orange light state, then enters. Nothing is played, so the
    // look comes from the flags alone.
    struct Case {
        const char *what;
        std::vector<const wchar_t *> flags;
        bool lightTaken;
        std::set<std::string> look;
    } cases[] = {
        {"a first visit", {}, false, fresh},
        {"the dove fetched, the lantern open, the mailbox open, the key in, one eagle",
         {L"Pm_Flagpole_IsSoatUsed", L"Pm_Flagpole_HandleUsed", L"Pm_Mailbox_OpenBox", L"Pm_Mailbox_UseKey",
          L"Pm_Entrance_IsEagle1Used"},
         false,
         with({"CH3-Villa-Borghese_dove_f"},
              {"CH3-Villa-Borghese_lever_f", "CH3-Villa-Borghese_open-lantern_f", "CH3-Villa-Borghese_marble_f",
               "CH3-Villa-Borghese_open-post_f", "CH3-Villa-Borghese_blueprint_f", "CH3-Villa-Borghese_key_f"})},
        {"the drawing taken, the key turned, the gate open, the cup open, the light caught",
         {L"Pm_Mailbox_OpenBox", L"Pm_Mailbox_TakeDrawing", L"Pm_Mailbox_UseKey", L"Pm_Mailbox_Turn_Key",
          L"Pm_Entrance_IsEagle1Used", L"Pm_Entrance_IsEagle2Used", L"Pm_StoneCup_IsSingUsed"},
         true,
         with({"CATCHER_CU_ENTRANCE", "CATHCER_LIGHT", "CH3-Villa-Borghese_eagle1_f", "CH3-Villa-Borghese_eagle2_f",
               "CH3-Villa-Borghese_blue-light_lm2"},
              {kGalleryWay, "CH3-Villa-Borghese_open-post_f", "CH3-Villa-Borghese_open-box_f",
               "CH3-Villa-Borghese_salamander_f", "CH3-Villa-Borghese_bag_f", "CH3-Villa-Borghese_open-vase_f"})},
        {"every flag, the light caught: only the ways left",
         std::vector<const wchar_t *>(std::begin(kStoryFlags), std::end(kStoryFlags)), true,
         {kGalleryWay, "CATHCER_TELEPORT_BORGHESE_GARDENS", "CH3-Villa-Borghese_lever_f",
          "CH3-Villa-Borghese_open-lantern_f", "CH3-Villa-Borghese_open-post_f", "CH3-Villa-Borghese_open-box_f",
          "CH3-Villa-Borghese_open-vase_f"}},
    };
    // The third case lacks the flagpole flags, so the flagpole catcher stays while both eagle
    // flags replace the entrance catcher with the gallery way.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FreshStory();
        SetFlags(c.flags);
        SetGameBool(L"LIGHT_BOX_LIGHT_STATE_ORANGE", c.lightTaken);
        Enter();
        EXPECT_EQ(Look(), c.look);
        // Rebuilding from flags marks no task, whatever is set.
        EXPECT_TRUE(DoneTasks(335, 351).empty());
        // The scene takes clicks at once after a rebuild; there is no film, since FreshStory set
        // its flag.
        EXPECT_EQ(Scene().GetMouseLayer(), 0);
    }
}

// Each case enters with part of its close-up done and lists the close-up's catchers and pictures
// to check.
TEST_F(VillaBorgheseTest, EachCloseUpShowsOnlyWhatIsLeftToDoOnReentry) {
    // For example, the flagpole case with the stoat and the handle used should leave only the
    // marble's catcher, the marble object and the handle.
    struct Case {
        const char *opener, *closeUp;
        std::vector<const wchar_t *> flags;
        std::vector<const char *> catchers, pictures;
        std::set<std::string> look;
    } cases[] = {
        {"CATCHER_CU_FLAGPOLE", kFlagpole, {L"Pm_Flagpole_IsSoatUsed", L"Pm_Flagpole_HandleUsed"},
         {"CATHCER_FLAGPOLE_USE_SOAT", "CATHCER_FLAGPOLE_USE_HANDLE", "CATHCER_FLAGPOLE_TAKE_MARBLE"},
         {"CH3-Villa-Borghese-flagpoleCU_CH3-DOVE-SYMBOL_o", "CH3-Villa-Borghese-flagpoleCU_CH3-PIECE-OF-MARBLE_o",
          "BORGHESE_FLAGPOLE_COVER_VAO", "BORGHESE_FLAGPOLE_HANDLE_VAO"},
         {"CATHCER_FLAGPOLE_TAKE_MARBLE", "CH3-Villa-Borghese-flagpoleCU_CH3-PIECE-OF-MARBLE_o",
          "BORGHESE_FLAGPOLE_HANDLE_VAO"}},
        {"CATCHER_CU_MAILBOX", kMailbox, {L"Pm_Mailbox_OpenBox", L"Pm_Mailbox_UseKey"},
         {"CATHCER_MAILBOX_OPEN_DOOR", "CATHCER_MAILBOX_TAKE_GRAPE_DRAWING", "CATHCER_MAILBOX_USE_KEY"},
         {"CH3-Villa-Borghese-MailboxCU_closed-door_f", "CH3-Villa-Borghese-MailboxCU_CH3-GRAPE-DRAWING_o",
          "CH3-Villa-Borghese-MailboxCU_closed-lock_f", "CH3-Villa-Borghese-MailboxCU_key_f",
          "CH3-Villa-Borghese-MailboxCU_open-safe_f"},
         {"CATHCER_MAILBOX_TAKE_GRAPE_DRAWING", "CATHCER_MAILBOX_USE_KEY",
          "CH3-Villa-Borghese-MailboxCU_CH3-GRAPE-DRAWING_o", "CH3-Villa-Borghese-MailboxCU_key_f"}},
        {"CATCHER_CU_ENTRANCE", kEntrance, {L"Pm_Entrance_IsEagle2Used"}, {"CATHCER_ENTRANCE_OPENER"},
         {"CH3-Villa-Borghese-EntranceCU_CH3-EAGLE1_f", "CH3-Villa-Borghese-EntranceCU_CH3-EAGLE2_f",
          "CH3-Villa-Borghese-EntranceCU_opened-door_f"},
         {"CATHCER_ENTRANCE_OPENER", "CH3-Villa-Borghese-EntranceCU_CH3-EAGLE2_f"}},
        {"CATCHER_CU_STONE_CUP", kStoneCup, {L"Pm_StoneCup_IsSingUsed"},
         {"CATHCER_STONE_CUP_USE_SING", "CATHCER_STONE_CUP_TAKE_BAG"},
         {"CH3-Villa-Borghese-StoneCupCU_CH3-LEGIO-SIGN_f", "CH3-Villa-Borghese-StoneCupCU_cover-close_f",
          "CH3-Villa-Borghese-StoneCupCU_cover-open_f"},
         {"CATHCER_STONE_CUP_TAKE_BAG", "CH3-Villa-Borghese-StoneCupCU_cover-open_f"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.closeUp);
        FreshStory();
        SetFlags(c.flags);
        Enter();
        ASSERT_NO_FATAL_FAILURE(OpenCloseUp(c.opener, c.closeUp));
        // Half a second lets the close-up finish opening before its look is read.
        Seconds(0.5f);
        EXPECT_EQ(CloseUpLookOf(c.catchers, c.pictures), c.look);
    }
}

TEST_F(VillaBorgheseTest, AZoneThatWantsAnItemGivesItsRemarkToAnEmptyHandAndABubbleToAnyOther) {
    struct Case {
        const char *opener, *closeUp, *zone;
        std::vector<const wchar_t *> flags;
        // The mailbox's key zone, once the key is in, counts as a taking here. It turns the key
        // instead of wanting an item.
        const wchar_t *remark;  // null: a taking, refused with the item-on-item bubble
    } cases[] = {
        {"CATCHER_CU_FLAGPOLE", kFlagpole, "CATHCER_FLAGPOLE_USE_SOAT", {},
         L"BB_CH3_VILLA_BORGHESE_SOAT_MUST_BE_USED_HERE"},
        {"CATCHER_CU_FLAGPOLE", kFlagpole, "CATHCER_FLAGPOLE_USE_HANDLE", {},
         L"BB_CH3_VILLA_BORGHESE_FLAGPOLE_HANDLE_MUST_BE_USED_HERE"},
        {"CATCHER_CU_MAILBOX", kMailbox, "CATHCER_MAILBOX_USE_KEY", {},
         L"BB_CH3_VILLA_BORGHESE_SPECIAL_KEY_MUST_BE_USED_HERE"},
        {"CATCHER_CU_ENTRANCE", kEntrance, "CATHCER_ENTRANCE_OPENER", {},
         L"BB_CH3_VILLA_BORGHESE_EAGLES_MUST_BE_USED_HERE"},
        {"CATCHER_CU_STONE_CUP", kStoneCup, "CATHCER_STONE_CUP_USE_SING", {},
         L"BB_CH3_VILLA_BORGHESE_LEGIO_SYMBOL_MUST_BE_USED_HERE"},
        {"CATCHER_CU_FLAGPOLE", kFlagpole, "CATHCER_FLAGPOLE_TAKE_MARBLE", {L"Pm_Flagpole_HandleUsed"}, nullptr},
        {"CATCHER_CU_MAILBOX", kMailbox, "CATHCER_MAILBOX_TAKE_GRAPE_DRAWING", {L"Pm_Mailbox_OpenBox"}, nullptr},
        {"CATCHER_CU_MAILBOX", kMailbox, "CATHCER_MAILBOX_USE_KEY", {L"Pm_Mailbox_UseKey"}, nullptr},
        {"CATCHER_CU_MAILBOX", kMailbox, "CATHCER_MAILBOX_TAKE_SALAMANDER",
         {L"Pm_Mailbox_UseKey", L"Pm_Mailbox_Turn_Key"}, nullptr},
        {"CATCHER_CU_STONE_CUP", kStoneCup, "CATHCER_STONE_CUP_TAKE_BAG", {L"Pm_StoneCup_IsSingUsed"}, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.zone);
        FreshStory();
        SetFlags(c.flags);
        Enter();
        ASSERT_NO_FATAL_FAILURE(OpenCloseUp(c.opener, c.closeUp));
        // A use zone clicked with an empty hand says its remark. The 4 s wait lets it clear, so
        // the bubble check below does not see it.
        if (c.remark) {
            ClickInCloseUp(c.zone);
            EXPECT_EQ(Message(), c.remark);
            Seconds(4);
        }
        // No zone in these close-ups uses the trumpet.
        Hold(L"CH2-TRUMPET");
        ClickInCloseUp(c.zone);
        if (c.remark)
            ExpectBubble();
        else
            EXPECT_EQ(Message(), kItemOnItem);
        StepDone();
        WaitForIdleBar();
        // The refused trumpet stays in the hand. The flags are exactly those the case set, no task
        // is marked, and the close-up stays open.
        EXPECT_TRUE(Has(L"CH2-TRUMPET"));
        EXPECT_EQ(Flags(), FlagsOf(c.flags));
        EXPECT_TRUE(DoneTasks(335, 351).empty());
        EXPECT_EQ(Scene().GetOpenCloseUp(), c.closeUp);
    }
}

TEST_F(VillaBorgheseTest, AnItemHeldOverTheMailboxDoorDoesNothing) {
    FreshStory();
    Enter();
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_CU_MAILBOX", kMailbox));
    Hold(L"CH3-SECRET-BOX-OPENER");
    // An item held over the door writes no message and no flag.
    ClickInCloseUp("CATHCER_MAILBOX_OPEN_DOOR");
    StepDone();
    EXPECT_EQ(Message(), L"");
    EXPECT_TRUE(Flags().empty());
    // The closed door stays fully opaque, at alpha 255, so the door did not start opening.
    EXPECT_EQ(CloseUpAlpha("CH3-Villa-Borghese-MailboxCU_closed-door_f"), 255);
}

// A close-up closes only when its other taking is already flagged. Otherwise it stays open and its
// catcher in the square still takes clicks.
TEST_F(VillaBorgheseTest, TheSecondOfTwoTakingsClosesItsCloseUpInEitherOrder) {
    struct Case {
        const char *opener, *closeUp;
        // On the flagpole the other taking is the dove, fetched by the stoat, so
        // Pm_Flagpole_IsSoatUsed decides whether the marble closes it.
        std::vector<const wchar_t *> flags;  // the first taking's flag with what leads to it
        const char *zone;
        const wchar_t *item;
        bool closes;
    } cases[] = {
        {"CATCHER_CU_FLAGPOLE", kFlagpole, {L"Pm_Flagpole_HandleUsed"}, "CATHCER_FLAGPOLE_TAKE_MARBLE",
         L"CH3-PIECE-OF-MARBLE", false},
        {"CATCHER_CU_FLAGPOLE", kFlagpole, {L"Pm_Flagpole_HandleUsed", L"Pm_Flagpole_IsSoatUsed"},
         "CATHCER_FLAGPOLE_TAKE_MARBLE", L"CH3-PIECE-OF-MARBLE", true},
        {"CATCHER_CU_MAILBOX", kMailbox, {L"Pm_Mailbox_OpenBox"}, "CATHCER_MAILBOX_TAKE_GRAPE_DRAWING",
         L"CH3-GRAPE-DRAWING", false},
        {"CATCHER_CU_MAILBOX", kMailbox,
         {L"Pm_Mailbox_OpenBox", L"Pm_Mailbox_UseKey", L"Pm_Mailbox_Turn_Key", L"Pm_Mailbox_Take_Salamander"},
         "CATHCER_MAILBOX_TAKE_GRAPE_DRAWING", L"CH3-GRAPE-DRAWING", true},
        {"CATCHER_CU_MAILBOX", kMailbox, {L"Pm_Mailbox_UseKey", L"Pm_Mailbox_Turn_Key"},
         "CATHCER_MAILBOX_TAKE_SALAMANDER", L"CH3-SALAMANDER-SYMBOL", false},
        {"CATCHER_CU_MAILBOX", kMailbox,
         {L"Pm_Mailbox_OpenBox", L"Pm_Mailbox_TakeDrawing", L"Pm_Mailbox_UseKey", L"Pm_Mailbox_Turn_Key"},
         "CATHCER_MAILBOX_TAKE_SALAMANDER", L"CH3-SALAMANDER-SYMBOL", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.zone << " closes " << c.closes);
        FreshStory();
        SetFlags(c.flags);
        Enter();
        ASSERT_NO_FATAL_FAILURE(OpenCloseUp(c.opener, c.closeUp));
        TakeIn(c.zone, c.item);
        Seconds(0.5f);
        EXPECT_EQ(Scene().GetOpenCloseUp(), c.closes ? "" : c.closeUp);
        // The opener catcher takes clicks exactly when the close-up still has a taking left.
        EXPECT_EQ(Takes(c.opener), !c.closes);
    }
}

TEST_F(VillaBorgheseTest, TheGalleryDoorAnswersTheMouseOnlyOnceBothEaglesAreIn) {
    struct Case {
        std::vector<const wchar_t *> flags;
        bool open;
    } cases[] = {
        {{}, false},
        {{L"Pm_Entrance_IsEagle1Used"}, false},
        {{L"Pm_Entrance_IsEagle1Used", L"Pm_Entrance_IsEagle2Used"}, true},
    };
    for (const Case &c : cases) {
        // The cases differ in how many eagle flags they set: zero, one or two.
        SCOPED_TRACE(c.flags.size());
        FreshStory();
        SetFlags(c.flags);
        // Enter returns the built scene, which gives direct access to the gallery door.
        CH3_Villa_Borghese &villa = Enter();
        VaoDoors *door = villa.GetGalleryDoor();
        ASSERT_NE(door, nullptr);
        ASSERT_NE(door->GetHotArea(), nullptr);
        // The door's hot area and the gallery way both follow the two eagle flags together.
        EXPECT_EQ(door->GetHotArea()->IsMouseEnabled(), c.open);
        EXPECT_EQ(Takes(kGalleryWay), c.open);
        if (!c.open)
            continue;
        const BaseGameObj *way = villa.GetCatcher(kGalleryWay);
        MoveTo(way->GetX(), way->GetY());
        // Hovering over the way moves the door past its first frame.
        EXPECT_GT(door->GetFrame(), 0);
        Click(kGalleryWay);
        // The click must lead to the gallery scene within 5 s. The current name is printed if it
        // does not.
        EXPECT_TRUE(RunUntil([&] { return Current() == "CH3-Villa-Borghese-gallery"; }, 5)) << Current();
    }
}

// Placeholder films and animations that are missing: the step they carry ends at once, with a line in the log.
class VillaBorgheseMissingTest : public Location::LocationTest<CH3_Villa_Borghese> {
protected:
    // This fixture passes no log substrings, so the "cannot play" lines this test expects are
    // allowed.
    VillaBorgheseMissingTest() : LocationTest(kVilla, {}) {}
};

TEST_F(VillaBorgheseMissingTest, AMissingFilmOrAnimationEndsItsStepAtOnceWithALogLine) {
    // The flagpole close-up is replaced by one holding only its background and three catchers. The
    // stoat's animation and the handle's object are therefore absent.
    ReplaceDataFile("Res/Scenes/CH3-Villa-Borghese/closeups/CH3-Villa-Borghese-flagpoleCU/scene_base.xml",
                    R"(<?xml version="1.0" encoding="utf-8"?>
<SceneContent>
  <Image id="CH3-Villa-Borghese-flagpoleCU_background_f" image="IMAGE_CH3_VILLA_BORGHESE_FLAGPOLECU_BG" pos="640 370" size="760 520" layer="12"/>
  <CatcherClick id="CATHCER_FLAGPOLE_USE_SOAT" pos="480 220" size="180 160" layer="2"/>
  <CatcherClick id="CATHCER_FLAGPOLE_TAKE_MARBLE" pos="780 360" size="160 180" layer="2"/>
  <CatcherClick id="CATHCER_FLAGPOLE_USE_HANDLE" pos="780 540" size="140 100" layer="2"/>
</SceneContent>
)");
    // The flag is set directly as a game bool, with no FreshStory, so the first-visit film does
    // not hold the scene.
    Vesk::SetGameBool(L"CH3-Villa-Borghese_Pm_IsFirstVideoPlayed", true);
    Enter();
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_CU_FLAGPOLE", kFlagpole));
    Hold(L"CH1-STOAT");
    ClickInCloseUp("CATHCER_FLAGPOLE_USE_SOAT");
    Receive(L"CH3-DOVE-SYMBOL");
    StepDone();
    // The stoat's step still returns the stoat and marks task 340, though its animation is
    // missing.
    EXPECT_TRUE(Has(L"CH1-STOAT"));
    EXPECT_TRUE(Done(340));
    Hold(L"CH3-FLAGPOLE-HANDLE");
    ClickInCloseUp("CATHCER_FLAGPOLE_USE_HANDLE");
    StepDone();
    // The handle's step still ends at once: the marble can be taken and task 341 is marked.
    EXPECT_TRUE(CloseUpTakes("CATHCER_FLAGPOLE_TAKE_MARBLE"));
    EXPECT_TRUE(Done(341));
    // Each missing object is logged exactly once.
    EXPECT_EQ(LogLinesWith("\"STOAT\" of \"CH3-Villa-Borghese-flagpoleCU\" cannot play"), 1);
    EXPECT_EQ(LogLinesWith("\"BORGHESE_FLAGPOLE_HANDLE_VAO\" of \"CH3-Villa-Borghese-flagpoleCU\" cannot play"), 1);
}

}  // namespace VillaBorgheseTests
