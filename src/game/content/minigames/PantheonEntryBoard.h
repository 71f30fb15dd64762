// The Pantheon entry's push board without drawing: a 4 x 4 grid with two walls, a token moved a cell at a time
// and two diadems in two halves each. The token enters a half only through its open side and then pushes it
// along; a half pushed onto its partner joins the diadem, and one joined diadem solves the board. Each piece's
// cell is kept as the scene integers "ObjX-%03d" (column) and "ObjY-%03d" (row) with the piece's kind.
#pragma once

#include <array>
#include <vector>

#include "core/FPoint.h"

namespace Vesk {

class PantheonEntryBoard {
public:
    static constexpr int kRows = 4;
    static constexpr int kColumns = 4;
    enum Direction { kLeft = 0, kRight = 1, kUp = 2, kDown = 3 };
    // The bits of a cell; a piece's kind is its bit.
    enum Bit { kToken = 1, kBlueLeft = 2, kBlueTop = 4, kRedRight = 8, kRedBottom = 16, kWall = 32 };
    static constexpr int kHalves = kBlueLeft | kBlueTop | kRedRight | kRedBottom;
    static constexpr int kPieces = 5;
    static constexpr std::array<int, kPieces> kKinds = {kToken, kBlueLeft, kBlueTop, kRedRight, kRedBottom};

    struct Cell {
        int mRow = 0, mColumn = 0;
        bool operator==(const Cell &) const = default;
    };
    // One piece moved, in the order the moves happen.
    struct Step {
        int mKind;
        Cell mTo;
    };
    struct Press {
        bool mAllowed = false;  // the token could enter the target cell
        std::vector<Step> mSteps;
        int mJoined = 0;  // the carried half that joined its partner, 0 when none
    };

    PantheonEntryBoard() { Reset(); }

    static FPoint CentreOf(Cell cell);
    static Cell StartOf(int kind);
    // The half joined with this one; 0 for the token.
    static int PartnerOf(int kind);
    // The direction a half can be entered moving in, and the one in which the token leaves it behind; -1 for
    // the token.
    static int EntryOf(int kind);
    static int LeftBehindOf(int kind);

    // Walls and the start layout.
    void Reset();
    bool IsOpen(Cell cell) const;
    bool IsEmpty(Cell cell) const;
    // The half alone in an open cell; 0 when it holds none or two.
    int PieceAt(Cell cell) const;
    // The token may go into the cell moving in the direction.
    bool CanMove(Cell target, int direction) const;
    // One press of a direction button.
    Press MoveToken(int direction);
    // The half moves onto its partner's cell, the skip's way; nothing for the token or the partners' other half.
    void SnapToPartner(int kind);
    // A half of kind 2 or 8 on its partner's cell; any other piece answers true.
    bool IsJoined(int kind) const;
    bool IsSolved() const;

    Cell CellOf(int kind) const { return mCells[IndexOf(kind)]; }
    int GetMask(Cell cell) const { return mMask[cell.mRow][cell.mColumn]; }

    void Save() const;
    // A stored cell outside the grid or on a wall is logged; that piece stays where it is.
    void Load();

    // The piece's place in kind order.
    static int IndexOf(int kind);

private:
    static Cell Neighbour(Cell cell, int direction);
    static bool InGrid(Cell cell);
    // Clears the piece's bit where it stands (clearOld), sets it in the new cell when that is open.
    void MoveToCell(int kind, Cell to, bool clearOld);

    std::array<std::array<int, kColumns>, kRows> mMask{};
    std::array<Cell, kPieces> mCells{};
};

}  // namespace Vesk
