// The floor mosaic played in the game: the five parts given through the hot spot (an empty hand, a wrong item,
// four parts, all five), the pieces carried by clicks to their places, the cover sliding apart and the cornucopia
// taken on the way back; a piece set when the piece over it is lifted, the held piece dropped whatever piece a
// press reaches, a reload mid-board, reset, skip, the solved mosaic on a later visit and the finished one.
#include "PicturePlacingFixture.h"
#include "game/content/minigames/CH2_Pantheon_MosaicMG.h"
#include "game/scene_bases/KeySceneBase.h"
#include "media/SoundEffects.h"

namespace MosaicMGTests {

using namespace Vesk;

namespace {

using Puzzle = CH2_Pantheon_MosaicMG;

const char kParent[] = "CH2-Pantheon";
const char kCornucopia[] = "inv_CH2-CORNUCOPIA_o";
const char kBackcloth[] = "CH2-Pantheon-MosaicMG_puzzle-backcloth_f";
const char kCover1[] = "CH2-Pantheon-MosaicMG_programm-nimation-puzzle-01_f";
const wchar_t kParts[] = L"CH1-MOSAIC-PART";

class MosaicMGTest : public PicturePlacingTest<Puzzle> {
protected:
    MosaicMGTest() : PicturePlacingTest("CH2-Pantheon-MosaicMG") {}

