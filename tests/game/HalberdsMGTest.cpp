// The halberds trap played in the game: the bag through the hot spot (an empty hand, a wrong item, the bag), the
// stones dragged onto the plates in their order to the way back to the gallery, wrong drops and the reset button
// springing the trap, a drop beside the floor, the skip over plates already pressed, the floor read back after a
// visit and a damaged one refused, the solved trap that leaves at once and the replay in slot 3.
#include <gtest/gtest.h>

#include "MiniGameFixture.h"
#include "game/content/minigames/CH3_Villa_Borghese_HalberdsMG.h"
#include "objects/Text.h"

namespace HalberdsMGTests {

using namespace Vesk;

namespace {

using Puzzle = CH3_Villa_Borghese_HalberdsMG;
using Board = HalberdsPlateBoard;
using Cell = Puzzle::CellObj;

const char kParent[] = "CH3-Villa-Borghese-gallery";
const char kBag[] = "CH3-Villa-Borghese-gallery-TrapsHalberdsMG_CH3-BAG-WITH-STONES_f";

class HalberdsMGTest : public MiniGame::MiniGameTest<Puzzle> {
protected:
    HalberdsMGTest() : MiniGameTest("CH3-Villa-Borghese-gallery-TrapsHalberdsMG") {}

    // Whether the puzzle is still the current scene: a case asks it before it reaches into the puzzle again, so a
    // puzzle gone too early fails the case instead of taking the test process down.
    bool Here() { return dynamic_cast<Puzzle *>(Current()) != nullptr; }
    Puzzle::GameObj &Stone(int index) { return *Scene().GetStone(index); }
    Cell &CellAt(int index) { return *Scene().FindCellByIndex(index); }
    // The stone dragged from where it lies onto the cell's centre (or to the point) and its drop judged.
    void DragStone(int stone, float x, float y) {
        ASSERT_TRUE(Here()) << CurrentKey() << " is current";
        DragFromTo(Stone(stone).GetX(), Stone(stone).GetY(), x, y);
        EXPECT_EQ(Scene().GetMouseLayer(), 1);
        Seconds(0.55f);
    }
    void DragStoneToCell(int stone, int cell) { DragStone(stone, CellAt(cell).GetX(), CellAt(cell).GetY()); }
    // The solver: every stone at home, in stone order, onto the plate the board waits for.
    void PlaceStonesOnTheWaitingPlates() {
        for (int stone = 0; stone < Board::kStones; ++stone) {
            ASSERT_TRUE(Here()) << stone;
            if (Scene().GetBoard().CellOf(stone) != Board::kHome)
                continue;
            ASSERT_EQ(State(), 0) << stone;
            ASSERT_NO_FATAL_FAILURE(DragStoneToCell(stone, Scene().GetBoard().NextPlate()));
        }
    }
    // fallback: what a stone never saved reads as.
    int Stored(int stone, int fallback = 99) {
        return GetGameInt(WidenString(FormatString("%s_Obj-%03d", mKey.c_str(), stone)), fallback);
    }
    std::wstring Hint() { return Scene().GetHintText()->GetTextKey(); }
    // Every stone drawn where the board has it, touchable only at home; exactly the plates under stones pressed.
    void ExpectFloorDrawnFromTheBoard() {
        ASSERT_TRUE(Here()) << CurrentKey() << " is current";
        for (int stone = 0; stone < Board::kStones; ++stone) {
            SCOPED_TRACE(stone);
            const int cell = Scene().GetBoard().CellOf(stone);
            const float x = cell == Board::kHome ? Stone(stone).GetHomeX() : CellAt(cell).GetX();
            const float y = cell == Board::kHome ? Stone(stone).GetHomeY() : CellAt(cell).GetY();
            EXPECT_NEAR(Stone(stone).GetX(), x, 0.5f);
            EXPECT_NEAR(Stone(stone).GetY(), y, 0.5f);
            EXPECT_EQ(Stone(stone).IsMouseEnabled(), cell == Board::kHome);
            EXPECT_EQ(Stored(stone, Board::kHome), cell);
        }
        for (int cell = 0; cell < Board::kCells; ++cell) {
            SCOPED_TRACE(cell);
            const bool pressed = Scene().GetBoard().IsPressed(cell);
            EXPECT_EQ(CellAt(cell).GetState() == Cell::kPressed, pressed);
            EXPECT_EQ(CellAt(cell).GetPressedSprite()->GetAlpha(), pressed ? 255 : 0);
        }
        if (Scene().GetBoard().NextPlate() != Board::kHome) {
            EXPECT_EQ(Hint(), Board::GetHintKey(Scene().GetBoard().NextPlate()));
        }
    }
};

}  // namespace

TEST_F(HalberdsMGTest, TheBagStartsTheTrapAndTheStonesPressThePlatesInOrderBackToTheGallery) {
    Enter();
    ASSERT_TRUE(Here());
    ASSERT_EQ(State(), 2);
    ASSERT_NE(Scene().GetApplyObj(), nullptr);
    EXPECT_EQ(Alpha(kBag), 0);
    for (int stone = 0; stone < Board::kStones; ++stone) {
        EXPECT_EQ(Stone(stone).GetAlpha(), 0) << stone;
        EXPECT_FALSE(Stone(stone).IsMouseEnabled()) << stone;
        EXPECT_EQ(Stored(stone), Board::kHome) << stone;
    }

    ClickAt(640, 300);
    EXPECT_EQ(Remark(), L"BB_CH3_Villa_Borghese_HalberdsMG_BAG_WITH_STONES_MUST_BE_USED_HERE");
    ASSERT_TRUE(Here());
    Hold(L"CH2-AMETHYST");
    ClickAt(640, 300);
    EXPECT_TRUE(IsWrongItemBubble());
    ASSERT_TRUE(Here());
    EXPECT_TRUE(Scene().GetInventoryPanel()->HasItem(L"CH2-AMETHYST"));
    EXPECT_EQ(State(), 2);
    Seconds(1);

    ASSERT_TRUE(Here());
    Hold(L"CH3-BAG-WITH-STONES");
    ClickAt(640, 300);
    ASSERT_TRUE(Here());
    EXPECT_EQ(State(), 0);
    EXPECT_TRUE(Task(333));
    EXPECT_TRUE(GetGameBool(L"CH3_Villa_Borghese_HalberdsMG_IS_BAG_PLACED", false));
    EXPECT_FALSE(Scene().GetInventoryPanel()->HasItem(L"CH3-BAG-WITH-STONES"));
    EXPECT_EQ(Scene().GetApplyObj(), nullptr);
    Seconds(0.4f);
    ASSERT_TRUE(Here());
    EXPECT_EQ(Alpha(kBag), 255);
    for (int stone = 0; stone < Board::kStones; ++stone)
        EXPECT_EQ(Stone(stone).GetAlpha(), 255) << stone;
    EXPECT_EQ(Hint(), L"CH3_Villa_Borghese_HalberdsMG_HINT_1");
    ASSERT_NO_FATAL_FAILURE(ExpectFloorDrawnFromTheBoard());

    for (int stone = 0; stone + 1 < Board::kStones; ++stone) {
        SCOPED_TRACE(stone);
        ASSERT_NO_FATAL_FAILURE(DragStoneToCell(stone, Board::kPlates[stone]));
        ASSERT_TRUE(Here());
        EXPECT_EQ(Scene().GetMouseLayer(), 0);
        Seconds(0.5f);  // the pressed glow
        ASSERT_NO_FATAL_FAILURE(ExpectFloorDrawnFromTheBoard());
        EXPECT_EQ(Hint(), Board::GetHintKey(Board::kPlates[stone + 1]));
    }
    ASSERT_NO_FATAL_FAILURE(DragStoneToCell(4, 4));
    EXPECT_EQ(State(), 1);
    EXPECT_TRUE(Task(334));
    ASSERT_TRUE(Here());
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    Seconds(0.5f);
    ASSERT_NO_FATAL_FAILURE(ExpectFloorDrawnFromTheBoard());
    ExpectLeftFor(kParent, 3);
}

TEST_F(HalberdsMGTest, AWrongDropOrTheResetButtonSpringsTheTrapAndADropBesideTheFloorOnlySendsTheStoneHome) {
    struct Case {
        const char *what;
        int stone, cell;  // cell -1: the reset button
    };
    const Case cases[] = {
        {"a plain cell", 2, 0},
        {"a plate out of turn", 2, 8},
        {"the plate already pressed", 2, 23},
        {"the reset button", 2, -1},
    };
    SetState(0);
    Enter();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(DragStoneToCell(0, 23));
        ASSERT_NO_FATAL_FAILURE(DragStoneToCell(1, 17));
        ASSERT_TRUE(Here());
        ASSERT_EQ(Scene().GetBoard().PlacedCount(), 2);
        if (c.cell < 0) {
            Scene().ResetGame();
        } else {
            ASSERT_NO_FATAL_FAILURE(DragStoneToCell(c.stone, c.cell));
            ASSERT_TRUE(Here());
            // The highlight stays on the cell dropped on until another is hovered.
            EXPECT_EQ(CellAt(c.cell).GetHoverSprite()->GetAlpha(), c.cell == 23 ? 0 : 128);
        }
        EXPECT_EQ(Scene().GetMouseLayer(), 1);
        Seconds(0.53f);
        ASSERT_TRUE(Here());
        EXPECT_EQ(Scene().GetMouseLayer(), 0);
        EXPECT_EQ(Scene().GetBoard().PlacedCount(), 0);
        EXPECT_EQ(Hint(), L"CH3_Villa_Borghese_HalberdsMG_HINT_1");
        for (int cell = 0; cell < Board::kCells; ++cell)
            EXPECT_EQ(CellAt(cell).GetState(), Cell::kWaiting) << cell;
        ASSERT_NO_FATAL_FAILURE(ExpectFloorDrawnFromTheBoard());
    }

