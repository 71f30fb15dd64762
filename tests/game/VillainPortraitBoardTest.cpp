// The identikit's face without a scene: the arrows step round the six variants, the arrows' names give their part
// and direction, both faces are found by arrow presses, the second level starts from its own row, and the board
// comes back from the store as it was left.
#include <gtest/gtest.h>

#include <vector>

#include "GuidanceFixture.h"
#include "game/content/minigames/VillainPortraitBoard.h"
#include "player/GameState.h"
#include "support/LogCapture.h"

namespace VillainPortraitBoardTests {

using namespace Vesk;

namespace {

using Board = VillainPortraitBoard;
using Selection = Board::Selection;

class VillainPortraitBoardTest : public testing::Test {
protected:
    // The scene keys read below by GetSceneInt and GetSceneBool, such as level, 2_select and the
    // shown flags, are looked up under this prefix.
    void SetUp() override { SetScenePrefix("CH1-Spanish-Stairway-VillainPortraitMG"); }

    // Presses the shorter way round to the level's target; the presses made, by kind and direction.
    static std::vector<std::pair<int, int>> Solve(Board &board) {
        std::vector<std::pair<int, int>> presses;
        const Selection &target = Board::Target(board.GetLevel());
        for (int kind = 0; kind < Board::kKinds; ++kind) {
            // Forward distance to the target, kept non-negative by adding kVariants before the
            // modulo. Hair at 2 with target 5 gives (5 - 2 + 6) % 6 = 3, which is not over 3, so
            // it goes forward. A part at 3 with target 2 gives 5, so it goes back. A tie of
            // exactly half the variants goes forward.
            const int ahead = (target[kind] - board.GetVariant(kind) + Board::kVariants) % Board::kVariants;
            const int direction = ahead <= Board::kVariants / 2 ? Board::kNext : Board::kPrevious;
            while (board.GetVariant(kind) != target[kind]) {
                EXPECT_FALSE(board.IsLevelSolved()) << "solved before the last part is right";
                board.Switch(kind, direction);
                presses.emplace_back(kind, direction);
            }
        }
        return presses;
    }

