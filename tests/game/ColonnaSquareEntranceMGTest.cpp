// The Colonna Square entrance lock played in the game: the key area before the key (an empty hand, a wrong item,
// the key that opens the cover, the way back kept), the code turned in by clicks through the board's moves to the
// square that opens its gate, reset and reload in the middle of a board, the skip, and a solved lock that leaves.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "MiniGameFixture.h"
#include "core/Strings.h"
#include "game/content/chapter1/CH1_Spain_Square.h"
#include "game/content/minigames/CH1_Spain_Square_ColonnaSquareEntranceMG.h"
#include "game/guidance/HoMsg.h"
#include "game/inventory/InventoryPanel.h"
#include "game/inventory/InventoryPanel_ItemInInventory.h"
#include "game/scenes/MotionCatcher.h"
#include "game/scenes/MotionCatcherTeleport.h"
#include "game/scenes/SceneManager.h"
#include "game/state/GameModes.h"
#include "objects/TextML.h"
#include "objects/VaoDoors.h"
#include "player/GameState.h"
#include "player/Profile.h"
#include "walkthrough/PuzzleSolvers.h"
#include "walkthrough/WalkthroughRunner.h"

namespace ColonnaSquareEntranceMGTests {

using namespace Vesk;

namespace {

// The scene key of the lock is also the prefix of its stored chip keys.
const char kKey[] = "CH1-Spain-Square-ColonnaSquareEntranceMG";
const char kSquare[] = "CH1-Spain-Square";
// Read with a default of 2, the state is 2 before the key is used, 0 once the cover is open and 1
// once the lock is solved.
const wchar_t kState[] = L"CH1-Spain-Square-ColonnaSquareEntranceMG_GAME_STATE";
const char kRightCover[] = "CH1-Spain-Square-ColonnaSquareEntranceMG_right-part-of-the-cover_f";
const char kLeftCover[] = "CH1-Spain-Square-ColonnaSquareEntranceMG_left-part-of-the-cover_f";
// The key image stays hidden (alpha 0) until the key is used, then shows at 255.
const char kKeyImage[] = "CH1-Spain-Square-ColonnaSquareEntranceMG_key-to-Piazza-Colonna_f";
const wchar_t kColonnaKey[] = L"CH1-KEY-COLONNA-SQUARE";

constexpr int kChips = ColonnaLockBoard::kChips;
using Symbols = std::array<int, kChips>;
using Lock = CH1_Spain_Square_ColonnaSquareEntranceMG;

// Indexed by symbol value, so symbol 0 draws the first image and symbol 8 the last.
const wchar_t *const kSymbolImages[] = {
    L"IMAGE_CH1-Spain-Square-ColonnaSquareEntranceMG_symbol-one_f",
    L"IMAGE_CH1-Spain-Square-ColonnaSquareEntranceMG_symbol-two_f",
    L"IMAGE_CH1-Spain-Square-ColonnaSquareEntranceMG_symbol-tree_f",
    L"IMAGE_CH1-Spain-Square-ColonnaSquareEntranceMG_symbol-four_f",
    L"IMAGE_CH1-Spain-Square-ColonnaSquareEntranceMG_symbol-five_f",
    L"IMAGE_CH1-Spain-Square-ColonnaSquareEntranceMG_symbol-six_f",
    L"IMAGE_CH1-Spain-Square-ColonnaSquareEntranceMG_symbol-seven_f",
    L"IMAGE_CH1-Spain-Square-ColonnaSquareEntranceMG_symbol-eight_f",
    L"IMAGE_CH1-Spain-Square-ColonnaSquareEntranceMG_symbol-nine_f",
};

class ColonnaSquareEntranceMGTest : public MiniGame::MiniGameTest<Lock> {
protected:
    ColonnaSquareEntranceMGTest() : MiniGameTest(kKey, {"ColonnaLockBoard", "chips in the description"}) {}
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MiniGameTest::SetUp());
        GameFixture::PassFirstVisits();
    }

