// The wall of portraits played in the game: the parents' portrait given through the hot spot, the pictures
// carried by clicks to their places to the blinking win, the lyre taken and the way back; a drop blocked by a
// loose picture, the held picture dropped whatever picture a press reaches, reset with a held picture, the
// board and its stacking order read back, skip, the solved wall on a later visit and the finished wall.
#include "PicturePlacingFixture.h"
#include "game/content/minigames/CH2_Bruno_House_PortraitsMG.h"
#include "game/scene_bases/KeySceneBase.h"
#include "media/SoundEffects.h"
#include "objects/AnimSprite.h"

namespace PortraitsMGTests {

using namespace Vesk;

namespace {

using Puzzle = CH2_Bruno_House_PortraitsMG;

const char kParent[] = "CH2-BrunoHouse";
const char kLyre[] = "inv_CH2-LYRE_o";
const char kOpenPicture2[] = "CH2-Bruno-House-PortraitsMG_final-open-picture-02_f";

class PortraitsMGTest : public PicturePlacingTest<Puzzle> {
protected:
    PortraitsMGTest() : PicturePlacingTest("CH2-Bruno-House-PortraitsMG") {}

};

}  // namespace

TEST_F(PortraitsMGTest, TheParentsPortraitGoesInThroughTheHotSpot) {
    Enter();
    ASSERT_NE(Scene().GetApplyObj(), nullptr);
    EXPECT_EQ(State(), 2);
    EXPECT_EQ(Piece(0).GetAlpha(), 0);
    EXPECT_FALSE(Piece(0).IsMouseEnabled());
    // Saved at once, so that play always finds the board.
    EXPECT_FLOAT_EQ(GetSceneFloat(L"Picture1PosX", 0), 640);

    ClickAt(640, 300);
    EXPECT_EQ(Remark(), L"BB_CH2_Bruno_House_PortraitsMG_BRUNO_PARENT_PORTRAIT_MUST_BE_USED_HERE");
    EXPECT_EQ(TakeAt(1), Board::kNone);

    Hold(L"CH2-AMETHYST");
    ClickAt(640, 300);
    EXPECT_TRUE(IsWrongItemBubble());
    EXPECT_TRUE(Scene().GetInventoryPanel()->HasItem(L"CH2-AMETHYST"));
    Seconds(1);

    Hold(L"CH2-BRUNO-PARENT-PORTRAIT");
    ClickAt(640, 300);
    EXPECT_TRUE(Task(352));
    EXPECT_EQ(State(), 0);
    EXPECT_EQ(Scene().GetApplyObj(), nullptr);
    EXPECT_EQ(Scene().GetInventoryPanel()->GetHeldItem(), L"NOTHING");
    Seconds(0.5f);
    EXPECT_EQ(Piece(0).GetAlpha(), 255);
    EXPECT_EQ(TakeAt(0), 0);
}

TEST_F(PortraitsMGTest, NinePicturesCarriedToTheirPlacesOpenTheWallAndTheLyreLeadsBack) {
    SetState(0);
    Enter();
    // No board was saved: the pictures lie at their starts, tilted.
    EXPECT_EQ(Piece(4).GetX(), 275);
    EXPECT_EQ(Piece(4).GetRotation(), 335);

    ASSERT_EQ(TakeAt(2), 2);
    EXPECT_EQ(Piece(2).GetRotation(), 0);
    EXPECT_EQ(Piece(2).GetLayer(), 5);
    PutDownAt(840, 230);
    EXPECT_TRUE(Model().IsPlaced(2));
    EXPECT_FALSE(Piece(2).IsMouseEnabled());
    EXPECT_EQ(Piece(2).GetLayer(), 10);
    EXPECT_TRUE(IsSfxPlaying("CH2-BrunoHouse/insert_picture"));
    EXPECT_TRUE(GetSceneBool(L"IsPicture2Win", false));
    EXPECT_EQ(GetSceneInt(L"Order8Picture", -1), 2);
    Seconds(0.2f);
    EXPECT_EQ(Scene().GetFinalLight(2)->GetAlpha(), 255);  // the snap blinks
    Seconds(1);
    EXPECT_EQ(Scene().GetFinalLight(2)->GetAlpha(), 0);

    ASSERT_NO_FATAL_FAILURE(PlaceAllByClicks());
    EXPECT_EQ(State(), 4);
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    Seconds(0.3f);
    EXPECT_EQ(Scene().GetFinalLight(5)->GetAlpha(), 255);
    Seconds(2.2f);
    EXPECT_EQ(Piece(3).GetAlpha(), 0);
    EXPECT_EQ(Alpha(kLyre), 255);
    DismissCongratulation();
    EXPECT_EQ(Scene().GetMouseLayer(), 0);

    const FPoint lyre = Model().GetTarget(3);
    ClickAt(lyre.mX, lyre.mY);
    Seconds(0.2f);
    EXPECT_TRUE(Task(353));
    EXPECT_EQ(State(), 1);
    ExpectLeftFor(kParent, 2.5f);
    auto *parent = dynamic_cast<KeySceneBase *>(Current());
    ASSERT_NE(parent, nullptr);
    EXPECT_TRUE(parent->GetInventoryPanel()->HasItem(L"CH2-LYRE"));
}

TEST_F(PortraitsMGTest, ALoosePictureUnderTheDroppedOneKeepsItFromSnapping) {
    SetState(0);
    Enter();
    // Picture 5 put down loose on the place of picture 3.
    ASSERT_EQ(TakeAt(5), 5);
    PutDownAt(460, 190);
    ASSERT_FALSE(Model().IsPlaced(5));
    EXPECT_EQ(Piece(5).GetRotation(), 326);
    EXPECT_EQ(Scene().GetHoverLight(5)->GetAlpha(), 255);
    EXPECT_TRUE(IsSfxPlaying("CH2-BrunoHouse/put_picture"));

    ASSERT_EQ(TakeAt(3), 3);
    PutDownAt(480, 150);
    EXPECT_FALSE(Model().IsPlaced(3));
    EXPECT_TRUE(Piece(3).IsMouseEnabled());
    // Picture 5 lifted away (pressed where picture 3 does not cover it), picture 3 snaps.
    ClickAt(445, 225);
    ASSERT_EQ(Model().GetHeld(), 5);
    PutDownAt(300, 480);
    ASSERT_EQ(TakeAt(3), 3);
    PutDownAt(480, 150);
    EXPECT_TRUE(Model().IsPlaced(3));
}

TEST_F(PortraitsMGTest, APressOnAnotherPictureDropsTheHeldOne) {
    SetState(0);
    Enter();
    ASSERT_EQ(TakeAt(1), 1);
    PutDownAt(670, 130);
    ASSERT_EQ(TakeAt(4), 4);
    MoveTo(232, 492);
    // A press from code on another picture lets the held picture go where it is.
    Puzzle::Picture &other = Piece(6);
    const FPoint otherPos(other.GetX(), other.GetY());
    other.GetMouseListener()->MouseDown(&other, other.GetX(), other.GetY(), 0, 1);
    EXPECT_EQ(Model().GetHeld(), Board::kNone);
    EXPECT_TRUE(Model().IsPlaced(4));
    EXPECT_FALSE(Model().IsPlaced(6));
    EXPECT_EQ(FPoint(other.GetX(), other.GetY()), otherPos);
    EXPECT_EQ(Model().GetOrder().back(), 4);
}

TEST_F(PortraitsMGTest, AResetKeepsTheHeldPictureAndTheBoardIsReadBackWithItsOrder) {
    SetState(0);
    Enter();
    ASSERT_EQ(TakeAt(1), 1);
    PutDownAt(670, 130);
    ASSERT_EQ(TakeAt(6), 6);
    PutDownAt(700, 320);
    ASSERT_EQ(TakeAt(0), 0);
    PutDownAt(720, 340);
    const std::vector<int> order = Model().GetOrder();
    EXPECT_EQ(order.back(), 0);

    Enter();
    EXPECT_TRUE(Model().IsPlaced(1));
    EXPECT_FALSE(Piece(1).IsMouseEnabled());
    EXPECT_NEAR(Piece(6).GetX(), 700, 2);
    EXPECT_EQ(Piece(6).GetRotation(), 25);
    EXPECT_EQ(Model().GetOrder(), order);
    // Picture 0 was put down last, so it lies above picture 6 where they overlap.
    EXPECT_GT(Piece(0).GetInsertionIndex(), Piece(6).GetInsertionIndex());

    ASSERT_EQ(TakeAt(0), 0);
    Scene().ResetGame();
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    Seconds(3);
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    EXPECT_FALSE(Model().IsPlaced(1));
    EXPECT_TRUE(Piece(1).IsMouseEnabled());
    EXPECT_EQ(Piece(6).GetX(), 536);
    EXPECT_FALSE(GetSceneBool(L"IsPicture1Win", true));
    EXPECT_FLOAT_EQ(GetSceneFloat(L"Picture6PosX", 0), 536);
    // Still held: it follows the mouse until the next press.
    EXPECT_EQ(Model().GetHeld(), 0);
    MoveTo(600, 300);
    EXPECT_NEAR(Piece(0).GetX(), 600, 2);
}

TEST_F(PortraitsMGTest, ASkipPlacesEveryPictureOpensTheWallAndALaterVisitShowsTheLyre) {
    SetState(0);
    Enter();
    ASSERT_EQ(TakeAt(7), 7);
    Scene().SkipGame();
    EXPECT_EQ(State(), 4);
    EXPECT_EQ(Model().GetHeld(), Board::kNone);
    EXPECT_TRUE(Model().AllPlaced());
    EXPECT_TRUE(GetSceneBool(L"IsPicture7Win", false));
    Seconds(6);
    EXPECT_EQ(Piece(7).GetX(), 970);
    EXPECT_EQ(Piece(7).GetRotation(), 0);
    EXPECT_EQ(Alpha(kLyre), 255);
    EXPECT_EQ(Scene().GetMouseLayer(), 0);

    Enter();
    EXPECT_EQ(State(), 4);
    EXPECT_EQ(Alpha(kLyre), 255);
    EXPECT_EQ(Alpha(kOpenPicture2), 255);
    EXPECT_EQ(Piece(3).GetAlpha(), 0);
    EXPECT_TRUE(Model().AllPlaced());
}

TEST_F(PortraitsMGTest, AFinishedWallLeavesAtOnce) {
    SetState(1);
    Enter(0.1f);
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    ExpectLeftFor(kParent, 1.5f);
}

}  // namespace PortraitsMGTests
