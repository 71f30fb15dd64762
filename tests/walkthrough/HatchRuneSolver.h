// A solver of the hatch's rune box through the board's own turns, for the board's tests and the walkthrough: a
// breadth-first search over the layouts the turns reach, so the turns it gives are as few as they can be.
#pragma once

#include <map>
#include <queue>
#include <vector>

#include "game/content/minigames/HatchRuneBoard.h"

namespace HatchRune {

using Board = Vesk::HatchRuneBoard;

// The shortest list of turns (true: clockwise) that empties the box from the layout; empty when none within
// the depth.
inline std::vector<bool> Solve(const Board &start, int depth) {
    std::map<Board::Layout, std::vector<bool>> seen = {{start.GetLayout(), {}}};
    std::queue<Board> open;
    open.push(start);
    while (!open.empty()) {
        const Board board = open.front();
        open.pop();
        const std::vector<bool> path = seen[board.GetLayout()];
        if (int(path.size()) >= depth)
            continue;
        for (bool clockwise : {true, false}) {
            Board next = board;
            next.Move(clockwise);
            if (seen.count(next.GetLayout()))
                continue;
            std::vector<bool> longer = path;
            longer.push_back(clockwise);
            if (next.IsEmpty())
                return longer;
            seen[next.GetLayout()] = longer;
            open.push(next);
        }
    }
    return {};
}

}  // namespace HatchRune
