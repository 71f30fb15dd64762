// The jeweller's rope trap played in the game: the deactivator through the hot spot (an empty hand, a wrong item,
// the deactivator), the crystals solved with the mouse by the solver's clicks, the cover sliding away and the ropes
// pulled in order back to the estate; ropes out of order counted and the fifth error setting the trap off; the skip
// in its two phases; the reset in each phase; the ropes' shadows going with the ropes pulled and back with them;
// the board read back after a visit and a damaged one refused; the solved trap that leaves at once and the replay
// in slot 3.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MiniGameFixture.h"
#include "core/Strings.h"
#include "game/content/minigames/CE_ExhibitionOrganizerEstate_TrapJewellerMG.h"
#include "media/SoundEffects.h"
#include "walkthrough/TrapJewellerSolver.h"

namespace TrapJewellerMGTests {

using namespace Vesk;

namespace {

using Puzzle = CE_ExhibitionOrganizerEstate_TrapJewellerMG;
using Board = TrapJewellerBoard;

const char kParent[] = "CE-ExhibitionOrganizerEstate";
const char kCover[] = "CE-ExhibitionOrganizerEstate-TrapJewellerMG_cover_f";
const char kPatch[] = "CE-ExhibitionOrganizerEstate-TrapJewellerMG_particl-patch_f";
const char kDeactivatorPatch[] = "CE-ExhibitionOrganizerEstate-TrapJewellerMG_deactivator-patch_f";

class TrapJewellerMGTest : public MiniGame::MiniGameTest<Puzzle> {
protected:
    TrapJewellerMGTest() : MiniGameTest("CE-ExhibitionOrganizerEstate-TrapJewellerMG") {}

