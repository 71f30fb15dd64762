// The angel's gems played in the game: the tiara given through the hot spot (an empty hand, a wrong item, the
// tiara), the buttons turning gems to the free sword, the sword taken and the way back, skip and reset refused
// while gems move, the sockets kept across visits, the sword catcher heard only in state 4, and re-entry.
#include <gtest/gtest.h>

#include "MiniGameFixture.h"
#include "game/content/minigames/CH2_CastleRoof_AngelMG.h"
#include "game/scenes/MotionCatcher.h"

namespace AngelMGTests {

using namespace Vesk;

namespace {

using Puzzle = CH2_CastleRoof_AngelMG;
using Board = AngelGemBoard;
// Button presses that bring every gem to its own socket from the start.
const int kSolution[] = {0, 4, 1, 4, 1, 0, 5, 4, 1, 0, 3};
// Scene the puzzle is expected to leave for.
const char kParent[] = "CH2-CastleRoof";
const char kSwordCatcher[] = "CATCHER_TAKE_SWORD";

// Fixture that enters the puzzle's scene by key and reaches its board, gems and catchers through
// Scene().
class AngelMGTest : public MiniGame::MiniGameTest<Puzzle> {
protected:
    AngelMGTest() : MiniGameTest("CH2-CastleRoof-AngelMG") {}

