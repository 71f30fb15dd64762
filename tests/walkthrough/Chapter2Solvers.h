// The solvers of chapter 2's puzzles: each plays its board's moves with the mouse in the open puzzle and, when
// one does not take, says which in `error`.
#pragma once

#include <string>
#include <vector>

class WalkthroughRunner;

namespace Vesk {
class AngelGemBoard;
class CommodeBox;
class PantheonEntryBoard;
}

namespace PuzzleSolving {

// The shortest run of direction presses that joins a diadem from the board as it stands; empty when none does.
std::vector<int> PantheonEntrySolution(const Vesk::PantheonEntryBoard &board);
bool SolvePantheonEntry(WalkthroughRunner &runner, std::string &error);
// The box turned once, its marbles dropped until none moves.
Vesk::CommodeBox CommodeAfterTurn(const Vesk::CommodeBox &box, int direction);
// The shortest run of turns that fills the goal from the box as it stands; empty when none does.
std::vector<int> CommodeSolution(const Vesk::CommodeBox &box);
bool SolveCommode(WalkthroughRunner &runner, std::string &error);
// The shortest run of button presses that brings every gem home; empty when none does.
std::vector<int> AngelSolution(const Vesk::AngelGemBoard &board);
bool SolveAngel(WalkthroughRunner &runner, std::string &error);
// The confidant's gems swapped home, socket by socket.
bool SolveConfidant(WalkthroughRunner &runner, std::string &error);
// The pictures of the open wall or mosaic carried to their places, the topmost loose one first.
bool SolvePicturePlacing(WalkthroughRunner &runner, std::string &error);

}  // namespace PuzzleSolving
