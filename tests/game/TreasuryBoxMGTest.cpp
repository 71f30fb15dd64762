// The treasury box played in the game: the medal given through the hot spot (an empty hand in each mode, a wrong
// item, the medal) with the tiles deaf until the box is open, the board cleared with the mouse by the solver's moves,
// the panel rising and the anchor taken on the way back; a column pair's flight and fall drawn frame by frame, the
// lever and its counter, the dead end that resets itself, reset and skip, the board read back on the next visit,
// the states met on entry, the replay in slot 3, and the whole road from the treasury's way and back.
#include <vector>

#include "MiniGameFixture.h"
#include "walkthrough/TreasuryBoxSolver.h"
#include "game/content/bonus_chapter/CE_DresdenTreasury.h"
#include "game/content/minigames/CE_DresdenTreasury_boxMG.h"
#include "game/scenes/MotionCatcher.h"

namespace TreasuryBoxMGTests {

using namespace Vesk;

namespace {

using Puzzle = CE_DresdenTreasury_boxMG;
using Board = TreasuryBoxBoard;
using Picture = CE_DresdenTreasury_boxMG::Picture;

const char kParent[] = "CE-DresdenTreasury";
const char kCover[] = "CE-DresdenTreasury-boxMG_cover_f";
const char kMedal[] = "CE-DresdenTreasury-boxMG_CE-MEDAL_f";
const char kPanel[] = "CE-DresdenTreasury-boxMG_panel_f";
const char kTumbler[] = "CE-DresdenTreasury-boxMG_tumbler_f";
const char kCounter[] = "CE-DresdenTreasury-boxMG_Counter_f";
const char kAnchor[] = "CE-DresdenTreasury-boxMG_CE-ANCHOR-SYMBOL_o";
// The catcher names are used exactly as the scene spells them.
const char kLeverCatcher[] = "CATHCER_USE_CHEATS";
const char kAnchorCatcher[] = "CATCHER_TAKE_ANCHOR";
// The counter's y for 0 to 3 lever uses spent, indexed by the count.
const float kCounterY[] = {403, 270, 130, -10};

// A tile by list position, on its cell.
struct Placed {
    int mTile, mColumn, mRow;
};

class TreasuryBoxMGTest : public MiniGame::MiniGameTest<Puzzle> {
protected:
    TreasuryBoxMGTest() : MiniGameTest("CE-DresdenTreasury-boxMG") {}

