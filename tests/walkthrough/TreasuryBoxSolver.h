// A solver of the treasury box's tiles through the board's moves, for the board's own tests and the puzzle's: a
// depth-first search over the pairs that may leave, those in one row or column before those that need the lever,
// each layout visited once.
#pragma once

#include <set>
#include <vector>

#include "game/content/minigames/TreasuryBoxBoard.h"

namespace TreasuryBox {

using Board = Vesk::TreasuryBoxBoard;

struct Move {
    int mFirst, mSecond;  // list positions, clicked in this order
    bool mLever;          // the lever is pulled before the clicks
};

// The box in the order of the symbol table, as the scene description makes it.
inline Board StartBoard() {
    Board board;
    for (int symbol = 0; symbol < Board::kSymbols; ++symbol)
        board.AddSymbol(symbol);
    return board;
}

// The lever, the two clicks, the fall and the end of the move, as the puzzle's timers run them. False, and the
// board as it was, when the pair does not leave.
inline bool Play(Board &board, const Move &move) {
    const Board before = board;
    if ((move.mLever && board.ToggleLever() != Board::Lever::kOn) ||
        board.PickTile(move.mFirst) != Board::Pick::kFirst || board.PickTile(move.mSecond) != Board::Pick::kPair) {
        board = before;
        return false;
    }
    board.DropFalling();
    board.FinishPair();
    return true;
}

inline std::vector<int> Layout(const Board &board) {
    std::vector<int> layout{board.GetLeverUses()};
    for (const Board::Tile &tile : board.GetTiles())
        layout.push_back(tile.mActive ? tile.mColumn * Board::kSize + tile.mRow : -1);
    return layout;
}

inline bool Search(const Board &board, std::set<std::vector<int>> &seen, std::vector<Move> &moves) {
    if (board.CountActive() == 0)
        return true;
    if (!seen.insert(Layout(board)).second)
        return false;
    const std::vector<Board::Tile> &tiles = board.GetTiles();
    for (bool lever : {false, true}) {
        if (lever && board.GetLeverUses() >= Board::kLeverUses)
            break;
        for (int a = 0; a < int(tiles.size()); ++a)
            for (int b = a + 1; b < int(tiles.size()); ++b) {
                const Board::Tile &one = tiles[a], &two = tiles[b];
                const bool aligned = one.mColumn == two.mColumn || one.mRow == two.mRow;
                if (!one.mActive || !two.mActive || one.mKind != two.mKind || aligned == lever)
                    continue;
                Board next = board;
                if (!Play(next, {a, b, lever}))
                    continue;
                moves.push_back({a, b, lever});
                if (Search(next, seen, moves))
                    return true;
                moves.pop_back();
            }
    }
    return false;
}

// The moves that clear the board from where it stands; none when it cannot be cleared.
inline std::vector<Move> Solve(const Board &board) {
    std::set<std::vector<int>> seen;
    std::vector<Move> moves;
    if (!Search(board, seen, moves))
        moves.clear();
    return moves;
}

}  // namespace TreasuryBox
