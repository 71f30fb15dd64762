// A solver of the necklace's crystal board through its moves, for the board's own tests, the puzzle's and the
// walkthrough: a depth-first search over the swaps that merge, each layout visited once.
#pragma once

#include <set>
#include <utility>
#include <vector>

#include "game/content/minigames/NecklaceCrystalBoard.h"

namespace Necklace {

using Board = Vesk::NecklaceCrystalBoard;
using Move = std::pair<int, int>;  // the ids of the crystals clicked first and second

inline std::vector<int> Cells(const Board &board) {
    std::vector<int> cells;
    for (int row = 0; row < Board::kSize; ++row)
        for (int column = 0; column < Board::kSize; ++column)
            cells.push_back(board.GetCell(row, column));
    return cells;
}

// The two crystals clicked, the pass after the swap and every chain pass run, as the puzzle's timers run them.
// False, and the board as it was, when the swap was refused or put back.
inline bool Play(Board &board, const Move &move) {
    const Board before = board;
    if (board.PressCrystal(move.first) != Board::Press::kSelected ||
        board.PressCrystal(move.second) != Board::Press::kSwapped || board.SettleSwap().mUndone) {
        board = before;
        return false;
    }
    while (!board.ChainPass().empty()) {
    }
    board.RebuildSeparators();
    return true;
}

inline bool Search(const Board &board, std::set<std::vector<int>> &seen, std::vector<Move> &moves) {
    if (board.IsSolved())
        return true;
    if (!seen.insert(Cells(board)).second)
        return false;
    const std::vector<Board::Crystal> crystals = board.GetCrystals();
    for (const Board::Crystal &a : crystals)
        for (const Board::Crystal &b : crystals) {
            // Equal crystals swapped change nothing.
            if (a.mValue == b.mValue || Board::SizeClassOf(a.mValue) != Board::SizeClassOf(b.mValue))
                continue;
            Board next = board;
            if (!Play(next, {a.mId, b.mId}))
                continue;
            moves.push_back({a.mId, b.mId});
            if (Search(next, seen, moves))
                return true;
            moves.pop_back();
        }
    return false;
}

// The moves that leave two crystals; empty when there are none.
inline std::vector<Move> Solve(const Board &board) {
    std::set<std::vector<int>> seen;
    std::vector<Move> moves;
    return Search(board, seen, moves) ? moves : std::vector<Move>{};
}

}  // namespace Necklace
