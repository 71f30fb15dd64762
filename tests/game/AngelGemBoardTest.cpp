// The angel's gems without a scene: the move of each button, three presses as no move, the sockets kept in the
// store, and a solution found by presses from the start.
#include <gtest/gtest.h>

#include <map>
#include <queue>

#include "GuidanceFixture.h"
#include "core/Strings.h"
#include "game/content/minigames/AngelGemBoard.h"
#include "player/GameState.h"

namespace AngelGemBoardTests {

using namespace Vesk;

namespace {

using Board = AngelGemBoard;

// Fixture for the board tests; no scene is built, so each test works on AngelGemBoard values
// directly.
class AngelGemBoardTest : public testing::Test {
protected:
    // Lists the socket of every gem in gem order. Two boards give equal vectors exactly when every
    // gem sits on the same socket, which lets the search below use the vector as a map key.
    static std::vector<int> Sockets(const Board &board) {
        std::vector<int> sockets;
        for (int gem = 0; gem < Board::kGems; ++gem)
            sockets.push_back(board.SocketOf(gem));
        return sockets;
    }

    // Kept for the whole of each test, alongside every board the test builds.
    Guidance::PlayerStore mStore;
};

}  // namespace

TEST_F(AngelGemBoardTest, EachButtonMovesTheGemsOfItsThreeSockets) {
    // Socket to socket, from the start layout (gem g on socket 7 - g).
    struct Case {
        int button;
        std::map<int, int> moves;
    };
    // Each map sends a socket to the socket its gem moves to, and every button moves three sockets
    // in a cycle. For example, button 0 takes the gem on 2 to 1, the one on 1 to 0 and the one on
    // 0 to 2.
    const Case cases[] = {
        {0, {{2, 1}, {1, 0}, {0, 2}}}, {1, {{1, 2}, {2, 3}, {3, 1}}}, {2, {{1, 3}, {3, 4}, {4, 1}}},
        {3, {{6, 4}, {4, 3}, {3, 6}}}, {4, {{3, 5}, {5, 6}, {6, 3}}}, {5, {{7, 6}, {6, 5}, {5, 7}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button);
        Board board;
        const Board before = board;
        const std::vector<Board::Move> moves = board.Rotate(c.button);
        ASSERT_EQ(moves.size(), 3u);
        for (const Board::Move &move : moves) {
            // A move's source must be where its gem sat before the press, not after it.
            EXPECT_EQ(move.mFrom, before.SocketOf(move.mGem));
            EXPECT_EQ(move.mTo, c.moves.at(move.mFrom));
        }
        // Sockets missing from the case keep their gem; for a moved socket, the gem now on its
        // target is the one that sat on it before.
        for (int socket = 0; socket < Board::kGems; ++socket) {
            const auto moved = c.moves.find(socket);
            const int to = moved == c.moves.end() ? socket : moved->second;
            EXPECT_EQ(board.GemOn(to), before.GemOn(socket)) << socket;
        }
    }
    // Worked case from the start layout: socket 0 held gem 7, socket 1 held gem 6 and socket 2
    // held gem 5. Button 0 sends 1→0, 0→2 and 2→1, which gives 6, 7 and 5 below.
    Board board;
    board.Rotate(0);
    EXPECT_EQ(board.GemOn(0), 6);
    EXPECT_EQ(board.GemOn(1), 5);
    EXPECT_EQ(board.GemOn(2), 7);
    // 6, one past the last button in the table, and -1 both give no moves.
    EXPECT_TRUE(board.Rotate(6).empty());
    EXPECT_TRUE(board.Rotate(-1).empty());
}

TEST_F(AngelGemBoardTest, ThreePressesOfAButtonAreNoMove) {
    // A scrambled layout, so the test does not lean on the symmetric start.
    Board mixed;
    for (int button : {0, 3, 1, 5, 2})
        mixed.Rotate(button);
    for (int button = 0; button < Board::kButtons; ++button) {
        SCOPED_TRACE(button);
        Board board = mixed;
        board.Rotate(button);
        // One press must change the layout; otherwise the equality after three presses would prove
        // nothing.
        EXPECT_NE(Sockets(board), Sockets(mixed));
        board.Rotate(button);
        board.Rotate(button);
        EXPECT_EQ(Sockets(board), Sockets(mixed));
    }
}

// Breadth-first search over layouts reachable from the start. seen maps each layout to the presses
// that first reached it, so the first solved layout found comes with a shortest press list.
TEST_F(AngelGemBoardTest, PressesFromTheStartPutEveryGemOnItsOwnSocket) {
    std::map<std::vector<int>, std::vector<int>> seen = {{Sockets(Board()), {}}};
    std::queue<Board> open;
    open.push(Board());
    std::vector<int> solution;
    bool found = false;
    while (!open.empty() && !found) {
        const Board board = open.front();
        open.pop();
        for (int button = 0; button < Board::kButtons && !found; ++button) {
            Board next = board;
            next.Rotate(button);
            // Already-reached layouts are skipped; without this the queue would never empty, since
            // three presses return to a layout.
            if (seen.count(Sockets(next)))
                continue;
            // The parent's presses are copied and then extended, so each stored path stays a full
            // list from the start.
            std::vector<int> path = seen[Sockets(board)];
            path.push_back(button);
            seen[Sockets(next)] = path;
            if (next.IsSolved()) {
                solution = path;
                found = true;
            }
            open.push(next);
        }
    }
    ASSERT_TRUE(found);
    Board board;
    // The start is never tested by the search loop itself, so this check keeps the solution from
    // being empty.
    EXPECT_FALSE(board.IsSolved());
    for (int button : solution)
        board.Rotate(button);
    EXPECT_TRUE(board.IsSolved());
}

// Save writes one game int per gem under Gem_<gem>, holding its socket. After button 0, gem 6 sits
// on socket 0 and gem 7 on socket 2.
TEST_F(AngelGemBoardTest, TheSocketsAreKeptGameWideAndDamagedOnesAreRefused) {
    Board board;
    board.Rotate(0);
    board.Save();
    EXPECT_EQ(GetGameInt(L"Gem_6", -1), 0);
    EXPECT_EQ(GetGameInt(L"Gem_7", -1), 2);
    Board loaded;
    EXPECT_TRUE(loaded.Load());
    EXPECT_EQ(Sockets(loaded), Sockets(board));

    struct Case {
        const char *what;
        const wchar_t *key;
        int value;
    };
    // Each case damages one key. After button 0, gem 6 already holds socket 0, so Gem_1 = 0 puts
    // two gems there.
    const Case cases[] = {
        {"a socket past the last", L"Gem_3", 8},
        {"a negative socket", L"Gem_0", -1},
        {"two gems on one socket", L"Gem_1", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Re-saving before each case restores the good keys, so only one entry is damaged at a
        // time.
        board.Save();
        SetGameInt(c.key, c.value);
        Board damaged;
        EXPECT_FALSE(damaged.Load());
        // A refused load leaves the board in the start layout rather than partly loaded.
        EXPECT_EQ(Sockets(damaged), Sockets(Board()));
    }
}

}  // namespace AngelGemBoardTests
