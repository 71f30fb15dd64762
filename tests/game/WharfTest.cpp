// The wharf played in the game over the generated tree: the boards, the two items and the cannon in story order with
// the tasks and flags they write and the switch to the cannon puzzle, the yellow light, the answers of every zone
// to each hand, the quay and its close-ups rebuilt from their flags, the oiling and the new sight storing nothing
// before their ends, and the opening cut scene's handlers that no scene starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "LocationFixture.h"
#include "core/Strings.h"
#include "game/achievements/AchievementsCongratulation.h"
#include "game/achievements/AchievementsViewSistem.h"
#include "game/content/bonus_chapter/CE_Wharf.h"
#include "game/hud/LightBox.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "media/SoundEffects.h"
#include "objects/AnimSprite.h"
#include "objects/EmitterParticleEffect_ext.h"
#include "objects/MovieObj.h"
#include "particles/EM_Emitter.h"
#include "player/GameState.h"
#include "player/Profile.h"
#include "player/Users.h"
#include "support/LiveObjects.h"

namespace WharfTests {

using namespace Vesk;

namespace {

const char kWharf[] = "CE-Wharf";
const char kBoardCU[] = "CE-Wharf-boardCU";
const char kCannonCU[] = "CE-Wharf-cannonCU";
const char kPuzzle[] = "CE-Wharf-CannonMG";
const char kWaterLoop[] = "CE-Wharf/water_laps_boat_loop_seagull_2";
const wchar_t kOiler[] = L"CE-OILER";
const wchar_t kSight[] = L"CE-CANNON-SIGHT";
const wchar_t kWrongItem[] = L"CH2-TRUMPET";

const wchar_t kBoards[] = L"Pm_isBoardsRemove";
const wchar_t kPart[] = L"Pm_isGlobePartTaken";
const wchar_t kGlove[] = L"Pm_isGloveTaken";
const wchar_t kOiled[] = L"Pm_isOilSet";
const wchar_t kBroken[] = L"Pm_isBrokenSignRemove";
const wchar_t kSightSet[] = L"Pm_isSignSet";
const wchar_t *const kStoryFlags[] = {kBoards, kPart, kGlove, kOiled, kBroken, kSightSet};

const std::vector<const char *> kCatchers = {"CATCHER_BOAT",   "CATCHER_SHIP",   "CATHCER_LIGHT",
                                             "CATCHER_BOARD",  "CATCHER_CANNON", "CATCHER_MG"};
const std::vector<const char *> kPictures = {"CE-Wharf_boards_f", "CE-Wharf_globe-part_f", "CE-Wharf_glove_f",
                                             "CE-Wharf_sight-fixed_f"};

// A story from scratch whose player has been here before: the visit's achievement card, which holds the mouse until
// clicked away, has been shown.
void FreshStoryOfAVisitor() {
    // Clear(true) wipes the profile first, so the visit's achievement int can only be written
    // after it; slot 2 is made current just for that write, and the caller's slot is put back so
    // that later game ints land where they did before.
    Profile::Instance().Clear(true);
    const int slot = GetCurrentSlot();
    SetCurrentSlot(2);
    SetGameInt(L"Achieve-004", 1);
    SetCurrentSlot(slot);
}

class WharfTest : public Location::LocationTest<CE_Wharf> {
protected:
    // Location::kStoryReports is handed to the base here, while WharfMissingTest below passes an
    // empty set instead.
    WharfTest() : LocationTest(kWharf, Location::kStoryReports) {}

    void SetUp() override {
        // The base setup runs before the profile is reset. Tests that loop over cases call
        // FreshStoryOfAVisitor again for each case, because every case enters the wharf from its
        // own flags.
        ASSERT_NO_FATAL_FAILURE(LocationTest::SetUp());
        FreshStoryOfAVisitor();
    }