    const ColonnaLockBoard &Model() { return Scene().GetBoard(); }
    // Clicks at the chip's position, so the press goes through the scene's input handling as a
    // player's would.
    void ClickChip(int chip) {
        const BaseGameObj *obj = Scene().GetChips()[chip];
        ClickAt(obj->GetX(), obj->GetY());
    }

    // Chip 4's key is the lock key followed by "_INDEX4", the key the scene saves that chip's
    // symbol under.
    static std::wstring IndexKey(int chip) { return WidenString(std::string(kKey) + "_INDEX" + std::to_string(chip)); }
    static void Store(const Symbols &symbols) {
        for (int chip = 0; chip < kChips; ++chip)
            SetGameInt(IndexKey(chip), symbols[chip]);
    }
    // A chip with nothing stored reads as -1.
    static Symbols Stored() {
        Symbols symbols{};
        for (int chip = 0; chip < kChips; ++chip)
            symbols[chip] = GetGameInt(IndexKey(chip), -1);
        return symbols;
    }
    Symbols Shown() {
        Symbols symbols{};
        for (int chip = 0; chip < kChips; ++chip)
            symbols[chip] = Model().GetSymbol(chip);
        return symbols;
    }
    // Every chip's picture is the one of its symbol in the board.
    void ExpectChipsDrawTheBoard() {
        // The size is asserted first so that indexing nine chips stays in range.
        ASSERT_EQ(Scene().GetChips().size(), size_t(kChips));
        for (int chip = 0; chip < kChips; ++chip)
            EXPECT_EQ(Scene().GetChips()[chip]->GetImageId(), kSymbolImages[Model().GetSymbol(chip)]) << chip;
    }
    // Back in the square: the way on and the gate open.
    void ExpectSquareOpen() {
        // Leaving the lock takes a transition, so this polls up to 300 frames until the square is
        // current.
        for (int frame = 0; frame < 300 && CurrentKey() != kSquare; ++frame)
            mDriver.RunFrames(1, 10, false);
        ASSERT_EQ(CurrentKey(), kSquare);
        auto *square = dynamic_cast<CH1_Spain_Square *>(Current());
        ASSERT_NE(square, nullptr);
        // The way up from the square is enabled, the catcher leading into the lock is disabled,
        // and the gate's hot area takes the mouse.
        EXPECT_FALSE(square->GetCatcher("CATHCER_COLUMN_SQUARE_UP")->IsDisabled());
        EXPECT_TRUE(square->GetCatcher("CATHCER_MG")->IsDisabled());
        ASSERT_NE(square->GetGate(), nullptr);
        EXPECT_TRUE(square->GetGate()->GetHotArea()->IsMouseEnabled());
    }
};

}  // namespace

