// The rope mechanism's graph without a scene: only proper crossings turn a line red, lines with a node in common
// are never held against each other, a dragged node stays on the board, a bad graph file is read without the bad
// parts, the positions come back from the store truncated to whole pixels and a damaged stored layout is refused;
// the project's own graph starts tangled and the solver untangles it through its moves.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/Strings.h"
#include "game/content/minigames/GraphBoard.h"
#include "player/GameState.h"
#include "support/BuildPaths.h"
#include "support/LogCapture.h"
#include "walkthrough/GraphSolver.h"

namespace GraphBoardTests {

using namespace Vesk;

namespace {

using Board = GraphBoard;

// A graph file of the nodes (id, x, y) and the edges (node ids), edge ids counted from 1.
struct NodeAt {
    int id;
    float x, y;
};
std::string GraphText(const std::vector<NodeAt> &nodes, const std::vector<std::pair<int, int>> &edges) {
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<GraphNodes>\n";
    for (const NodeAt &node : nodes)
        text += FormatString("  <Node ID=\"%d\" pos=\"%g %g\"/>\n", node.id, node.x, node.y);
    text += "</GraphNodes>\n<GraphEdges>\n";
    int id = 1;
    for (const auto &[from, to] : edges)
        text += FormatString("  <Edge ID=\"%d\" node1=\"%d\" node2=\"%d\"></Edge>\n", id++, from, to);
    return text + "</GraphEdges>\n";
}

Board Loaded(const std::vector<NodeAt> &nodes, const std::vector<std::pair<int, int>> &edges) {
    Board board;
    EXPECT_TRUE(board.LoadText(GraphText(nodes, edges), "graph.xml"));
    return board;
}

std::vector<bool> Greens(const Board &board) {
    std::vector<bool> greens;
    for (const Board::Edge &edge : board.GetEdges())
        greens.push_back(edge.mGreen);
    return greens;
}

class GraphBoardTest : public testing::Test {
protected:
    void SetUp() override { SetScenePrefix("CE-SecretRoomMG"); }
};

}  // namespace

TEST_F(GraphBoardTest, OnlyAProperCrossingOfTwoSegmentsCounts) {
    struct Case {
        const char *name;
        FPoint a1, a2, b1, b2;
        bool crossing;
    } cases[] = {
        {"an X", {300, 100}, {500, 300}, {300, 300}, {500, 100}, true},
        {"nearly touching, crossing", {300, 100}, {500, 300}, {400, 199}, {400, 400}, true},
        {"an end on the other line", {300, 100}, {500, 300}, {400, 200}, {400, 400}, false},
        {"a line through a node", {300, 200}, {500, 200}, {400, 200}, {400, 200}, false},
        {"two nodes on one spot", {300, 200}, {300, 200}, {300, 200}, {300, 200}, false},
        {"overlapping on one line", {300, 200}, {500, 200}, {400, 200}, {600, 200}, false},
        {"parallel", {300, 200}, {500, 200}, {300, 250}, {500, 250}, false},
        {"apart", {300, 100}, {350, 150}, {400, 200}, {450, 100}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Board::ProperlyCross(c.a1, c.a2, c.b1, c.b2), c.crossing);
        EXPECT_EQ(Board::ProperlyCross(c.b2, c.b1, c.a1, c.a2), c.crossing);
    }
}

TEST_F(GraphBoardTest, ALineIsRedExactlyWhileItCrossesALineWithNoNodeInCommon) {
    // A square 1-2-3-4 with the diagonals 1-3 and 2-4, and node 5 off to the side without lines.
    Board board = Loaded({{1, 300, 100}, {2, 500, 100}, {3, 500, 300}, {4, 300, 300}, {5, 800, 400}},
                         {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {1, 3}, {2, 4}});
    EXPECT_EQ(Greens(board), (std::vector<bool>{true, true, true, true, false, false}));
    EXPECT_EQ(board.RedCount(), 2);
    EXPECT_FALSE(board.IsSolved());
    EXPECT_FALSE(board.IsNodeFinal(0));
    EXPECT_TRUE(board.IsNodeFinal(4));

    // Node 2 dragged inside the triangle 1-3-4: its diagonal is clear, and so is everything.
    board.MoveNode(1, FPoint(350, 250));
    EXPECT_TRUE(board.IsSolved());
    for (int node = 0; node < 5; ++node)
        EXPECT_TRUE(board.IsNodeFinal(node)) << node;
    // On to the side 3-4, where a node lies on a line: still no crossing.
    board.MoveNode(1, FPoint(400, 300));
    EXPECT_TRUE(board.IsSolved());
    // Every node stacked on one point: every line has no length and crosses nothing.
    for (int node = 0; node < 5; ++node)
        board.MoveNode(node, FPoint(640, 320));
    EXPECT_TRUE(board.IsSolved());
    // Reset puts the file's square back.
    board.ResetNodes();
    EXPECT_EQ(board.RedCount(), 2);
}

TEST_F(GraphBoardTest, ADraggedNodeStaysOnTheBoard) {
    struct Case {
        FPoint to, expected;
    } cases[] = {
        {{-50, 5000}, {Board::kLeft, Board::kBottom}},
        {{5000, -300}, {Board::kRight, Board::kTop}},
        {{Board::kLeft - 0.5f, 300}, {Board::kLeft, 300}},
        {{640.5f, 320.25f}, {640.5f, 320.25f}},
    };
    Board board = Loaded({{7, 300, 100}, {8, 500, 300}}, {{7, 8}});
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.to.mX << ", " << c.to.mY);
        board.MoveNode(0, c.to);
        EXPECT_EQ(board.GetNodes()[0].mPos, c.expected);
        board.SaveNodes();
        Board back = Loaded({{7, 300, 100}, {8, 500, 300}}, {{7, 8}});
        EXPECT_TRUE(back.LoadNodes());
        EXPECT_EQ(back.GetNodes()[0].mPos, FPoint(float(int(c.expected.mX)), float(int(c.expected.mY))));
    }
}