    // The board logic behind the pictures; every check of selection, cells and lever reads it.
    const Board &Model() { return Scene().GetBoard()->GetModel(); }
    // Returns the picture whose model tile is active on the cell, or nullptr for an empty cell.
    Picture *PictureAt(int column, int row) {
        for (Picture *picture : Scene().GetBoard()->GetPictures()) {
            const Board::Tile &tile = Model().GetTile(picture->GetTile());
            if (tile.mActive && tile.mColumn == column && tile.mRow == row)
                return picture;
        }
        return nullptr;
    }
    void ClickTile(int column, int row) { ClickObject(PictureAt(column, row)); }
    void ClickLever() { ClickObject(Scene().GetCatcher(kLeverCatcher)); }
    // Returns false when the scene has no such catcher, as well as when the catcher's mouse is
    // off.
    bool CatcherOn(const char *name) {
        MotionCatcher *catcher = Scene().GetCatcher(name);
        return catcher && catcher->IsMouseEnabled();
    }
    float Y(const char *name) { return Scene().FindObject(name)->GetY(); }
    void SetPuzzleInt(const std::string &key, int value) { SetGameInt(WidenString(mKey + "_" + key), value); }
    // The default of -100 lies outside every stored value, so a missing key shows up.
    int PuzzleInt(const std::string &key) { return GetGameInt(WidenString(mKey + "_" + key), -100); }
    // A stored board on which only these tiles are left.
    void StoreLeft(const std::vector<Placed> &left, int leverUses) {
        // The same layout as the board test's StoreLeft, but written under the puzzle's game keys,
        // which the scene reads on entry.
        for (int tile = 0; tile < Board::kTiles; ++tile)
            SetGameBool(WidenString(FormatString("%s_%d_isActieve", mKey.c_str(), tile)), false);
        for (const Placed &p : left) {
            SetGameBool(WidenString(FormatString("%s_%d_isActieve", mKey.c_str(), p.mTile)), true);
            SetPuzzleInt(FormatString("%d_xPos", p.mTile), p.mColumn);
            SetPuzzleInt(FormatString("%d_yPos", p.mTile), p.mRow);
        }
        SetPuzzleInt("cheatsUsedCount", leverUses);
    }
    // Input back after a move, the lever's turn or a reset.
    void Settle() {
        // Polls in 0.1 s steps, at most 60 of them (6 s), until input is back. It does not fail by
        // itself if input never returns.
        for (int step = 0; step < 60 && Scene().GetMouseLayer() != 0; ++step)
            Seconds(0.1f);
    }
    // Plays one solver move with the mouse, turning the lever on first when the move needs it.
    void PlayMove(const TreasuryBox::Move &move) {
        if (move.mLever) {
            ClickLever();
            ASSERT_TRUE(Model().IsLeverOn());
            Settle();
        }
        // The cells are read from the model now, since earlier pairs may have moved these tiles
        // from where they began.
        const Board::Tile first = Model().GetTile(move.mFirst), second = Model().GetTile(move.mSecond);
        ClickTile(first.mColumn, first.mRow);
        ASSERT_EQ(Model().GetFirst(), move.mFirst);
        ClickTile(second.mColumn, second.mRow);
        // Input is held while the pair flies and the tiles above fall; 1.6 s covers both.
        ASSERT_EQ(Scene().GetMouseLayer(), 1);
        Seconds(1.6f);
        ASSERT_FALSE(Model().GetTile(move.mFirst).mActive);
        // After the last pair the state leaves 0 and input stays held for the panel, so there is
        // no input to wait for.
        if (State() == 0)
            Settle();
    }
    // Each picture must sit exactly on its model cell, shown and clickable only while its tile is
    // active, with no rotation left over from a flight.
    void ExpectPicturesOnTheirCells() {
        for (Picture *picture : Scene().GetBoard()->GetPictures()) {
            SCOPED_TRACE(picture->GetTile());
            const Board::Tile &tile = Model().GetTile(picture->GetTile());
            const FPoint at = Board::GetCellCenter(float(tile.mColumn), float(tile.mRow));
            EXPECT_FLOAT_EQ(picture->GetX(), at.mX);
            EXPECT_FLOAT_EQ(picture->GetY(), at.mY);
            EXPECT_EQ(picture->GetAlpha(), tile.mActive ? 255 : 0);
            EXPECT_EQ(picture->IsMouseEnabled(), tile.mActive);
            EXPECT_FLOAT_EQ(picture->GetRotation(), 0);
        }
    }
};

}  // namespace

TEST_F(TreasuryBoxMGTest, TheMedalOpensTheBoxAndUntilThenTheTilesTakeNoClick) {
    struct Case {
        const char *what;
        const wchar_t *item;  // nullptr: an empty hand
        int mode;
        const wchar_t *remark;  // nullptr: the wrong-item bubble
    } cases[] = {
        {"an empty hand, hardcore", nullptr, kModeHardcore, L""},
        {"an empty hand", nullptr, kModeCasual, L"BB_CE-DresdenTreasury-boxMG_USE_MEDAIL"},
        {"another item", L"CH2-COAL", kModeCasual, nullptr},
    };
    // Each case enters afresh with the box still closed (state 2).
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SetHardMode(c.mode);
        Enter();
        ASSERT_NE(Scene().GetApplyObj(), nullptr);
        // The start layout is stored before the box is opened: position 63 has id 63, and position
        // 0 is in column 1.
        EXPECT_EQ(PuzzleInt("63_id"), 63);
        EXPECT_EQ(PuzzleInt("0_xPos"), 1);
        if (c.item)
            Hold(c.item);
        // Over a tile: the hot area takes it, the tile does not.
        ClickTile(1, 0);
        EXPECT_EQ(Model().GetFirst(), Board::kNone);
        if (c.remark) {
            EXPECT_EQ(Remark(), c.remark);
        } else {
            EXPECT_TRUE(IsWrongItemBubble()) << NarrowString(Remark());
        }
        EXPECT_EQ(State(), 2);
        if (c.item) {
            // A wrong item is not used up.
            EXPECT_TRUE(Scene().GetInventoryPanel()->HasItem(c.item));
            PutBack();
        }
    }
    // Back in casual mode with the box still closed: the lever catcher is off, the medal hidden
    // and the cover shown.
    SetHardMode(kModeCasual);
    EXPECT_FALSE(CatcherOn(kLeverCatcher));
    EXPECT_EQ(Alpha(kMedal), 0);
    EXPECT_EQ(Alpha(kCover), 255);

