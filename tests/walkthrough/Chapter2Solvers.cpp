#include "Chapter2Solvers.h"

#include <algorithm>
#include <map>
#include <queue>

#include "WalkthroughRunner.h"
#include "game/content/minigames/AngelGemBoard.h"
#include "game/content/minigames/CH2_CastleRoof_AngelMG.h"
#include "game/content/minigames/CH2_InnerSantAngelo_CommodeMG.h"
#include "game/content/minigames/CH2_JewelerHouse_ConfidantMG.h"
#include "game/content/minigames/CH2_PantheonExterior_EntryMG.h"
#include "game/content/minigames/CommodeBox.h"
#include "game/content/minigames/PantheonEntryBoard.h"
#include "game/content/minigames/PicturePlacingBoard.h"
#include "game/content/minigames/PicturePlacingScene.h"

using namespace Vesk;

namespace {

// Game time, seconds, a puzzle may take to hand the mouse back after an animation.
constexpr float kInputBound = 5.0f;

using Entry = CH2_PantheonExterior_EntryMG;
using Commode = CH2_InnerSantAngelo_CommodeMG;
using Angel = CH2_CastleRoof_AngelMG;
using Confidant = CH2_JewelerHouse_ConfidantMG;

// Each gem's socket, as one key.
std::vector<int> AngelKey(const AngelGemBoard &board) {
    std::vector<int> key;
    for (int gem = 0; gem < AngelGemBoard::kGems; ++gem)
        key.push_back(board.SocketOf(gem));
    return key;
}

// The board's cells as one key: the pieces and walls of every cell.
std::vector<int> EntryKey(const PantheonEntryBoard &board) {
    std::vector<int> key;
    for (int row = 0; row < PantheonEntryBoard::kRows; ++row)
        for (int column = 0; column < PantheonEntryBoard::kColumns; ++column)
            key.push_back(board.GetMask({row, column}));
    return key;
}

// The shortest run of moves (0 to `moves` - 1) from `start` to a solved board: breadth first over the boards the
// moves reach, each named by its key and remembering the move that reached it and the key before. `next(board,
// move, into)` makes the board a move leads to and says whether the move is allowed. Empty when none does.
template <class Board, class KeyOf, class Next>
std::vector<int> ShortestMoves(const Board &start, int moves, KeyOf keyOf, Next next) {
    using Key = decltype(keyOf(start));
    std::map<Key, std::pair<Key, int>> reached;
    std::queue<Board> boards;
    reached[keyOf(start)] = {keyOf(start), -1};
    boards.push(start);
    while (!boards.empty()) {
        const Board board = boards.front();
        boards.pop();
        if (board.IsSolved()) {
            std::vector<int> path;
            for (Key key = keyOf(board); reached[key].second >= 0;) {
                path.push_back(reached[key].second);
                key = Key(reached[key].first);
            }
            std::reverse(path.begin(), path.end());
            return path;
        }
        for (int move = 0; move < moves; ++move) {
            Board after = board;
            if (!next(board, move, after) || reached.count(keyOf(after)))
                continue;
            reached[keyOf(after)] = {keyOf(board), move};
            boards.push(after);
        }
    }
    return {};
}

}  // namespace

