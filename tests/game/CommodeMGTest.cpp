// The commode's tilting box played in the game: the marble ball given through the hot spot (an empty hand, a
// wrong item, the ball), turns by the buttons to the win, the opened box's chain of items to the way back, a
// turn and a reload, reset and the skip (refused while the marbles are rebuilt), the win run once when four
// marbles land together, a finished commode and the replay in slot 3.
#include <gtest/gtest.h>

#include "MiniGameFixture.h"
#include "game/content/minigames/CH2_InnerSantAngelo_CommodeMG.h"
#include "game/guidance/HintObjListener.h"
#include "game/guidance/HintObjSystem.h"
#include "game/scenes/MotionCatcher.h"

namespace CommodeMGTests {

using namespace Vesk;

namespace {

using Puzzle = CH2_InnerSantAngelo_CommodeMG;
constexpr int kClockwise = 1, kCounterClockwise = 0;
// Button presses that solve the box from its start.
const int kSolution[] = {1, 1, 0, 0, 0, 1, 1, 0};
const char kParent[] = "CH2-InnerSantAngelo";
const char kField[] = "CH2-InnerSantAngelo-CommodeMG_play-area_f";
const char kCover[] = "CH2-InnerSantAngelo-CommodeMG_programm-animation-cover_f";

// Counts the task graph's change notices.
class TaskCounter : public HintObjListener {
public:
    void OnTasksChanged() override { ++mCount; }
    int mCount = 0;
};

class CommodeMGTest : public MiniGame::MiniGameTest<Puzzle> {
protected:
    CommodeMGTest() : MiniGameTest("CH2-InnerSantAngelo-CommodeMG") {}