    bool CornucopiaOn() { return Scene().FindObject(kCornucopia)->IsMouseEnabled(); }
};

}  // namespace

TEST_F(MosaicMGTest, TheFiveMosaicPartsGoInOnlyWhenAllAreCollected) {
    Enter();
    ASSERT_NE(Scene().GetApplyObj(), nullptr);
    EXPECT_EQ(State(), 2);
    for (int index = 0; index < 13; ++index)
        EXPECT_EQ(Piece(index).GetAlpha(), index < 5 ? 0 : 255) << index;
    EXPECT_FALSE(CornucopiaOn());

    ClickAt(640, 300);
    EXPECT_EQ(Remark(), L"BB_CH2_Pantheon_MosaicMG_MOSAIC_PART_MUST_BE_USED_HERE");
    EXPECT_EQ(TakeAt(7), Board::kNone);

    InventoryPanel &panel = *Scene().GetInventoryPanel();
    Hold(kParts, 4);
    ClickAt(640, 300);
    EXPECT_TRUE(IsWrongItemBubble());
    EXPECT_FALSE(Task(356));
    EXPECT_EQ(panel.GetItemCount(kParts), 4);
    Seconds(1);

    Hold(kParts, 1);
    ASSERT_TRUE(panel.IsItemComplete(kParts));
    ClickAt(640, 300);
    EXPECT_TRUE(Task(356));
    EXPECT_EQ(State(), 0);
    EXPECT_EQ(Scene().GetApplyObj(), nullptr);
    EXPECT_EQ(panel.GetHeldItem(), L"NOTHING");
    Seconds(0.5f);
    for (int index = 0; index < 5; ++index)
        EXPECT_EQ(Piece(index).GetAlpha(), 255) << index;
}

TEST_F(MosaicMGTest, ThirteenPiecesCarriedToTheirPlacesOpenTheCoverAndTheCornucopiaLeadsBack) {
    SetState(0);
    Enter();
    // No board was saved: the pieces lie at their starts beside the picture.
    EXPECT_FLOAT_EQ(Piece(10).GetX(), 184.55f);
    ASSERT_NO_FATAL_FAILURE(PlaceAllByClicks());
    EXPECT_EQ(State(), 4);
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    Seconds(1.0f);
    EXPECT_EQ(Piece(0).GetAlpha(), 0);
    EXPECT_EQ(Alpha(kBackcloth), 0);
    const float coverX = Scene().FindObject(kCover1)->GetX();
    Seconds(1.0f);
    EXPECT_GT(Scene().FindObject(kCover1)->GetX(), coverX);
    // The cornucopia waits for the cover's travel less 2 seconds.
    EXPECT_FALSE(CornucopiaOn());
    Seconds(1.5f);
    EXPECT_TRUE(CornucopiaOn());
    DismissCongratulation();
    EXPECT_EQ(Scene().GetMouseLayer(), 0);

    ClickAt(631, 310);
    Seconds(0.2f);
    EXPECT_TRUE(Task(357));
    EXPECT_EQ(State(), 1);
    ExpectLeftFor(kParent, 2.5f);
    auto *parent = dynamic_cast<KeySceneBase *>(Current());
    ASSERT_NE(parent, nullptr);
    EXPECT_TRUE(parent->GetInventoryPanel()->HasItem(L"CH2-CORNUCOPIA"));
}

TEST_F(MosaicMGTest, LiftingAPieceSetsThePieceItKeptFromSnapping) {
    SetState(0);
    Enter();
    // Piece 7 put down loose where piece 6 belongs, then piece 6 dropped there: both ways they overlap.
    ASSERT_EQ(TakeAt(7), 7);
    PutDownAt(461, 310);
    ASSERT_FALSE(Model().IsPlaced(7));
    EXPECT_TRUE(IsSfxPlaying("CH2-Pantheon/insert_mosaic_part"));
    ASSERT_EQ(TakeAt(6), 6);
    PutDownAt(521, 310);
    ASSERT_FALSE(Model().IsPlaced(6));
    // Lifting piece 7 leaves piece 6 free on its place: it is set at once.
    ASSERT_EQ(TakeAt(7), 7);
    EXPECT_TRUE(Model().IsPlaced(6));
    EXPECT_FALSE(Piece(6).IsMouseEnabled());
    EXPECT_TRUE(IsSfxPlaying("CH2-Pantheon/set_correct_part_of_mosaic"));
    EXPECT_TRUE(GetSceneBool(L"IsPicture6Win", false));
}

TEST_F(MosaicMGTest, APressOnAnotherPieceDropsTheHeldOne) {
    SetState(0);
    Enter();
    ASSERT_EQ(TakeAt(12), 12);
    MoveTo(631, 420);
    Puzzle::Picture &other = Piece(9);
    other.GetMouseListener()->MouseDown(&other, other.GetX(), other.GetY(), 0, 1);
    EXPECT_EQ(Model().GetHeld(), Board::kNone);
    EXPECT_TRUE(Model().IsPlaced(12));
    EXPECT_FALSE(Model().IsPlaced(9));
}

TEST_F(MosaicMGTest, ABoardLeftMidWayIsReadBackAndAResetGlidesThePiecesToTheirStarts) {
    SetState(0);
    Enter();
    ASSERT_EQ(TakeAt(10), 10);
    PutDownAt(411, 200);  // the place of piece 0
    ASSERT_EQ(TakeAt(11), 11);
    PutDownAt(521, 420);
    ASSERT_TRUE(Model().IsPlaced(11));
    const std::vector<int> order = Model().GetOrder();

    Enter();
    EXPECT_NEAR(Piece(10).GetX(), 411, 2);
    EXPECT_TRUE(Model().IsPlaced(11));
    EXPECT_EQ(Piece(11).GetX(), 521);
    EXPECT_FALSE(Piece(11).IsMouseEnabled());
    EXPECT_EQ(Model().GetOrder(), order);

    Scene().ResetGame();
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    Seconds(3);
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    EXPECT_FLOAT_EQ(Piece(10).GetX(), 184.55f);
    EXPECT_FALSE(Model().IsPlaced(11));
    EXPECT_TRUE(Piece(11).IsMouseEnabled());
    EXPECT_FALSE(GetSceneBool(L"IsPicture11Win", true));
}

TEST_F(MosaicMGTest, ASkipSetsEveryPieceAndALaterVisitOffersTheCornucopiaAtOnce) {
    SetState(0);
    Enter();
    Scene().SkipGame();
    EXPECT_EQ(State(), 4);
    EXPECT_TRUE(Model().AllPlaced());
    EXPECT_TRUE(GetSceneBool(L"IsPicture12Win", false));
    Seconds(12);
    EXPECT_TRUE(CornucopiaOn());
    EXPECT_EQ(Scene().GetMouseLayer(), 0);

    Enter();
    EXPECT_EQ(State(), 4);
    EXPECT_TRUE(CornucopiaOn());
    EXPECT_EQ(Piece(3).GetAlpha(), 0);
    EXPECT_FALSE(Piece(3).IsMouseEnabled());
    EXPECT_EQ(Alpha(kCover1), 0);
}

TEST_F(MosaicMGTest, AFinishedMosaicLeavesAtOnce) {
    SetState(1);
    Enter(0.1f);
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    ExpectLeftFor(kParent, 1.5f);
}

}  // namespace MosaicMGTests