TEST_F(ColonnaSquareEntranceMGTest, TheKeyAreaAnswersEachHandAndTheKeyOpensTheCover) {
    Lock &lock = Enter();
    ASSERT_NE(lock.GetApplyObj(), nullptr);
    // Before the key, the state reads 2 whether it was stored or not.
    EXPECT_EQ(GetGameInt(kState, 2), 2);
    EXPECT_EQ(lock.FindObject(kKeyImage)->GetAlpha(), 0);
    ExpectChipsDrawTheBoard();

    // The chips under the cover take no press.
    const Symbols before = Shown();
    ClickChip(4);
    EXPECT_EQ(Shown(), before);
    // With an empty hand, a press on the covered chips only brings the remark asking for the key.
    EXPECT_EQ(Remark(), L"CH1_Spain_Square_ColonnaSquareEntranceMG_USE_KEY");

    Hold(L"CH1-SWORD");
    ClickChip(4);
    // A wrong item brings the wrong-item bubble and stays in the inventory, and the key's task
    // stays unset.
    EXPECT_TRUE(GameFixture::IsWrongItemBubble(Remark())) << NarrowString(Remark());
    EXPECT_EQ(Shown(), before);
    EXPECT_TRUE(lock.GetInventoryPanel()->HasItem(L"CH1-SWORD"));
    EXPECT_FALSE(Task(354));
    Seconds(1);

    BaseGameObj *right = lock.FindObject(kRightCover);
    BaseGameObj *left = lock.FindObject(kLeftCover);
    BaseGameObj *key = lock.FindObject(kKeyImage);
    // Positions are taken before the key is used, so the slide of the cover is measured from them.
    const float rightX = right->GetX(), leftX = left->GetX(), keyX = key->GetX(), y = right->GetY();
    Hold(kColonnaKey);
    ClickAt(640, 300);
    EXPECT_TRUE(Task(354));
    EXPECT_EQ(GetGameInt(kState, 2), 0);
    EXPECT_EQ(lock.GetApplyObj(), nullptr);
    EXPECT_EQ(lock.GetInventoryPanel()->GetHeldItem(), L"NOTHING");
    EXPECT_EQ(key->GetAlpha(), 255);
    // The store already holds the board shown on entry, and using the key changes no chip.
    EXPECT_EQ(Stored(), before);
    Seconds(2.2f);
    // After 2.2 seconds each half of the cover has slid 800 to its own side, with a tolerance of
    // half a unit.
    EXPECT_NEAR(right->GetX(), rightX + 800, 0.5f);
    EXPECT_NEAR(left->GetX(), leftX - 800, 0.5f);
    EXPECT_NEAR(right->GetY(), y, 0.5f);
    // The key went with the right half.
    EXPECT_NEAR(key->GetX(), keyX + 800, 0.5f);

    // The chips turn now.
    ClickChip(4);
    // One click moves a chip one symbol, wrapping after the ninth.
    EXPECT_EQ(Model().GetSymbol(4), (before[4] + 1) % 9);
    // Each turn is saved at once.
    EXPECT_EQ(Stored()[4], Model().GetSymbol(4));
}

TEST_F(ColonnaSquareEntranceMGTest, TheWayBackWorksOverTheKeyArea) {
    Lock &lock = Enter();
    ASSERT_NE(lock.GetApplyObj(), nullptr);
    const MotionCatcherTeleport *back = lock.GetBackCatcher();
    ASSERT_NE(back, nullptr);
    // The back catcher is clicked while the key area is still there, so the way back must work
    // over it.
    ClickAt(back->GetX(), back->GetY());
    Seconds(1.5f);
    EXPECT_EQ(CurrentKey(), kSquare);
    auto *square = dynamic_cast<CH1_Spain_Square *>(Current());
    ASSERT_NE(square, nullptr);
    // The lock is not opened, so the way up from the square stays disabled.
    EXPECT_TRUE(square->GetCatcher("CATHCER_COLUMN_SQUARE_UP")->IsDisabled());
}

TEST_F(ColonnaSquareEntranceMGTest, TheCodeTurnedInByClicksOpensTheLockAndTheSquaresGate) {
    const Symbols start = {0, 8, 3, 5, 0, 4, 2, 7, 1};
    Store(start);
    // Stored chips and state 0 put the lock past the key, so there is no key area and no cover.
    SetGameInt(kState, 0);
    Lock &lock = Enter();
    EXPECT_EQ(lock.GetApplyObj(), nullptr);
    EXPECT_EQ(lock.FindObject(kRightCover)->GetAlpha(), 0);
    EXPECT_EQ(Shown(), start);
    ExpectChipsDrawTheBoard();

    // Each chip turned on to its symbol by the board's own moves, every turn saved; the last turn opens the lock.
    WalkthroughRunner runner(mDriver);
    std::string error;
    // The callback compares the store with the board, and error holds the reason if solving fails.
    ASSERT_TRUE(PuzzleSolving::SolveColonnaLock(runner, error, [&] { EXPECT_EQ(Stored(), Shown()); })) << error;
    ExpectChipsDrawTheBoard();
    EXPECT_TRUE(Task(355));
    // The key's task stays unset, since this test never uses the key.
    EXPECT_FALSE(Task(354));
    EXPECT_EQ(GetGameInt(kState, 2), 1);
    EXPECT_EQ(lock.GetMouseLayer(), 1);
    Seconds(1.5f);
    // The lock is still current 1.5 seconds after solving; ExpectSquareOpen waits for the square.
    EXPECT_EQ(CurrentKey(), kKey);
    ExpectSquareOpen();
}