    void Press(int direction) {
        for (Puzzle::Button *button : Scene().GetButtons())
            if (button->GetDirection() == direction) {
                ClickObject(button);
                Seconds(1.3f);  // the turn, the drops after 0.6 s and their 0.5 s moves
                return;
            }
        ADD_FAILURE() << "no button of direction " << direction;
    }
    // The marbles drawn where the grid has them, in scan order.
    void ExpectBallsOnTheirCells() {
        const CommodeBox &box = Scene().GetBox();
        ASSERT_EQ(Scene().GetBalls().size(), 4u);
        for (Puzzle::Ball *ball : Scene().GetBalls())
            for (int r = 0; r < CommodeBox::N; ++r)
                for (int c = 0; c < CommodeBox::N; ++c)
                    if (box.Get(r, c) == ball->GetValue()) {
                        SCOPED_TRACE(ball->GetValue());
                        EXPECT_NEAR(ball->GetX(), CommodeBox::CellCentre(r, c).mX, 0.5f);
                        EXPECT_NEAR(ball->GetY(), CommodeBox::CellCentre(r, c).mY, 0.5f);
                    }
    }
    // The grid of the store as a box; the scene prefix of whatever scene is current is not used.
    CommodeBox::Grid StoredGrid() {
        CommodeBox::Grid grid{};
        for (int r = 0; r < CommodeBox::N; ++r)
            for (int c = 0; c < CommodeBox::N; ++c)
                grid[r][c] = GetGameInt(WidenString(FormatString("%s_DATA %d%d", mKey.c_str(), r, c)), -1);
        return grid;
    }
    void StoreGrid(const CommodeBox &box) {
        for (int r = 0; r < CommodeBox::N; ++r)
            for (int c = 0; c < CommodeBox::N; ++c)
                SetGameInt(WidenString(FormatString("%s_DATA %d%d", mKey.c_str(), r, c)), box.Get(r, c));
    }
    // The box one press short of the goal, stored; the press left to make.
    int StoreAllButLastPress() {
        CommodeBox box;
        for (size_t k = 0; k + 1 < std::size(kSolution); ++k) {
            box.Turn(kSolution[k]);
            for (int pass = 0; pass < 2; ++pass)
                for (int value : {6, 5, 7, 8})
                    box.FallBall(value);
        }
        StoreGrid(box);
        return kSolution[std::size(kSolution) - 1];
    }
    void ClickCatcher(const char *name) { ClickObject(Scene().GetCatcher(name)); }
};

}  // namespace

TEST_F(CommodeMGTest, TheMarbleBallGoesInThroughTheHotSpotAndTheCoverSlidesAway) {
    Enter();
    ASSERT_NE(Scene().GetApplyObj(), nullptr);
    EXPECT_TRUE(Scene().GetBalls().empty());
    const wchar_t kMessage[] = L"BB_CH2_INNERSANTANGELO_COMMODEMG_MARBLE_BALL_MUST_BE_USED_HERE";
    ClickAt(640, 300);
    EXPECT_EQ(Remark(), kMessage);
    // The buttons under the hot spot take no press.
    ClickObject(Scene().GetButtons().front());
    EXPECT_EQ(Scene().GetBox().GetAngle(), 0);

    Hold(L"CH2-COAL");
    ClickAt(640, 300);
    EXPECT_EQ(Remark(), kMessage);
    EXPECT_EQ(State(), 2);
    PutBack();

    Hold(L"CH2-MARBLE-BALL");
    BaseGameObj *cover = Scene().FindObject(kCover);
    ASSERT_NE(cover, nullptr);
    const float coverY = cover->GetY();
    ClickAt(640, 300);
    EXPECT_TRUE(Task(134));
    EXPECT_EQ(State(), 0);
    EXPECT_EQ(Scene().GetApplyObj(), nullptr);
    EXPECT_EQ(Scene().GetInventoryPanel()->GetHeldItem(), L"NOTHING");
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    EXPECT_EQ(StoredGrid(), CommodeBox::InitialGrid());
    std::vector<int> values;
    for (Puzzle::Ball *ball : Scene().GetBalls())
        values.push_back(ball->GetValue());
    EXPECT_EQ(values, (std::vector<int>{6, 5, 7, 8}));
    ExpectBallsOnTheirCells();
    EXPECT_EQ(Alpha("CH2-InnerSantAngelo-CommodeMG_without-ball_f"), 0);
    Seconds(2.6f);
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    EXPECT_LT(cover->GetY(), coverY - 1000);
    EXPECT_FALSE(Scene().GetInventoryPanel()->HasItem(L"CH2-MARBLE-BALL"));
}

TEST_F(CommodeMGTest, ATurnDropsTheMarblesAndAReloadDrawsTheSavedGridUpright) {
    SetState(0);
    Enter();
    Press(kClockwise);
    CommodeBox expected;
    expected.Turn(kClockwise);
    for (int pass = 0; pass < 2; ++pass)
        for (int value : {6, 5, 7, 8})
            expected.FallBall(value);
    EXPECT_EQ(Scene().GetBox().GetGrid(), expected.GetGrid());
    EXPECT_EQ(Scene().GetBox().Get(5, 4), 6);
    EXPECT_NEAR(Scene().GetField()->GetRotation(), 90, 0.01f);
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    ExpectBallsOnTheirCells();
    EXPECT_EQ(StoredGrid(), expected.GetGrid());

    Enter();
    EXPECT_EQ(Scene().GetBox().GetGrid(), expected.GetGrid());
    EXPECT_EQ(Scene().GetBox().GetAngle(), 0);
    EXPECT_NEAR(Scene().GetField()->GetRotation(), 0, 0.01f);
    ExpectBallsOnTheirCells();
    // The field carries the marbles round its middle while they keep their cells' places after the turn.
    Press(kCounterClockwise);
    ExpectBallsOnTheirCells();
}

TEST_F(CommodeMGTest, TurnsSolveTheBoxAndTheOpenedBoxLeadsThroughItsItemsBackToTheCastle) {
    SetState(0);
    Enter();
    for (int direction : kSolution) {
        EXPECT_EQ(State(), 0);
        Press(direction);
    }
    EXPECT_TRUE(Scene().GetBox().IsSolved());
    EXPECT_TRUE(Task(135));
    EXPECT_EQ(State(), 4);
    DismissCongratulation();
    for (Puzzle::Ball *ball : Scene().GetBalls()) {
        EXPECT_EQ(ball->GetAlpha(), 0);
        EXPECT_EQ(ball->GetTop()->GetAlpha(), 0);
    }
    EXPECT_EQ(Alpha(kField), 0);
    for (Puzzle::Button *button : Scene().GetButtons())
        EXPECT_FALSE(button->IsMouseEnabled());

    // The pattern part's place wants the gold button first.
    EXPECT_FALSE(Scene().GetCatcher("CATHCER_USE_GOLD_BUTTON")->IsMouseEnabled());
    ClickObject(Scene().FindObject("inv_CH2-GOLD-BUTTON_o"));
    EXPECT_TRUE(Task(136));
    Seconds(4);  // the received item's window closes by itself
    EXPECT_TRUE(GetGameBool(L"IsInnerSantAngeloMGButtonTaken", false));
    EXPECT_TRUE(Scene().GetInventoryPanel()->HasItem(L"CH2-GOLD-BUTTON"));

    // Entered again: the box stays open, the catchers follow the flags.
    Enter();
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    EXPECT_EQ(Alpha(kField), 0);
    EXPECT_TRUE(Scene().GetCatcher("CATHCER_USE_GOLD_BUTTON")->IsMouseEnabled());
    EXPECT_FALSE(Scene().GetCatcher("CATHCER_USE_COAL")->IsMouseEnabled());
    EXPECT_FALSE(Scene().FindObject("inv_CH2-PATTERN_o")->IsMouseEnabled());

    struct Case {
        const char *catcher;
        const wchar_t *remark;
        const wchar_t *wrong;
        const wchar_t *item;
        int parts;
        int task;
    };
    const Case cases[] = {
        {"CATHCER_USE_GOLD_BUTTON", L"BB_CH2_INNERSANTANGELO_COMMODEMG_USE_PATTERN_PART", L"CH2-SWORD-IN-SHEATH",
         L"CH2-PATTERN-PART", 2, 137},
        {"CATHCER_USE_COAL", L"BB_CH2_INNERSANTANGELO_COMMODEMG_USE_COAL", L"CH2-TIARA", L"CH2-COAL", 1, 138},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.catcher);
        ClickCatcher(c.catcher);
        EXPECT_EQ(Remark(), c.remark);
        Hold(c.wrong);
        ClickCatcher(c.catcher);
        EXPECT_TRUE(IsWrongItemBubble()) << NarrowString(Remark());
        EXPECT_FALSE(Task(c.task));
        PutBack();
        Hold(c.item, c.parts);
        ClickCatcher(c.catcher);
        EXPECT_TRUE(Task(c.task));
        EXPECT_EQ(Scene().GetInventoryPanel()->GetHeldItem(), L"NOTHING");
        if (c.task == 137)
            Seconds(2);  // the bar closes over the item used up
    }
    EXPECT_TRUE(GetGameBool(L"IsInnerSantAngeloMGPatternPartUsed", false));
    EXPECT_TRUE(GetGameBool(L"IsInnerSantAngeloMGCoalUsed", false));
    // The coal brings out the code while its animation plays.
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    Seconds(0.6f);
    EXPECT_EQ(Alpha("CH2-InnerSantAngelo-CommodeMG_code-patch-01_f"), 0);
    EXPECT_EQ(Alpha("CH2-InnerSantAngelo-CommodeMG_code-patch-02_f"), 0);
    Seconds(1.0f);
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    EXPECT_FALSE(Scene().GetCatcher("CATHCER_USE_COAL")->IsMouseEnabled());