    ASSERT_NO_FATAL_FAILURE(DragStoneToCell(3, 23));
    // Beside the floor: the stone slides home, the pressed plate stays.
    ASSERT_NO_FATAL_FAILURE(DragStone(4, 1200, 450));
    ASSERT_TRUE(Here());
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    EXPECT_EQ(Scene().GetBoard().CellOf(4), Board::kHome);
    EXPECT_EQ(Scene().GetBoard().CellOf(3), 23);
    EXPECT_EQ(Hint(), L"CH3_Villa_Borghese_HalberdsMG_HINT_2");
    ASSERT_NO_FATAL_FAILURE(ExpectFloorDrawnFromTheBoard());
}

TEST_F(HalberdsMGTest, TheSkipPutsEveryStoneInStoneOrderOnTheRemainingPlatesAndLeaves) {
    SetState(0);
    Enter();
    ASSERT_NO_FATAL_FAILURE(DragStoneToCell(3, 23));
    ASSERT_NO_FATAL_FAILURE(DragStoneToCell(0, 17));
    ASSERT_TRUE(Here());
    Scene().SkipGame();
    EXPECT_EQ(State(), 1);
    EXPECT_TRUE(Task(334));
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    Seconds(0.55f);
    // Shown for the second before the puzzle leaves: stone 0 moves on from plate 17, which stays pressed; the
    // plates are all taken before stone 4 at home has its turn.
    ASSERT_TRUE(Here());
    const int expected[] = {12, 8, 4, 23, Board::kHome};
    for (int stone = 0; stone < Board::kStones; ++stone) {
        SCOPED_TRACE(stone);
        const int cell = expected[stone];
        EXPECT_EQ(Scene().GetBoard().CellOf(stone), cell);
        EXPECT_NEAR(Stone(stone).GetX(), cell == Board::kHome ? Stone(stone).GetHomeX() : CellAt(cell).GetX(), 0.5f);
        EXPECT_NEAR(Stone(stone).GetY(), cell == Board::kHome ? Stone(stone).GetHomeY() : CellAt(cell).GetY(), 0.5f);
    }
    for (int plate : Board::kPlates) {
        EXPECT_EQ(CellAt(plate).GetState(), Cell::kPressed) << plate;
        EXPECT_EQ(CellAt(plate).GetPressedSprite()->GetAlpha(), 255) << plate;
    }
    ExpectLeftFor(kParent, 3);
}