namespace PuzzleSolving {

std::vector<int> PantheonEntrySolution(const PantheonEntryBoard &start) {
    return ShortestMoves(start, 4, EntryKey, [](const PantheonEntryBoard &, int direction, PantheonEntryBoard &next) {
        return next.MoveToken(direction).mAllowed;
    });
}

// The token pushed with the direction buttons until a diadem is joined; the solved entry leaves on its own.
bool SolvePantheonEntry(WalkthroughRunner &runner, std::string &error) {
    auto *entry = dynamic_cast<Entry *>(runner.Scene());
    if (!entry) {
        error = "the Pantheon's entry is not open";
        return false;
    }
    const std::vector<int> presses = PantheonEntrySolution(entry->GetGrid());
    if (presses.empty()) {
        error = "the entry's board cannot be solved from here";
        return false;
    }
    for (size_t index = 0; index < presses.size(); ++index) {
        const std::string what = "press " + std::to_string(index + 1) + " of " + std::to_string(presses.size());
        if (!runner.RunUntil([&] { return entry->GetMouseLayer() == 0; }, kInputBound)) {
            error = what + ": the entry takes no clicks";
            return false;
        }
        const std::vector<int> before = EntryKey(entry->GetGrid());
        runner.ClickObject(entry->GetButton(presses[index]));
        if (entry->IsSolved())
            return true;
        if (EntryKey(entry->GetGrid()) == before) {
            error = what + ", direction " + std::to_string(presses[index]) + ", moved nothing";
            return false;
        }
    }
    error = "every press made, yet no diadem is joined";
    return false;
}

// Every loose picture pressed where it lies and carried to the place of the one the press took up.
bool SolvePicturePlacing(WalkthroughRunner &runner, std::string &error) {
    auto *puzzle = dynamic_cast<PicturePlacingScene *>(runner.Scene());
    if (!puzzle) {
        error = "no pictures to place here";
        return false;
    }
    const PicturePlacingBoard &board = puzzle->GetBoard();
    for (int move = 0; !board.AllPlaced(); ++move) {
        if (!runner.RunUntil([&] { return puzzle->GetMouseLayer() == 0; }, kInputBound)) {
            error = "the pictures take no clicks";
            return false;
        }
        const std::vector<int> &order = board.GetOrder();
        const auto loose =
            std::find_if(order.rbegin(), order.rend(), [&](int index) { return !board.IsPlaced(index); });
        if (loose == order.rend() || move == 2 * board.GetCount()) {
            error = "the pictures are not all placed after " + std::to_string(move) + " moves";
            return false;
        }
        const FPoint at = board.GetPos(*loose);
        runner.ClickAt(at.mX, at.mY);
        const int held = board.GetHeld();
        if (held == PicturePlacingBoard::kNone) {
            error = "a press on picture " + std::to_string(*loose) + " took nothing up";
            return false;
        }
        const FPoint target = board.GetTarget(held);
        runner.MoveTo(target.mX, target.mY);
        runner.ClickAt(target.mX, target.mY);
        if (!board.IsPlaced(held)) {
            error = "picture " + std::to_string(held) + " did not stay in its place";
            return false;
        }
    }
    return true;
}

CommodeBox CommodeAfterTurn(const CommodeBox &box, int direction) {
    CommodeBox next = box;
    next.Turn(direction);
    // The marbles drop until none moves, whatever order they fall in.
    for (CommodeBox::Grid before; before != next.GetGrid();) {
        before = next.GetGrid();
        for (int value = CommodeBox::kFirstBall; value < CommodeBox::kFirstBall + CommodeBox::kBalls; ++value)
            next.FallBall(value);
    }
    return next;
}

std::vector<int> CommodeSolution(const CommodeBox &start) {
    return ShortestMoves(
        start, 2, [](const CommodeBox &box) { return box.GetGrid(); },
        [](const CommodeBox &box, int direction, CommodeBox &next) {
            next = CommodeAfterTurn(box, direction);
            return true;
        });
}

// The box turned with its two buttons until the marbles fill the goal; each turn waits for the marbles to land.
bool SolveCommode(WalkthroughRunner &runner, std::string &error) {
    auto *commode = dynamic_cast<Commode *>(runner.Scene());
    if (!commode) {
        error = "the commode is not open";
        return false;
    }
    const CommodeBox &box = commode->GetBox();
    for (int turn = 0; !box.IsSolved(); ++turn) {
        const std::vector<int> turns = CommodeSolution(box);
        if (turns.empty() || turn == 4 * int(CommodeBox::N * CommodeBox::N)) {
            error = "the commode's box cannot be solved from here";
            return false;
        }
        if (!runner.RunUntil([&] { return commode->GetMouseLayer() == 0; }, kInputBound)) {
            error = "the commode takes no clicks";
            return false;
        }
        const auto button = std::find_if(commode->GetButtons().begin(), commode->GetButtons().end(),
                                         [&](const Commode::Button *one) { return one->GetDirection() == turns[0]; });
        if (button == commode->GetButtons().end()) {
            error = "no button turns the box in direction " + std::to_string(turns[0]);
            return false;
        }
        const CommodeBox::Grid expected = CommodeAfterTurn(box, turns[0]).GetGrid();
        runner.ClickObject(*button);
        // The turn, then the marbles' drops after 0.6 s.
        runner.Seconds(0.7f);
        if (!runner.RunUntil([&] { return box.IsSolved() || commode->GetMouseLayer() == 0; }, kInputBound)) {
            error = "the marbles of turn " + std::to_string(turn + 1) + " do not land";
            return false;
        }
        if (box.GetGrid() != expected && !box.IsSolved()) {
            error = "turn " + std::to_string(turn + 1) + " left the marbles elsewhere than foreseen";
            return false;
        }
    }
    return true;
}

std::vector<int> AngelSolution(const AngelGemBoard &start) {
    return ShortestMoves(start, AngelGemBoard::kButtons, AngelKey,
                         [](const AngelGemBoard &, int button, AngelGemBoard &next) {
                             next.Rotate(button);
                             return true;
                         });
}

// The angel's buttons pressed until every gem sits on its own socket; each press waits for the gems to stop.
bool SolveAngel(WalkthroughRunner &runner, std::string &error) {
    auto *angel = dynamic_cast<Angel *>(runner.Scene());
    if (!angel || !angel->GetBoard()) {
        error = "the angel is not open";
        return false;
    }
    const AngelGemBoard &board = angel->GetBoard()->GetModel();
    const std::vector<int> presses = AngelSolution(board);
    if (presses.empty()) {
        error = "the angel's gems cannot be solved from here";
        return false;
    }
    for (size_t index = 0; index < presses.size(); ++index) {
        const std::string what = "press " + std::to_string(index + 1) + " of " + std::to_string(presses.size());
        if (!runner.RunUntil([&] { return angel->GetMouseLayer() == 0; }, kInputBound)) {
            error = what + ": the angel takes no clicks";
            return false;
        }
        const std::vector<int> before = AngelKey(board);
        runner.ClickObject(angel->GetBoard()->GetButton(presses[index]));
        if (AngelKey(board) == before) {
            error = what + ", button " + std::to_string(presses[index]) + ", turned nothing";
            return false;
        }
    }
    return board.IsSolved() || (error = "every press made, yet the gems are not home", false);
}

// Socket by socket, the gem sitting there swapped with the one whose home it is; each swap waits for the glides.
bool SolveConfidant(WalkthroughRunner &runner, std::string &error) {
    auto *confidant = dynamic_cast<Confidant *>(runner.Scene());
    if (!confidant) {
        error = "the confidant's case is not open";
        return false;
    }
    const ConfidantGemBoard &board = confidant->GetBoard();
    for (int socket : ConfidantGemBoard::HomeIds()) {
        if (board.IsHome(socket))
            continue;
        int sitting = ConfidantGemBoard::kNone;
        for (int gem : ConfidantGemBoard::HomeIds())
            if (board.GetSocket(gem) == socket)
                sitting = gem;
        const BaseGameObj *first = sitting == ConfidantGemBoard::kNone ? nullptr : confidant->FindGem(sitting);
        const BaseGameObj *second = confidant->FindGem(socket);
        if (!first || !second) {
            error = "no gem to swap onto socket " + std::to_string(socket);
            return false;
        }
        if (!runner.RunUntil([&] { return confidant->GetMouseLayer() == 0; }, kInputBound)) {
            error = "the case takes no clicks";
            return false;
        }
        const float x1 = first->GetX(), y1 = first->GetY(), x2 = second->GetX(), y2 = second->GetY();
        runner.ClickAt(x1, y1);
        runner.ClickAt(x2, y2);
        // The longest glide, across the case, takes less than a second.
        runner.Seconds(1.0f);
        if (!board.IsHome(socket)) {
            error = "the swap onto socket " + std::to_string(socket) + " did not bring its gem home";
            return false;
        }
    }
    return board.AllHome() || (error = "every socket visited, yet the gems are not home", false);
}

}  // namespace PuzzleSolving
