// The commode's tilting box without drawing: a 6 x 6 grid of cells holding fixed blocks and four marbles, turned
// a quarter at a time, the marbles dropping down their columns one at a time. The grid is kept as the scene
// integers "DATA <row><column>".
#pragma once

#include <array>

#include "core/FPoint.h"

namespace Vesk {

class CommodeBox {
public:
    static constexpr int N = 6;
    static constexpr int kEmpty = 0;
    static constexpr int kBlock = 1;
    static constexpr int kFirstBall = 5;  // the marbles are 5, 6, 7 and 8
    static constexpr int kBalls = 4;

    using Grid = std::array<std::array<int, N>, N>;

    // One marble's drop: from (mRow, mColumn) down to (mToRow, mColumn). A marble that starts off the bottom row
    // rolls on the way, even when something stops it where it lies.
    struct Drop {
        bool mFound = false;
        int mRow = 0, mColumn = 0, mToRow = 0;
        bool mRolls = false;
    };

    CommodeBox() { Reset(); }

    static const Grid &InitialGrid();
    // The screen point of a cell; the box turns about the grid's middle, so these never change.
    static FPoint CellCentre(int row, int column);

    // The initial grid; the angle stays.
    void Reset();
    // direction 1 turns the box clockwise, 0 counter-clockwise; the angle is kept unwrapped, in degrees.
    void Turn(int direction);
    // new[r][c] = old[m - c][r] and new[r][c] = old[c][m - r], m = N - 1.
    void RotateClockwise();
    void RotateCounterClockwise();
    // The row a marble of the value comes to rest on when it drops from (row, column).
    int FindLandingRow(int row, int column, int value) const;
    // The marble of the value drops in its column; the grid changes at once.
    Drop FallBall(int value);
    // The four goal cells at the bottom right all hold marbles.
    bool IsSolved() const;

    void Save() const;
    // A stored grid that is not a layout of this box (a value outside 0, 1 and 5-8, a marble missing or twice, a
    // block lost) is logged and the grid stays as it was.
    bool Load();

    int Get(int row, int column) const { return mGrid[row][column]; }
    const Grid &GetGrid() const { return mGrid; }
    int GetAngle() const { return mAngle; }

private:
    static bool IsLayout(const Grid &grid);

    Grid mGrid{};
    int mAngle = 0;
};

}  // namespace Vesk