TEST_F(GraphBoardTest, ABadGraphFileIsReadWithoutItsBadPartsAndSaysSo) {
    TestFiles::LogCapture log;
    const std::string text =
        "<GraphNodes>\n"
        "  <Node ID=\"1\" pos=\"300 100\"/>\n  <Node ID=\"2\" pos=\"500 300\"/>\n"
        "  <Node ID=\"2\" pos=\"700 300\"/>\n  <Node ID=\"3\" pos=\"9000 -40\"/>\n"
        "</GraphNodes>\n<GraphEdges>\n"
        "  <Edge ID=\"1\" node1=\"1\" node2=\"2\"/>\n  <Edge ID=\"2\" node1=\"2\" node2=\"99\"/>\n"
        "  <Edge ID=\"3\" node1=\"1\"/>\n  <Edge ID=\"4\" node1=\"2\" node2=\"3\"/>\n"
        "  <Other><Edge ID=\"5\" node1=\"1\" node2=\"3\"/></Other>\n"
        "</GraphEdges>\n";
    Board board;
    ASSERT_TRUE(board.LoadText(text, "graph.xml"));
    ASSERT_EQ(board.GetNodes().size(), 3u);
    EXPECT_EQ(board.GetNodes()[1].mPos, FPoint(500, 300));
    EXPECT_EQ(board.GetNodes()[2].mPos, FPoint(Board::kRight, Board::kTop));
    std::vector<int> ids;
    for (const Board::Edge &edge : board.GetEdges())
        ids.push_back(edge.mId);
    EXPECT_EQ(ids, (std::vector<int>{1, 4}));
    EXPECT_EQ(board.GetNodes()[1].mEdges, (std::vector<int>{0, 1}));
    EXPECT_TRUE(log.contains("node 2 is given twice"));
    EXPECT_TRUE(log.contains("node 3 lies off the board"));
    EXPECT_TRUE(log.contains("edge 2 names no node 99"));
    EXPECT_TRUE(log.contains("edge 3 names no node -1"));

    // A file that cannot be read leaves nothing to drag and nothing to win.
    Board none;
    EXPECT_FALSE(none.LoadFile(L"no-such-folder/graph.xml"));
    EXPECT_TRUE(none.GetNodes().empty());
    EXPECT_TRUE(none.IsSolved());
}