    ClickObject(Scene().FindObject("inv_CH2-PATTERN_o"));
    Seconds(0.2f);
    EXPECT_TRUE(Task(139));
    EXPECT_EQ(State(), 1);
    ExpectLeftFor(kParent, 4);
    // The pattern's two parts: the one taken and the one the box adds.
    auto *castle = dynamic_cast<KeySceneBase *>(Current());
    ASSERT_NE(castle, nullptr);
    EXPECT_TRUE(castle->GetInventoryPanel()->IsItemComplete(L"CH2-PATTERN"));
}

TEST_F(CommodeMGTest, AResetRebuildsTheMarblesAndASkipMeanwhileIsRefused) {
    SetState(0);
    Enter();
    Press(kClockwise);
    Scene().ResetGame();
    EXPECT_EQ(Scene().GetBox().GetGrid(), CommodeBox::InitialGrid());
    EXPECT_NEAR(Scene().GetField()->GetRotation(), 90, 0.01f);  // the drawn angle stays
    EXPECT_TRUE(Scene().GetBalls().empty());
    Scene().SkipGame();
    EXPECT_EQ(State(), 0);
    EXPECT_FALSE(Task(135));
    EXPECT_FALSE(GetGameBool(L"CH2-InnerSantAngelo-CommodeMG_Is_Skip_This_MG___ACHIEVE", false));
    Seconds(1.1f);
    ExpectBallsOnTheirCells();
    for (Puzzle::Ball *ball : Scene().GetBalls())
        EXPECT_EQ(ball->GetAlpha(), 255);

    // Two resets before the marbles came back: one set comes, and the skip takes it to the goal.
    Press(kClockwise);
    Scene().ResetGame();
    Seconds(0.3f);
    Scene().ResetGame();
    Seconds(1.5f);
    ExpectBallsOnTheirCells();
    Scene().SkipGame();
    EXPECT_EQ(State(), 4);
    EXPECT_TRUE(Task(135));
}