    // The board's logical layout, as opposed to the gem pictures drawn on screen.
    const Board &Model() { return Scene().GetBoard()->GetModel(); }
    // The 0.6 s wait lets the three gems finish moving. While they move the scene holds input on
    // mouse layer 1, as the skip test shows.
    void Press(int button) {
        ClickObject(Scene().GetBoard()->GetButton(button));
        Seconds(0.6f);
    }
    // Checks that the drawn gems match the model: each gem's picture must be within half a pixel
    // of SocketPosition for its model socket.
    void ExpectGemsOnTheirSockets() {
        for (int gem = 0; gem < Board::kGems; ++gem) {
            SCOPED_TRACE(gem);
            const FPoint at = Board::SocketPosition(Model().SocketOf(gem));
            EXPECT_NEAR(Scene().GetBoard()->GetGem(gem)->GetX(), at.mX, 0.5f);
            EXPECT_NEAR(Scene().GetBoard()->GetGem(gem)->GetY(), at.mY, 0.5f);
        }
    }
    // The sword can be taken only while this catcher takes the mouse.
    bool SwordCatcherOn() { return Scene().GetCatcher(kSwordCatcher)->IsMouseEnabled(); }
};

}  // namespace

// The scene opens in state 2, with the tiara missing; the wrong-item check below confirms that
// state.
TEST_F(AngelMGTest, TheTiaraGoesOnThroughTheHotSpot) {
    Enter();
    ASSERT_NE(Scene().GetApplyObj(), nullptr);
    // Entering already saves the start layout, with gem 0 on socket 7.
    EXPECT_EQ(GetGameInt(L"Gem_0", -1), 7);
    ClickAt(640, 300);
    EXPECT_EQ(Remark(), L"BB_CH2_CASTLEROOF_ANGELMG_TIARA_MUST_BE_USED_HERE");
    // The buttons under the area take no press.
    ClickObject(Scene().GetBoard()->GetButton(0));
    // Gem 7 is still on socket 0, its start socket, so the button ignored the click.
    EXPECT_EQ(Model().SocketOf(7), 0);

    Hold(L"CH2-COAL");
    ClickAt(640, 300);
    EXPECT_TRUE(IsWrongItemBubble()) << NarrowString(Remark());
    EXPECT_EQ(State(), 2);
    PutBack();

    Hold(L"CH2-TIARA");
    ClickAt(640, 300);
    // Placing the tiara marks task 280 and moves the puzzle to state 0, where the buttons work.
    EXPECT_TRUE(Task(280));
    EXPECT_EQ(State(), 0);
    EXPECT_TRUE(GetGameBool(L"CH2-CastleRoof-AngelMG_Pm_TiaraUsed", false));
    EXPECT_EQ(Scene().GetApplyObj(), nullptr);
    EXPECT_EQ(Scene().GetInventoryPanel()->GetHeldItem(), L"NOTHING");
    // Input stays held while the tiara goes on and is released after 0.6 s.
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    Seconds(0.6f);
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    EXPECT_EQ(Alpha("CH2-CastleRoof-AngelMG_without-diadem_f"), 0);
}

TEST_F(AngelMGTest, TheButtonsFreeTheSwordWhichEndsThePuzzle) {
    SetState(0);
    Enter();
    EXPECT_FALSE(SwordCatcherOn());
    // The first press is checked on its own. From the start, button 0 puts gems 6, 7 and 5 on
    // sockets 0, 2 and 1, and the move is written to the store at once.
    Press(0);
    EXPECT_EQ(Model().GemOn(0), 6);
    EXPECT_EQ(Model().GemOn(1), 5);
    EXPECT_EQ(Model().GemOn(2), 7);
    EXPECT_EQ(GetGameInt(L"Gem_7", -1), 2);
    ExpectGemsOnTheirSockets();
    // The remaining presses start at index 1 because the first was already made. The state must
    // stay 0 until the final press solves the board.
    for (size_t k = 1; k < std::size(kSolution); ++k) {
        EXPECT_EQ(State(), 0);
        Press(kSolution[k]);
    }
    EXPECT_TRUE(Model().IsSolved());
    // State 4 means the sword is free; the gems and buttons go dark once the congratulation is
    // dismissed.
    EXPECT_EQ(State(), 4);
    DismissCongratulation();
    for (int gem = 0; gem < Board::kGems; ++gem)
        EXPECT_EQ(Scene().GetBoard()->GetGem(gem)->GetAlpha(), 0) << gem;
    for (int button = 0; button < Board::kButtons; ++button)
        EXPECT_FALSE(Scene().GetBoard()->GetButton(button)->IsMouseEnabled()) << button;
    EXPECT_EQ(Alpha("CH2-CastleRoof-AngelMG_fixed-sword_f"), 0);
    ASSERT_TRUE(SwordCatcherOn());

    // With an item in the hand the sword stays.
    Hold(L"CH2-COAL");
    // A click with an item in hand leaves the state and task 281 as they were.
    ClickObject(Scene().GetCatcher(kSwordCatcher));
    EXPECT_EQ(State(), 4);
    EXPECT_FALSE(Task(281));
    PutBack();

    // With an empty hand the sword is taken, task 281 is marked and the state becomes 1.
    ClickObject(Scene().GetCatcher(kSwordCatcher));
    EXPECT_TRUE(Task(281));
    EXPECT_EQ(State(), 1);
    Seconds(0.6f);
    EXPECT_EQ(Alpha("CH2-CastleRoof-AngelMG_sword_f"), 0);
    EXPECT_FALSE(SwordCatcherOn());
    // The item's window closes by itself; the way back follows 1.5 s later.
    Seconds(3.5f);
    EXPECT_TRUE(Scene().GetInventoryPanel()->HasItem(L"CH2-SWORD-IN-SHEATH"));
    ExpectLeftFor(kParent, 4);
}

TEST_F(AngelMGTest, SkipAndResetWaitForTheGemsToStop) {
    SetState(0);
    Enter();
    // Clicked directly, without the wait in Press, so the gems are still moving.
    ClickObject(Scene().GetBoard()->GetButton(5));
    ASSERT_EQ(Scene().GetMouseLayer(), 1);
    // The model changes at the press, before the animation ends.
    const int moved = Model().GemOn(7);
    // Both calls are refused while the gems move: the layout and state stay as they were.
    Scene().ResetGame();
    Scene().SkipGame();
    EXPECT_EQ(Model().GemOn(7), moved);
    EXPECT_EQ(State(), 0);
    Seconds(0.6f);

    // Once the gems are still, reset restores the start layout and saves it at once (gem 2 on
    // socket 7 - 2 = 5). The pictures then need about a second to slide back.
    Scene().ResetGame();
    EXPECT_EQ(Model().SocketOf(0), 7);
    EXPECT_EQ(GetGameInt(L"Gem_2", -1), 5);
    Seconds(1.1f);
    ExpectGemsOnTheirSockets();
    EXPECT_EQ(Scene().GetMouseLayer(), 0);

    // Skipping sets state 3 while the board solves itself; the sword catcher stays off until state
    // 4 is reached.
    Scene().SkipGame();
    EXPECT_EQ(State(), 3);
    EXPECT_FALSE(SwordCatcherOn());
    Seconds(2.1f);
    EXPECT_TRUE(Model().IsSolved());
    EXPECT_EQ(State(), 4);
    EXPECT_TRUE(SwordCatcherOn());
}

TEST_F(AngelMGTest, TheGemsStayWhereTheyWereLeftAcrossVisits) {
    SetState(0);
    Enter();
    ExpectGemsOnTheirSockets();
    for (int gem = 0; gem < Board::kGems; ++gem)
        EXPECT_EQ(Model().SocketOf(gem), 7 - gem);
    Press(2);
    Press(3);
    const Board before = Model();
    // Entering again builds the board from the stored sockets, not from the start layout.
    Enter();
    for (int gem = 0; gem < Board::kGems; ++gem)
        EXPECT_EQ(Model().SocketOf(gem), before.SocketOf(gem)) << gem;
    ExpectGemsOnTheirSockets();
}

TEST_F(AngelMGTest, TheSwordCatcherIsHeardOnlyOnceTheSwordIsFree) {
    struct Case {
        int state;
        const char *catcher;
    };
    // Two clicks that must both be ignored: the sword catcher before the sword is free, and a
    // different catcher once it is.
    const Case cases[] = {{0, kSwordCatcher}, {4, "CATCHER_ANY_OTHER"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.state);
        SetState(c.state);
        Enter();
        Scene().OnCatcherClick(c.catcher, true);
        EXPECT_EQ(State(), c.state);
        EXPECT_FALSE(Task(281));
    }
}

TEST_F(AngelMGTest, EnteredAgainTheFreeSwordWaitsAndTheFinishedAngelLeaves) {
    // Re-entry in state 4 rebuilds the free sword without replaying the puzzle.
    SetState(4);
    SetGameBool(L"CH2-CastleRoof-AngelMG_Pm_TiaraUsed", true);
    Enter();
    EXPECT_TRUE(SwordCatcherOn());
    EXPECT_EQ(Alpha("CH2-CastleRoof-AngelMG_fixed-sword_f"), 0);
    EXPECT_EQ(Alpha("CH2-CastleRoof-AngelMG_without-diadem_f"), 0);
    EXPECT_EQ(Alpha("CH2-CastleRoof-AngelMG_sword_f"), 255);

    // State 1 means the sword is already taken. The scene is changed to itself, and frames run
    // until a new scene object with the same key is current, at most 200 steps.
    SetState(1);
    const HoGameScene *before = Current();
    App().SetAppState(CorvamereApp::kContinueScene);
    SceneManager::ChangeScene(mKey, 0);
    for (int frame = 0; frame < 200 && (Current() == before || CurrentKey() != mKey); ++frame)
        mDriver.RunFrames(1, 10, false);
    ASSERT_EQ(CurrentKey(), mKey);
    // The re-entered finished scene holds input and leaves for the parent without the sword shown.
    EXPECT_EQ(Current()->GetMouseLayer(), 1);
    EXPECT_EQ(Alpha("CH2-CastleRoof-AngelMG_sword_f"), 0);
    ExpectLeftFor(kParent, 4);
}

}  // namespace AngelMGTests
