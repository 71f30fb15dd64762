// A solver for the fountain's chip board through its presses alone: depth first, boards known to be lost
// remembered. The moves come out as (from, to) pairs of cell indices.
#pragma once

#include <set>
#include <utility>
#include <vector>

#include "game/content/minigames/FountainChipBoard.h"

namespace FountainChipSolver {

inline std::vector<int> Types(const Vesk::FountainChipBoard &board) {
    std::vector<int> types;
    for (const Vesk::FountainChipBoard::Cell &cell : board.GetCells())
        types.push_back(cell.mType);
    return types;
}

inline bool Solve(const Vesk::FountainChipBoard &board, std::set<std::vector<int>> &lost,
                  std::vector<std::pair<int, int>> &moves) {
    using Board = Vesk::FountainChipBoard;
    if (board.IsSolved())
        return true;
    if (lost.count(Types(board)))
        return false;
    for (int from = 0; from < board.GetCellCount(); ++from) {
        const int type = board.GetCell(from).mType;
        if (type == Board::kSpent || type == Board::kFree)
            continue;
        Board selected = board;
        if (selected.Press(from) != Board::Click::kSelected)
            return false;
        for (int to = 0; to < selected.GetCellCount(); ++to) {
            if (!selected.GetCell(to).mReachable)
                continue;
            Board moved = selected;
            if (moved.Press(to) != Board::Click::kMoved)
                return false;
            moved.FinishSlide();
            moves.emplace_back(from, to);
            if (Solve(moved, lost, moves))
                return true;
            moves.pop_back();
        }
    }
    lost.insert(Types(board));
    return false;
}

// The moves that solve the board as it stands; empty when it cannot be solved.
inline std::vector<std::pair<int, int>> Solution(const Vesk::FountainChipBoard &board) {
    std::set<std::vector<int>> lost;
    std::vector<std::pair<int, int>> moves;
    return Solve(board, lost, moves) ? moves : std::vector<std::pair<int, int>>();
}

}  // namespace FountainChipSolver