    Hold(L"CE-MEDAL");
    ClickAt(640, 300);
    EXPECT_EQ(Scene().GetApplyObj(), nullptr);
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    // The medal is shown after 0.6 s with the state still 2; play starts 1.1 s after the click.
    Seconds(0.6f);
    EXPECT_EQ(Alpha(kMedal), 255);
    EXPECT_EQ(State(), 2);
    Seconds(0.5f);
    EXPECT_EQ(State(), 0);
    EXPECT_TRUE(Task(458));
    EXPECT_EQ(Scene().GetInventoryPanel()->GetHeldItem(), L"NOTHING");
    EXPECT_FALSE(Scene().GetInventoryPanel()->HasItem(L"CE-MEDAL"));
    // The cover moves up, carrying the medal, which is now its child.
    EXPECT_LT(Y(kCover), 300);
    EXPECT_EQ(Scene().FindObject(kMedal)->GetParent(), Scene().FindObject(kCover));
    // After 3 s more the slide is done: input is back, the cover hidden, the lever catcher live
    // and the anchor catcher not yet.
    Seconds(3.0f);
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    EXPECT_EQ(Alpha(kCover), 0);
    EXPECT_TRUE(CatcherOn(kLeverCatcher));
    EXPECT_FALSE(CatcherOn(kAnchorCatcher));
    ClickTile(1, 0);
    EXPECT_NE(Model().GetFirst(), Board::kNone);
}

TEST_F(TreasuryBoxMGTest, TheBoxClearedWithTheMouseRaisesThePanelAndTheAnchorTakenLeaves) {
    SetState(0);
    Enter();
    // Solved from the model as entered, so the moves fit the stored start.
    const std::vector<TreasuryBox::Move> moves = TreasuryBox::Solve(Model());
    ASSERT_FALSE(moves.empty());
    for (const TreasuryBox::Move &move : moves) {
        ASSERT_EQ(State(), 0);
        ASSERT_NO_FATAL_FAILURE(PlayMove(move));
    }
    // State 4 follows the last pair. Input stays held while the panel rises, its y going down.
    EXPECT_EQ(State(), 4);
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    EXPECT_FALSE(GetGameBool(WidenString(mKey + "_0_isActieve"), true));
    const float panelY = Y(kPanel);
    Seconds(2.5f);
    EXPECT_LT(Y(kPanel), panelY);
    DismissCongratulation();
    Seconds(2.0f);
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    // Once the congratulation is dismissed, only the anchor catcher takes clicks; the panel and
    // tumbler are hidden and the anchor shown.
    EXPECT_TRUE(CatcherOn(kAnchorCatcher));
    EXPECT_FALSE(CatcherOn(kLeverCatcher));
    EXPECT_EQ(Alpha(kPanel), 0);
    EXPECT_EQ(Alpha(kTumbler), 0);
    EXPECT_EQ(Alpha(kAnchor), 255);

    // Taking the anchor sets task 459 and state 1 at once. The item reaches the inventory within
    // 4.1 s, and the scene leaves for the treasury within 4 s more.
    ClickObject(Scene().GetCatcher(kAnchorCatcher));
    EXPECT_TRUE(Task(459));
    EXPECT_EQ(State(), 1);
    Seconds(0.6f);
    EXPECT_EQ(Alpha(kAnchor), 0);
    EXPECT_FALSE(CatcherOn(kAnchorCatcher));
    Seconds(3.5f);
    EXPECT_TRUE(Scene().GetInventoryPanel()->HasItem(L"CE-ANCHOR-SYMBOL"));
    ExpectLeftFor(kParent, 4);
    EXPECT_EQ(State(), 1);
}

