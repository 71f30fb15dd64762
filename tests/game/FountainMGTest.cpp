// The fountain's chip puzzle played in the game: the golden angel given through the cover's hot spot (an empty
// hand, a wrong item, the way back kept), the board played by clicks to the win and back to the fountain, a
// selection and its cancel, the board kept over a reload, the reset, a stuck board that resets itself, the skip,
// a solved puzzle and the replay in slot 3.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "MiniGameFixture.h"
#include "core/Strings.h"
#include "game/content/minigames/CH1_Fountain_Trevi_FountainMG.h"
#include "game/guidance/HoMsg.h"
#include "game/inventory/InventoryPanel.h"
#include "game/inventory/InventoryPanel_ItemInInventory.h"
#include "game/scenes/MotionCatcherTeleport.h"
#include "game/scenes/SceneManager.h"
#include "game/state/GameModes.h"
#include "objects/Sprite.h"
#include "objects/TextML.h"
#include "player/GameState.h"
#include "player/Profile.h"
#include "player/Users.h"
#include "walkthrough/PuzzleSolvers.h"
#include "walkthrough/WalkthroughRunner.h"

namespace FountainMGTests {

using namespace Vesk;

namespace {

const char kKey[] = "CH1-Fountain-Trevi-FountainMG";
const wchar_t kState[] = L"CH1-Fountain-Trevi-FountainMG_GAME_STATE";
const char kCover[] = "CH1-Fountain-Trevi-FountainMG_cover_a";
const char kAngel[] = "CH1-Fountain-Trevi-FountainMG_CH1-GOLDEN-ANGEL_a";

using Puzzle = CH1_Fountain_Trevi_FountainMG;
using Board = FountainChipBoard;
constexpr int F = Board::kFree;
constexpr int S = Board::kSpent;

std::wstring CellKey(const char *name, int index) {
    return WidenString(std::string(kKey) + "_" + name + "_" + std::to_string(index));
}

// The fountain's start layout, cells numbered 1 to 36 as the description lists them.
Board StartBoard() {
    Board board;
    for (int number = 1; number <= 36; ++number)
        board.AddPosition(number);
    return board;
}

class FountainMGTest : public MiniGame::MiniGameTest<Puzzle> {
protected:
    FountainMGTest() : MiniGameTest(kKey) {}

    const Board &Model() { return Scene().GetBoard(); }

    void ClickCell(int index) {
        const Puzzle::Cell *cell = Scene().GetCells()[index];
        ClickAt(cell->GetX(), cell->GetY());
    }
    // A chip moved by its two clicks, the slide run to its end.
    void Move(int from, int to) {
        std::string error;
        ASSERT_TRUE(PuzzleSolving::MoveFountainChip(mRunner, from, to, error)) << error;
    }
    void Play(const std::vector<std::pair<int, int>> &moves) {
        std::string error;
        ASSERT_TRUE(PuzzleSolving::PlayFountainMoves(mRunner, moves, error)) << error;
    }
    std::vector<int> Types() { return PuzzleSolving::FountainTypes(Model()); }
    // The types the store holds for the 36 cells.
    static std::vector<int> StoredTypes() {
        std::vector<int> types;
        for (int i = 0; i < 36; ++i)
            types.push_back(GetGameInt(CellKey("TYPE", i), -1));
        return types;
    }
    // A board written to the store as the puzzle saves it, every spent chip taking no mouse.
    static void StoreBoard(const std::vector<int> &types) {
        for (int i = 0; i < int(types.size()); ++i) {
            SetGameInt(CellKey("TYPE", i), types[i]);
            SetGameBool(CellKey("ACTIVE_CELL", i), types[i] != S);
        }
    }
    // Waits for the scene to change from the puzzle, at most the seconds given.
    void WaitToLeave(float seconds) {
        for (int step = 0; step < int(seconds * 10) && CurrentKey() == kKey; ++step)
            Seconds(0.1f);
    }

