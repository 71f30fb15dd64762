// The rune box of the cellar's hatch as a model: a 5 x 5 grid of cells (row 0 the top, column 0 the left), each
// empty or holding a cube of a kind 1..5, and the live cubes in creation order. A move turns the whole box a
// quarter turn; the cubes then fall to the bottom, and a cube that touches two or more of its own kind vanishes
// with them; falls and vanishings repeat until the box is still. The box is solved when no cube is left.
#pragma once

#include <array>
#include <vector>

namespace Vesk {

class HatchRuneBoard {
public:
    static constexpr int kSize = 5;
    static constexpr int kCells = kSize * kSize;
    static constexpr int kKinds = 5;
    static constexpr int kStartCubes = 12;

    struct Cube {
        int mId;  // unique on the board, in creation order
        int mKind;
        int mColumn, mRow;
    };
    struct Fall {
        int mId;
        int mColumn, mFromRow, mToRow;
    };
    // The 25 cell values, row by row from the top, left to right.
    using Layout = std::array<int, kCells>;

    // The start layout.
    HatchRuneBoard();

    // Every cube gone; with the layout, the twelve start cubes made anew.
    void Reset(bool withLayout);
    // A cube of the kind placed on the empty cell; its id, or -1 when the cell is off the board or taken.
    int AddCube(int kind, int column, int row);

    // Every cube to its turned cell: clockwise, column c and row r go to column 4 - r, row c; counter-clockwise to
    // column r, row 4 - c.
    void Turn(bool clockwise);
    // Column by column, each cube from the bottom up to the lowest empty cell at or below it; the falls in that
    // order, none when the box is still.
    std::vector<Fall> ApplyGravity();
    // The vanish pass: each cube, in list order and not yet taken, with two or more of its own kind among its four
    // neighbours (left, right, up, down) goes with them. The ids gone, in the order taken; none when no group.
    std::vector<int> RemoveGroups();
    // A whole move: the turn, then falls and vanish passes until the box is still. True when any cube fell.
    bool Move(bool clockwise);

    bool IsEmpty() const { return mCubes.empty(); }
    // 0 for an empty cell and for a cell off the board.
    int KindAt(int column, int row) const;
    // The cube on the cell, or null.
    const Cube *FindCube(int column, int row) const;
    const Cube *FindCubeById(int id) const;
    const std::vector<Cube> &GetCubes() const { return mCubes; }

    Layout GetLayout() const;
    // The cubes of a saved layout, made in cell order; false, leaving the board as it was, when a value is not a
    // kind, a cube floats over an empty cell (only settled boards are saved) or no cube is left (an empty box is
    // won, never saved in play).
    bool SetLayout(const Layout &layout);
    static const Layout &StartLayout();
    static bool IsInside(int column, int row) { return column >= 0 && column < kSize && row >= 0 && row < kSize; }

private:
    int &Cell(int column, int row) { return mGrid[row * kSize + column]; }
    Cube *FindMutable(int column, int row);
    void RebuildGrid();

    Layout mGrid{};
    std::vector<Cube> mCubes;
    int mNextId = 0;
};

}  // namespace Vesk
