// A solver of the rope trap's crystals through the board's own moves, for the board's tests and the puzzle's: a
// breadth-first search over the arrangements the clicks reach, so the clicks it gives are as few as they can be.
#pragma once

#include <cstdint>
#include <queue>
#include <unordered_map>
#include <vector>

#include "game/content/minigames/TrapJewellerBoard.h"

namespace TrapJeweller {

using Board = Vesk::TrapJewellerBoard;
// The crystal in each slot, four bits a slot, 15 for the free one.
using Arrangement = std::uint64_t;

inline Arrangement ArrangementOf(const Board &board) {
    Arrangement arrangement = 0;
    for (int slot = 0; slot < Board::kSlots; ++slot)
        arrangement = arrangement << 4 | Arrangement(board.JewelIn(slot) & 15);
    return arrangement;
}

// The crystals (list positions) to click in turn from the board's arrangement to the right one; empty when it is
// right already or cannot be reached.
inline std::vector<int> Solve(const Board &start) {
    struct Step {
        Arrangement from;
        int jewel;
    };
    std::unordered_map<Arrangement, Step> seen;
    seen.reserve(1 << 19);
    std::queue<Board> open;
    seen[ArrangementOf(start)] = {ArrangementOf(start), -1};
    open.push(start);
    while (!open.empty()) {
        const Board board = open.front();
        open.pop();
        if (board.AreJewelsRight()) {
            std::vector<int> clicks;
            for (Arrangement at = ArrangementOf(board); seen[at].jewel >= 0; at = seen[at].from)
                clicks.insert(clicks.begin(), seen[at].jewel);
            return clicks;
        }
        for (int jewel = 0; jewel < board.GetJewelCount(); ++jewel) {
            Board next = board;
            if (next.ClickJewel(jewel).mStep == Board::Step::kNone)
                continue;
            if (seen.emplace(ArrangementOf(next), Step{ArrangementOf(board), jewel}).second)
                open.push(next);
        }
    }
    return {};
}

// A board of eight crystals listed in kind order, as the puzzle's description creates them.
inline Board FreshBoard() {
    Board board;
    for (int kind = 0; kind < Board::kRingSlots; ++kind)
        board.AddJewel(kind);
    return board;
}

}  // namespace TrapJeweller
