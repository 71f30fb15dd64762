// The confidant's case played in the game: the three jewels given through the hot spot (an empty hand, a wrong
// item, each jewel, a visit between them, the way back kept), the gems swapped home by clicks to the light wave,
// the case taken and the way back; a board left mid-way and read back with the right lights, reset, skip, a swap
// after the wave, the solved case on a later visit and the finished case that leaves at once.
#include "MiniGameFixture.h"
#include "game/content/minigames/CH2_JewelerHouse_ConfidantMG.h"
#include "game/scene_bases/KeySceneBase.h"
#include "game/scenes/MotionCatcher.h"
#include "game/scenes/MotionCatcherTeleport.h"
#include "objects/AnimSprite.h"

namespace ConfidantMGTests {

using namespace Vesk;

namespace {

using Puzzle = CH2_JewelerHouse_ConfidantMG;
using Board = ConfidantGemBoard;

const char kParent[] = "CH2-JewelerHouse";

class ConfidantMGTest : public MiniGame::MiniGameTest<Puzzle> {
protected:
    ConfidantMGTest() : MiniGameTest("CH2-JewelerHouse-ConfidantMG") {}

    // Where a socket lies in the description: colour by column, k by row.
    static FPoint SocketPos(int socket) { return {400.0f + 160 * (socket / 10), 180.0f + 130 * (socket % 10)}; }
    const Board &Model() { return Scene().GetBoard(); }
    int LightAlpha(int gem) { return Scene().FindGem(gem)->GetLight()->GetAlpha(); }