TEST_F(TreasuryBoxMGTest, AColumnPairFliesOutFrameByFrameAndTheTilesAboveFallOneOrTwoRows) {
    SetState(0);
    Enter();
    // The crowns at (0, 2) and (0, 6); (0, 0) and (0, 1) lie above both, (0, 3)-(0, 5) between.
    std::vector<Picture *> column;
    for (int row = 0; row < Board::kSize; ++row)
        column.push_back(PictureAt(0, row));
    Picture *lower = column[6], *upper = column[2];
    ClickTile(0, 6);
    // The first click only lights its tile. The second makes the pair: both tiles start flying,
    // the upper one on layer 1.
    EXPECT_TRUE(lower->IsGlow());
    ClickTile(0, 2);
    ASSERT_TRUE(upper->IsFlying());
    EXPECT_EQ(upper->GetLayer(), 1);

    // Each drawn frame moves a flying tile three units towards its target, and by its lift over 300 down.
    const float x = upper->GetX(), y = upper->GetY();
    const FPoint step = upper->GetFlyStep();
    const int lift = upper->GetFlyLift();
    // The pair is made on the press, so the click's two frames have already raised the lift drawn then by 30.
    EXPECT_LE(lift - 30, -100);
    EXPECT_GE(lift - 30, -399);
    mDriver.RunFrames(1, 10, false);
    EXPECT_FLOAT_EQ(upper->GetX(), x + step.mX);
    // For example, with a lift of -200 the tile moves step.mY - 0.67 down in that frame, and its
    // lift rises to -185.
    EXPECT_FLOAT_EQ(upper->GetY(), y + step.mY + float(lift) / 300);
    EXPECT_EQ(upper->GetFlyLift(), lift + 15);
    // At one x the first clicked flies to the left, the second to the right.
    EXPECT_LT(lower->GetFlyStep().mX, 0);
    EXPECT_GT(upper->GetFlyStep().mX, 0);

    // 0.6 s in, the top tile, which has two rows to fall, shows its second image and is drawn
    // narrower than a cell.
    Seconds(0.6f);
    EXPECT_EQ(column[0]->GetImageShown(), 1);
    EXPECT_LT(column[0]->GetWidth(), Board::kCellWidth);
    // By 1.7 s every tile has landed: rows 0-1 down two, rows 3-5 down one, and both crowns out of
    // play and unclickable.
    Seconds(1.1f);
    const int newRow[] = {2, 3, -1, 4, 5, 6, -1, 7};
    for (int row = 0; row < Board::kSize; ++row) {
        SCOPED_TRACE(row);
        if (newRow[row] < 0) {
            EXPECT_FALSE(column[row]->IsActive());
            EXPECT_FALSE(column[row]->IsMouseEnabled());
            continue;
        }
        EXPECT_FLOAT_EQ(column[row]->GetY(), Board::GetCellCenter(0, float(newRow[row])).mY);
        EXPECT_EQ(column[row]->GetImageShown(), 0);
        EXPECT_FLOAT_EQ(column[row]->GetWidth(), Board::kCellWidth);
    }
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    // The crowns have faded out by 2.7 s. Position 12 is stored as taken with its last row 2, so
    // it is the upper crown.
    Seconds(1.0f);
    EXPECT_EQ(upper->GetAlpha(), 0);
    EXPECT_EQ(lower->GetAlpha(), 0);
    EXPECT_EQ(PuzzleInt("12_yPos"), 2);
    EXPECT_FALSE(GetGameBool(WidenString(mKey + "_12_isActieve"), true));
}