TEST_F(ColonnaSquareEntranceMGTest, AResetShowsTheBoardAsEnteredWithoutSavingAndAReloadShowsTheSavedOne) {
    const Symbols start = {1, 2, 3, 4, 5, 6, 7, 0, 1};
    Store(start);
    SetGameInt(kState, 0);
    Lock &lock = Enter();
    ClickChip(0);
    ClickChip(0);
    ClickChip(8);
    Symbols turned = start;
    // Chip 0 was turned twice from 1 to 3, and chip 8 once from 1 to 2.
    turned[0] = 3;
    turned[8] = 2;
    ASSERT_EQ(Shown(), turned);

    lock.ResetGame();
    EXPECT_EQ(Shown(), start);
    ExpectChipsDrawTheBoard();
    // The reset changed only the board shown; the store keeps the turned board.
    EXPECT_EQ(Stored(), turned);

    // Left and entered again, the lock shows what was saved last.
    Lock &again = Enter();
    EXPECT_EQ(Shown(), turned);
    ExpectChipsDrawTheBoard();
    // Its reset now returns to that board; the next turn saves.
    ClickChip(3);
    again.ResetGame();
    // The reset now returns to the board that was loaded, undoing chip 3's turn.
    EXPECT_EQ(Shown(), turned);
    ClickChip(5);
    Symbols next = turned;
    next[5] = 7;
    // Chip 5 goes from 6 to 7, and the save also writes chip 3 back as 4, so the click saves the
    // whole board.
    EXPECT_EQ(Stored(), next);
    EXPECT_EQ(GetGameInt(kState, 2), 0);
}

TEST_F(ColonnaSquareEntranceMGTest, ASkipShowsTheCodeMarksTheTaskAndLeavesForTheOpenedSquare) {
    Store({0, 0, 0, 0, 0, 0, 0, 0, 0});
    SetGameInt(kState, 0);
    Lock &lock = Enter();
    // Chip 2 goes from 0 to 1 and is saved, so the store then differs from both the start and the
    // code.
    ClickChip(2);
    lock.SkipGame();
    EXPECT_TRUE(Task(355));
    EXPECT_EQ(GetGameInt(kState, 2), 1);
    EXPECT_EQ(lock.GetMouseLayer(), 1);
    EXPECT_TRUE(Model().IsCodeRight());
    ExpectChipsDrawTheBoard();
    // The skip writes no board.
    EXPECT_EQ(Stored(), (Symbols{0, 0, 1, 0, 0, 0, 0, 0, 0}));
    ExpectSquareOpen();
}

TEST_F(ColonnaSquareEntranceMGTest, ASolvedLockLeavesAtOnce) {
    // The state marks the lock as solved before it is entered.
    SetGameInt(kState, 1);
    App().SetAppState(CorvamereApp::kContinueScene);
    SceneManager::ChangeScene(kKey, 0);
    // Polls up to 200 frames until the lock becomes current.
    for (int frame = 0; frame < 200 && CurrentKey() != kKey; ++frame)
        mDriver.RunFrames(1, 10, false);
    ASSERT_EQ(CurrentKey(), kKey);
    // A solved lock comes up with mouse layer 1 and no cover, as after solving it in play, and
    // then leaves for the opened square.
    EXPECT_EQ(Current()->GetMouseLayer(), 1);
    EXPECT_EQ(Scene().FindObject(kRightCover)->GetAlpha(), 0);
    ExpectSquareOpen();
}

}  // namespace ColonnaSquareEntranceMGTests
