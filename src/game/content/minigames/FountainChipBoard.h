// The fountain's chip board without drawing: positions on a grid, each free (5), a chip that still has to move
// 2, 3 or 4 steps, or a spent chip (0). A chip slides exactly its number of steps through free orthogonal
// neighbours and is spent where it stops; the board is solved when no chip is left to move. Cells are kept in
// the order the scene made them, and saved per index as the scene entries "ACTIVE_CELL_%d" and "TYPE_%d".
#pragma once

#include <string>
#include <vector>

namespace Vesk {

class FountainChipBoard {
public:
    enum FountainCellType { kSpent = 0, kFree = 5 };
    static constexpr int kColumns = 6;
    static constexpr int kRows = 6;

    struct Cell {
        int mColumn = 0;
        int mRow = 0;
        int mType = kFree;
        int mStartType = kFree;
        bool mActive = true;  // takes mouse input; off for spent chips
        bool mMarked = false;
        bool mReachable = false;
        bool mSelected = false;
        std::vector<int> mPath;  // the slide to this target, the target last
    };

    // kIgnored: a cell that takes no mouse input (a spent chip) or no such cell.
    enum class Click { kSelected, kMoved, kCancelled, kIgnored };

    // The start layout's type at a grid place; free outside the board.
    static int StartTypeAt(int column, int row);
    // The number after "positions_" in an object name (digits up to the end or a "c"); 0 when there is none
    // or it lies outside 1 to 36.
    static int ParsePositionNumber(const std::string &name);

    // A position numbered 1 to 36, its place and type from the start layout; returns its index.
    int AddPosition(int number);
    // A cell at a grid place with its own type, for boards other than the fountain's; returns its index.
    int AddCell(int column, int row, int type);

    // The targets of the chip on the cell, found by the walk of the fountain's search; the marks must be
    // cleared by the caller. True when any target was found.
    bool FindTargets(int start);
    // Clears every cell's marks, then searches from every chip that still has to move. Clears the reachable
    // flags and paths it made.
    bool AnyMovePossible();
    // Every cell's type is spent or free.
    bool IsSolved() const;

    // A press on a cell: the first selects its chip (with the chip's targets made reachable) or cancels on a
    // free cell, the second moves the selected chip to a reachable cell or cancels. The path of a move is
    // kept in GetLastMove.
    Click Press(int index);
    // A slide has ended: the search and the selection are forgotten.
    void FinishSlide();
    // Every mark, reachable flag, selection and path cleared.
    void ClearSearch();
    // The selection dropped: no cell selected or reachable, the next press a first one.
    void Cancel();
    // The start layout again, every cell taking the mouse.
    void Reset();

    // The cells from the store, each keeping its present value where an entry is missing or out of range.
    void Load();
    void Save() const;

    struct Move {
        int mFrom = -1;
        int mTo = -1;
        std::vector<int> mPath;
    };
    const Move &GetLastMove() const { return mLastMove; }

    const std::vector<Cell> &GetCells() const { return mCells; }
    const Cell &GetCell(int index) const { return mCells[index]; }
    int GetCellCount() const { return int(mCells.size()); }
    int GetClickCount() const { return mClickCount; }
    int GetSearchStart() const { return mSearchStart; }
    // The selected cell, -1 when none.
    int GetSelected() const;
    // The cell at a grid place, -1 when none.
    int IndexAt(int column, int row) const;

private:
    void SearchTargets(int cell, int steps);
    std::vector<int> CollectFreeNeighbours(int cell);

    std::vector<Cell> mCells;
    std::vector<int> mWalk;
    std::vector<int> mChain;
    int mSearchStart = -1;
    int mClickCount = 0;
    bool mFoundTarget = false;  // the running search found a target
    Move mLastMove;
};

}  // namespace Vesk