TEST_F(TreasuryBoxMGTest, TheLeverSpendsAUseOnEveryPairItWasOnForAndTheCounterClimbs) {
    SetState(0);
    Enter();
    EXPECT_FLOAT_EQ(Y(kCounter), kCounterY[0]);
    // On and off again by hand spends nothing.
    ClickLever();
    EXPECT_TRUE(Model().IsLeverOn());
    Settle();
    // The tumbler's y shows the lever: 485 when on, 357 when off.
    EXPECT_FLOAT_EQ(Y(kTumbler), 485);
    ClickLever();
    Settle();
    EXPECT_FALSE(Model().IsLeverOn());
    EXPECT_FLOAT_EQ(Y(kTumbler), 357);

    struct Step {
        const char *what;
        Board::Cell first, second;
    } steps[] = {
        {"the anchors of column 1, in one column anyway", {1, 0}, {1, 2}},
        {"two moustaches apart", {4, 0}, {6, 1}},
        {"two cats apart", {2, 1}, {5, 2}},
    };
    int uses = 0;
    for (const Step &s : steps) {
        SCOPED_TRACE(s.what);
        // Each step turns the lever on and waits for input before clicking the pair.
        ClickLever();
        Settle();
        ClickTile(s.first.mColumn, s.first.mRow);
        ClickTile(s.second.mColumn, s.second.mRow);
        // 1.6 s for the move, then the wait for input, then 0.1 s more before the counter is read.
        Seconds(1.6f);
        Settle();
        Seconds(0.1f);
        ++uses;
        EXPECT_FALSE(Model().IsLeverOn());
        EXPECT_EQ(PuzzleInt("cheatsUsedCount"), uses);
        EXPECT_FLOAT_EQ(Y(kTumbler), 357);
        // The counter climbs through 403, 270, 130 and -10 as uses are spent, its x staying at
        // 1052.
        EXPECT_FLOAT_EQ(Y(kCounter), kCounterY[uses]);
        EXPECT_FLOAT_EQ(Scene().FindObject(kCounter)->GetX(), 1052);
    }
    // A fourth turn only gives the remark: the lever stays off, input is not held and the tumbler
    // stays down.
    ClickLever();
    EXPECT_EQ(Remark(), L"BB_CE-DresdenTreasury-boxMG_ALL_CHEATS_USED");
    EXPECT_FALSE(Model().IsLeverOn());
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    EXPECT_FLOAT_EQ(Y(kTumbler), 357);
}

