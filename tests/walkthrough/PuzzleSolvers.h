// The moves of the puzzle solvers, for the walkthrough and for the puzzles' own tests alike: each plays its
// board's moves with the mouse in the open puzzle and, when one does not take, says which in `error`.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

class WalkthroughRunner;

namespace Vesk {
class FountainChipBoard;
}

namespace PuzzleSolving {

// The fountain's chips: a type per cell, as the board lists them.
std::vector<int> FountainTypes(const Vesk::FountainChipBoard &board);
// The moves, as (from, to) cells, that solve the board as it stands, found through its presses alone; empty when
// it cannot be solved.
std::vector<std::pair<int, int>> FountainSolution(const Vesk::FountainChipBoard &board);
// A chip moved by its two clicks, its slide run to its end.
bool MoveFountainChip(WalkthroughRunner &runner, int from, int to, std::string &error);
bool PlayFountainMoves(WalkthroughRunner &runner, const std::vector<std::pair<int, int>> &moves, std::string &error);

// The identikit's current face clicked together, each part the shorter way round; the press that finds the face
// ends the level.
bool SolvePortraitLevel(WalkthroughRunner &runner, std::string &error);

// The Colonna lock's chips each turned on to their symbol of the code; `afterTurn` runs after every click.
bool SolveColonnaLock(WalkthroughRunner &runner, std::string &error, const std::function<void()> &afterTurn = nullptr);

}  // namespace PuzzleSolving