    // The gem on the socket, clicked.
    void ClickSocket(int socket) {
        const FPoint pos = SocketPos(socket);
        ClickAt(pos.mX, pos.mY);
    }
    // Two gems clicked where they sit and their glides waited for.
    void SwapByClicks(int a, int b) {
        ClickSocket(Model().GetSocket(a));
        ClickSocket(Model().GetSocket(b));
        Seconds(1.0f);  // the longest glide, across the case, takes 0.91 s
    }
    bool TakeCatcherOn() {
        MotionCatcher *catcher = Scene().GetCatcher("CATCHER_TAKE");
        return catcher && catcher->IsMouseEnabled();
    }
};

}  // namespace

TEST_F(ConfidantMGTest, TheThreeJewelsGoInThroughTheHotSpotAndStartPlay) {
    Enter();
    ASSERT_NE(Scene().GetApplyObj(), nullptr);
    EXPECT_TRUE(Scene().GetApplyObj()->IsMouseBlocker());
    EXPECT_EQ(State(), 2);
    for (int gem : {12, 30, 21})
        EXPECT_EQ(Scene().FindGem(gem)->GetAlpha(), 0) << gem;

    ClickAt(640, 300);
    EXPECT_EQ(Remark(), L"BB_CH2_JewelerHouse_ConfidantMG_JADE_AND_AMETHYST_MUST_BE_USED_HERE");
    // The gems under the hot spot take no press.
    ClickSocket(1);
    EXPECT_EQ(Model().GetFirst(), Board::kNone);

    Hold(L"CH1-SWORD");
    ClickAt(640, 300);
    EXPECT_TRUE(IsWrongItemBubble());
    EXPECT_TRUE(Scene().GetInventoryPanel()->HasItem(L"CH1-SWORD"));
    Seconds(1);

    Hold(L"CH2-RED-GRENADE");
    ClickAt(640, 300);
    EXPECT_TRUE(Task(292));
    EXPECT_TRUE(GetSceneBool(L"Pm_isRedGrenadeAdded", false));
    EXPECT_EQ(Scene().GetInventoryPanel()->GetHeldItem(), L"NOTHING");
    // The hand is empty at once, so the remark follows the jewel.
    EXPECT_EQ(Remark(), L"BB_CH2_JewelerHouse_ConfidantMG_JADE_AND_AMETHYST_MUST_BE_USED_HERE");
    Seconds(0.5f);
    EXPECT_EQ(Scene().FindGem(12)->GetAlpha(), 255);

    Hold(L"CH2-AMETHYST");
    ClickAt(640, 300);
    EXPECT_TRUE(Task(293));

    // Entered again: two jewels in, the jade still missing.
    Enter();
    EXPECT_EQ(State(), 2);
    EXPECT_EQ(Scene().FindGem(12)->GetAlpha(), 255);
    EXPECT_EQ(Scene().FindGem(30)->GetAlpha(), 255);
    EXPECT_EQ(Scene().FindGem(21)->GetAlpha(), 0);
    ASSERT_NE(Scene().GetApplyObj(), nullptr);

    Hold(L"CH2-GEM-JADE");
    ClickAt(640, 300);
    EXPECT_TRUE(Task(294));
    EXPECT_EQ(Scene().GetApplyObj(), nullptr);
    EXPECT_EQ(State(), 0);
    EXPECT_FALSE(Task(295));
    Seconds(0.5f);
    ClickSocket(1);
    EXPECT_EQ(Model().GetFirst(), 1);
}

TEST_F(ConfidantMGTest, TheWayBackWorksOverTheHotSpot) {
    Enter();
    ASSERT_NE(Scene().GetApplyObj(), nullptr);
    const MotionCatcherTeleport *back = Scene().GetBackCatcher();
    ASSERT_NE(back, nullptr);
    ClickAt(back->GetX(), back->GetY());
    ExpectLeftFor(kParent, 2);
}

TEST_F(ConfidantMGTest, GemsSwappedHomeByClicksLightTheWaveAndTheCaseIsTakenOnTheWayBack) {
    SetState(0);
    Enter();
    EXPECT_EQ(LightAlpha(1), 255);
    EXPECT_EQ(LightAlpha(0), 0);
    for (int socket : Board::HomeIds()) {
        int onSocket = Board::kNone;
        for (int gem : Board::HomeIds())
            if (Model().GetSocket(gem) == socket)
                onSocket = gem;
        if (onSocket == socket)
            continue;
        SCOPED_TRACE(socket);
        ASSERT_NO_FATAL_FAILURE(SwapByClicks(onSocket, socket));
        ASSERT_EQ(Model().GetSocket(socket), socket);
        const FPoint pos = SocketPos(socket);
        EXPECT_EQ(Scene().FindGem(socket)->GetX(), pos.mX);
        EXPECT_EQ(GetSceneInt(WidenString(FormatString("Gem%dCurID", socket)), -1), socket);
        if (!Model().AllHome()) {
            EXPECT_EQ(LightAlpha(socket), 255);
            EXPECT_EQ(Scene().GetMouseLayer(), 0);
        }
    }
    ASSERT_TRUE(Model().AllHome());
    EXPECT_EQ(State(), 4);
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    EXPECT_FALSE(TakeCatcherOn());
    Seconds(3.0f);
    EXPECT_FALSE(TakeCatcherOn());
    Seconds(3.0f);
    EXPECT_TRUE(TakeCatcherOn());
    for (int gem : Board::HomeIds())
        EXPECT_EQ(LightAlpha(gem), 255) << gem;
    // Solved fast: the achievement's card shows once the case gives the mouse back.
    DismissCongratulation();
    EXPECT_EQ(Scene().GetMouseLayer(), 0);

    ClickAt(640, 560);
    EXPECT_FALSE(TakeCatcherOn());
    Seconds(0.2f);
    EXPECT_TRUE(Task(295));
    EXPECT_EQ(State(), 1);
    ExpectLeftFor(kParent, 2.5f);
    auto *parent = dynamic_cast<KeySceneBase *>(Current());
    ASSERT_NE(parent, nullptr);
    EXPECT_TRUE(parent->GetInventoryPanel()->HasItem(L"CH2-CONFIDANT"));
}

TEST_F(ConfidantMGTest, ABoardLeftMidWayIsReadBackAndOnlyGemsAtHomeShowTheirLight) {
    SetState(0);
    Enter();
    SwapByClicks(1, 0);  // 1 leaves home for socket 32; 0 comes to socket 1
    ASSERT_EQ(Model().GetSocket(1), 32);
    EXPECT_EQ(LightAlpha(1), 0);
    Enter();
    EXPECT_EQ(Model().GetSocket(1), 32);
    EXPECT_EQ(Scene().FindGem(1)->GetX(), SocketPos(32).mX);
    // Lit at its start socket before the saved board was read, it must not keep that light.
    EXPECT_EQ(LightAlpha(1), 0);
    EXPECT_EQ(LightAlpha(11), 255);
}

TEST_F(ConfidantMGTest, AResetGlidesEveryGemBackToItsStartWithTheLightsOff) {
    SetState(0);
    Enter();
    SwapByClicks(0, 32);
    ASSERT_EQ(LightAlpha(0), 255);
    ClickSocket(Model().GetSocket(20));
    ASSERT_EQ(Model().GetFirst(), 20);
    Scene().ResetGame();
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    EXPECT_EQ(Model().GetFirst(), Board::kNone);
    Seconds(2.5f);
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    for (int gem : Board::HomeIds()) {
        SCOPED_TRACE(gem);
        EXPECT_EQ(Model().GetSocket(gem), Board::StartOf(gem));
        EXPECT_EQ(Scene().FindGem(gem)->GetX(), SocketPos(Board::StartOf(gem)).mX);
        EXPECT_EQ(GetSceneInt(WidenString(FormatString("Gem%dCurID", gem)), -1), Board::StartOf(gem));
        EXPECT_EQ(LightAlpha(gem), 0);
    }
    EXPECT_EQ(State(), 0);
}

TEST_F(ConfidantMGTest, ASkipGlidesTheGemsHomeRunsTheWaveAndASwapAfterItIsKept) {
    SetState(0);
    Enter();
    ClickSocket(Model().GetSocket(20));
    Scene().SkipGame();
    EXPECT_EQ(State(), 4);
    EXPECT_TRUE(GetSceneBool(L"Is_Skip_This_MG___ACHIEVE", false));
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    Seconds(8.0f);
    EXPECT_TRUE(Model().AllHome());
    EXPECT_TRUE(TakeCatcherOn());
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    for (int gem : Board::HomeIds())
        EXPECT_EQ(LightAlpha(gem), 255) << gem;

    // The solved case still takes swaps; they are played and saved as before.
    SwapByClicks(0, 1);
    EXPECT_EQ(Model().GetSocket(0), 1);
    EXPECT_EQ(Scene().FindGem(0)->GetX(), SocketPos(1).mX);
    EXPECT_EQ(GetSceneInt(L"Gem0CurID", -1), 1);
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    EXPECT_EQ(LightAlpha(0), 0);

    // A later visit shows the solved case with every gem home and lit, ready to be taken.
    Enter();
    EXPECT_EQ(State(), 4);
    EXPECT_TRUE(Model().AllHome());
    EXPECT_TRUE(TakeCatcherOn());
    for (int gem : Board::HomeIds())
        EXPECT_EQ(LightAlpha(gem), 255) << gem;
}

TEST_F(ConfidantMGTest, AFinishedCaseLeavesAtOnce) {
    SetState(1);
    Enter(0.1f);
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    ExpectLeftFor(kParent, 1.5f);
}

}  // namespace ConfidantMGTests