TEST_F(TreasuryBoxMGTest, WithAllUsesSpentAndNoPairInARowOrColumnTheBoardResetsAfterTwoSeconds) {
    // Anchors (0, 1) in one row; moustaches (4, 5) and cats (8, 9) each apart.
    const std::vector<Placed> lastUse = {{0, 2, 7}, {1, 3, 7}, {4, 0, 7}, {5, 1, 6}, {8, 0, 6}, {9, 1, 7}};
    const std::vector<Placed> deadEnd = {{4, 0, 7}, {5, 1, 6}, {8, 0, 6}, {9, 1, 7}};
    struct Case {
        const char *what;
        // A reference, so the vectors above must outlive the cases.
        const std::vector<Placed> &left;
        int leverUses;
        bool playLast;
    } cases[] = {
        {"the last use spent on a pair in one row", lastUse, 2, true},
        {"entered at a stored dead end", deadEnd, 3, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SetState(0);
        StoreLeft(c.left, c.leverUses);
        // A stored dead end resets 2 s after the scene is made: its checks start at once.
        Enter(c.playLast ? 0.7f : 0.1f);
        if (c.playLast) {
            ClickLever();
            Settle();
            ClickTile(2, 7);
            ClickTile(3, 7);
            Seconds(1.5f);
        }
        // Both ways reach the same dead end: 3 uses, 4 tiles, input held.
        ASSERT_EQ(Model().GetLeverUses(), 3);
        EXPECT_EQ(Model().CountActive(), 4);
        EXPECT_EQ(Scene().GetMouseLayer(), 1);
        // Nothing has changed at 1.8 s; by 2.1 s all 64 tiles are back.
        Seconds(1.8f);
        EXPECT_EQ(Model().CountActive(), 4);
        Seconds(0.3f);
        EXPECT_EQ(Model().CountActive(), Board::kTiles);
        // The start layout is stored again: no uses, position 0 back in column 1, position 63
        // active.
        EXPECT_EQ(PuzzleInt("cheatsUsedCount"), 0);
        EXPECT_EQ(PuzzleInt("0_xPos"), 1);
        EXPECT_TRUE(GetGameBool(WidenString(mKey + "_63_isActieve"), false));
        // Input returns within 1.2 s more, with the counter back at the 0-use height.
        Seconds(1.2f);
        EXPECT_EQ(Scene().GetMouseLayer(), 0);
        EXPECT_FLOAT_EQ(Y(kCounter), kCounterY[0]);
        ExpectPicturesOnTheirCells();
        EXPECT_EQ(State(), 0);
    }
}

TEST_F(TreasuryBoxMGTest, AResetWaitsForTheMoveAndEndsTheSelectionAndEveryTileComesBackVisible) {
    SetState(0);
    Enter();
    ClickTile(3, 1);
    ClickTile(7, 1);
    ASSERT_EQ(Scene().GetMouseLayer(), 1);
    // Both are issued while the turtles fly, and neither takes effect: the state stays 0, and once
    // input is back the pair is still taken.
    Scene().ResetGame();
    Scene().SkipGame();
    EXPECT_EQ(State(), 0);
    Seconds(1.5f);
    Settle();
    ASSERT_EQ(Scene().GetMouseLayer(), 0);
    ASSERT_EQ(Model().CountActive(), Board::kTiles - 2);

    // A tile chosen before the reset: its partner in the same column afterwards only starts a new selection.
    Picture *anchor = PictureAt(1, 2);
    ClickTile(1, 2);
    ASSERT_EQ(Model().GetFirst(), anchor->GetTile());
    // Right after the pair's move: its fade-out still due must not hide it once it is back.
    Scene().ResetGame();
    // The reset clears the selection and holds input at once.
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    EXPECT_EQ(Model().GetFirst(), Board::kNone);
    Seconds(1.2f);
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    // One more second lets any fade-out due from before pass, yet every picture stays shown.
    Seconds(1.0f);
    ExpectPicturesOnTheirCells();
    EXPECT_FALSE(Model().IsSelected(anchor->GetTile()));
    // The other anchor of column 1 only starts a selection, since the earlier choice is gone.
    ClickTile(1, 0);
    EXPECT_EQ(Model().GetFirst(), PictureAt(1, 0)->GetTile());
    EXPECT_EQ(Model().CountActive(), Board::kTiles);
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
}

TEST_F(TreasuryBoxMGTest, ASkipDropsTheRowsFromTheTopClippedToTheBoxAndRaisesThePanel) {
    SetState(0);
    Enter();
    // A pair is taken first, so the skip starts from a board with gaps.
    ClickTile(3, 1);
    ClickTile(7, 1);
    Seconds(1.6f);
    Settle();
    // The skip sets state 4 and the achievement flag and holds input.
    Scene().SkipGame();
    EXPECT_EQ(State(), 4);
    EXPECT_TRUE(GetSceneBool(L"Is_Skip_This_MG___ACHIEVE", false));
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    Picture *top = PictureAt(0, 0), *bottom = PictureAt(0, 7);
    // Tiles are clipped to the box while they drop. The top-left tile's clip starts at (184, 6.5),
    // left of and above its centre at (235, 41).
    EXPECT_TRUE(top->HasClipRect());
    EXPECT_FLOAT_EQ(top->GetClipRect().mX, 184);
    EXPECT_FLOAT_EQ(top->GetClipRect().mY, 6.5f);
    const float topY = top->GetY(), bottomY = bottom->GetY();
    // After 1.2 s the top row has started to fall, showing its second image, while the bottom row
    // has not; by 3 s the bottom row is falling too.
    Seconds(1.2f);
    EXPECT_EQ(top->GetImageShown(), 1);
    EXPECT_GT(top->GetY(), topY);
    EXPECT_FLOAT_EQ(bottom->GetY(), bottomY);
    Seconds(1.8f);
    EXPECT_GT(bottom->GetY(), bottomY);
    // After 7 s in all the panel is above the screen, the anchor is offered and the tiles are
    // hidden and unclickable. Task 458 stays unset, since this entry began at state 0 with no
    // medal given.
    Seconds(4.0f);
    EXPECT_LT(Y(kPanel), 0);
    EXPECT_TRUE(CatcherOn(kAnchorCatcher));
    EXPECT_EQ(top->GetAlpha(), 0);
    EXPECT_FALSE(top->IsMouseEnabled());
    EXPECT_FALSE(Task(458));
}

TEST_F(TreasuryBoxMGTest, ABoardLeftMidWayIsReadBackOnTheNextVisitWithTheLeverOff) {
    SetState(0);
    Enter();
    // One pair is taken without the lever and one with it; then the lever is turned on again
    // before leaving.
    ClickTile(3, 1);
    ClickTile(7, 1);
    Seconds(1.6f);
    Settle();
    ClickLever();
    Settle();
    ClickTile(4, 0);
    ClickTile(6, 1);
    Seconds(1.6f);
    Settle();
    ClickLever();
    Settle();
    ASSERT_TRUE(Model().IsLeverOn());
    const std::vector<int> layout = TreasuryBox::Layout(Model());

    // Re-entry keeps the layout but not the lever: it comes back off, with the tumbler down, the
    // counter at one use and the cover gone.
    Enter();
    EXPECT_EQ(TreasuryBox::Layout(Model()), layout);
    EXPECT_FALSE(Model().IsLeverOn());
    EXPECT_FLOAT_EQ(Y(kTumbler), 357);
    EXPECT_FLOAT_EQ(Y(kCounter), kCounterY[1]);
    EXPECT_EQ(Alpha(kCover), 0);
    ExpectPicturesOnTheirCells();
}

TEST_F(TreasuryBoxMGTest, EnteredAgainAnOpenBoxOffersTheAnchorAndAFinishedOneLeaves) {
    // State 4 is an open box with the board done: only the anchor can be clicked, and every
    // picture is hidden.
    SetState(4);
    Enter();
    EXPECT_TRUE(CatcherOn(kAnchorCatcher));
    EXPECT_FALSE(CatcherOn(kLeverCatcher));
    EXPECT_EQ(Alpha(kPanel), 0);
    EXPECT_EQ(Alpha(kCover), 0);
    for (Picture *picture : Scene().GetBoard()->GetPictures()) {
        EXPECT_EQ(picture->GetAlpha(), 0);
        EXPECT_FALSE(picture->IsMouseEnabled());
    }

    // State 1 with an empty board: input stays held, and the scene returns to the treasury within
    // 2 s with the state unchanged.
    SetState(1);
    StoreLeft({}, 2);
    SwitchIn();
    ASSERT_EQ(CurrentKey(), mKey);
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    EXPECT_EQ(Model().CountActive(), 0);
    ExpectLeftFor(kParent, 2);
    EXPECT_EQ(State(), 1);
}

TEST_F(TreasuryBoxMGTest, TheReplayLeavesAfterTheLastPairOrASkipDuringAMoveWithoutOpeningThePanel) {
    struct Case {
        const char *what;
        bool skip;
    };
    for (const Case &c : {Case{"the last pair", false}, Case{"a skip during the move", true}}) {
        SCOPED_TRACE(c.what);
        StartReplay();
        // Two row-7 pairs, anchors and moustaches, to replay from.
        StoreLeft({{0, 0, 7}, {1, 1, 7}, {4, 2, 7}, {5, 3, 7}}, 0);
        Enter();
        ClickTile(0, 7);
        ClickTile(1, 7);
        ASSERT_EQ(Scene().GetMouseLayer(), 1);
        // Whether a skip comes while the first pair flies or the last pair is played, the scene
        // leaves within 2 s. The panel stays down (y > 0), the state stays 0 and task 459 is not
        // set.
        if (c.skip) {
            Scene().SkipGame();
        } else {
            Seconds(1.6f);
            Settle();
            ClickTile(2, 7);
            ClickTile(3, 7);
            Seconds(1.6f);
            EXPECT_EQ(Model().CountActive(), 0);
        }
        EXPECT_EQ(State(), 0);
        EXPECT_GT(Y(kPanel), 0);
        ExpectLeft(2);
        EXPECT_FALSE(Task(459));
    }
}

TEST_F(TreasuryBoxMGTest, FromTheTreasurysWayTheMedalAndTheClearedBoxGiveTheAnchorAndTheTreasuryShutsItsBox) {
    SetGameBool(L"CE-DresdenTreasury_Pm_isFirstEnterScene", true);
    App().SetAppState(CorvamereApp::kContinueScene);
    // Starts in the treasury as a continued game and waits a second before clicking its way to the
    // box.
    SceneManager::ChangeScene(kParent, 0);
    Seconds(1);
    ASSERT_EQ(CurrentKey(), kParent);
    GameFixture::ClickObject(mDriver, *Current(), Current()->FindObject("CATCHER_MG"));
    // Waits up to 100 × 0.05 s = 5 s for the switch to the box.
    for (int step = 0; step < 100 && CurrentKey() != mKey; ++step)
        Seconds(0.05f);
    ASSERT_EQ(CurrentKey(), mKey);
    // 0.7 s for the box to take input, then the medal. The 4.1 s covers the 1.1 s until play
    // starts and the 3 s cover slide.
    Seconds(0.7f);
    Hold(L"CE-MEDAL");
    ClickAt(640, 300);
    Seconds(4.1f);
    ASSERT_EQ(State(), 0);
    // Solved from the model as the scene built it on this road.
    for (const TreasuryBox::Move &move : TreasuryBox::Solve(Model()))
        ASSERT_NO_FATAL_FAILURE(PlayMove(move));
    ASSERT_EQ(State(), 4);
    Seconds(2.5f);
    DismissCongratulation();
    Seconds(2.0f);
    ClickObject(Scene().GetCatcher(kAnchorCatcher));
    ExpectLeftFor(kParent, 8);
    // The treasury's read-back: the box gone from its place and its way shut.
    auto *treasury = dynamic_cast<CE_DresdenTreasury *>(Current());
    ASSERT_NE(treasury, nullptr);
    // All three pictures of the box in the treasury are hidden, and the catcher that led to it is
    // disabled.
    for (const char *picture : {"CE-DresdenTreasury_anchor_f", "CE-DresdenTreasury_mg-open_f",
                                "CE-DresdenTreasury_mg-closed_f"}) {
        SCOPED_TRACE(picture);
        EXPECT_EQ(treasury->FindObject(picture)->GetAlpha(), 0);
    }
    EXPECT_TRUE(treasury->GetCatcher("CATCHER_MG")->IsDisabled());
    EXPECT_TRUE(treasury->GetInventoryPanel()->HasItem(L"CE-ANCHOR-SYMBOL"));
}

}  // namespace TreasuryBoxMGTests
