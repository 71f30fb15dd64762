// The secret door's pictures without a scene: where a dropped piece lands, the five pictures rebuilt in turn,
// and the number of finished pictures kept in the store.
#include <gtest/gtest.h>

#include "GuidanceFixture.h"
#include "game/content/minigames/SecretDoorBoard.h"
#include "player/GameState.h"

namespace SecretDoorBoardTests {

using namespace Vesk;

namespace {

using Drop = SecretDoorBoard::Drop;

class SecretDoorBoardTest : public testing::Test {
protected:
    void SetUp() override { SetScenePrefix("CH1-Jewelry-Workshop-SecretDoorMG"); }

    // Every piece of the current picture dropped on its place; the result of each drop.
    static std::vector<Drop> SolvePicture(SecretDoorBoard &board) {
        std::vector<Drop> results;
        const int level = board.GetLevel();
        for (int piece = 0; piece < SecretDoorBoard::kPieces; ++piece) {
            const FPoint target = SecretDoorBoard::TargetOf(level, piece);
            results.push_back(board.DropPiece(piece, target.mX, target.mY));
        }
        return results;
    }

    Guidance::PlayerStore mStore;
};

}  // namespace

// A single board takes every case in order, so each case sees what the ones before it did; a drop
// counts only when it lands strictly nearer than 50 to the piece's own target, which is why
// exactly 50 misses and 49.9 places.
TEST_F(SecretDoorBoardTest, APieceIsPlacedOnlyNearerThanFiftyToItsOwnPlace) {
    const FPoint target = SecretDoorBoard::TargetOf(0, 0);  // (451.76, 343)
    // Only the 49.9 case places anything: piece 0 already placed misses again, piece 1 on piece
    // 0's target misses, index 5 is one past the five pieces, and piece 1 at its start is far from
    // its target, so one piece ends placed.
    struct Case {
        const char *what;
        int piece;
        float x, y;
        Drop result;
    } cases[] = {
        {"exactly 50 below", 0, target.mX, target.mY + 50, Drop::kMissed},
        {"49.9 below", 0, target.mX, target.mY + 49.9f, Drop::kPlaced},
        {"again on its place", 0, target.mX, target.mY, Drop::kMissed},
        {"another piece on that place", 1, target.mX, target.mY, Drop::kMissed},
        {"no such piece", 5, target.mX, target.mY, Drop::kMissed},
        {"at its start", 1, SecretDoorBoard::StartOf(1).mX, SecretDoorBoard::StartOf(1).mY, Drop::kMissed},
    };
    SecretDoorBoard board;
    board.Load();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(board.DropPiece(c.piece, c.x, c.y), c.result);
    }
    EXPECT_EQ(board.GetPlacedCount(), 1);
    EXPECT_TRUE(board.IsPlaced(0));
}

// Each picture gives four kPlaced and then kPictureDone on its fifth drop, except the last, whose
// fifth drop gives kSolved; after each one the stored level steps up by one and the placed count
// goes back to 0.
TEST_F(SecretDoorBoardTest, FivePicturesSolvedInTurnSaveEachFinishedOneAndEndSolved) {
    SecretDoorBoard board;
    board.Load();
    const std::vector<Drop> picture = {Drop::kPlaced, Drop::kPlaced, Drop::kPlaced, Drop::kPlaced,
                                       Drop::kPictureDone};
    for (int level = 0; level < SecretDoorBoard::kLevels; ++level) {
        SCOPED_TRACE(level);
        ASSERT_FALSE(board.IsSolved());
        std::vector<Drop> expected = picture;
        if (level == SecretDoorBoard::kLevels - 1)
            expected.back() = Drop::kSolved;
        EXPECT_EQ(SolvePicture(board), expected);
        // The default of -1 makes a level that was never written fail the check.
        EXPECT_EQ(GetSceneInt(L"GameLevel", -1), level + 1);
        EXPECT_EQ(board.GetPlacedCount(), 0);
    }
    EXPECT_TRUE(board.IsSolved());
    // Nothing more to place.
    const FPoint target = SecretDoorBoard::TargetOf(4, 0);
    // Once the board is solved, even a drop on the last picture's own target is refused.
    EXPECT_EQ(board.DropPiece(0, target.mX, target.mY), Drop::kMissed);
}

// After two pictures the stored level is 2; piece 3 of the third picture is placed and then undone
// by ResetLevel, which clears pieces but keeps the level.
TEST_F(SecretDoorBoardTest, TheFinishedPicturesComeBackFromTheStoreAndAResetKeepsThem) {
    SecretDoorBoard board;
    board.Load();
    SolvePicture(board);
    SolvePicture(board);
    const FPoint target = SecretDoorBoard::TargetOf(2, 3);
    ASSERT_EQ(board.DropPiece(3, target.mX, target.mY), Drop::kPlaced);
    board.ResetLevel();
    EXPECT_EQ(board.GetLevel(), 2);
    EXPECT_FALSE(board.IsPlaced(3));
    // The store is reread before the second board loads, which finds level 2 and no pieces placed.
    mStore.Reload();

    SecretDoorBoard again;
    again.Load();
    EXPECT_EQ(again.GetLevel(), 2);
    EXPECT_EQ(again.GetPlacedCount(), 0);
}

TEST_F(SecretDoorBoardTest, AStoredLevelOutOfRangeStartsAtTheFirstPicture) {
    struct Case {
        int stored;
        int level;
        bool solved;
    } cases[] = {{-1, 0, false}, {6, 0, false}, {99, 0, false}, {4, 4, false}, {5, 5, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        SetSceneInt(L"GameLevel", c.stored);
        SecretDoorBoard board;
        board.Load();
        EXPECT_EQ(board.GetLevel(), c.level);
        EXPECT_EQ(board.IsSolved(), c.solved);
    }
}

}  // namespace SecretDoorBoardTests