TEST_F(HalberdsMGTest, AVisitLeftMidwayComesBackWithItsStonesAndADamagedFloorIsRefused) {
    SetState(0);
    Enter();
    ASSERT_NO_FATAL_FAILURE(DragStoneToCell(4, 23));
    ASSERT_NO_FATAL_FAILURE(DragStoneToCell(1, 17));
    Enter();
    ASSERT_TRUE(Here());
    EXPECT_EQ(State(), 0);
    EXPECT_EQ(Scene().GetBoard().CellOf(4), 23);
    EXPECT_EQ(Scene().GetBoard().CellOf(1), 17);
    EXPECT_EQ(Hint(), L"CH3_Villa_Borghese_HalberdsMG_HINT_3");
    ASSERT_NO_FATAL_FAILURE(ExpectFloorDrawnFromTheBoard());
    ASSERT_NO_FATAL_FAILURE(PlaceStonesOnTheWaitingPlates());
    EXPECT_EQ(State(), 1);
    ExpectLeftFor(kParent, 3);

    // A stone stored on a plate whose turn has not come.
    SetState(0);
    for (int stone = 0; stone < Board::kStones; ++stone)
        SetGameInt(WidenString(FormatString("%s_Obj-%03d", mKey.c_str(), stone)), stone == 2 ? 12 : Board::kHome);
    Enter();
    EXPECT_GT(LogLinesWith("HalberdsPlateBoard: the stored stones (-1, -1, 12, -1, -1) are refused"), 0);
    ASSERT_TRUE(Here());
    EXPECT_EQ(Scene().GetBoard().PlacedCount(), 0);
    EXPECT_EQ(Hint(), L"CH3_Villa_Borghese_HalberdsMG_HINT_1");
    ASSERT_NO_FATAL_FAILURE(ExpectFloorDrawnFromTheBoard());
}

TEST_F(HalberdsMGTest, ASolvedTrapLeavesAtOnce) {
    SetState(1);
    SwitchIn();
    ASSERT_EQ(CurrentKey(), mKey);
    EXPECT_EQ(Current()->GetMouseLayer(), 1);
    ExpectLeftFor(kParent, 2);
}

TEST_F(HalberdsMGTest, TheReplayInSlotThreeStartsWithEveryStoneAtHomeAndIsSolvedAgain) {
    SetState(0);
    Enter();
    ASSERT_NO_FATAL_FAILURE(DragStoneToCell(0, 23));
    SetState(1);
    StartReplay();
    Enter();
    ASSERT_TRUE(Here());
    EXPECT_EQ(State(), 0);
    EXPECT_EQ(Scene().GetBoard().PlacedCount(), 0);
    ASSERT_NO_FATAL_FAILURE(ExpectFloorDrawnFromTheBoard());
    ASSERT_NO_FATAL_FAILURE(PlaceStonesOnTheWaitingPlates());
    EXPECT_EQ(State(), 1);
    ExpectLeft(4);
}

}  // namespace HalberdsMGTests
