// The confidant's case without a scene: selection and swap, the lights that show a gem at home, the case solved
// from its scramble, the light wave, reset and skip, and the sockets kept in the store and read back.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "GuidanceFixture.h"
#include "game/content/minigames/ConfidantGemBoard.h"
#include "player/GameState.h"

namespace ConfidantGemBoardTests {

using namespace Vesk;

namespace {

using Board = ConfidantGemBoard;
using Press = ConfidantGemBoard::Press;

// SetUp sets the scene prefix before every test, so the scene-scoped keys the tests read and write
// with GetSceneInt and SetSceneInt, such as Gem1CurID, sit under the confidant scene's name.
class ConfidantGemBoardTest : public testing::Test {
protected:
    void SetUp() override { SetScenePrefix("CH2-JewelerHouse-ConfidantMG"); }

    // Asks IsLit for every id HomeIds yields and keeps the lit ones in a set, so comparing against
    // a set literal checks exactly which gems are lit, whatever the order of the ids.
    static std::set<int> Lit(const Board &board) {
        std::set<int> lit;
        for (int gem : Board::HomeIds())
            if (board.IsLit(gem))
                lit.insert(gem);
        return lit;
    }
    // Two gems pressed and their glides ended.
    static void Swap(Board &board, int a, int b) {
        // An ASSERT inside this void helper only returns from the helper, so the solving test
        // wraps its call in ASSERT_NO_FATAL_FAILURE to stop at once instead of going on with a
        // half-made swap.
        ASSERT_EQ(board.PressGem(a), Press::kFirst);
        ASSERT_EQ(board.PressGem(b), Press::kSecond);
        // The press test shows that sockets change only here. Without this call both gems would
        // keep their old sockets and the selection would stay taken.
        board.FinishSwap();
    }

    Guidance::PlayerStore mStore;
};

}  // namespace

TEST_F(ConfidantGemBoardTest, TheScrambleLightsOnlyTheTwoGemsThatStartAtHome) {
    const Board board;
    // Of the scrambled starts, only gems 1 and 11 sit on their own sockets. Gem 0 starts on socket
    // 32 and gem 31 on socket 10.
    EXPECT_EQ(Lit(board), (std::set<int>{1, 11}));
    EXPECT_EQ(board.GetSocket(0), 32);
    EXPECT_EQ(board.GetSocket(31), 10);
    EXPECT_FALSE(board.AllHome());
}

TEST_F(ConfidantGemBoardTest, PressesSelectTwoGemsAndTheSwapExchangesTheirSockets) {
    struct Case {
        const char *what;
        int gem;
        Press press;
        int first, second;
    } cases[] = {
        {"a gem is selected first", 0, Press::kFirst, 0, Board::kNone},
        {"the same gem again does nothing", 0, Press::kIgnored, 0, Board::kNone},
        {"no such gem", 5, Press::kIgnored, 0, Board::kNone},
        {"another gem is the second", 32, Press::kSecond, 0, 32},
        {"a third while both glide does nothing", 20, Press::kIgnored, 0, 32},
    };
    Board board;
    // One board runs through every row in order, so each row depends on the ones before it: gem 0
    // is already first when it is pressed again, and gem 20 comes while 0 and 32 are both taken.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(board.PressGem(c.gem), c.press);
        EXPECT_EQ(board.GetFirst(), c.first);
        EXPECT_EQ(board.GetSecond(), c.second);
    }
    // Both lights are off while they glide, and the sockets change only when the glide ends.
    EXPECT_EQ(board.GetSocket(0), 32);
    board.FinishSwap();
    EXPECT_EQ(board.GetSocket(0), 0);
    EXPECT_EQ(board.GetSocket(32), 32);
    // Both gems landed on their own sockets (0 on 0, 32 on 32), so the lit set grows from {1, 11}
    // to {0, 1, 11, 32}.
    EXPECT_EQ(Lit(board), (std::set<int>{0, 1, 11, 32}));
    EXPECT_EQ(board.GetFirst(), Board::kNone);
    EXPECT_EQ(board.GetSecond(), Board::kNone);

    // A gem swapped away from home loses its light; the one that reaches home gains it.
    Swap(board, 1, 2);  // 1 home -> 21; 2 on 21 -> 1
    EXPECT_FALSE(board.IsLit(1));
    EXPECT_FALSE(board.IsLit(2));
    EXPECT_EQ(board.GetSocket(1), 21);
}

TEST_F(ConfidantGemBoardTest, SwappingEachSocketsOwnerHomeSolvesTheCaseWithTheLightsFollowing) {
    Board board;
    int swaps = 0;
    for (int socket : Board::HomeIds()) {
        // kNone stays only if no gem stands on the socket; the assert below fails in that case, so
        // every socket must hold exactly one gem.
        int onSocket = Board::kNone;
        for (int gem : Board::HomeIds())
            if (board.GetSocket(gem) == socket)
                onSocket = gem;
        ASSERT_NE(onSocket, Board::kNone) << socket;
        if (onSocket == socket)
            continue;
        ASSERT_NO_FATAL_FAILURE(Swap(board, onSocket, socket));
        ++swaps;
        // After each swap, every gem's light must match whether it is home, not just the lights of
        // the two gems that moved.
        for (int gem : Board::HomeIds())
            EXPECT_EQ(board.IsLit(gem), board.IsHome(gem)) << gem;
    }
    EXPECT_TRUE(board.AllHome());
    // Only the gem on the current socket and that socket's owner move, and neither of them belongs
    // to an earlier socket. So no placed gem is ever moved again, and the last socket is filled
    // without a swap, giving at most kGems - 1 swaps.
    EXPECT_LE(swaps, Board::kGems - 1);
    EXPECT_EQ(Lit(board).size(), size_t(Board::kGems));
}

