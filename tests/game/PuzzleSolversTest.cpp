// The walkthrough's puzzle solvers in the game: each puzzle played to its win through its solver alone, from a fresh
// board, and then left, or, when it stays open on its win, offering what it holds; a puzzle that still waits for its
// item, or another scene, fails at once with the reason.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "core/Strings.h"
#include "game/scene_bases/HoGameScene.h"
#include "game/scene_bases/MiniGameSceneBase.h"
#include "game/scenes/MotionCatcher.h"
#include "game/scenes/SceneManager.h"
#include "game/state/GameModes.h"
#include "player/GameState.h"
#include "player/Profile.h"
#include "walkthrough/HalberdsSolver.h"
#include "walkthrough/WalkthroughRunner.h"

namespace PuzzleSolversTests {

using namespace Vesk;

namespace {

class PuzzleSolversTest : public GameFixture::StartedGameTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartedGameTest::SetUp());
        SetHardMode(kModeCasual);
        mLogStart = mDriver.LogLines().size();
    }
    void TearDown() override {
        ExpectNoLineSinceStart({"has no object", "not found", "missing", "MessageBox", "rror"});
        StartedGameTest::TearDown();
    }

    std::string CurrentKey() {
        const HoGameScene *scene = mRunner.Scene();
        return scene ? scene->GetSceneName() : "";
    }
    // The puzzle in the state given, made current through a switch, its opening fade over.
    MiniGameSceneBase *Enter(const std::string &key, int state) {
        Profile::Instance().Clear(true);
        SetHardMode(kModeCasual);
        SetGameInt(WidenString(key + "_GAME_STATE"), state);
        App().SetAppState(CorvamereApp::kContinueScene);
        SceneManager::ChangeScene(key, 0);
        mRunner.RunUntil([&] { return CurrentKey() == key; }, 3);
        mRunner.Seconds(0.7f);
        return dynamic_cast<MiniGameSceneBase *>(mRunner.Scene());
    }

    WalkthroughRunner mRunner{mDriver};
};

const char *const kPuzzles[] = {
    "CH1-Spain-Square-ColonnaSquareEntranceMG", "CH1-Spanish-Stairway-VillainPortraitMG",
    "CH1-Fountain-Trevi-FountainMG",            "CH1-Jewelry-Workshop-SecretDoorMG",
    "CH1-Jewelry-Workshop-Table-JewelerMG",     "CH2-PantheonExterior-EntryMG",
    "CH3-Villa-Borghese-gallery-TrapsHalberdsMG", "CH3-Secret-room-DiamondTrapMG",
    "CE-Wharf-CannonMG",
};

TEST_F(PuzzleSolversTest, EachPuzzleIsPlayedToItsWinByItsSolver) {
    for (const char *key : kPuzzles) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(PuzzleSolvers().count(key));
        MiniGameSceneBase *puzzle = Enter(key, MiniGameSceneBase::kPlaying);
        ASSERT_NE(puzzle, nullptr);
        std::string error;
        EXPECT_TRUE(PuzzleSolvers().at(key)(mRunner, error)) << error;
        // The win is recorded once its last move has shown; then the puzzle leaves, the cannon after its film.
        EXPECT_TRUE(mRunner.RunUntil([&] { return GetGameInt(WidenString(std::string(key) + "_GAME_STATE"), 0) ==
                                                  MiniGameSceneBase::kSolved; },
                                     3));
        EXPECT_TRUE(mRunner.RunUntil([&] { return CurrentKey() != key; }, 30));
    }
}

TEST_F(PuzzleSolversTest, EachPuzzleThatStaysOpenOnItsWinIsPlayedToItAndOffersWhatItHolds) {
    struct Case {
        const char *key;
        const char *offered;  // the catcher the win enables
    } cases[] = {
        {"CH3-Secret-room-necklaceMG", "CATHCER_KEY"},
        {"CE-SecretRoomMG", "CATHCER_GLASS"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        ASSERT_TRUE(PuzzleSolvers().count(c.key));
        MiniGameSceneBase *puzzle = Enter(c.key, MiniGameSceneBase::kPlaying);
        ASSERT_NE(puzzle, nullptr);
        const MotionCatcher *offered = puzzle->GetCatcher(c.offered);
        ASSERT_NE(offered, nullptr);
        EXPECT_FALSE(offered->IsMouseEnabled());
        std::string error;
        EXPECT_TRUE(PuzzleSolvers().at(c.key)(mRunner, error)) << error;
        // The win is recorded once its last move has shown; the puzzle stays, offering what it held.
        EXPECT_TRUE(mRunner.RunUntil(
            [&] {
                return puzzle->GetGameState() == MiniGameSceneBase::kSolvedOpen && puzzle->GetMouseLayer() == 0 &&
                       offered->IsMouseEnabled();
            },
            10));
        EXPECT_EQ(CurrentKey(), c.key);
    }
}

// The halberds' drops take only stones at home, whichever they are, and press the plates left in their order.
TEST(HalberdsSolverTest, TheDropsPressThePlatesStillWaitingWithTheStonesAtHome) {
    using Board = HalberdsPlateBoard;
    struct Case {
        const char *what;
        std::vector<Halberds::Move> before;  // played first
        std::vector<Halberds::Move> expected;
    } cases[] = {
        {"fresh", {}, {{0, 23}, {1, 17}, {2, 12}, {3, 8}, {4, 4}}},
        {"two pressed by other stones", {{3, 23}, {0, 17}}, {{1, 12}, {2, 8}, {4, 4}}},
        {"solved", {{4, 23}, {3, 17}, {2, 12}, {1, 8}, {0, 4}}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Board board;
        for (const Halberds::Move &move : c.before)
            ASSERT_EQ(board.DropStone(move.mStone, move.mCell), Board::Drop::kPressed);
        const std::vector<Halberds::Move> moves = Halberds::Solve(board);
        ASSERT_EQ(moves.size(), c.expected.size());
        for (size_t index = 0; index < moves.size(); ++index) {
            EXPECT_EQ(moves[index].mStone, c.expected[index].mStone) << index;
            EXPECT_EQ(moves[index].mCell, c.expected[index].mCell) << index;
        }
    }
}

TEST_F(PuzzleSolversTest, APuzzleNotBeingPlayedFailsAtOnceWithTheReason) {
    struct Case {
        const char *key;   // the scene current
        const char *solver;
        int state;
        const char *error;
    } cases[] = {
        {kPuzzles[0], kPuzzles[0], MiniGameSceneBase::kNotStarted, "the Colonna lock is not being played (state 2)"},
        {kPuzzles[1], kPuzzles[1], MiniGameSceneBase::kNotStarted, "the identikit is not being played (state 2)"},
        {kPuzzles[2], kPuzzles[2], MiniGameSceneBase::kNotStarted, "the fountain is not being played (state 2)"},
        {kPuzzles[2], kPuzzles[1], MiniGameSceneBase::kPlaying, "the puzzle is not open"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.solver) + " in " + c.key);
        ASSERT_NE(Enter(c.key, c.state), nullptr);
        const unsigned int before = GameDriver::Clock();
        std::string error;
        EXPECT_FALSE(PuzzleSolvers().at(c.solver)(mRunner, error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(CurrentKey(), c.key);
        // No move was tried: only the wait for the mouse, which the open puzzle never holds here.
        EXPECT_LT(GameDriver::Clock() - before, 100u);
    }
}

}  // namespace

}  // namespace PuzzleSolversTests
