// Pictures put in place without a scene, for the portraits and the mosaic: the 15-unit snap, the one-way and the
// two-way overlap, the held piece kept inside the bounds, a loose drop turned back and pushed inside, a take that
// sets the pieces it uncovers, the stacking order kept in the store, and each board of the descriptions solved
// from its start by takes and drops.
#include <gtest/gtest.h>

#include <fstream>
#include <list>
#include <sstream>
#include <string>
#include <vector>

#include "GuidanceFixture.h"
#include "game/content/minigames/CH2_Bruno_House_PortraitsMG.h"
#include "game/content/minigames/CH2_Pantheon_MosaicMG.h"
#include "game/content/minigames/PicturePlacingBoard.h"
#include "game/scenes/ObjectDesc.h"
#include "game/scenes/XmlScene.h"
#include "player/GameState.h"
#include "support/BuildPaths.h"

namespace PicturePlacingBoardTests {

using namespace Vesk;

namespace {

using Board = PicturePlacingBoard;
using Drop = PicturePlacingBoard::Drop;

const char kSquare[] = "-1, -1, 1, -1, 1, 1, -1, 1";

// Three square pieces starting far apart on a plain board.
Board::Layout SquareLayout(bool twoWay, bool takeSetsOthers, bool turnsBack) {
    return Board::Layout{{{200, 500, 30, kSquare}, {1000, 100, 0, kSquare}, {1000, 500, 0, kSquare}},
                         {0, 1, 2},
                         125,
                         1135,
                         631,
                         twoWay,
                         takeSetsOthers,
                         turnsBack};
}

class PicturePlacingBoardTest : public testing::Test {
protected:
    void SetUp() override { SetScenePrefix("CH2-Bruno-House-PortraitsMG"); }

    // Taken, carried to the point and let go.
    static Drop Carry(Board &board, int index, float x, float y) {
        board.Take(index);
        board.MoveHeld(x, y);
        return board.DropHeld();
    }

    // The board of a scene as its description lays it out.
    static void AddDescribedPieces(Board &board, const std::string &key, int (*indexOf)(const std::string &)) {
        std::ifstream file(std::string(BuildPaths::DataTree()) + "/Res/Scenes/" + key + "/scene_base.xml");
        ASSERT_TRUE(file) << key;
        std::stringstream text;
        text << file.rdbuf();
        std::list<ObjectDesc> descs;
        XmlScene::ReadSceneText(text.str(), key, descs);
        for (const ObjectDesc &desc : descs) {
            if (indexOf(desc.mId) != PicturePlacingScene::kNotAPicture) {
                EXPECT_TRUE(board.AddPiece(indexOf(desc.mId), desc.mX, desc.mY, desc.mWidth, desc.mHeight))
                    << desc.mId;
            }
        }
        EXPECT_EQ(board.GetCount(), int(board.GetLayout().mPieces.size())) << key;
    }

    Guidance::PlayerStore mStore;
};

}  // namespace

TEST_F(PicturePlacingBoardTest, ADropSnapsAtFifteenUnitsFromItsTargetAndNotAtFifteenPointZeroOne) {
    struct Case {
        const char *what;
        float dx, dy;
        Drop result;
    } cases[] = {
        {"15.0 to the right", 15, 0, Drop::kSolved},
        {"15.01 to the right", 15.01f, 0, Drop::kLoose},
        {"9, 12 (15.0) up and left", -9, -12, Drop::kSolved},
        {"on the target", 0, 0, Drop::kSolved},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Board board(Board::Portraits());
        ASSERT_TRUE(board.AddPiece(4, 600, 300, 100, 120));
        EXPECT_EQ(Carry(board, 4, 600 + c.dx, 300 + c.dy), c.result);
        EXPECT_EQ(board.IsPlaced(4), c.result == Drop::kSolved);
        const FPoint pos = board.GetPos(4);
        if (c.result == Drop::kSolved) {
            EXPECT_EQ(pos, FPoint(600, 300));
            EXPECT_EQ(board.GetAngle(4), 0);
        } else {
            EXPECT_FLOAT_EQ(pos.mX, 615.01f);
            EXPECT_EQ(board.GetAngle(4), 335);  // its start tilt again
        }
    }
}

TEST_F(PicturePlacingBoardTest, ALoosePieceOverTheDroppedOneBlocksItsSnapOneWayOrBothWays) {
    // Piece 0 is dropped on its target (500, 300), 100 x 100; piece 1 lies loose around it.
    struct Case {
        const char *what;
        float x, y, size;  // piece 1
        bool placeFirst;   // piece 1 set on its target first
        bool snapsOneWay, snapsTwoWay;
    } cases[] = {
        {"far away", 1000, 100, 100, false, true, true},
        {"under a corner of the dropped piece", 560, 360, 100, false, false, false},
        {"small, wholly under the dropped piece", 500, 300, 20, false, true, false},
        {"wholly under it but placed", 500, 300, 20, true, true, true},
    };
    for (const Case &c : cases) {
        for (bool twoWay : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (twoWay ? ", both ways" : ", one way"));
            const Board::Layout layout = SquareLayout(twoWay, false, false);
            Board board(layout);
            ASSERT_TRUE(board.AddPiece(0, 500, 300, 100, 100));
            ASSERT_TRUE(board.AddPiece(1, c.placeFirst ? c.x : 1000, c.placeFirst ? c.y : 500, c.size, c.size));
            Carry(board, 1, c.x, c.y);
            ASSERT_EQ(board.IsPlaced(1), c.placeFirst);
            const Drop drop = Carry(board, 0, 500, 300);
            EXPECT_EQ(drop != Drop::kLoose, twoWay ? c.snapsTwoWay : c.snapsOneWay);
        }
    }
}

