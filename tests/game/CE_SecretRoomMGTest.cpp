// The rope mechanism's graph puzzle in the running game: the board untouchable until the complete weights hang,
// the graph untangled with the mouse and won only at a drop, a node dragged off the board kept on it, the glass
// broken with the hammer and the pin pulled back to the room, the saved layout after a reload, reset and skip,
// the finished states on entry and the bonus content's replay.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MiniGameFixture.h"
#include "core/Strings.h"
#include "game/content/minigames/CE_SecretRoomMG.h"
#include "game/guidance/HintObjSystem.h"
#include "game/scenes/DreamInteractiveObjExt.h"
#include "game/scenes/MotionCatcher.h"
#include "media/SoundEffects.h"
#include "player/GameState.h"
#include "walkthrough/GraphSolver.h"

namespace CE_SecretRoomMGTests {

using namespace Vesk;

namespace {

using Puzzle = CE_SecretRoomMG;
using Board = GraphBoard;

const char kParent[] = "CE-SecretRoom";
const wchar_t kWeights[] = L"CE-WEIGHTS";

class CE_SecretRoomMGTest : public MiniGame::MiniGameTest<Puzzle> {
protected:
    CE_SecretRoomMGTest() : MiniGameTest("CE-SecretRoomMG") {}

    const Board &Model() { return Scene().GetBoard(); }
    // The remark showing; empty when none does.
    std::wstring Message() {
        HoMsg *bar = HoMsg::GetCurrent();
        return bar && bar->GetText()->GetAlpha() > 0 ? bar->GetText()->GetTextKey() : L"";
    }
    // The graph as the file lays it out.
    static Board FileBoard() {
        Board board;
        EXPECT_TRUE(board.LoadFile(L"Res/Scenes/CE-SecretRoomMG/graph.xml"));
        return board;
    }
    static std::vector<FPoint> Positions(const Board &board) {
        std::vector<FPoint> positions;
        for (const Board::Node &node : board.GetNodes())
            positions.push_back(node.mPos);
        return positions;
    }
    void SetPuzzleInt(const std::wstring &key, int value) { SetGameInt(WidenString(mKey + "_") + key, value); }
    int PuzzleInt(const std::wstring &key) { return GetGameInt(WidenString(mKey + "_") + key, 0); }
    void SetPuzzleBool(const wchar_t *key, bool value) { SetGameBool(WidenString(mKey + "_") + key, value); }
    bool CatcherOn(const char *name) {
        MotionCatcher *catcher = Scene().GetCatcher(name);
        return catcher && catcher->IsMouseEnabled();
    }
    // The node dropped where the mouse is let go: the point to within the window's pixels.
    void DragNode(int node, FPoint to) {
        FPoint grip;
        EXPECT_TRUE(Graph::GripOf(Model(), node, grip)) << "node " << node << " is covered all over";
        DragFromTo(grip.mX, grip.mY, to.mX, to.mY);
        if (!dynamic_cast<Puzzle *>(Current()))
            return;  // a replay leaves at its win
        const FPoint at = Model().GetNodes()[size_t(node)].mPos;
        EXPECT_NEAR(at.mX, to.mX, 2) << node;
        EXPECT_NEAR(at.mY, to.mY, 2) << node;
        mDriver.RunFrames(2, 10, false);
    }
    // The weights hung and the cover gone.
    void HangWeights() {
        Hold(kWeights, 2);
        ClickAt(640, 300);
        ASSERT_EQ(State(), 0);
        Seconds(2);
        ASSERT_EQ(Scene().GetMouseLayer(), 0);
    }
    // The graph untangled with the mouse from where it stands.
    void SolveByDragging() {
        const std::vector<Graph::Move> moves = Graph::Solve(Model());
        ASSERT_FALSE(moves.empty());
        for (const Graph::Move &move : moves) {
            ASSERT_EQ(State(), 0);
            DragNode(move.mNode, move.mTo);
        }
    }
    // The hammer taken, carried and put down on the glass.
    void StrikeGlass() {
        DreamInteractiveObjExt *hammer = Scene().GetHammer();
        ASSERT_NE(hammer, nullptr);
        ClickAt(hammer->GetX(), hammer->GetY());
        for (int step = 1; step <= 4; ++step) {
            MoveTo(hammer->GetX() + (538 - hammer->GetX()) * float(step) / 4,
                   hammer->GetY() + (263 - hammer->GetY()) * float(step) / 4);
        }
        ClickAt(538, 263);
    }
};

}  // namespace

TEST_F(CE_SecretRoomMGTest, TheCoveredBoardTakesOnlyTheCompleteWeights) {
    struct Case {
        const char *what;
        int parts;        // 0: the empty hand
        int hardMode;
        const wchar_t *remark;  // "bubble" for the wrong-item bubble; null for none
        bool starts;
    } cases[] = {
        {"empty hand, hardcore", 0, 2, nullptr, false},
        {"empty hand", 0, kModeCasual, L"CE_SECRET_ROOM_MG_INS_WEIGHT", false},
        {"half the weights", 1, kModeCasual, L"bubble", false},
        {"the weights", 2, kModeCasual, nullptr, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Profile::Instance().Clear(true);
        SetHardMode(c.hardMode);
        Enter();
        ASSERT_NE(Scene().GetApplyObj(), nullptr);
        // The file's layout is the saved one from the start.
        const Board file = FileBoard();
        EXPECT_EQ(PuzzleInt(Board::NodeKey(file.GetNodes()[0].mId)), Board::Pack(file.GetNodes()[0].mPos));
        // No node moves under the cover, even pressed directly.
        const std::vector<FPoint> before = Positions(Model());
        Puzzle::Node *first = Scene().GetNodes()[0];
        first->MouseDown(first, first->GetX(), first->GetY(), 0, 1);
        EXPECT_EQ(Scene().GetDragger()->GetDragged(), nullptr);
        DragFromTo(before[1].mX, before[1].mY, 640, 320);
        EXPECT_EQ(Positions(Model()), before);
        if (c.parts > 0)
            Hold(kWeights, c.parts);
        ClickAt(640, 300);
        // The press on the covered board above gave the empty hand's remark; a click takes it away.
        if (!c.remark)
            Seconds(0.5f);
        const std::wstring remark = Message();
        if (!c.remark)
            EXPECT_EQ(remark, L"");
        else if (std::wstring(c.remark) == L"bubble")
            EXPECT_TRUE(GameFixture::IsWrongItemBubble(remark)) << NarrowString(remark);
        else
            EXPECT_EQ(remark, c.remark);
        EXPECT_EQ(State(), c.starts ? 0 : 2);
        EXPECT_EQ(Task(456), c.starts);
        if (!c.starts) {
            EXPECT_NE(Scene().GetApplyObj(), nullptr);
            Seconds(5);  // the remark gone
            continue;
        }
        EXPECT_TRUE(IsSfxPlaying("CE-SecretRoom/insert_weights"));
        EXPECT_EQ(Scene().GetApplyObj(), nullptr);
        EXPECT_FALSE(Scene().GetInventoryPanel()->HasItem(kWeights));
        EXPECT_EQ(Scene().GetMouseLayer(), 1);
        Seconds(2);
        EXPECT_EQ(Scene().GetMouseLayer(), 0);
        EXPECT_EQ(Alpha("CE-SecretRoomMG_cover_f"), 0);
        EXPECT_EQ(Alpha("CE-SecretRoomMG_cover_s"), 0);
    }
}

TEST_F(CE_SecretRoomMGTest, TheGraphUntangledWithTheMouseFreesTheHammerAndThePinLeavesForTheRoom) {
    Enter();
    ASSERT_NO_FATAL_FAILURE(HangWeights());
    const std::vector<Graph::Move> moves = Graph::Solve(Model());
    ASSERT_FALSE(moves.empty());
    for (size_t i = 0; i + 1 < moves.size(); ++i)
        DragNode(moves[i].mNode, moves[i].mTo);
    // The last node carried to its place but still held: no win yet.
    const Graph::Move last = moves.back();
    FPoint grip;
    ASSERT_TRUE(Graph::GripOf(Model(), last.mNode, grip));
    MoveTo(grip.mX, grip.mY);
    float x = 0, y = 0;
    Scene().SceneToScreen(grip.mX, grip.mY, false, x, y);
    mDriver.MouseDown(int(x), int(y));
    mDriver.RunFrames(1, 10, false);
    Scene().SceneToScreen(last.mTo.mX, last.mTo.mY, false, x, y);
    mDriver.MouseMove(int(x), int(y));
    Seconds(0.5f);
    EXPECT_TRUE(Model().IsSolved());
    EXPECT_EQ(State(), 0);
    mDriver.MouseUp(int(x), int(y));
    mDriver.RunFrames(3, 10, false);
    EXPECT_EQ(State(), 4);
    const Board::Node &dropped = Model().GetNodes()[size_t(last.mNode)];
    EXPECT_EQ(PuzzleInt(Board::NodeKey(dropped.mId)), Board::Pack(dropped.mPos));
    EXPECT_TRUE(CatcherOn("CATHCER_GLASS"));
    EXPECT_FALSE(CatcherOn("CATHCER_PIN"));
    Seconds(0.5f);
    for (const Puzzle::Node *node : Scene().GetNodes())
        EXPECT_EQ(node->GetAlpha(), 0);
    MiniGame::DismissAchievementCard(mDriver, Scene());

    // The glass holds against a bare hand and any item but the hammer.
    ClickAt(538, 263);
    EXPECT_EQ(Message(), L"CE_SecretRoomMG_glass_click");
    EXPECT_FALSE(Task(457));
    ASSERT_NO_FATAL_FAILURE(StrikeGlass());
    EXPECT_TRUE(IsSfxPlaying("CE-SecretRoom/break_glass"));
    EXPECT_TRUE(GetSceneBool(L"isHammerUsed", false));
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    Seconds(0.4f);
    EXPECT_GT(Alpha("CE-SecretRoomMG_glass-broken_f"), 0);
    Seconds(2);
    EXPECT_EQ(Alpha("CE-SecretRoomMG_glass-broken_f"), 0);
    EXPECT_EQ(Alpha("CE-SecretRoomMG_glass_f"), 0);
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    EXPECT_TRUE(CatcherOn("CATHCER_PIN"));
    EXPECT_FALSE(CatcherOn("CATHCER_GLASS"));

    ClickAt(538, 263);
    EXPECT_EQ(State(), 1);
    EXPECT_TRUE(Task(457));
    EXPECT_TRUE(GetSceneBool(L"isPinClicked", false));
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    ExpectLeftFor(kParent, 6);
}

TEST_F(CE_SecretRoomMGTest, ANodeDraggedOffTheBoardStaysOnItAndComesBackFromTheStore) {
    SetState(0);
    Enter();
    const Board::Node &node = Model().GetNodes()[2];
    const int id = node.mId;
    DragFromTo(Model().GetNodes()[2].mPos.mX, Model().GetNodes()[2].mPos.mY, 40, 612);
    const FPoint clamped(Board::kLeft, Board::kBottom);
    EXPECT_EQ(Model().GetNodes()[2].mPos, clamped);
    EXPECT_EQ(Scene().GetNodes()[2]->GetX(), clamped.mX);
    EXPECT_EQ(PuzzleInt(Board::NodeKey(id)), Board::Pack(clamped));
    DragNode(3, FPoint(700, 333));
    // A press of a double click starts no drag.
    Puzzle::Node *fourth = Scene().GetNodes()[4];
    fourth->MouseDown(fourth, fourth->GetX(), fourth->GetY(), 0, 2);
    EXPECT_EQ(Scene().GetDragger()->GetDragged(), nullptr);

    // Back on a later visit, every drop where it was left, to whole pixels.
    std::vector<FPoint> left = Positions(Model());
    for (FPoint &point : left)
        point = FPoint(float(int(point.mX)), float(int(point.mY)));
    Enter();
    EXPECT_EQ(Positions(Model()), left);
    EXPECT_EQ(Scene().GetNodes()[3]->GetX(), left[3].mX);
    EXPECT_EQ(Scene().GetNodes()[3]->GetY(), left[3].mY);
}

TEST_F(CE_SecretRoomMGTest, ResetPutsTheFilesLayoutBackAndADamagedLayoutStartsOver) {
    SetState(0);
    Enter();
    const std::vector<FPoint> file = Positions(FileBoard());
    DragNode(0, FPoint(640, 320));
    ASSERT_NE(Positions(Model()), file);
    Scene().ResetGame();
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    EXPECT_EQ(Positions(Model()), file);
    for (const Board::Node &node : Model().GetNodes())
        EXPECT_EQ(PuzzleInt(Board::NodeKey(node.mId)), Board::Pack(node.mPos));
    Seconds(0.6f);
    EXPECT_EQ(Scene().GetMouseLayer(), 0);

    // A stored position off the board is refused with a log line.
    DragNode(0, FPoint(640, 320));
    SetPuzzleInt(Board::NodeKey(Model().GetNodes()[1].mId), 0x7FFFFFFF);
    const int before = LogLinesWith("is refused");
    Enter();
    EXPECT_GT(LogLinesWith("is refused"), before);
    EXPECT_EQ(Positions(Model()), file);
    mLogStart = mDriver.LogLines().size();
}

TEST_F(CE_SecretRoomMGTest, ASkipFreesTheHammerWithoutThePlayersTasks) {
    SetState(0);
    Enter();
    Scene().SkipGame();
    EXPECT_EQ(State(), 4);
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    Seconds(0.6f);
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    for (const Puzzle::Node *node : Scene().GetNodes()) {
        EXPECT_EQ(node->GetAlpha(), 0);
        EXPECT_FALSE(node->IsMouseEnabled());
    }
    EXPECT_TRUE(CatcherOn("CATHCER_GLASS"));
    EXPECT_TRUE(Scene().GetHammer()->IsMouseEnabled());
    EXPECT_FALSE(Task(456));
    EXPECT_FALSE(Task(457));
}

TEST_F(CE_SecretRoomMGTest, EnteringAFinishedMechanismShowsWhatIsLeftOrLeaves) {
    struct Case {
        const char *what;
        int state;
        bool hammerUsed;
        bool glass, pin, hammer, leaves;
    } cases[] = {
        {"solved", 4, false, true, false, true, false},
        {"the glass broken", 4, true, false, true, false, false},
        {"the pin pulled", 1, true, false, false, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SetState(c.state);
        SetPuzzleBool(L"isHammerUsed", c.hammerUsed);
        Enter(c.leaves ? 0.1f : 0.7f);
        EXPECT_EQ(CatcherOn("CATHCER_GLASS"), c.glass);
        EXPECT_EQ(CatcherOn("CATHCER_PIN"), c.pin);
        if (c.leaves) {
            EXPECT_EQ(Scene().GetMouseLayer(), 1);
            ExpectLeftFor(kParent, 1.5f);
            continue;
        }
        MiniGame::DismissAchievementCard(mDriver, Scene());
        EXPECT_EQ(Scene().GetHammer()->IsMouseEnabled(), c.hammer);
        EXPECT_EQ(Alpha("CE-SecretRoomMG_glass_f") > 0, !c.hammerUsed);
        EXPECT_EQ(Alpha("CE-SecretRoomMG_glass-broken_f"), 0);
        for (const Puzzle::Node *node : Scene().GetNodes())
            EXPECT_EQ(node->GetAlpha(), 0);
    }
}

TEST_F(CE_SecretRoomMGTest, TheReplayStartsFromTheFilesLayoutAndLeavesAtTheWin) {
    StartReplay();
    SetPuzzleInt(L"Node-1", Board::Pack(FPoint(700, 400)));
    Enter();
    EXPECT_EQ(Positions(Model()), Positions(FileBoard()));
    ASSERT_NO_FATAL_FAILURE(SolveByDragging());
    EXPECT_EQ(State(), 4);
    EXPECT_FALSE(Task(457));
    ExpectLeft(4);
}

TEST_F(CE_SecretRoomMGTest, TheHintShowsTheHammerUntilTheGlassIsBroken) {
    struct Case {
        bool hammerUsed;
        bool atHammer;
    } cases[] = {{false, true}, {true, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.hammerUsed);
        Profile::Instance().Clear(true);
        SetState(4);
        SetPuzzleBool(L"isHammerUsed", c.hammerUsed);
        Enter();
        MiniGame::DismissAchievementCard(mDriver, Scene());
        App().GetHintObjSystem().SetDone(456);
        bool hasTarget = false;
        FPoint target;
        Scene().GetHintTarget(hasTarget, target);
        EXPECT_EQ(App().GetHintObjSystem().GetLastHintId(), 457);
        EXPECT_EQ(target == FPoint(240, 97), c.atHammer) << target.mX << ", " << target.mY;
    }
}

}  // namespace CE_SecretRoomMGTests
