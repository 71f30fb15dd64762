// A solver of the halberds' floor through its moves, for the walkthrough and the trap's own tests: each plate still
// waiting, in its order, takes the next stone that lies at home.
#pragma once

#include <vector>

#include "game/content/minigames/HalberdsPlateBoard.h"

namespace Halberds {

using Board = Vesk::HalberdsPlateBoard;

struct Move {
    int mStone;
    int mCell;
};

// The drops that press every plate still waiting, from the board as it stands, each played on a copy and kept only
// when it presses its plate; empty when the board is solved already or some drop would not press.
inline std::vector<Move> Solve(const Board &start) {
    Board board = start;
    std::vector<Move> moves;
    for (int stone = 0; stone < Board::kStones && board.NextPlate() != Board::kHome; ++stone) {
        if (board.CellOf(stone) != Board::kHome)
            continue;
        const int plate = board.NextPlate();
        if (board.DropStone(stone, plate) != Board::Drop::kPressed)
            return {};
        moves.push_back({stone, plate});
    }
    return board.AllStonesPlaced() ? moves : std::vector<Move>{};
}

}  // namespace Halberds