    // Reloaded in the store test so that a second board reads back only what the first one wrote.
    Guidance::PlayerStore mStore;
};

}  // namespace

// Each case presses one arrow the given number of times on a fresh board and checks only the last
// step. The start row is {2,3,1,1,2,1}. So "hair 2 past the last" runs 2→3→4→5→0, ending with old
// 5 and new 0. "nose 1 once round" takes six presses back to 1, the last going from 0. The offset
// is 200 for next and -200 for previous, whatever the count.
TEST_F(VillainPortraitBoardTest, ArrowsStepRoundTheSixVariantsAndPutOnlyTheirPartOnThePortrait) {
    struct Case {
        const char *what;
        int kind, direction, presses;
        int old, variant;  // of the last press
        float offset;
    } cases[] = {
        {"hair 2 one on", Board::kHair, Board::kNext, 1, 2, 3, 200},
        {"hair 2 past the last", Board::kHair, Board::kNext, 4, 5, 0, 200},
        {"eyes 1 back past the first", Board::kEyes, Board::kPrevious, 2, 0, 5, -200},
        {"moustache 1 back", Board::kMoustache, Board::kPrevious, 1, 1, 0, -200},
        {"nose 1 once round", Board::kNose, Board::kNext, 6, 0, 1, 200},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Board board;
        Board::Step step{};
        for (int n = 0; n < c.presses; ++n)
            step = board.Switch(c.kind, c.direction);
        EXPECT_EQ(step.mOld, c.old);
        EXPECT_EQ(step.mNew, c.variant);
        EXPECT_FLOAT_EQ(step.mOffset, c.offset);
        EXPECT_EQ(board.GetVariant(c.kind), c.variant);
        // Only the pressed part becomes shown, both on the board and in its scene flag. Every
        // other part keeps its start variant.
        for (int kind = 0; kind < Board::kKinds; ++kind) {
            EXPECT_EQ(board.IsShown(kind), kind == c.kind) << kind;
            EXPECT_EQ(GetSceneBool(Board::ShownFlag(kind), false), kind == c.kind) << kind;
            if (kind != c.kind) {
                EXPECT_EQ(board.GetVariant(kind), Board::StartSelection()[kind]) << kind;
            }
        }
        board.Reset();  // the next case starts with no part on the portrait
    }
}

// Arrows come two to a part, the odd number for next and the even one for previous, from 1 for
// hair up to 12 for moustache. Zero, a non-digit and 13 are all rejected.
TEST_F(VillainPortraitBoardTest, AnArrowsNameGivesItsPartAndDirection) {
    struct Case {
        const char *name;
        bool known;
        int kind, direction;
    } cases[] = {
        {"CH1-Spanish-Stairway-VillainPortraitMG_arrow1_f", true, Board::kHair, Board::kNext},
        {"CH1-Spanish-Stairway-VillainPortraitMG_arrow2_f", true, Board::kHair, Board::kPrevious},
        {"CH1-Spanish-Stairway-VillainPortraitMG_arrow3_f", true, Board::kOval, Board::kNext},
        {"CH1-Spanish-Stairway-VillainPortraitMG_arrow6_f", true, Board::kEyes, Board::kPrevious},
        {"CH1-Spanish-Stairway-VillainPortraitMG_arrow7_f", true, Board::kNose, Board::kNext},
        {"CH1-Spanish-Stairway-VillainPortraitMG_arrow9_f", true, Board::kLips, Board::kNext},
        {"CH1-Spanish-Stairway-VillainPortraitMG_arrow10_f", true, Board::kLips, Board::kPrevious},
        {"CH1-Spanish-Stairway-VillainPortraitMG_arrow11_f", true, Board::kMoustache, Board::kNext},
        {"CH1-Spanish-Stairway-VillainPortraitMG_arrow12_f", true, Board::kMoustache, Board::kPrevious},
        {"CH1-Spanish-Stairway-VillainPortraitMG_arrow0_f", false, 0, 0},
        {"CH1-Spanish-Stairway-VillainPortraitMG_arrowX_f", false, 0, 0},
        {"CH1-Spanish-Stairway-VillainPortraitMG_arrow13_f", false, 0, 0},
        // The digit counts only in a name of the usual length.
        {"CH1-Spanish-Stairway-VillainPortraitMG_arrow1_ff", false, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Starting both outputs at -1 makes a known name that failed to write either one fail the
        // comparison.
        int kind = -1, direction = -1;
        // ASSERT stops the case on a wrong answer, so the outputs of a rejected name are never
        // compared.
        ASSERT_EQ(Board::ParseArrow(c.name, kind, direction), c.known);
        if (c.known) {
            EXPECT_EQ(kind, c.kind);
            EXPECT_EQ(direction, c.direction);
        }
    }
}

// Level 0 starts at {2,3,1,1,2,1}, and its face is {5,2,2,2,5,2}. The non-empty press list shows
// that the start is not already solved.
TEST_F(VillainPortraitBoardTest, BothFacesAreFoundByArrowPressesAndTheSecondLevelStartsFromItsRow) {
    Board board;
    EXPECT_EQ(board.GetSelection(), (Selection{2, 3, 1, 1, 2, 1}));
    EXPECT_FALSE(board.IsLevelSolved());
    EXPECT_FALSE(Solve(board).empty());
    EXPECT_EQ(board.GetSelection(), (Selection{5, 2, 2, 2, 5, 2}));
    EXPECT_TRUE(board.IsLevelSolved());

    // Completing the level stores level 1 in the scene, moves every part to the second row and
    // takes every part off the portrait.
    board.CompleteFirstLevel();
    EXPECT_EQ(board.GetLevel(), 1);
    EXPECT_EQ(GetSceneInt(L"level", 0), 1);
    EXPECT_EQ(board.GetSelection(), (Selection{5, 3, 4, 1, 2, 3}));
    EXPECT_FALSE(board.IsLevelSolved());
    for (int kind = 0; kind < Board::kKinds; ++kind) {
        EXPECT_FALSE(board.IsShown(kind)) << kind;
        // The default of true makes a missing flag fail, so each flag must actually be stored as
        // false.
        EXPECT_FALSE(GetSceneBool(Board::ShownFlag(kind), true)) << kind;
    }
    // The first face is no longer what is wanted.
    Solve(board);
    EXPECT_EQ(board.GetSelection(), (Selection{0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(board.IsLevelSolved());
}

// A reset on level 0 gives {3,2,4,3,2,5}, not the constructor's start row. On level 1 it gives the
// same row that CompleteFirstLevel sets, and the level is kept.
TEST_F(VillainPortraitBoardTest, AResetGivesEachLevelItsOwnRow) {
    Board board;
    board.Switch(Board::kHair, Board::kNext);
    board.Reset();
    EXPECT_EQ(board.GetSelection(), (Selection{3, 2, 4, 3, 2, 5}));
    EXPECT_FALSE(board.IsShown(Board::kHair));
    board.CompleteFirstLevel();
    board.Switch(Board::kLips, Board::kPrevious);
    board.Reset();
    EXPECT_EQ(board.GetSelection(), (Selection{5, 3, 4, 1, 2, 3}));
    EXPECT_EQ(board.GetLevel(), 1);
}

TEST_F(VillainPortraitBoardTest, TheBoardComesBackFromTheStoreAsItWasLeft) {
    Board left;
    Solve(left);
    left.CompleteFirstLevel();
    // From the second row, hair goes 5→0 and nose goes 1→0. Only these two parts are shown, and
    // both must survive the reload.
    left.Switch(Board::kHair, Board::kNext);
    left.Switch(Board::kNose, Board::kPrevious);
    mStore.Reload();

    Board loaded;
    loaded.Load();
    EXPECT_EQ(loaded.GetLevel(), 1);
    EXPECT_EQ(loaded.GetSelection(), left.GetSelection());
    for (int kind = 0; kind < Board::kKinds; ++kind)
        EXPECT_EQ(loaded.IsShown(kind), kind == Board::kHair || kind == Board::kNose) << kind;
}

// Variants 6 and -1 are out of the 0..5 range, and level 7 is out of range too. Each is logged and
// ignored. 4_select at 0 is in range, so lips goes from 2 to 0, giving {2,3,1,1,0,1}.
TEST_F(VillainPortraitBoardTest, AStoredValueOutOfRangeIsLoggedAndTheCurrentOneKept) {
    TestFiles::LogCapture log;
    SetSceneInt(L"level", 7);
    SetSceneInt(L"2_select", 6);
    SetSceneInt(L"3_select", -1);
    SetSceneInt(L"4_select", 0);
    Board board;
    board.Load();
    EXPECT_EQ(board.GetLevel(), 0);
    EXPECT_EQ(board.GetSelection(), (Selection{2, 3, 1, 1, 0, 1}));
    EXPECT_TRUE(log.contains("stored level 7 out of range")) << log.text();
    EXPECT_TRUE(log.contains("stored variant 6 of part 2 out of range")) << log.text();
    EXPECT_TRUE(log.contains("stored variant -1 of part 3 out of range")) << log.text();
}

}  // namespace VillainPortraitBoardTests