    // Only the six names of kStoryFlags are reported, so every flag expectation in these tests is
    // a subset of that list.
    std::set<std::wstring> Flags() { return FlagsOf(kStoryFlags); }
    std::set<std::string> Look() { return LookOf(kCatchers, kPictures); }
    // A current scene that is no HoGameScene gives an empty name, which matches neither kWharf nor
    // kPuzzle, so RunUntil simply keeps waiting through a switch.
    std::string Current() {
        auto *scene = dynamic_cast<HoGameScene *>(App().GetSceneManager()->GetCurrentScene());
        return scene ? scene->GetSceneName() : std::string();
    }
    // The zone is clicked, then the item is received, and only after that is the scene settled, so
    // the take's close-up logic runs with the item already in the bag.
    void TakeIn(const char *zone, const wchar_t *item) {
        ClickInCloseUp(zone);
        Receive(item);
        Settle();
    }
    // The rebuild test expects a yellow entry only while the yellow light has not been taken.
    bool YellowRegistered() {
        const std::vector<LightBox::LightEntry> &lights = Scene().mLightBox->GetLights();
        return std::any_of(lights.begin(), lights.end(),
                           [](const LightBox::LightEntry &entry) { return entry.colour == "YELLOW"; });
    }
    // A missing effect, a missing emitter or an emitter in any other state all count as not
    // running.
    bool ParticlesRun() {
        EmitterParticleEffect_ext *effect = Scene().GetParticles("LIGHT_PTC");
        return effect && effect->GetEmitter() && effect->GetEmitter()->GetState() == EM_Emitter::kRunning;
    }
    // A loop still runs: stopped, it starts again at the next tick.
    bool Looping(const char *sound) {
        // Every effect is stopped and one 0.02 s tick is run, so a sound heard afterwards must
        // have been started again by the scene, which is what marks it as a loop.
        StopAllSfx();
        Seconds(0.02f);
        return IsSfxPlaying(sound);
    }

