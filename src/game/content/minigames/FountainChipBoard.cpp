/*
 * Keeps the state of a chip-sliding puzzle: cells are added in scene order, each with a current
 * type and a start type. Press drives a move in two presses. The first press runs FindTargets,
 * whose depth-first SearchTargets walks free orthogonal neighbours and gives each target its path
 * and the reachable flag. The second press spends the chip on the chosen target and frees its old
 * cell. The search shares mWalk, mChain and each cell's marked flag, which FindTargets itself does
 * not clear. Load and Save carry each cell's activity and type through the scene store by index.
 */
#include "game/content/minigames/FountainChipBoard.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "core/Strings.h"
#include "kit/KitLog.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

// This short alias lets the start layout table read as a grid.
constexpr int F = FountainChipBoard::kFree;

// By row, columns left to right.
constexpr int kStartLayout[FountainChipBoard::kRows][FountainChipBoard::kColumns] = {
    {F, 3, F, 2, F, 2}, {F, 2, F, F, 2, 3}, {F, 3, 2, 2, 3, F},
    {F, 2, 3, 2, F, 2}, {F, 2, 2, F, 2, F}, {F, 2, 2, F, 2, 4},
};

// A chip's type is the number of steps it still has to slide.
bool IsChipType(int type) { return type >= 2 && type <= 4; }
bool IsValidType(int type) { return type == FountainChipBoard::kSpent || type == F || IsChipType(type); }

std::wstring Key(const wchar_t *format, int index) { return FormatWideString(format, index); }

}  // namespace

int FountainChipBoard::StartTypeAt(int column, int row) {
    if (column < 0 || column >= kColumns || row < 0 || row >= kRows)
        return kFree;
    return kStartLayout[row][column];
}

// Reads the digits after the first underscore. "positions_12" gives 12, and "positions_7c" gives 7
// because atoi stops at the c. "positions_123" gives 0 because a third digit is refused,
// "positions_40" gives 0 because it exceeds 36, and "positions_" gives 0.
int FountainChipBoard::ParsePositionNumber(const std::string &name) {
    const size_t underscore = name.find('_');
    if (underscore == std::string::npos)
        return 0;
    size_t end = underscore + 1;
    while (end < name.size() && std::isdigit(static_cast<unsigned char>(name[end])))
        ++end;
    // Only digits may follow, up to the end or a "c".
    if (end == underscore + 1 || (end < name.size() && name[end] != 'c') || end - underscore > 3)
        return 0;
    const int number = std::atoi(name.c_str() + underscore + 1);
    return number >= 1 && number <= kColumns * kRows ? number : 0;
}

int FountainChipBoard::AddPosition(int number) {
    // Positions run row by row from 1, so number 8 gives column 7 % 6 = 1 and row 7 / 6 = 1.
    const int column = (number - 1) % kColumns, row = (number - 1) / kColumns;
    return AddCell(column, row, StartTypeAt(column, row));
}

int FountainChipBoard::AddCell(int column, int row, int type) {
    Cell cell;
    cell.mColumn = column;
    cell.mRow = row;
    // A type other than spent, free or 2 to 4 becomes free, and only spent cells start without
    // mouse input.
    cell.mType = cell.mStartType = IsValidType(type) ? type : kFree;
    cell.mActive = cell.mType != kSpent;
    mCells.push_back(cell);
    return int(mCells.size()) - 1;
}

bool FountainChipBoard::FindTargets(int start) {
    // A stuck chip's search leaves its cell on the walk: no later slide may start from it.
    mWalk.clear();
    mChain.clear();
    mSearchStart = start;
    mFoundTarget = false;
    SearchTargets(start, mCells[start].mType);
    return mFoundTarget;
}

void FountainChipBoard::SearchTargets(int cell, int steps) {
    // Listing a cell marks it, so within one search each free cell is listed once at most, and a
    // later branch cannot step through a cell an earlier branch listed.
    const std::vector<int> listed = CollectFreeNeighbours(cell);
    // The chain holds the cells stepped through beyond the start. When one more step would use up
    // the chip's number, every free neighbour listed here is a target. For a 2-chip, the first
    // call lists the chip's free neighbours, and each recursive call from one of them makes that
    // cell's free neighbours targets.
    if (int(mChain.size()) + 1 == steps) {
        for (int target : listed) {
            // A cell on the current chain cannot become a target.
            if (std::find(mChain.begin(), mChain.end(), target) != mChain.end())
                continue;
            Cell &found = mCells[target];
            mWalk.push_back(target);
            // The path is the walk so far with the target appended.
            found.mPath = mWalk;
            mWalk.pop_back();
            found.mReachable = true;
            // Unmarking a target lets a later branch list it again and overwrite its path.
            found.mMarked = false;
            mFoundTarget = true;
        }
        mWalk.clear();
        return;
    }
    for (int next : listed) {
        mChain.push_back(next);
        SearchTargets(next, steps);
        mChain.pop_back();
        // After each branch, the walk is rebuilt from the chain before the next sibling adds its
        // cells.
        mWalk = mChain;
    }
}