TEST_F(CommodeMGTest, ASkipMovesTheMarblesToTheGoalAndOpensTheBox) {
    SetState(0);
    Enter();
    Scene().SkipGame();
    EXPECT_EQ(State(), 4);
    EXPECT_TRUE(Task(135));
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    Seconds(1.05f);
    const FPoint goal[] = {CommodeBox::CellCentre(4, 4), CommodeBox::CellCentre(4, 5), CommodeBox::CellCentre(5, 4),
                           CommodeBox::CellCentre(5, 5)};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(Scene().GetBalls()[i]->GetX(), goal[i].mX, 0.5f) << i;
        EXPECT_NEAR(Scene().GetBalls()[i]->GetY(), goal[i].mY, 0.5f) << i;
    }
    Seconds(0.6f);
    EXPECT_EQ(Scene().GetMouseLayer(), 0);  // a skip earns no achievement card
    EXPECT_EQ(Alpha(kField), 0);
    for (Puzzle::Ball *ball : Scene().GetBalls())
        EXPECT_EQ(ball->GetAlpha(), 0);
}

TEST_F(CommodeMGTest, FourMarblesLandingTogetherWinOnce) {
    struct Case {
        const char *what;
        bool replay;
    };
    for (const Case &c : {Case{"in play", false}, Case{"in the replay", true}}) {
        SCOPED_TRACE(c.what);
        if (c.replay)
            StartReplay();
        else
            SetState(0);
        const int last = StoreAllButLastPress();
        Enter();
        ASSERT_FALSE(Scene().GetBox().IsSolved());
        TaskCounter counter;
        HintObjSystem *tasks = Scene().GetHintObjSystem();
        tasks->AddListener(&counter);
        Press(last);
        tasks->RemoveListener(&counter);
        EXPECT_TRUE(Scene().GetBox().IsSolved());
        EXPECT_EQ(counter.mCount, c.replay ? 0 : 1);
        EXPECT_EQ(Task(135), !c.replay);
        EXPECT_EQ(State(), c.replay ? 1 : 4);
        if (c.replay)
            ExpectLeft(4);
    }
}

TEST_F(CommodeMGTest, TheReplayInSlotThreeLeavesAfterTheSolveAndAfterASkipWithoutTheBoxOpened) {
    StartReplay();
    Enter();
    EXPECT_EQ(Scene().GetApplyObj(), nullptr);
    for (int direction : kSolution)
        Press(direction);
    EXPECT_EQ(State(), 1);
    EXPECT_FALSE(Task(135));
    EXPECT_EQ(Alpha(kField), 255);
    ExpectLeft(4);

    StartReplay();
    Enter();
    Scene().SkipGame();
    EXPECT_EQ(State(), 1);
    EXPECT_FALSE(Task(135));
    ExpectLeft(4);
}

TEST_F(CommodeMGTest, AFinishedCommodeLeavesAtOnce) {
    SetState(1);
    SwitchIn();
    ASSERT_EQ(CurrentKey(), mKey);
    EXPECT_EQ(Current()->GetMouseLayer(), 1);
    ExpectLeftFor(kParent, 4);
}

}  // namespace CommodeMGTests
