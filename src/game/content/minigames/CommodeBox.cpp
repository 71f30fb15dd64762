/*
 * Holds the box as a 6 x 6 grid of integers that starts from a fixed layout. Turn rotates the
 * whole grid a quarter and adds or subtracts 90 from the angle, FallBall moves one marble down its
 * column, and IsSolved tests the bottom-right 2 x 2. Save writes every cell to a "DATA
 * <row><column>" key, and Load accepts a stored grid only when IsLayout finds exactly four blocks
 * and each marble once.
 */
#include "game/content/minigames/CommodeBox.h"

#include "core/Strings.h"
#include "kit/KitLog.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

constexpr float kGridLeft = 417.88f, kGridTop = 148;
constexpr float kCellSize = 75;
constexpr int kBlocks = 4;
constexpr int kLast = CommodeBox::N - 1;

// Row 0, column 5 gives "DATA 05"; each index is one digit since N is 6.
std::wstring CellKey(int row, int column) { return WidenString(FormatString("DATA %d%d", row, column)); }

}  // namespace

const CommodeBox::Grid &CommodeBox::InitialGrid() {
    static const Grid grid = {{
        {0, 0, 1, 0, 0, 0},
        {0, 0, 0, 0, 0, 6},
        {5, 0, 0, 0, 0, 1},
        {1, 0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0, 0},
        {7, 0, 0, 1, 0, 8},
    }};
    return grid;
}

FPoint CommodeBox::CellCentre(int row, int column) {
    // Cell (0, 0) is centred at (455.38, 185.5): the left edge plus half a 75-unit cell.
    return FPoint(kGridLeft + kCellSize / 2 + kCellSize * column, kGridTop + kCellSize / 2 + kCellSize * row);
}

void CommodeBox::Reset() { mGrid = InitialGrid(); }

void CommodeBox::Turn(int direction) {
    // Any direction other than 1 turns the box counter-clockwise.
    if (direction == 1) {
        mAngle += 90;
        RotateClockwise();
    } else {
        mAngle -= 90;
        RotateCounterClockwise();
    }
}

void CommodeBox::RotateClockwise() {
    const Grid old = mGrid;
    for (int r = 0; r < N; ++r)
        for (int c = 0; c < N; ++c)
            mGrid[r][c] = old[kLast - c][r];
}

void CommodeBox::RotateCounterClockwise() {
    const Grid old = mGrid;
    for (int r = 0; r < N; ++r)
        for (int c = 0; c < N; ++c)
            mGrid[r][c] = old[c][kLast - r];
}

int CommodeBox::FindLandingRow(int row, int column, int value) const {
    // The scan starts on the marble's own cell, which the value test passes over. A marble on row
    // 1 above a block on row 4 lands on row 3; a block directly below returns its own row.
    for (int a = row; a < N; ++a)
        if (mGrid[a][column] != kEmpty && mGrid[a][column] != value)
            return a - 1;
    return kLast;
}

CommodeBox::Drop CommodeBox::FallBall(int value) {
    Drop drop;
    // Takes the first cell holding the value in row-major order; when none holds it, nothing
    // changes and mFound stays false.
    for (int r = 0; r < N && !drop.mFound; ++r)
        for (int c = 0; c < N && !drop.mFound; ++c)
            if (mGrid[r][c] == value) {
                drop.mFound = true;
                drop.mRow = r;
                drop.mColumn = c;
            }
    if (!drop.mFound)
        return drop;
    // mRolls depends only on the start row, so it is true even when the landing row equals the
    // start.
    drop.mRolls = drop.mRow < kLast;
    drop.mToRow = drop.mRolls ? FindLandingRow(drop.mRow, drop.mColumn, value) : kLast;
    // Cleared before the write, so a marble that stays where it is keeps its cell.
    mGrid[drop.mRow][drop.mColumn] = kEmpty;
    mGrid[drop.mToRow][drop.mColumn] = value;
    return drop;
}

bool CommodeBox::IsSolved() const {
    for (int r : {N - 2, N - 1})
        for (int c : {N - 2, N - 1})
            if (mGrid[r][c] < kFirstBall)
                return false;
    return true;
}

void CommodeBox::Save() const {
    for (int r = 0; r < N; ++r)
        for (int c = 0; c < N; ++c)
            SetSceneInt(CellKey(r, c), mGrid[r][c]);
}

bool CommodeBox::Load() {
    Grid stored = mGrid;
    for (int r = 0; r < N; ++r)
        for (int c = 0; c < N; ++c)
            stored[r][c] = GetSceneInt(CellKey(r, c), mGrid[r][c]);
    if (!IsLayout(stored)) {
        KitLog::write("CommodeBox: the stored grid is no layout of the box, the board stays as it was");
        return false;
    }
    mGrid = stored;
    return true;
}

bool CommodeBox::IsLayout(const Grid &grid) {
    int blocks = 0;
    std::array<int, kBalls> balls{};
    for (const auto &row : grid)
        for (int value : row) {
            if (value == kBlock)
                ++blocks;
            else if (value >= kFirstBall && value < kFirstBall + kBalls)
                ++balls[value - kFirstBall];
            else if (value != kEmpty)
                return false;
        }
    for (int count : balls)
        if (count != 1)
            return false;
    return blocks == kBlocks;
}

}  // namespace Vesk