    std::wstring Key(const std::string &name) { return WidenString(mKey + "_" + name); }
    // Playing, the crystals done: the ropes uncovered.
    void StartInTheRopePhase() {
        SetState(0);
        SetGameBool(Key("Pm_IsJewelsFinished"), true);
    }
    void ClickJewel(int jewel) {
        ClickObject(Scene().GetJewels()[jewel]);
        Seconds(1.05f);
    }
    // The rope clicked and its animation waited for.
    void PullRope(int kind) {
        ClickObject(Scene().GetRope(kind));
        EXPECT_EQ(Scene().GetMouseLayer(), 1);
        Seconds(1.2f);
    }
    void SolveTheCrystals() {
        for (int jewel : TrapJeweller::Solve(Scene().GetBoard())) {
            ASSERT_EQ(Scene().GetMouseLayer(), 0);
            ClickJewel(jewel);
        }
        ASSERT_TRUE(Scene().GetBoard().AreJewelsRight());
    }
    std::string Digit(int n) { return FormatString("%s_number%d_f", mKey.c_str(), n); }
    // The digits shown, as a number: 0 for none.
    int ShownDigit() {
        int shown = 0;
        for (int n = 1; n <= 5; ++n)
            if (Alpha(Digit(n)) > 0)
                shown = shown * 10 + n;
        return shown;
    }
    bool RopeShown(int kind) {
        return Alpha(FormatString("%s_rope-%d_z", mKey.c_str(), kind + 1)) == 255 &&
               Alpha(FormatString("TrapJewelerRopeError%d_VAO", kind + 1)) == 255;
    }
    // The alpha of the shadow of each of the ropes 1-6 (the last rope has none).
    std::vector<int> ShadowAlphas() {
        std::vector<int> alphas;
        for (int kind = 0; kind + 1 < Board::kRopes; ++kind)
            alphas.push_back(Alpha(FormatString("%s_rope-%d_s", mKey.c_str(), kind + 1)));
        return alphas;
    }
    // Every crystal drawn on the slot the board has it in.
    void ExpectCrystalsOnTheirSlots() {
        for (const Puzzle::Jewel *jewel : Scene().GetJewels()) {
            SCOPED_TRACE(jewel->GetIndex());
            const FPoint at = Puzzle::SlotPoint(Scene().GetBoard().SlotOf(jewel->GetIndex()));
            EXPECT_NEAR(jewel->GetX(), at.mX, 0.5f);
            EXPECT_NEAR(jewel->GetY(), at.mY, 0.5f);
        }
    }
    bool Logged(const std::string &part) { return LogLinesWith(part) > 0; }
};

}  // namespace

TEST_F(TrapJewellerMGTest, TheDeactivatorStartsTheTrapAndTheSolverFreesTheOrganizerWithTheMouse) {
    Enter();
    ASSERT_EQ(State(), 2);
    ASSERT_NE(Scene().GetApplyObj(), nullptr);
    EXPECT_EQ(GetGameInt(Key("7_Jewel_Id"), 99), 7);

    ClickAt(640, 300);
    EXPECT_EQ(Remark(), L"CE_EXHIBITION_ORGANIZER_ESTATE_TRAP_JEWELLER_MG_INS_DEACTIVATOR");
    Hold(L"CE-PENSIL");
    ClickAt(640, 300);
    EXPECT_TRUE(IsWrongItemBubble());
    EXPECT_EQ(State(), 2);
    PutBack();

    Hold(L"CE-TRAP-DEACTIVATOR");
    ClickAt(640, 300);
    EXPECT_EQ(State(), 0);
    EXPECT_TRUE(Task(454));
    EXPECT_EQ(Scene().GetApplyObj(), nullptr);
    EXPECT_FALSE(Scene().GetInventoryPanel()->HasItem(L"CE-TRAP-DEACTIVATOR"));
    Seconds(0.6f);
    EXPECT_EQ(Alpha(kDeactivatorPatch), 0);
    EXPECT_EQ(Scene().GetMouseLayer(), 0);

    // No rope comes away while the cover lies over them.
    ClickAt(Scene().GetRope(0)->GetX(), 420);
    EXPECT_FALSE(Scene().GetBoard().IsRopePulled(0));
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    ASSERT_NO_FATAL_FAILURE(SolveTheCrystals());
    ExpectCrystalsOnTheirSlots();
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    // A second after the last move the cover starts its 3 s slide, the crystals with it.
    Seconds(1.0f);
    EXPECT_TRUE(GetGameBool(Key("Pm_IsJewelsFinished"), false));
    const float coverY = Scene().FindObject(kCover)->GetY();
    const float jewelY = Scene().GetJewels()[0]->GetY();
    Seconds(3.1f);
    EXPECT_NEAR(Scene().FindObject(kCover)->GetY(), coverY - 1000, 30);
    EXPECT_NEAR(Scene().GetJewels()[0]->GetY(), jewelY - 1000, 30);
    EXPECT_EQ(Scene().GetMouseLayer(), 0);

    for (int kind = 0; kind < Board::kRopes; ++kind) {
        SCOPED_TRACE(kind);
        PullRope(kind);
        EXPECT_TRUE(GetGameBool(Key(FormatString("%d_ropeClicked", kind)), false));
        EXPECT_FALSE(RopeShown(kind));
    }
    EXPECT_EQ(State(), 1);
    EXPECT_TRUE(Task(455));
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    ExpectLeftFor(kParent, 3);
}

TEST_F(TrapJewellerMGTest, RopesOutOfOrderCountErrorsAndTheFifthBringsTheRopesBackAndClearsTheCount) {
    StartInTheRopePhase();
    Enter();
    EXPECT_EQ(Scene().FindObject(kCover)->GetY(), 340 - 1000);
    PullRope(0);
    PullRope(1);
    EXPECT_EQ(ShadowAlphas(), (std::vector<int>{0, 0, 255, 255, 255, 255}));
    for (int error = 1; error <= 4; ++error) {
        SCOPED_TRACE(error);
        PullRope(4);
        EXPECT_EQ(GetGameInt(Key("ErrorCount"), 0), error);
        EXPECT_EQ(ShownDigit(), error);
        EXPECT_EQ(Alpha(kPatch), 255);
        EXPECT_EQ(Scene().FindObject(kPatch)->GetLayer(), 18);
        EXPECT_TRUE(RopeShown(4));
        EXPECT_EQ(Scene().GetMouseLayer(), 0);
    }
    StopAllSfx();
    ClickObject(Scene().GetRope(6));
    EXPECT_TRUE(IsSfxPlaying("CE-ExhibitionOrganizerEstate/mistake"));
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    EXPECT_EQ(Scene().FindObject(kPatch)->GetLayer(), 4);
    Seconds(0.6f);
    EXPECT_EQ(ShownDigit(), 5);
    for (int kind = 0; kind < Board::kRopes; ++kind) {
        EXPECT_TRUE(RopeShown(kind)) << kind;
        EXPECT_FALSE(GetGameBool(Key(FormatString("%d_ropeClicked", kind)), true)) << kind;
    }
    EXPECT_EQ(ShadowAlphas(), std::vector<int>(6, 255));
    // The jerk over, the count is 0; the display follows 2 s after the error, input 3 s after.
    Seconds(1.0f);
    EXPECT_EQ(ShadowAlphas(), std::vector<int>(6, 255));
    EXPECT_EQ(GetGameInt(Key("ErrorCount"), 9), 0);
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    Seconds(1.0f);
    EXPECT_EQ(ShownDigit(), 0);
    Seconds(1.0f);
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    // The count starts again.
    PullRope(3);
    EXPECT_EQ(ShownDigit(), 1);
}

TEST_F(TrapJewellerMGTest, TheSkipFinishesTheCrystalsFirstAndSolvesTheTrapOnlyTheSecondTime) {
    SetState(0);
    Enter();
    Scene().SkipGame();
    EXPECT_TRUE(GetGameBool(Key("Is_Skip_This_MG___ACHIEVE"), false));
    EXPECT_TRUE(GetGameBool(Key("Pm_IsJewelsFinished"), false));
    EXPECT_EQ(State(), 0);
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    // While the cover slides the skip does nothing.
    Seconds(1);
    Scene().SkipGame();
    EXPECT_EQ(State(), 0);
    Seconds(2.1f);
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    PullRope(0);

    Scene().SkipGame();
    EXPECT_EQ(State(), 1);
    EXPECT_TRUE(Task(455));
    for (int kind = 0; kind < Board::kRopes; ++kind)
        EXPECT_TRUE(GetGameBool(Key(FormatString("%d_ropeClicked", kind)), false)) << kind;
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    Seconds(1.5f);
    EXPECT_EQ(CurrentKey(), mKey);
    ExpectLeftFor(kParent, 2);
}

TEST_F(TrapJewellerMGTest, TheResetPutsTheCrystalsBackOrBringsThePulledRopesBackWithACountOfNothing) {
    SetState(0);
    Enter();
    ClickJewel(2);
    ClickJewel(1);
    ASSERT_EQ(Scene().GetBoard().SlotOf(2), Board::kCentre);
    Scene().ResetGame();
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    Seconds(0.55f);
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    for (int jewel = 0; jewel < 8; ++jewel) {
        EXPECT_EQ(Scene().GetBoard().SlotOf(jewel), jewel);
        EXPECT_EQ(GetGameInt(Key(FormatString("%d_Jewel_Id", jewel)), 99), jewel);
    }
    ExpectCrystalsOnTheirSlots();

    StartInTheRopePhase();
    Enter();
    PullRope(0);
    PullRope(1);
    PullRope(5);
    ASSERT_EQ(ShownDigit(), 1);
    Scene().ResetGame();
    Seconds(0.6f);
    EXPECT_EQ(GetGameInt(Key("ErrorCount"), 9), 0);
    EXPECT_EQ(ShownDigit(), 0);
    for (int kind = 0; kind < Board::kRopes; ++kind)
        EXPECT_TRUE(RopeShown(kind)) << kind;
    EXPECT_EQ(ShadowAlphas(), std::vector<int>(6, 255));
    PullRope(0);
    EXPECT_TRUE(Scene().GetBoard().IsRopePulled(0));
    EXPECT_EQ(ShadowAlphas(), (std::vector<int>{0, 255, 255, 255, 255, 255}));
}

TEST_F(TrapJewellerMGTest, AVisitLeftMidwayComesBackAsItWasAndADamagedBoardIsRefused) {
    SetState(0);
    Enter();
    ClickJewel(4);
    ClickJewel(3);
    const std::vector<int> slots = {0, 1, 2, 4, 8, 5, 6, 7};
    Enter();
    for (int jewel = 0; jewel < 8; ++jewel)
        EXPECT_EQ(Scene().GetBoard().SlotOf(jewel), slots[jewel]) << jewel;
    ExpectCrystalsOnTheirSlots();
    // The free slot is the one no crystal names.
    EXPECT_EQ(Scene().GetBoard().JewelIn(3), -1);

    StartInTheRopePhase();
    Enter();
    PullRope(0);
    PullRope(3);
    Enter();
    EXPECT_EQ(Scene().FindObject(kCover)->GetY(), 340 - 1000);
    EXPECT_FALSE(RopeShown(0));
    EXPECT_TRUE(RopeShown(1));
    EXPECT_EQ(ShownDigit(), 1);
    EXPECT_EQ(Scene().GetMouseLayer(), 0);

    // Two crystals in one slot.
    SetGameInt(Key("1_Jewel_Id"), 0);
    SetGameBool(Key("Pm_IsJewelsFinished"), false);
    const int before = LogLinesWith("TrapJewellerBoard: the stored board");
    Enter();
    EXPECT_GT(LogLinesWith("TrapJewellerBoard: the stored board"), before);
    EXPECT_FALSE(Scene().GetBoard().AreJewelsFinished());
    EXPECT_EQ(GetGameInt(Key("1_Jewel_Id"), 99), 1);
    ExpectCrystalsOnTheirSlots();
}

TEST_F(TrapJewellerMGTest, ASolvedTrapHoldsTheInputAndLeavesAfterAFifthOfASecond) {
    StartInTheRopePhase();
    SetState(1);
    SwitchIn();
    ASSERT_EQ(CurrentKey(), mKey);
    EXPECT_EQ(Current()->GetMouseLayer(), 1);
    // The cover, away at once on entry, gives no input back meanwhile.
    mDriver.RunFrames(2, 50, false);
    ASSERT_EQ(CurrentKey(), mKey);
    EXPECT_EQ(Current()->GetMouseLayer(), 1);
    ExpectLeftFor(kParent, 1.2f);
}

TEST_F(TrapJewellerMGTest, TheHardcoreModeGivesNoRemarkToAnEmptyHand) {
    SetHardMode(kModeHardcore);
    Enter();
    ClickAt(640, 300);
    EXPECT_EQ(Remark(), L"");
    EXPECT_EQ(State(), 2);
}

TEST_F(TrapJewellerMGTest, TheReplayInSlotThreeStartsFromTheStartArrangementAndIsSolvedAgain) {
    SetState(0);
    Enter();
    ClickJewel(0);
    StartReplay();
    Enter();
    EXPECT_EQ(State(), 0);
    EXPECT_EQ(Scene().GetBoard().JewelIn(Board::kCentre), -1);
    ExpectCrystalsOnTheirSlots();
    ASSERT_NO_FATAL_FAILURE(SolveTheCrystals());
    Seconds(4.2f);
    for (int kind = 0; kind < Board::kRopes; ++kind)
        PullRope(kind);
    EXPECT_EQ(State(), 1);
    ExpectLeft(4);
}

}  // namespace TrapJewellerMGTests