std::vector<int> FountainChipBoard::CollectFreeNeighbours(int cell) {
    // Each call appends its cell to the walk, which is how the walk grows as the search descends.
    mWalk.push_back(cell);
    const Cell &from = mCells[cell];
    std::vector<int> listed;
    for (int i = 0; i < GetCellCount(); ++i) {
        Cell &other = mCells[i];
        const int distance = std::abs(other.mColumn - from.mColumn) + std::abs(other.mRow - from.mRow);
        // Only free cells at grid distance 1 count, so chips and spent cells block a slide.
        if (other.mType == kFree && !other.mMarked && distance == 1) {
            other.mMarked = true;
            listed.push_back(i);
        }
    }
    return listed;
}

bool FountainChipBoard::AnyMovePossible() {
    bool any = false;
    for (int i = 0; i < GetCellCount(); ++i) {
        if (!IsChipType(mCells[i].mType))
            continue;
        // Marks are cleared for each chip, so one chip's search does not hide cells from the next.
        // Reachable flags build up across all chips and are read below.
        for (Cell &cell : mCells)
            cell.mMarked = false;
        FindTargets(i);
    }
    for (Cell &cell : mCells) {
        any = any || cell.mReachable;
        cell.mReachable = false;
        cell.mPath.clear();
    }
    mWalk.clear();
    return any;
}

bool FountainChipBoard::IsSolved() const {
    // An empty board counts as solved.
    return std::all_of(mCells.begin(), mCells.end(),
                       [](const Cell &c) { return c.mType == kSpent || c.mType == kFree; });
}

FountainChipBoard::Click FountainChipBoard::Press(int index) {
    if (index < 0 || index >= GetCellCount() || !mCells[index].mActive)
        return Click::kIgnored;
    Cell &pressed = mCells[index];
    // The press count rises only for cells that take input.
    if (++mClickCount == 1) {
        if (pressed.mType == kFree) {
            Cancel();
            return Click::kCancelled;
        }
        FindTargets(index);
        // The chip is selected only when it has a target, but the press still reports kSelected.
        // With nothing selected, the next press finds no selected cell and cancels.
        if (std::any_of(mCells.begin(), mCells.end(), [](const Cell &c) { return c.mReachable; }))
            pressed.mSelected = true;
        return Click::kSelected;
    }
    const int from = GetSelected();
    if (!pressed.mReachable || from < 0) {
        Cancel();
        return Click::kCancelled;
    }
    // The chip is spent on the target cell and its old cell becomes free. The path is copied into
    // the last move before it is cleared, and the selection stays until FinishSlide.
    pressed.mType = kSpent;
    pressed.mActive = false;
    mCells[from].mType = kFree;
    mLastMove = Move{from, index, pressed.mPath};
    for (Cell &cell : mCells) {
        cell.mReachable = false;
        cell.mMarked = false;
    }
    pressed.mPath.clear();
    mClickCount = 0;
    return Click::kMoved;
}

void FountainChipBoard::FinishSlide() {
    mSearchStart = -1;
    ClearSearch();
    mClickCount = 0;
}

void FountainChipBoard::ClearSearch() {
    for (Cell &cell : mCells) {
        cell.mSelected = false;
        cell.mPath.clear();
        cell.mReachable = false;
        cell.mMarked = false;
    }
    mWalk.clear();
}

void FountainChipBoard::Reset() {
    for (Cell &cell : mCells) {
        // A cell that started spent comes back free rather than spent.
        cell.mType = cell.mStartType == kSpent ? kFree : cell.mStartType;
        cell.mSelected = false;
        cell.mActive = true;
    }
    mClickCount = 0;
}

void FountainChipBoard::Load() {
    for (int i = 0; i < GetCellCount(); ++i) {
        Cell &cell = mCells[i];
        cell.mActive = GetSceneBool(Key(L"ACTIVE_CELL_%d", i), cell.mActive);
        const int type = GetSceneInt(Key(L"TYPE_%d", i), cell.mType);
        // The active flag is taken as stored; only the type is checked.
        if (IsValidType(type))
            cell.mType = type;
        else
            KitLog::write("FountainChipBoard: cell %d has type %d, out of range; it keeps type %d", i, type,
                          cell.mType);
    }
}

void FountainChipBoard::Save() const {
    for (int i = 0; i < GetCellCount(); ++i) {
        SetSceneBool(Key(L"ACTIVE_CELL_%d", i), mCells[i].mActive);
        SetSceneInt(Key(L"TYPE_%d", i), mCells[i].mType);
    }
}

int FountainChipBoard::GetSelected() const {
    for (int i = 0; i < GetCellCount(); ++i)
        if (mCells[i].mSelected)
            return i;
    return -1;
}

int FountainChipBoard::IndexAt(int column, int row) const {
    for (int i = 0; i < GetCellCount(); ++i)
        if (mCells[i].mColumn == column && mCells[i].mRow == row)
            return i;
    return -1;
}

void FountainChipBoard::Cancel() {
    for (Cell &cell : mCells) {
        cell.mReachable = false;
        cell.mSelected = false;
        cell.mMarked = false;
    }
    mClickCount = 0;
}

}  // namespace Vesk
