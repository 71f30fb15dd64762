// The Colonna Square entrance lock without a scene: the code it checks, a chip's nine turns, the dealt symbols,
// the board kept in the store and read back, the reset to the board as it came, and a solution played by turns.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "GuidanceFixture.h"
#include "game/content/minigames/ColonnaLockBoard.h"
#include "kit/KitRand.h"
#include "player/GameState.h"
#include "support/LogCapture.h"

namespace ColonnaLockBoardTests {

using namespace Vesk;

namespace {

// The number of chips comes from the board itself, so the symbol arrays and every loop below
// follow it.
constexpr int kChips = ColonnaLockBoard::kChips;
using Symbols = std::array<int, kChips>;

// The symbols of the code, chip by chip.
constexpr Symbols kSolution = {7, 2, 3, 6, 0, 4, 8, 1, 5};

// Sets the lock's scene prefix before each test so that SetSceneInt and GetSceneInt in the helpers
// use the lock's keys.
class ColonnaLockBoardTest : public testing::Test {
protected:
    void SetUp() override { SetScenePrefix("CH1-Spain-Square-ColonnaSquareEntranceMG"); }

    // Chip 3 is stored under "INDEX3".
    static std::wstring Key(int chip) { return L"INDEX" + std::to_wstring(chip); }
    // Writes all nine chips, so a board built after it loads no value left over from an earlier
    // call.
    static void Store(const Symbols &symbols) {
        for (int chip = 0; chip < kChips; ++chip)
            SetSceneInt(Key(chip), symbols[chip]);
    }
    // A chip with no stored value reads as -1, which no board symbol equals.
    static Symbols Stored() {
        Symbols symbols{};
        for (int chip = 0; chip < kChips; ++chip)
            symbols[chip] = GetSceneInt(Key(chip), -1);
        return symbols;
    }
    static Symbols Shown(const ColonnaLockBoard &board) {
        Symbols symbols{};
        for (int chip = 0; chip < kChips; ++chip)
            symbols[chip] = board.GetSymbol(chip);
        return symbols;
    }
    // These are the symbols a RestoreInitial goes back to: the ones set by Deal or overwritten by
    // Load.
    static Symbols Initial(const ColonnaLockBoard &board) {
        Symbols symbols{};
        for (int chip = 0; chip < kChips; ++chip)
            symbols[chip] = board.GetInitialSymbol(chip);
        return symbols;
    }
    // A board showing the symbols, as the store gives them.
    static ColonnaLockBoard Board(const Symbols &symbols) {
        // The symbols must be in the store before Load, because Load reads them from there.
        Store(symbols);
        ColonnaLockBoard board;
        board.Load();
        return board;
    }

