// Each puzzle played to its end with the mouse, through the moves its board model says solve it.
#include "WalkthroughRunner.h"

#include "core/FPoint.h"
#include "game/content/minigames/CH1_Jewelry_Workshop_SecretDoorMG.h"
#include "game/content/minigames/CH1_Jewelry_Workshop_Table_JewelerMG.h"
#include "game/content/minigames/JewelerTableBoard.h"
#include "game/content/minigames/SecretDoorBoard.h"

using namespace Vesk;

namespace {

template <class Puzzle>
Puzzle *Open(WalkthroughRunner &runner, std::string &error) {
    auto *puzzle = dynamic_cast<Puzzle *>(runner.Scene());
    if (!puzzle)
        error = "the puzzle is not open";
    return puzzle;
}

// Five pictures, each piece carried from where it lies to its place in the picture.
bool SolveSecretDoor(WalkthroughRunner &runner, std::string &error) {
    auto *puzzle = Open<CH1_Jewelry_Workshop_SecretDoorMG>(runner, error);
    if (!puzzle)
        return false;
    CH1_Jewelry_Workshop_SecretDoorMG::Board &board = *puzzle->GetBoard();
    while (!board.GetModel().IsSolved()) {
        const int level = board.GetModel().GetLevel();
        for (int piece = 0; piece < SecretDoorBoard::kPieces; ++piece) {
            if (board.GetModel().IsPlaced(piece))
                continue;
            const auto *gem = board.GetGem(piece);
            runner.ClickAt(gem->GetX(), gem->GetY());
            const FPoint target = SecretDoorBoard::TargetOf(level, piece);
            runner.MoveTo(target.mX, target.mY);
            runner.ClickAt(target.mX, target.mY);
            runner.Seconds(0.7f);
            if (!board.GetModel().IsPlaced(piece) && board.GetModel().GetLevel() == level) {
                error = "piece " + std::to_string(piece) + " of picture " + std::to_string(level) + " did not stay";
                return false;
            }
        }
        // The next picture comes up after the finished one has shown.
        runner.Seconds(2.0f);
    }
    return true;
}

// The four lines drawn cell by cell, each from its flower to its bowl, in the order the table selects them.
bool SolveJewelerTable(WalkthroughRunner &runner, std::string &error) {
    auto *puzzle = Open<CH1_Jewelry_Workshop_Table_JewelerMG>(runner, error);
    if (!puzzle)
        return false;
    for (int colour = puzzle->GetBoard().NextColour(); colour >= 0; colour = puzzle->GetBoard().NextColour()) {
        for (int cell : JewelerTableBoard::SolutionOf(colour)) {
            const FPoint centre = JewelerTableBoard::CentreOf(cell);
            runner.ClickAt(centre.mX, centre.mY);
        }
        if (!puzzle->GetBoard().IsColourDone(colour)) {
            error = "line " + std::to_string(colour) + " was not completed";
            return false;
        }
        // The next flower holds the mouse while the line's pictures settle.
        runner.Seconds(1.2f);
    }
    return true;
}

}  // namespace

const std::map<std::string, WalkthroughRunner::Solver> &PuzzleSolvers() {
    static const std::map<std::string, WalkthroughRunner::Solver> solvers = {
        {"CH1-Jewelry-Workshop-SecretDoorMG", SolveSecretDoor},
        {"CH1-Jewelry-Workshop-Table-JewelerMG", SolveJewelerTable},
    };
    return solvers;
}