TEST_F(PicturePlacingBoardTest, OnTheDescribedMosaicAVertexOfALoosePieceInsideTheDroppedOneBlocksItsSnap) {
    // Piece 1 put down loose above piece 0's place, reaching into it with vertices of its own only; then piece 0
    // dropped on its place.
    Board::Layout oneWay = Board::Mosaic();
    oneWay.mTwoWayOverlap = false;
    struct Case {
        const char *what;
        const Board::Layout &layout;
        bool snaps;
    } cases[] = {
        {"the mosaic", Board::Mosaic(), false},
        {"its pieces with the portraits' one-way test", oneWay, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Board board(c.layout);
        ASSERT_NO_FATAL_FAILURE(
            AddDescribedPieces(board, "CH2-Pantheon-MosaicMG", &CH2_Pantheon_MosaicMG::PictureIndex));
        const FPoint place = board.GetTarget(0);
        ASSERT_EQ(Carry(board, 1, place.mX + 54, place.mY - 96), Drop::kLoose);
        EXPECT_EQ(Carry(board, 0, place.mX, place.mY) != Drop::kLoose, c.snaps);
        EXPECT_EQ(board.IsPlaced(0), c.snaps);
    }
}

TEST_F(PicturePlacingBoardTest, TheHeldPieceFollowsTheMouseWithItsUprightBoxInsideTheBounds) {
    struct Case {
        float x, y;
        FPoint pos;
    } cases[] = {
        {1100, 20, {1035, 50}},
        {130, 620, {225, 581}},
        {640, 300, {640, 300}},
    };
    Board board(Board::Portraits());
    ASSERT_TRUE(board.AddPiece(0, 640, 300, 200, 100));
    board.Take(0);
    EXPECT_EQ(board.GetAngle(0), 0);  // upright while held
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        board.MoveHeld(c.x, c.y);
        EXPECT_EQ(board.GetPos(0), c.pos);
    }
}