    // The player store lives for the whole test; its Reload makes Load read what Save wrote to the
    // player's file.
    Guidance::PlayerStore mStore;
};

}  // namespace

TEST_F(ColonnaLockBoardTest, OnlyEveryChipOnItsSymbolOfTheCodeOpensTheLock) {
    for (int chip = 0; chip < kChips; ++chip)
        EXPECT_EQ(ColonnaLockBoard::TargetOf(chip), kSolution[chip]) << chip;
    // A chip index out of range has no target and gives -1.
    EXPECT_EQ(ColonnaLockBoard::TargetOf(-1), -1);
    EXPECT_EQ(ColonnaLockBoard::TargetOf(kChips), -1);

    struct Case {
        std::string what;
        Symbols symbols;
        bool open;
    };
    // The 1-based case puts each code symbol one higher, so no chip matches and the lock stays
    // shut.
    std::vector<Case> cases = {
        {"the code", kSolution, true},
        {"the symbols in order", {0, 1, 2, 3, 4, 5, 6, 7, 8}, false},
        {"the 1-based numbers of the code", {8, 3, 4, 7, 1, 5, 9, 2, 6}, false},
    };
    // Every chip in turn one symbol past its own, the others right.
    for (int chip = 0; chip < kChips; ++chip) {
        Symbols symbols = kSolution;
        // The symbol wraps modulo kSymbols, so chip 6's 8 becomes 0 rather than 9.
        symbols[chip] = (symbols[chip] + 1) % ColonnaLockBoard::kSymbols;
        cases.push_back({"chip " + std::to_string(chip) + " off", symbols, false});
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case builds a fresh board through the store, so no case sees the symbols of the one
        // before.
        EXPECT_EQ(Board(c.symbols).IsCodeRight(), c.open);
    }
}

TEST_F(ColonnaLockBoardTest, NineTurnsOfAChipBringItBackThroughEverySymbolAndTouchNoOtherChip) {
    const Symbols start = {0, 8, 3, 7, 1, 5, 2, 6, 4};
    ColonnaLockBoard board = Board(start);
    for (int chip = 0; chip < kChips; ++chip) {
        SCOPED_TRACE(chip);
        for (int turn = 1; turn <= ColonnaLockBoard::kSymbols; ++turn) {
            // Turn returns true for a real chip, and each turn moves the chip one symbol: chip 1
            // at 8 shows 0 after its first turn.
            ASSERT_TRUE(board.Turn(chip));
            EXPECT_EQ(board.GetSymbol(chip), (start[chip] + turn) % ColonnaLockBoard::kSymbols) << turn;
        }
        // After kSymbols turns the whole board equals start again, so no other chip moved and the
        // next chip starts from start too.
        EXPECT_EQ(Shown(board), start);
    }
    // No such chip: nothing turns.
    for (int chip : {-1, kChips}) {
        SCOPED_TRACE(chip);
        EXPECT_FALSE(board.Turn(chip));
        EXPECT_EQ(board.GetSymbol(chip), -1);
        EXPECT_EQ(Shown(board), start);
    }
}

TEST_F(ColonnaLockBoardTest, ADealtBoardNeverShowsTheNinthSymbolSoTheSeventhChipIsNeverRightAtFirst) {
    // A fixed seed makes the 200 deals repeatable.
    KitRand::seed(7);
    bool eighthSeen = false;
    for (int deal = 0; deal < 200; ++deal) {
        ColonnaLockBoard board;
        board.Deal();
        // Right after Deal, the initial symbols are the dealt ones.
        EXPECT_EQ(Initial(board), Shown(board));
        for (int chip = 0; chip < kChips; ++chip) {
            EXPECT_GE(board.GetSymbol(chip), 0);
            // Every dealt symbol is below 8, so the ninth symbol, 8, is never dealt.
            EXPECT_LT(board.GetSymbol(chip), 8) << "deal " << deal << " chip " << chip;
            eighthSeen = eighthSeen || board.GetSymbol(chip) == 7;
        }
        // Chip 6's target is 8, which is never dealt, so no dealt board starts out solved.
        EXPECT_NE(board.GetSymbol(6), ColonnaLockBoard::TargetOf(6));
        EXPECT_FALSE(board.IsCodeRight());
    }
    // The draw covers the first eight symbols, the eighth included.
    EXPECT_TRUE(eighthSeen);
}

TEST_F(ColonnaLockBoardTest, TheSavedBoardComesBackFromThePlayersFileAsTheBoardAResetReturnsTo) {
    ColonnaLockBoard board = Board({1, 2, 3, 4, 5, 6, 7, 0, 1});
    // Chip 0 goes from 1 to 2 and chip 8 goes from 1 to 3, which gives the saved board below.
    board.Turn(0);
    board.Turn(8);
    board.Turn(8);
    board.Save();
    mStore.Reload();

    ColonnaLockBoard again;
    // Deal comes before Load, so the loaded symbols must replace both the dealt ones and the
    // initial ones.
    again.Deal();
    again.Load();
    const Symbols saved = {2, 2, 3, 4, 5, 6, 7, 0, 3};
    EXPECT_EQ(Shown(again), saved);
    EXPECT_EQ(Initial(again), saved);

    // A reset goes back to the loaded board and writes nothing; the next save does.
    again.Turn(4);
    // Chip 4 goes from 5 to 6 and is saved; the next turn takes it to 7 and is not saved.
    again.Save();
    again.Turn(4);
    again.RestoreInitial();
    EXPECT_EQ(Shown(again), saved);
    Symbols turned = saved;
    turned[4] = 6;
    // The store still holds chip 4 at 6 from the last Save, which shows the reset wrote nothing.
    EXPECT_EQ(Stored(), turned);
}

TEST_F(ColonnaLockBoardTest, AMissingOrDamagedKeyKeepsTheChipsDealtSymbolAndIsReported) {
    struct Case {
        const char *what;
        bool write;
        int value;
        bool reported;
    } cases[] = {
        {"missing", false, 0, false},
        {"one past the ninth symbol", true, 9, true},
        {"negative", true, -1, true},
    };
    // The store starts empty: the missing case comes first.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Chip 2 gets a valid 5 in each case, showing a bad key for chip 3 does not stop the other
        // chips from loading.
        SetSceneInt(Key(2), 5);
        if (c.write)
            SetSceneInt(Key(3), c.value);
        // The capture is made anew in each case, so it holds only the lines from this case's Load.
        TestFiles::LogCapture log;
        ColonnaLockBoard board;
        board.Deal();
        const int dealt = board.GetSymbol(3);
        board.Load();
        EXPECT_EQ(board.GetSymbol(3), dealt);
        EXPECT_EQ(board.GetInitialSymbol(3), dealt);
        // A missing key is skipped silently, while a stored value out of range is reported.
        EXPECT_EQ(log.contains("ColonnaLockBoard: stored symbol"), c.reported);
        EXPECT_EQ(board.GetSymbol(2), 5);
    }
}

TEST_F(ColonnaLockBoardTest, TurningEachChipOnToItsSymbolOpensTheLockWithTheLastTurnOnly) {
    KitRand::seed(11);
    for (int game = 0; game < 20; ++game) {
        SCOPED_TRACE(game);
        ColonnaLockBoard board;
        board.Deal();
        int turnsLeft = 0;
        for (int chip = 0; chip < kChips; ++chip)
            turnsLeft += (ColonnaLockBoard::TargetOf(chip) - board.GetSymbol(chip) + 9) % 9;
        // A dealt board is never solved, so at least one turn is needed.
        ASSERT_GT(turnsLeft, 0);
        for (int chip = 0; chip < kChips; ++chip)
            while (board.GetSymbol(chip) != ColonnaLockBoard::TargetOf(chip)) {
                // The check before each turn shows the lock stays shut until the very last turn.
                ASSERT_FALSE(board.IsCodeRight());
                board.Turn(chip);
                --turnsLeft;
            }
        EXPECT_EQ(turnsLeft, 0);
        EXPECT_TRUE(board.IsCodeRight());
    }
}

TEST_F(ColonnaLockBoardTest, TheShownSolutionOpensTheLockWithoutBeingSaved) {
    const Symbols start = {0, 1, 2, 3, 4, 5, 6, 7, 0};
    ColonnaLockBoard board = Board(start);
    board.ShowSolution();
    EXPECT_EQ(Shown(board), kSolution);
    EXPECT_TRUE(board.IsCodeRight());
    // The store keeps the board as given, so showing the solution saves nothing.
    EXPECT_EQ(Stored(), start);
}

}  // namespace ColonnaLockBoardTests