    WalkthroughRunner mRunner{mDriver};
};

}  // namespace

TEST_F(FountainMGTest, TheAngelGoesInThroughTheHotSpotAndTheCoverFadesAway) {
    Enter();
    ASSERT_NE(Scene().GetApplyObj(), nullptr);
    EXPECT_EQ(GetGameInt(kState, 2), 2);
    EXPECT_EQ(Alpha(kAngel), 0);
    EXPECT_EQ(Alpha(kCover), 255);
    // The board is laid out under the cover but takes no press.
    EXPECT_EQ(Types(), PuzzleSolving::FountainTypes(StartBoard()));
    ClickCell(1);
    EXPECT_EQ(Model().GetClickCount(), 0);

    ClickAt(640, 300);
    EXPECT_EQ(Remark(), L"BB_CH1_FOUNTAIN_TREVI_GOLDEN_ANGELMUST_BE_USED_HERE");

    Hold(L"CH1-SWORD");
    ClickAt(640, 300);
    EXPECT_TRUE(GameFixture::IsWrongItemBubble(Remark())) << NarrowString(Remark());
    EXPECT_TRUE(Scene().GetInventoryPanel()->HasItem(L"CH1-SWORD"));
    EXPECT_EQ(GetGameInt(kState, 2), 2);
    Seconds(1);

    Hold(L"CH1-GOLDEN-ANGEL");
    ClickAt(640, 300);
    EXPECT_TRUE(Task(89));
    EXPECT_EQ(GetGameInt(kState, 2), 0);
    EXPECT_EQ(Scene().GetInventoryPanel()->GetHeldItem(), L"NOTHING");
    EXPECT_EQ(Scene().GetApplyObj(), nullptr);
    EXPECT_EQ(Alpha(kAngel), 255);
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    Seconds(0.9f);
    EXPECT_EQ(Alpha(kCover), 255);
    Seconds(0.7f);
    EXPECT_EQ(Alpha(kCover), 0);
    EXPECT_EQ(Alpha("CH1-Fountain-Trevi-FountainMG_lightmap_lm2"), 0);
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    ClickCell(1);
    EXPECT_EQ(Model().GetClickCount(), 1);
}

TEST_F(FountainMGTest, TheWayBackWorksOverTheCover) {
    Enter();
    ASSERT_NE(Scene().GetApplyObj(), nullptr);
    const MotionCatcherTeleport *back = Scene().GetBackCatcher();
    ASSERT_NE(back, nullptr);
    ClickAt(back->GetX(), back->GetY());
    Seconds(1.5f);
    EXPECT_EQ(CurrentKey(), "CH1-Fountain-Trevi");
}

TEST_F(FountainMGTest, ASelectionLightsItsTargetsAndAClickElsewhereCancelsIt) {
    SetGameInt(kState, 0);
    Enter();
    const std::vector<Puzzle::Cell *> &cells = Scene().GetCells();
    ASSERT_EQ(cells.size(), 36u);
    // Every chip with a move shows its glow; position 36's four is walled in.
    EXPECT_EQ(cells[1]->mMovableLight->GetAlpha(), 255);
    EXPECT_EQ(cells[35]->mMovableLight->GetAlpha(), 0);

    ClickCell(1);
    ASSERT_EQ(Model().GetSelected(), 1);
    EXPECT_TRUE(cells[1]->IsGlow());
    int lit = 0;
    for (const Puzzle::Cell *cell : cells) {
        const bool reachable = Model().GetCell(cell->mIndex).mReachable;
        EXPECT_EQ(cell->mTargetLight->GetAlpha(), reachable ? 255 : 0) << cell->mIndex;
        lit += reachable;
    }
    EXPECT_GT(lit, 0);
    Seconds(0.2f);
    EXPECT_EQ(cells[1]->mMovableLight->GetAlpha(), 0);

    ClickCell(0);  // free, not a target of a three on position 2
    ASSERT_FALSE(Model().GetCell(0).mReachable);
    EXPECT_EQ(Model().GetSelected(), -1);
    EXPECT_EQ(Model().GetClickCount(), 0);
    EXPECT_FALSE(cells[1]->IsGlow());
    Seconds(0.2f);
    for (const Puzzle::Cell *cell : cells)
        EXPECT_EQ(cell->mTargetLight->GetAlpha(), 0) << cell->mIndex;
    EXPECT_EQ(Types(), PuzzleSolving::FountainTypes(StartBoard()));
}

TEST_F(FountainMGTest, TheBoardPlayedByClicksSolvesThePuzzleAndLeadsBackToTheFountain) {
    SetGameInt(kState, 0);
    Enter();
    const std::vector<std::pair<int, int>> moves = PuzzleSolving::FountainSolution(Model());
    ASSERT_EQ(moves.size(), 21u);
    ASSERT_NO_FATAL_FAILURE(Play({moves.begin(), moves.end() - 1}));
    // A spent chip shows its zero and its place takes no press.
    const Puzzle::Cell *spent = Scene().GetCells()[moves.front().second];
    ASSERT_NE(spent->mChip, nullptr);
    EXPECT_EQ(spent->mChip->GetImageId(), L"IMAGE_positions_0_f");
    EXPECT_FALSE(spent->IsMouseEnabled());
    EXPECT_EQ(GetGameInt(kState, 2), 0);

    ASSERT_NO_FATAL_FAILURE(Move(moves.back().first, moves.back().second));
    EXPECT_TRUE(Model().IsSolved());
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    EXPECT_EQ(StoredTypes(), Types());
    Seconds(1.1f);
    EXPECT_EQ(GetGameInt(kState, 2), 1);
    EXPECT_EQ(CurrentKey(), kKey);
    WaitToLeave(2);
    EXPECT_EQ(CurrentKey(), "CH1-Fountain-Trevi");
}

TEST_F(FountainMGTest, ABoardLeftMidwayIsThereOnReturnWithItsSpentChips) {
    SetGameInt(kState, 0);
    Enter();
    const std::vector<std::pair<int, int>> moves = PuzzleSolving::FountainSolution(Model());
    ASSERT_GE(moves.size(), 3u);
    ASSERT_NO_FATAL_FAILURE(Play({moves.begin(), moves.begin() + 3}));
    const std::vector<int> played = Types();
    Enter();
    EXPECT_EQ(Types(), played);
    EXPECT_EQ(Scene().GetApplyObj(), nullptr);
    EXPECT_EQ(Alpha(kCover), 0);
    for (int i = 0; i < 3; ++i) {
        const Puzzle::Cell *cell = Scene().GetCells()[moves[i].second];
        EXPECT_FALSE(cell->IsMouseEnabled());
        ASSERT_NE(cell->mChip, nullptr);
        EXPECT_EQ(cell->mChip->GetImageId(), L"IMAGE_positions_0_f");
    }
    // The rest of the solution plays on.
    ASSERT_NO_FATAL_FAILURE(Move(moves[3].first, moves[3].second));
}

TEST_F(FountainMGTest, TheResetBringsBackTheStartLayoutAndSavesIt) {
    SetGameInt(kState, 0);
    Enter();
    const std::vector<std::pair<int, int>> moves = PuzzleSolving::FountainSolution(Model());
    ASSERT_NO_FATAL_FAILURE(Play({moves.begin(), moves.begin() + 2}));
    ClickCell(moves[2].first);
    Scene().ResetGame();
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    Seconds(0.5f);
    const std::vector<int> start = PuzzleSolving::FountainTypes(StartBoard());
    EXPECT_EQ(Types(), start);
    EXPECT_EQ(StoredTypes(), start);
    EXPECT_EQ(Model().GetSelected(), -1);
    Seconds(0.3f);
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    for (const Puzzle::Cell *cell : Scene().GetCells()) {
        EXPECT_TRUE(cell->IsMouseEnabled());
        EXPECT_EQ(cell->mChip != nullptr, start[cell->mIndex] != F) << cell->mIndex;
    }
    ASSERT_NO_FATAL_FAILURE(Move(moves[0].first, moves[0].second));
}

TEST_F(FountainMGTest, ABoardWhereNothingCanMoveResetsItselfWithAMessage) {
    // A two on position 1 with its way along the top row; the four on position 36 walled in by spent chips.
    std::vector<int> types(36, S);
    types[0] = 2;
    types[1] = types[2] = F;
    types[35] = 4;
    StoreBoard(types);
    SetGameInt(kState, 0);
    Enter();
    ASSERT_EQ(Types(), types);
    ASSERT_NO_FATAL_FAILURE(Move(0, 2));
    EXPECT_EQ(Remark(), L"CH1_FOUNTAIN_TREVI_FOUNTAINMG_AUTO_RESET");
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    Seconds(0.8f);
    EXPECT_EQ(Types(), PuzzleSolving::FountainTypes(StartBoard()));
    EXPECT_EQ(StoredTypes(), Types());
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    EXPECT_EQ(GetGameInt(kState, 2), 0);
}

TEST_F(FountainMGTest, ASkipShowsEveryChipSpentAndLeaves) {
    SetGameInt(kState, 0);
    Enter();
    ClickCell(1);
    Scene().SkipGame();
    EXPECT_EQ(GetGameInt(kState, 2), 1);
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    for (const Puzzle::Cell *cell : Scene().GetCells())
        if (cell->mChip) {
            EXPECT_EQ(cell->mChip->GetImageId(), L"IMAGE_positions_0_f") << cell->mIndex;
        }
    Seconds(0.9f);
    EXPECT_EQ(CurrentKey(), kKey);
    WaitToLeave(2);
    EXPECT_EQ(CurrentKey(), "CH1-Fountain-Trevi");
}

TEST_F(FountainMGTest, ASolvedBoardOrASolvedPuzzleLeaves) {
    struct Case {
        const char *what;
        int state;
        float within;  // seconds
    } cases[] = {
        {"solved and left", 1, 1.5f},
        // Every chip spent but the win not yet recorded: the win comes on entry.
        {"every chip spent", 0, 3.5f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> types = PuzzleSolving::FountainTypes(StartBoard());
        for (int &type : types)
            type = type == F ? F : S;
        StoreBoard(types);
        SetGameInt(kState, c.state);
        App().SetAppState(CorvamereApp::kContinueScene);
        SceneManager::ChangeScene(kKey, 0);
        for (int frame = 0; frame < 200 && CurrentKey() != kKey; ++frame)
            mDriver.RunFrames(1, 10, false);
        ASSERT_EQ(CurrentKey(), kKey);
        WaitToLeave(c.within);
        EXPECT_EQ(CurrentKey(), "CH1-Fountain-Trevi");
        EXPECT_EQ(GetGameInt(kState, 2), 1);
    }
}

TEST_F(FountainMGTest, TheReplayInSlotThreeStartsWithoutTheCoverAndIsSolvedAgain) {
    SetGameInt(kState, 1);
    StoreBoard(std::vector<int>(36, S));
    SetCurrentSlot(3);
    ResetCurrentSlotProgress();
    SetGameInt(kState, 0);
    Enter();
    EXPECT_EQ(Scene().GetApplyObj(), nullptr);
    EXPECT_EQ(Alpha(kCover), 0);
    EXPECT_EQ(Types(), PuzzleSolving::FountainTypes(StartBoard()));
    ASSERT_NO_FATAL_FAILURE(Play(PuzzleSolving::FountainSolution(Model())));
    Seconds(1.1f);
    EXPECT_EQ(GetGameInt(kState, 2), 1);
    WaitToLeave(2);
    EXPECT_NE(CurrentKey(), kKey);
}

}  // namespace FountainMGTests