TEST_F(PicturePlacingBoardTest, ALooseDropIsTurnedBackAndPushedInsideOnlyWhereTheBoardSaysSo) {
    struct Case {
        const char *what;
        bool turnsBack;
    } cases[] = {{"portraits", true}, {"mosaic", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Board::Layout layout = SquareLayout(false, false, c.turnsBack);
        Board board(layout);
        ASSERT_TRUE(board.AddPiece(0, 640, 300, 100, 100));
        // Carried to the left bound upright; tilted 30 degrees its corners reach past it.
        EXPECT_EQ(Carry(board, 0, 100, 300), Drop::kLoose);
        const FPoint pos = board.GetPos(0);
        if (c.turnsBack) {
            EXPECT_EQ(board.GetAngle(0), 30);
            // Half the diagonal's reach at 30 degrees: 50 (cos 30 + sin 30) = 68.3.
            EXPECT_NEAR(pos.mX, 125 + 68.30f, 0.01f);
        } else {
            EXPECT_EQ(board.GetAngle(0), 0);
            EXPECT_EQ(pos.mX, 175);
        }
        EXPECT_EQ(pos.mY, 300);
    }
}

TEST_F(PicturePlacingBoardTest, ATakeSetsEveryOtherPieceThatCanSnapOnceTheTakenOneIsLifted) {
    const Board::Layout layout = SquareLayout(true, true, false);
    Board board(layout);
    ASSERT_TRUE(board.AddPiece(0, 500, 300, 100, 100));
    ASSERT_TRUE(board.AddPiece(1, 300, 300, 100, 100));
    ASSERT_TRUE(board.AddPiece(2, 800, 300, 100, 100));
    ASSERT_EQ(Carry(board, 2, 800, 300), Drop::kPlaced);
    // Piece 0 put down loose on piece 1's target; piece 1 dropped beside it is kept from snapping.
    ASSERT_EQ(Carry(board, 0, 300, 300), Drop::kLoose);
    ASSERT_EQ(Carry(board, 1, 310, 300), Drop::kLoose);
    // Lifting piece 0 uncovers piece 1, which is set; the placed piece 2 is set again.
    const std::vector<int> set = board.Take(0);
    EXPECT_EQ(set, (std::vector<int>{1, 2}));
    EXPECT_TRUE(board.IsPlaced(1));
    EXPECT_EQ(board.GetPos(1), FPoint(300, 300));
    EXPECT_EQ(board.GetHeld(), 0);
}

TEST_F(PicturePlacingBoardTest, TheStackingOrderAndThePiecesAreKeptAndReadBack) {
    Board played(Board::Portraits());
    for (int index = 0; index < 9; ++index)
        ASSERT_TRUE(played.AddPiece(index, 150 + 100 * index, 560, 80, 80));
    Carry(played, 3, 450, 560);  // placed
    Carry(played, 0, 600, 200);  // loose
    Carry(played, 5, 610, 210);  // loose, on top of 0
    EXPECT_EQ(played.GetOrder(), (std::vector<int>{1, 2, 4, 6, 7, 8, 3, 0, 5}));
    played.Save();
    EXPECT_TRUE(GetSceneBool(L"IsPicture3Win", false));
    EXPECT_EQ(GetSceneInt(L"Order8Picture", -1), 5);

    Board loaded(Board::Portraits());
    for (int index = 0; index < 9; ++index)
        loaded.AddPiece(index, 150 + 100 * index, 560, 80, 80);
    loaded.Load();
    EXPECT_EQ(loaded.GetOrder(), played.GetOrder());
    for (int index = 0; index < 9; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(loaded.IsPlaced(index), played.IsPlaced(index));
        EXPECT_EQ(loaded.GetPos(index), played.GetPos(index));
        EXPECT_EQ(loaded.GetAngle(index), played.GetAngle(index));
    }
    EXPECT_EQ(loaded.GetAngle(0), 330);
    EXPECT_EQ(loaded.GetAngle(3), 0);
}

TEST_F(PicturePlacingBoardTest, StackingEntriesThatNameNoPieceAreSkippedAndTheRestKeepTheirOrder) {
    Board board(Board::Mosaic());
    for (int index = 0; index < 5; ++index)
        board.AddPiece(index, 200 + 100 * index, 560, 80, 80);
    // Nothing stored: the first order, of the pieces there are.
    board.Load();
    EXPECT_EQ(board.GetOrder(), (std::vector<int>{4, 3, 2, 1, 0}));

    const int stored[] = {1, -1, 2, 99, 1, 0};  // the later entries missing
    for (int n = 0; n < 6; ++n)
        SetSceneInt(L"Order" + std::to_wstring(n) + L"Picture", stored[n]);
    board.Load();
    // Pieces 4 and 3, named by no entry, keep their first order below the others.
    EXPECT_EQ(board.GetOrder(), (std::vector<int>{4, 3, 1, 2, 0}));
    // A piece without entries lies at its start.
    EXPECT_EQ(board.GetPos(2), board.GetStart(2));
    // Saved again, the slots beyond the order are cleared.
    board.Save();
    EXPECT_EQ(GetSceneInt(L"Order4Picture", -1), 0);
    EXPECT_EQ(GetSceneInt(L"Order5Picture", 7), -1);
}

TEST_F(PicturePlacingBoardTest, EachDescribedBoardIsSolvedFromItsStartByTakesAndDrops) {
    struct Case {
        const char *key;
        const Board::Layout &layout;
        int (*indexOf)(const std::string &);
    } cases[] = {
        {"CH2-Bruno-House-PortraitsMG", Board::Portraits(), &CH2_Bruno_House_PortraitsMG::PictureIndex},
        {"CH2-Pantheon-MosaicMG", Board::Mosaic(), &CH2_Pantheon_MosaicMG::PictureIndex},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        Board board(c.layout);
        ASSERT_NO_FATAL_FAILURE(AddDescribedPieces(board, c.key, c.indexOf));
        int drops = 0;
        // A drop blocked by a loose piece is tried again once others are placed.
        for (int pass = 0; pass < board.GetCount() && !board.AllPlaced(); ++pass)
            for (int index = 0; index < board.GetCount(); ++index) {
                if (board.IsPlaced(index))
                    continue;
                const FPoint target = board.GetTarget(index);
                Carry(board, index, target.mX, target.mY);
                ++drops;
            }
        EXPECT_TRUE(board.AllPlaced());
        EXPECT_EQ(drops, board.GetCount()) << "every piece snaps at the first try";
    }
}

}  // namespace PicturePlacingBoardTests