TEST_F(GraphBoardTest, PositionsArePackedInTwelveBitsAndADamagedLayoutIsRefused) {
    const std::vector<NodeAt> nodes = {{3, 300, 100}, {12, 500, 300}};
    Board board = Loaded(nodes, {{3, 12}});
    board.MoveNode(0, FPoint(300.7f, 200.2f));
    board.MoveNode(1, FPoint(1000.9f, 579.99f));
    board.SaveNodes();
    EXPECT_EQ(GetSceneInt(L"Node-3", 0), 300 | (200 << 12));
    EXPECT_EQ(GetSceneInt(L"Node-12", 0), 1000 | (579 << 12));
    Board back = Loaded(nodes, {{3, 12}});
    EXPECT_TRUE(back.LoadNodes());
    EXPECT_EQ(back.GetNodes()[0].mPos, FPoint(300, 200));
    EXPECT_EQ(back.GetNodes()[1].mPos, FPoint(1000, 579));

    struct Case {
        const char *name;
        int stored;
    } cases[] = {
        {"never written", 0},
        {"bits above the two coordinates", (1 << 24) | 300 | (200 << 12)},
        {"negative", -1},
        {"off the board", 4000 | (200 << 12)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        board.SaveNodes();
        SetSceneInt(L"Node-12", c.stored);
        TestFiles::LogCapture log;
        Board damaged = Loaded(nodes, {{3, 12}});
        damaged.MoveNode(0, FPoint(700, 400));
        EXPECT_FALSE(damaged.LoadNodes());
        EXPECT_TRUE(log.contains("node 12 is refused"));
        EXPECT_EQ(damaged.GetNodes()[0].mPos, FPoint(300, 100));
        EXPECT_EQ(damaged.GetNodes()[1].mPos, FPoint(500, 300));
        // Saved fresh: the next entry loads the file's layout.
        EXPECT_EQ(GetSceneInt(L"Node-12", 0), 500 | (300 << 12));
    }
}

TEST_F(GraphBoardTest, TheProjectsGraphStartsTangledAndTheSolverUntanglesItOnTheBoard) {
    TestFiles::LogCapture log;
    Board board;
    const std::string path = std::string(BuildPaths::DataTree()) + "/Res/Scenes/CE-SecretRoomMG/graph.xml";
    ASSERT_TRUE(board.LoadFile(WidenString(path)));
    EXPECT_EQ(log.text(), "");
    ASSERT_GE(board.GetNodes().size(), 6u);
    std::set<int> ids;
    for (const Board::Node &node : board.GetNodes()) {
        ids.insert(node.mId);
        EXPECT_FALSE(node.mEdges.empty()) << node.mId;
    }
    EXPECT_EQ(ids.size(), board.GetNodes().size());
    EXPECT_GT(board.RedCount(), int(board.GetEdges().size()) / 2);

    const std::vector<Graph::Move> moves = Graph::Solve(board);
    ASSERT_FALSE(moves.empty());
    for (const Graph::Move &move : moves) {
        EXPECT_EQ(Board::Clamp(move.mTo), move.mTo);
        board.MoveNode(move.mNode, move.mTo);
    }
    EXPECT_TRUE(board.IsSolved());
    // No node left on another: the drawing is a real one, not the stacked shortcut.
    std::set<std::pair<float, float>> spots;
    for (const Board::Node &node : board.GetNodes())
        spots.insert({node.mPos.mX, node.mPos.mY});
    EXPECT_EQ(spots.size(), board.GetNodes().size());
}

}  // namespace GraphBoardTests