    // The boards must come off before either item can be taken. The close-up stays open after the
    // first item and closes after the second, and the quay's board zone then stops taking clicks.
    void PlayBoards() {
        ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_BOARD", kBoardCU));
        ClickInCloseUp("CATCHER_BRD");
        Settle();
        EXPECT_FALSE(CloseUpTakes("CATCHER_BRD"));
        EXPECT_EQ(Alpha("CE-Wharf_boards_f"), 0);
        TakeIn("CATCHER_GLOVE_TAKE", L"CE-GLOVE");
        EXPECT_EQ(Scene().GetOpenCloseUp(), kBoardCU);
        TakeIn("CATCHER_PART_TAKE", L"CE-GLOBE-PART");
        EXPECT_EQ(Scene().GetOpenCloseUp(), "");
        EXPECT_FALSE(Takes("CATCHER_BOARD"));
    }
    void CatchLight() {
        // The light box is lifted over the light zone's own position before the click. The
        // particles stop at the click itself, while the taken state is only waited for afterwards.
        const BaseGameObj *light = Object("CATHCER_LIGHT");
        ASSERT_NE(light, nullptr);
        LiftLightBoxOver(light->GetX(), light->GetY(), true);
        Click("CATHCER_LIGHT");
        EXPECT_FALSE(ParticlesRun());
        EXPECT_TRUE(RunUntil([] { return LightBox::IsLightTaken("YELLOW"); }, 10));
        CloseLightCongratulation();
        EXPECT_FALSE(Takes("CATHCER_LIGHT"));
    }
    // The cannon oiled, its broken sight pulled off and the new sight set in; the puzzle opens.
    void PlayCannon() {
        // The same zone is clicked three times with different hands: the oiler, then empty to pull
        // off the broken sight, then the new sight. Mouse layer 1 right after the oiler and sight
        // clicks shows that the scene holds the mouse through those animations.
        ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_CANNON", kCannonCU));
        Hold(kOiler);
        ClickInCloseUp("CATCHER_CANNON_ACTIVE");
        EXPECT_EQ(Scene().GetMouseLayer(), 1);
        Settle();
        EXPECT_FALSE(Has(kOiler));
        EXPECT_EQ(CloseUpAlpha("CE-Wharf-cannonCU_rust_f"), 0);
        ClickInCloseUp("CATCHER_CANNON_ACTIVE");
        Settle();
        EXPECT_EQ(CloseUpAlpha("CE-Wharf-cannonCU_sight-broken_f"), 0);
        Hold(kSight);
        ClickInCloseUp("CATCHER_CANNON_ACTIVE");
        EXPECT_EQ(Scene().GetMouseLayer(), 1);
        EXPECT_TRUE(RunUntil([&] { return Current() == kPuzzle; }, 5)) << Current();
    }
};

}  // namespace

TEST_F(WharfTest, TheStoryInItsOrderMarksTasks411To416AndEndsInTheCannonPuzzle) {
    // CatchLight lifts the light box, so this story starts with the box marked as taken.
    SetGameInt(L"LIGHT_BOX_IS_TAKEN", 1);
    Enter();
    ASSERT_NO_FATAL_FAILURE(PlayBoards());
    EXPECT_TRUE(Has(L"CE-GLOVE"));
    EXPECT_TRUE(Has(L"CE-GLOBE-PART"));
    ASSERT_NO_FATAL_FAILURE(CatchLight());
    EXPECT_TRUE(GetGameBool(L"LIGHT_BOX_LIGHT_STATE_YELLOW", false));
    ASSERT_NO_FATAL_FAILURE(PlayCannon());

    // After the whole story, every task from 411 through 416 is done, and every story flag is set.
    EXPECT_EQ(DoneTasks(411, 416), std::set<int>({411, 412, 413, 414, 415, 416}));
    EXPECT_EQ(Flags(), std::set<std::wstring>(std::begin(kStoryFlags), std::end(kStoryFlags)));
    // Back from the puzzle the quay leads there again.
    Enter();
    EXPECT_TRUE(Takes("CATCHER_MG"));
    Click("CATCHER_MG");
    EXPECT_TRUE(RunUntil([&] { return Current() == kPuzzle; }, 5)) << Current();
}

TEST_F(WharfTest, EachZoneAnswersTheHandAsItsStepWants) {
    // Each row enters a fresh story with only its listed flags set. For example, the CATCHER_BRD
    // row removes the boards even while the wrong item is held and gives no answer, so the board
    // click ignores the hand.
    struct Case {
        const char *closeUp;  // null: a zone of the quay
        const char *zone;
        std::vector<const wchar_t *> flags;
        const wchar_t *held;      // null: an empty hand
        const wchar_t *answer;    // "bubble", a text key, or null for none
        std::vector<const wchar_t *> after;  // the flags then set
        // A value of -1 means no task from 411 through 416 may be done after the click. Only the
        // empty-hand click on an oiled cannon marks one (414), and it also sets kBroken.
        int task;                 // done by the click; -1 none
    } cases[] = {
        {nullptr, "CATCHER_BOAT", {}, nullptr, L"BB_CE_WHARF_EMPTY_CLICK_ON_BOAT", {}, -1},
        {nullptr, "CATCHER_BOAT", {}, kWrongItem, L"bubble", {}, -1},
        {nullptr, "CATCHER_SHIP", {}, nullptr, L"BB_CE_WHARF_EMPTY_CLICK_ON_SHIP", {}, -1},
        {nullptr, "CATCHER_SHIP", {}, kSight, L"bubble", {}, -1},
        {nullptr, "CATHCER_LIGHT", {}, nullptr, L"BB_LIGHT_BOX_NEED_USE_LIGHT_BOX_HERE", {}, -1},
        {kBoardCU, "CATCHER_BRD", {}, kWrongItem, nullptr, {kBoards}, -1},
        {kBoardCU, "CATCHER_PART_TAKE", {kBoards}, kWrongItem, L"bubble", {kBoards}, -1},
        {kBoardCU, "CATCHER_GLOVE_TAKE", {kBoards}, kOiler, L"bubble", {kBoards}, -1},
        {kCannonCU, "CATCHER_CANNON_ACTIVE", {}, nullptr, L"BB_CE_WHARF_SET_OILER", {}, -1},
        {kCannonCU, "CATCHER_CANNON_ACTIVE", {kOiled}, nullptr, nullptr, {kOiled, kBroken}, 414},
        {kCannonCU, "CATCHER_CANNON_ACTIVE", {kOiled, kBroken}, nullptr, L"BB_CE_WHARF_SET_CANNON_SIGHT",
         {kOiled, kBroken}, -1},
        {kCannonCU, "CATCHER_CANNON_ACTIVE", {}, kSight, L"BB_CE_WHARF_REMOVE_BROKEN_CANNON_SIGHT", {}, -1},
        {kCannonCU, "CATCHER_CANNON_ACTIVE", {kOiled}, kSight, L"BB_CE_WHARF_REMOVE_BROKEN_CANNON_SIGHT",
         {kOiled}, -1},
        {kCannonCU, "CATCHER_CANNON_ACTIVE", {}, kWrongItem, L"bubble", {}, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.zone << " flags " << c.flags.size() << " held "
                                        << (c.held ? NarrowString(c.held) : "nothing"));
        FreshStoryOfAVisitor();
        SetFlags(c.flags);
        Enter();
        if (c.closeUp) {
            // Only two close-ups exist here, so anything other than the board close-up is opened
            // through the cannon zone.
            const char *opener = c.closeUp == std::string(kBoardCU) ? "CATCHER_BOARD" : "CATCHER_CANNON";
            ASSERT_NO_FATAL_FAILURE(OpenCloseUp(opener, c.closeUp));
        }
        if (c.held)
            Hold(c.held);
        if (c.closeUp)
            ClickInCloseUp(c.zone);
        else
            Click(c.zone);
        // The answer is checked before settling, and the flags and tasks after it, so a step that
        // only writes at its end is still seen.
        ExpectAnswer(c.answer);
        Settle();
        EXPECT_EQ(Flags(), FlagsOf(c.after));
        EXPECT_EQ(DoneTasks(411, 416), c.task < 0 ? std::set<int>() : std::set<int>({c.task}));
        // Every row that holds an item expects that item still in the bag: none of these clicks
        // uses up what is held.
        if (c.held) {
            EXPECT_TRUE(Has(c.held));
        }
        // The click never closes the close-up it was made in, not even the row that marks task
        // 414.
        EXPECT_EQ(Scene().GetOpenCloseUp(), c.closeUp ? c.closeUp : "");
    }
}

TEST_F(WharfTest, TheQuayIsRebuiltFromItsFlagsAtEachCheckpoint) {
    // A first visit shows five quay zones and three pictures. CATCHER_MG and the fixed sight
    // picture appear only in the last case, once every flag is set.
    const std::set<std::string> fresh = {"CATCHER_BOAT",      "CATCHER_SHIP",          "CATHCER_LIGHT",
                                         "CATCHER_BOARD",     "CATCHER_CANNON",        "CE-Wharf_boards_f",
                                         "CE-Wharf_globe-part_f", "CE-Wharf_glove_f"};
    struct Case {
        const char *what;
        std::vector<const wchar_t *> flags;
        bool lightTaken;
        std::set<std::string> look;
    } cases[] = {
        {"a first visit", {}, false, fresh},
        {"the boards off, the glove taken, the cannon oiled", {kBoards, kGlove, kOiled}, false,
         Location::LookChanged(fresh, {"CE-Wharf_boards_f", "CE-Wharf_glove_f"})},
        {"both items taken, the broken sight off, the light caught", {kBoards, kGlove, kPart, kOiled, kBroken}, true,
         Location::LookChanged(fresh, {"CATHCER_LIGHT", "CATCHER_BOARD", "CE-Wharf_boards_f", "CE-Wharf_glove_f",
                                       "CE-Wharf_globe-part_f"})},
        {"the new sight set", std::vector<const wchar_t *>(std::begin(kStoryFlags), std::end(kStoryFlags)), true,
         {"CATCHER_BOAT", "CATCHER_SHIP", "CATCHER_MG", "CE-Wharf_sight-fixed_f"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FreshStoryOfAVisitor();
        SetFlags(c.flags);
        // The light state comes from this bool, apart from the story flags, and the yellow entry
        // and the sparkle are both expected only while it is false.
        SetGameBool(L"LIGHT_BOX_LIGHT_STATE_YELLOW", c.lightTaken);
        Enter();
        EXPECT_EQ(Look(), c.look);
        EXPECT_EQ(YellowRegistered(), !c.lightTaken);
        EXPECT_EQ(ParticlesRun(), !c.lightTaken);
        // Rebuilding from flags marks no task, and it leaves the mouse free.
        EXPECT_TRUE(DoneTasks(411, 416).empty());
        EXPECT_EQ(Scene().GetMouseLayer(), 0);
    }
}

TEST_F(WharfTest, AFirstVisitSetsTheRockingCraftsAndTheSparkleAndEveryVisitCountsOnceCongratulated) {
    // Without the visit's achievement int, this entry is a first visit, and its card is looked
    // for.
    Profile::Instance().Clear(true);  // never here before
    // The card is an AchievementsCongratulation with id 4 found on layer 1.
    const auto card = [this] {
        for (AchievementsCongratulation *popUp : Live::OnLayer<AchievementsCongratulation>(Scene(), 1))
            if (popUp->GetId() == 4)
                return true;
        return false;
    };
    Enter();
    EXPECT_TRUE(RunUntil(card, 3));
    struct Size {
        const char *name;
        float width, height;
    } sizes[] = {{"WarfBoatIdle_vao", 169.1f, 110.0f}, {"WarfShipIdle_vao", 216.6f, 449.1f}};
    for (const Size &size : sizes) {
        SCOPED_TRACE(size.name);
        const BaseGameObj *craft = Object(size.name);
        ASSERT_NE(craft, nullptr);
        EXPECT_FLOAT_EQ(craft->GetWidth(), size.width);
        EXPECT_FLOAT_EQ(craft->GetHeight(), size.height);
    }
    const BaseGameObj *sparkle = Object("LIGHT_PTC");
    ASSERT_NE(sparkle, nullptr);
    EXPECT_FLOAT_EQ(sparkle->GetX(), 369);
    EXPECT_FLOAT_EQ(sparkle->GetY(), 394);
    // The sky: eight clouds placed and the first from the right edge, on layer 26, of the wharf's own kinds.
    const std::set<float> heights = {149, 337, 224, 97, -95, 72};
    int clouds = 0;
    for (const AnimSprite *sprite : Live::OnLayer<AnimSprite>(Scene(), 0)) {
        if (sprite->GetLayer() != 26)
            continue;
        ++clouds;
        EXPECT_EQ(heights.count(sprite->GetHeight()), 1u) << sprite->GetHeight();
    }
    EXPECT_EQ(clouds, 9);
    // The count goes from 1 to 2 across the two entries, yet the second entry shows no card.
    EXPECT_EQ(GetAchieveCount(4), 1);
    Enter();
    EXPECT_EQ(GetAchieveCount(4), 2);
    EXPECT_FALSE(RunUntil(card, 3));
}

TEST_F(WharfTest, EachCloseUpShowsOnlyWhatIsLeftToDoOnReentry) {
    // The expected looks below are drawn from these lists; for example, a close-up with the boards
    // and the part gone keeps only the glove zone and its picture.
    const std::vector<const char *> boardCatchers = {"CATCHER_BRD", "CATCHER_PART_TAKE", "CATCHER_GLOVE_TAKE"};
    const std::vector<const char *> boardPictures = {"CE-Wharf-boardCU_board1_f", "CE-Wharf-boardCU_board2_f",
                                                     "CE-Wharf-boardCU_board3_f", "CE-Wharf-boardCU_CE-GLOBE-PART_o",
                                                     "CE-Wharf-boardCU_CE-GLOVE_o"};
    const std::vector<const char *> cannonCatchers = {"CATCHER_CANNON_ACTIVE"};
    const std::vector<const char *> cannonPictures = {
        "CE-Wharf-cannonCU_rust_f", "CE-Wharf-cannonCU_lock-close_f", "CE-Wharf-cannonCU_zamok-close_f",
        "CE-Wharf-cannonCU_sight-broken_f", "CE-Wharf-cannonCU_sight_f"};
    struct Case {
        const char *opener, *closeUp;
        std::vector<const wchar_t *> flags;
        std::set<std::string> look;
    } cases[] = {
        {"CATCHER_BOARD", kBoardCU, {},
         {"CATCHER_BRD", "CATCHER_PART_TAKE", "CATCHER_GLOVE_TAKE", "CE-Wharf-boardCU_board1_f",
          "CE-Wharf-boardCU_board2_f", "CE-Wharf-boardCU_board3_f", "CE-Wharf-boardCU_CE-GLOBE-PART_o",
          "CE-Wharf-boardCU_CE-GLOVE_o"}},
        {"CATCHER_BOARD", kBoardCU, {kBoards, kPart}, {"CATCHER_GLOVE_TAKE", "CE-Wharf-boardCU_CE-GLOVE_o"}},
        {"CATCHER_CANNON", kCannonCU, {},
         {"CATCHER_CANNON_ACTIVE", "CE-Wharf-cannonCU_rust_f", "CE-Wharf-cannonCU_lock-close_f",
          "CE-Wharf-cannonCU_zamok-close_f", "CE-Wharf-cannonCU_sight-broken_f"}},
        {"CATCHER_CANNON", kCannonCU, {kOiled}, {"CATCHER_CANNON_ACTIVE", "CE-Wharf-cannonCU_sight-broken_f"}},
        {"CATCHER_CANNON", kCannonCU, {kOiled, kBroken}, {"CATCHER_CANNON_ACTIVE"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.closeUp << " flags " << c.flags.size());
        FreshStoryOfAVisitor();
        SetFlags(c.flags);
        Enter();
        ASSERT_NO_FATAL_FAILURE(OpenCloseUp(c.opener, c.closeUp));
        const bool board = c.closeUp == std::string(kBoardCU);
        EXPECT_EQ(CloseUpLookOf(board ? boardCatchers : cannonCatchers, board ? boardPictures : cannonPictures),
                  c.look);
    }
}

TEST_F(WharfTest, TheOilingAndTheNewSightStoreNothingBeforeTheirEnds) {
    // The oiling: until its animation ends the oiler is only hidden and nothing is written.
    Enter();
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_CANNON", kCannonCU));
    Hold(kOiler);
    ClickInCloseUp("CATCHER_CANNON_ACTIVE");
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    // The oiler is still the held item while its animation plays, so it is only taken away at the
    // end.
    EXPECT_EQ(Panel().GetHeldItem(), kOiler);
    EXPECT_TRUE(Flags().empty());
    EXPECT_FALSE(Done(413));
    Settle();
    EXPECT_EQ(Flags(), std::set<std::wstring>({kOiled}));
    EXPECT_TRUE(Done(413));

    // The new sight: shown at once, stored one second later, the puzzle 0.35 s after that.
    FreshStoryOfAVisitor();
    SetFlags({kOiled, kBroken});
    Enter();
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_CANNON", kCannonCU));
    Hold(kSight);
    ClickInCloseUp("CATCHER_CANNON_ACTIVE");
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    Seconds(0.5f);
    EXPECT_GT(CloseUpAlpha("CE-Wharf-cannonCU_sight_f"), 0);
    EXPECT_GT(CloseUpAlpha("CE-Wharf-cannonCU_lock-close_f"), 0);
    EXPECT_EQ(Panel().GetHeldItem(), kSight);
    EXPECT_FALSE(Flag(kSightSet));
    EXPECT_FALSE(Done(415));
    // 0.5 s plus 0.55 s is 1.05 s, just past the one second at which the sight is stored.
    Seconds(0.55f);
    EXPECT_TRUE(Flag(kSightSet));
    EXPECT_TRUE(Done(415));
    EXPECT_FALSE(Has(kSight));
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    EXPECT_TRUE(Shown("CE-Wharf_sight-fixed_f"));
    // The puzzle opens 0.35 s after the store, so the wharf is still current at this point.
    EXPECT_EQ(Current(), kWharf);
    EXPECT_TRUE(RunUntil([&] { return Current() == kPuzzle; }, 5)) << Current();
}

TEST_F(WharfTest, TakingOneItemLeavesTheBoardsOpenAndTheSecondClosesThemInEitherOrder) {
    struct Case {
        std::vector<const wchar_t *> flags;
        const char *zone;
        const wchar_t *item;
        bool closes;
    } cases[] = {
        {{kBoards}, "CATCHER_PART_TAKE", L"CE-GLOBE-PART", false},
        {{kBoards}, "CATCHER_GLOVE_TAKE", L"CE-GLOVE", false},
        {{kBoards, kGlove}, "CATCHER_PART_TAKE", L"CE-GLOBE-PART", true},
        {{kBoards, kPart}, "CATCHER_GLOVE_TAKE", L"CE-GLOVE", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.zone << " closes " << c.closes);
        FreshStoryOfAVisitor();
        SetFlags(c.flags);
        Enter();
        ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_BOARD", kBoardCU));
        TakeIn(c.zone, c.item);
        // Half a second after settling gives a closing close-up time to go.
        Seconds(0.5f);
        EXPECT_EQ(Scene().GetOpenCloseUp(), c.closes ? "" : kBoardCU);
        EXPECT_EQ(Takes("CATCHER_BOARD"), !c.closes);
    }
}

TEST_F(WharfTest, TheOpeningCutScenesHandlersPlayTheFilmAndStartTheWaterWhenCalled) {
    Enter();
    EXPECT_FALSE(Looping(kWaterLoop));
    const auto *film = dynamic_cast<const MovieObj *>(Object("START_MOVIE"));
    ASSERT_NE(film, nullptr);
    // The handlers are called directly, because no scene in these tests starts the cut scene.
    Scene().OnCutSceneStart(CE_Wharf::kStartMonolog);
    Seconds(0.1f);
    EXPECT_TRUE(film->HasVideo());
    Scene().OnCutSceneClosing(CE_Wharf::kStartMonolog);
    // Closing the film writes the played int, and that int is what later entries read to start the
    // water.
    EXPECT_EQ(GetGameInt(L"Is_Video_Wharf_Start_Played", 0), 1);
    EXPECT_EQ(Remark(), L"BB_CE_WHARF_AFTER_START_CS");
    Seconds(1);
    EXPECT_EQ(film->GetAlpha(), 0);
    EXPECT_TRUE(Looping(kWaterLoop));
    // From then on every visit starts the water.
    StopAllSfx();
    Enter();
    EXPECT_TRUE(Looping(kWaterLoop));
}

TEST_F(WharfTest, EveryFlagTrueBuildsTheQuayWithoutAnErrorLine) {
    // The played int is also set, so this entry skips the opening film.
    SetFlags(std::vector<const wchar_t *>(std::begin(kStoryFlags), std::end(kStoryFlags)));
    SetGameBool(L"LIGHT_BOX_LIGHT_STATE_YELLOW", true);
    SetGameInt(L"Is_Video_Wharf_Start_Played", 1);
    Enter();
    Seconds(2);
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    EXPECT_FALSE(Takes("CATCHER_CANNON"));
    EXPECT_TRUE(Takes("CATCHER_MG"));
}

// A placeholder animation that is missing: the oiling it carries ends at once, with a line in the log.
class WharfMissingTest : public Location::LocationTest<CE_Wharf> {
protected:
    // An empty report set is passed here, unlike WharfTest.
    WharfMissingTest() : LocationTest(kWharf, {}) {}
};

TEST_F(WharfMissingTest, AMissingOilingAnimationOilsTheCannonAtOnceWithALogLine) {
    std::string closeUp = ReadDataFile("Res/Scenes/CE-Wharf/closeups/CE-Wharf-cannonCU/scene_base.xml");
    const size_t vao = closeUp.find("  <VertexAnimObj id=\"AlleyLockPick_vao\"");
    ASSERT_NE(vao, std::string::npos);
    // The erase runs from the element's start through its newline, so exactly one line of the xml
    // goes.
    closeUp.erase(vao, closeUp.find('\n', vao) + 1 - vao);
    ReplaceDataFile("Res/Scenes/CE-Wharf/closeups/CE-Wharf-cannonCU/scene_base.xml", closeUp);
    FreshStoryOfAVisitor();
    Enter();
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_CANNON", kCannonCU));
    Hold(kOiler);
    ClickInCloseUp("CATCHER_CANNON_ACTIVE");
    // A single step after the click is enough: with the animation missing, the oiling ends at
    // once.
    StepDone();
    EXPECT_TRUE(Flag(kOiled));
    EXPECT_TRUE(Done(413));
    EXPECT_FALSE(Has(kOiler));
    // The test expects exactly one log line naming the missing animation and its close-up.
    EXPECT_EQ(LogLinesWith("\"AlleyLockPick_vao\" of \"CE-Wharf-cannonCU\" cannot play"), 1);
}

}  // namespace WharfTests