TEST_F(ConfidantGemBoardTest, TheLightWaveRunsAcrossTheCaseAndEndsWithEveryGemLit) {
    Board board;
    // Every gem starts home and lit, so each row below depends only on what the wave steps do.
    board.MoveAllHome();
    for (int gem : Board::HomeIds())
        board.SetLit(gem, true);
    const std::set<int> all(Board::HomeIds().begin(), Board::HomeIds().end());
    // Builds a lit set of every id except the dark ones, so each row names only the gems that are
    // off.
    auto without = [&all](std::set<int> dark) {
        std::set<int> lit;
        for (int gem : all)
            if (!dark.count(gem))
                lit.insert(gem);
        return lit;
    };
    const std::vector<std::set<int>> litAfter = {
        without({31, 22}),
        without({30, 21, 10}),
        without({20, 11, 2}),
        without({10, 1}),
        all,
        {},
        all,
    };
    const std::vector<Board::WaveStep> &wave = Board::LightWave();
    ASSERT_EQ(wave.size(), litAfter.size());
    for (size_t step = 0; step < wave.size(); ++step) {
        SCOPED_TRACE(step);
        board.ApplyWaveStep(wave[step]);
        EXPECT_EQ(Lit(board), litAfter[step]);
    }
    EXPECT_EQ(wave[5].mFade, 1.0f);
    EXPECT_EQ(wave[0].mNext, 0.7f);
}

TEST_F(ConfidantGemBoardTest, ResetAndSkipPutEveryGemOnItsStartOrHomeWithTheLightsOff) {
    struct Case {
        const char *what;
        bool skip;
    } cases[] = {{"reset", false}, {"skip", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Board board;
        // A finished swap plus a pending press on gem 20 gives both moves a changed board and a
        // half-made selection to clear.
        Swap(board, 0, 32);
        board.PressGem(20);
        if (c.skip)
            board.MoveAllHome();
        else
            board.MoveAllToStart();
        for (int gem : Board::HomeIds())
            EXPECT_EQ(board.GetSocket(gem), c.skip ? gem : Board::StartOf(gem)) << gem;
        EXPECT_EQ(board.AllHome(), c.skip);
        // Gems 1 and 11 stand at home unlit after a reset.
        EXPECT_TRUE(Lit(board).empty());
        EXPECT_EQ(board.GetFirst(), Board::kNone);
    }
}

TEST_F(ConfidantGemBoardTest, AReloadPutsEveryGemOnItsSavedSocketAndLightsOnlyThoseAtHome) {
    Board played;
    Swap(played, 1, 0);   // 1 leaves home for socket 32, 0 comes to socket 1
    Swap(played, 0, 32);  // 0 reaches home, 32 goes to socket 1
    // Save writes each gem's socket under its Gem<id>CurID key. Gem 1 was moved to socket 32 by
    // the first swap, hence the 32 checked next.
    played.Save();
    EXPECT_EQ(GetSceneInt(L"Gem1CurID", -1), 32);

    Board loaded;
    // Gem 1 is lit on a fresh board, so the check after Load shows that Load turns off a light the
    // saved socket no longer earns.
    ASSERT_TRUE(loaded.IsLit(1));  // lit at its start socket before the load
    loaded.Load();
    for (int gem : Board::HomeIds()) {
        EXPECT_EQ(loaded.GetSocket(gem), played.GetSocket(gem)) << gem;
        EXPECT_EQ(loaded.IsLit(gem), loaded.IsHome(gem)) << gem;
    }
    EXPECT_FALSE(loaded.IsLit(1));
}

TEST_F(ConfidantGemBoardTest, AStoredSocketThatNamesNoGemLeavesTheGemOnItsStart) {
    SetSceneInt(L"Gem20CurID", 99);
    SetSceneInt(L"Gem21CurID", 10);
    Board board;
    // One unusable entry does not stop the load: gem 21 still takes its stored socket 10, while
    // gem 20 keeps its start.
    board.Load();
    EXPECT_EQ(board.GetSocket(20), Board::StartOf(20));
    EXPECT_EQ(board.GetSocket(21), 10);
    // PlaceAt reports a refusal with false, and the last check shows that a refused call leaves
    // gem 20 where it was.
    EXPECT_FALSE(board.PlaceAt(20, 3));
    EXPECT_FALSE(board.PlaceAt(7, 0));
    EXPECT_EQ(board.GetSocket(20), Board::StartOf(20));
}

}  // namespace ConfidantGemBoardTests
