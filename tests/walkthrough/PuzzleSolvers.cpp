// Each puzzle played to its end with the mouse, through the moves its board model says solve it.
#include "PuzzleSolvers.h"

#include <set>

#include "Chapter2Solvers.h"
#include "DiamondTrapSolver.h"
#include "GraphSolver.h"
#include "HalberdsSolver.h"
#include "HatchRuneSolver.h"
#include "NecklaceSolver.h"
#include "TrapJewellerSolver.h"
#include "TreasuryBoxSolver.h"
#include "WalkthroughRunner.h"
#include "core/FPoint.h"
#include "game/CannonSightSolver.h"
#include "game/NecklaceCrystalPoint.h"
#include "game/content/minigames/CE_DresdenTreasury_boxMG.h"
#include "game/content/minigames/CE_ExhibitionOrganizerEstate_TrapJewellerMG.h"
#include "game/content/minigames/CE_PavilionCellar_HatchMG.h"
#include "game/content/minigames/CE_SecretRoomMG.h"
#include "game/content/minigames/CE_Wharf_CannonMG.h"
#include "game/content/minigames/CH1_Fountain_Trevi_FountainMG.h"
#include "game/content/minigames/CH1_Jewelry_Workshop_SecretDoorMG.h"
#include "game/content/minigames/CH1_Jewelry_Workshop_Table_JewelerMG.h"
#include "game/content/minigames/CH1_Spain_Square_ColonnaSquareEntranceMG.h"
#include "game/content/minigames/CH1_Spanish_Stairway_VillainPortraitMG.h"
#include "game/content/minigames/CH3_SecretRoomNecklaceMG.h"
#include "game/content/minigames/CH3_Secret_room_DiamondTrapMG.h"
#include "game/content/minigames/CH3_Villa_Borghese_HalberdsMG.h"
#include "game/content/minigames/ColonnaLockBoard.h"
#include "game/content/minigames/DiamondTrapLayout.h"
#include "game/content/minigames/FountainChipBoard.h"
#include "game/content/minigames/JewelerTableBoard.h"
#include "game/content/minigames/SecretDoorBoard.h"
#include "game/content/minigames/VillainPortraitBoard.h"
#include "game/scenes/MotionCatcher.h"
#include "objects/GameObjRef.h"

using namespace Vesk;

namespace {

using Fountain = CH1_Fountain_Trevi_FountainMG;
using Portrait = CH1_Spanish_Stairway_VillainPortraitMG;
using Face = VillainPortraitBoard;
using ColonnaLock = CH1_Spain_Square_ColonnaSquareEntranceMG;

// Game time, seconds, a puzzle may take to hand the mouse back after an animation.
constexpr float kInputBound = 5.0f;

// A dynamic_cast of the runner's scene, null both when no scene is open and when another one is;
// only then is error written.
template <class Puzzle>
Puzzle *Open(WalkthroughRunner &runner, std::string &error) {
    auto *puzzle = dynamic_cast<Puzzle *>(runner.Scene());
    if (!puzzle)
        error = "the puzzle is not open";
    return puzzle;
}

// The open puzzle of that class once it takes clicks and is being played; null, with why, otherwise.
template <class Puzzle>
Puzzle *Playing(WalkthroughRunner &runner, const char *what, std::string &error) {
    auto *puzzle = Open<Puzzle>(runner, error);
    if (!puzzle)
        return nullptr;
    // Mouse layer 0 is what every wait in this file takes as the puzzle accepting clicks; the
    // state is checked only after that wait, so a puzzle whose opening ends in another state is
    // reported with its state number.
    if (!runner.RunUntil([&] { return puzzle->GetMouseLayer() == 0; }, kInputBound)) {
        error = std::string(what) + " takes no clicks";
        return nullptr;
    }
    if (puzzle->GetGameState() != MiniGameSceneBase::kPlaying) {
        error = std::string(what) + " is not being played (state " + std::to_string(puzzle->GetGameState()) + ")";
        return nullptr;
    }
    return puzzle;
}

// The puzzle is still the scene and still being played: nothing of it is read once it has left.
template <class Puzzle>
bool StillPlaying(WalkthroughRunner &runner, const Puzzle *puzzle) {
    // The scene is compared first and && stops there when it differs, so GetGameState is called
    // only on the scene the runner still holds.
    return runner.Scene() == puzzle && puzzle->GetGameState() == MiniGameSceneBase::kPlaying;
}

// A wait for the puzzle to take clicks again after a move, or to stop being played; false when neither comes.
template <class Puzzle>
bool Rested(WalkthroughRunner &runner, Puzzle *puzzle, float seconds) {
    // A puzzle that stops being played during the wait counts as rested, so callers test
    // StillPlaying again before they read its board.
    return runner.RunUntil([&] { return !StillPlaying(runner, puzzle) || puzzle->GetMouseLayer() == 0; }, seconds);
}

// Five pictures, each piece carried from where it lies to its place in the picture. The last piece solves the
// puzzle, which then leaves on its own: nothing of it is read after that drop.
bool SolveSecretDoor(WalkthroughRunner &runner, std::string &error) {
    auto *puzzle = Open<CH1_Jewelry_Workshop_SecretDoorMG>(runner, error);
    if (!puzzle)
        return false;
    CH1_Jewelry_Workshop_SecretDoorMG::Board &board = *puzzle->GetBoard();
    const SecretDoorBoard &model = board.GetModel();
    // picture counts the pictures tried while the model is unsolved; reaching kLevels means the
    // level never moved on, and error names the level the model still shows.
    for (int picture = 0; !model.IsSolved(); ++picture) {
        const int level = model.GetLevel();
        if (picture == SecretDoorBoard::kLevels) {
            error = "picture " + std::to_string(level) + " does not come up";
            return false;
        }
        // Leaving as soon as the level changes keeps the remaining piece numbers from being
        // clicked against the next picture's board.
        for (int piece = 0; piece < SecretDoorBoard::kPieces && model.GetLevel() == level; ++piece) {
            if (model.IsPlaced(piece))
                continue;
            const auto *gem = board.GetGem(piece);
            // A piece is carried with two clicks, one on its gem where it lies and one on its
            // target, with the mouse moved onto the target in between.
            runner.ClickAt(gem->GetX(), gem->GetY());
            const FPoint target = SecretDoorBoard::TargetOf(level, piece);
            runner.MoveTo(target.mX, target.mY);
            runner.ClickAt(target.mX, target.mY);
            // Tested before the 0.7 s wait, which is only for pieces that leave the puzzle still
            // open.
            if (model.IsSolved())
                return true;
            runner.Seconds(0.7f);
            // The level test lets the piece that finishes a picture pass: after it the model is on
            // the next level, where IsPlaced of that number need not hold.
            if (!model.IsPlaced(piece) && model.GetLevel() == level) {
                error = "piece " + std::to_string(piece) + " of picture " + std::to_string(level) + " did not stay";
                return false;
            }
        }
        if (model.GetLevel() == level) {
            error = "picture " + std::to_string(level) + " was not finished with every piece in place";
            return false;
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
    // NextColour is asked again after each line and a negative answer ends the loop, so the order
    // follows the board; each line is one click per cell of SolutionOf.
    for (int colour = puzzle->GetBoard().NextColour(); colour >= 0; colour = puzzle->GetBoard().NextColour()) {
        for (int cell : JewelerTableBoard::SolutionOf(colour)) {
            const FPoint centre = JewelerTableBoard::CentreOf(cell);
            runner.ClickAt(centre.mX, centre.mY);
        }
        // Read after the line's last click and before the wait, which only holds off the next
        // line.
        if (!puzzle->GetBoard().IsColourDone(colour)) {
            error = "line " + std::to_string(colour) + " was not completed";
            return false;
        }
        // The next flower holds the mouse while the line's pictures settle.
        runner.Seconds(1.2f);
    }
    return true;
}

// Depth first through the board's presses; boards known to be lost are remembered.
bool SearchFountain(const FountainChipBoard &board, std::set<std::vector<int>> &lost,
                    std::vector<std::pair<int, int>> &moves) {
    // A solved board ends the search with moves holding the path that led to it.
    if (board.IsSolved())
        return true;
    // Boards are remembered by FountainTypes alone, so boards with the same type in every cell
    // count as one whatever else differs.
    if (lost.count(PuzzleSolving::FountainTypes(board)))
        return false;
    for (int from = 0; from < board.GetCellCount(); ++from) {
        const int type = board.GetCell(from).mType;
        // Spent and free cells hold no chip to press.
        if (type == FountainChipBoard::kSpent || type == FountainChipBoard::kFree)
            continue;
        FountainChipBoard selected = board;
        // Every press is tried on a copy, so the board this call holds never changes; a press that
        // does not select, or below one that does not move, abandons this board without adding it
        // to lost.
        if (selected.Press(from) != FountainChipBoard::Click::kSelected)
            return false;
        for (int to = 0; to < selected.GetCellCount(); ++to) {
            if (!selected.GetCell(to).mReachable)
                continue;
            FountainChipBoard moved = selected;
            if (moved.Press(to) != FountainChipBoard::Click::kMoved)
                return false;
            // FinishSlide ends the chip's slide at once, so the next press sees the board after
            // it.
            moved.FinishSlide();
            moves.emplace_back(from, to);
            if (SearchFountain(moved, lost, moves))
                return true;
            moves.pop_back();
        }
    }
    // Only a board whose every press was tried without success is marked lost.
    lost.insert(PuzzleSolving::FountainTypes(board));
    return false;
}

// Every chip spent, from the board as it stands.
bool SolveFountain(WalkthroughRunner &runner, std::string &error) {
    const Fountain *fountain = Playing<Fountain>(runner, "the fountain", error);
    if (!fountain)
        return false;
    // Planned on the board as it stands; the moves are then played with the mouse, each checked by
    // MoveFountainChip.
    const std::vector<std::pair<int, int>> moves = PuzzleSolving::FountainSolution(fountain->GetBoard());
    if (moves.empty()) {
        error = "the fountain's board cannot be solved from here";
        return false;
    }
    return PuzzleSolving::PlayFountainMoves(runner, moves, error);
}

// Both faces, each once the sketch cards have changed places.
bool SolveVillainPortrait(WalkthroughRunner &runner, std::string &error) {
    // The scene is opened again on every level because a solved identikit may already have left; a
    // solved state ends early, and after kLevels levels the state must be solved.
    for (int level = 0; level < Face::kLevels; ++level) {
        const Portrait *portrait = Open<Portrait>(runner, error);
        if (!portrait)
            return false;
        if (portrait->GetGameState() == MiniGameSceneBase::kSolved)
            return true;
        if (!PuzzleSolving::SolvePortraitLevel(runner, error))
            return false;
    }
    const Portrait *portrait = Open<Portrait>(runner, error);
    if (!portrait)
        return false;
    if (portrait->GetGameState() != MiniGameSceneBase::kSolved) {
        error = "both faces were found, but the identikit is not solved";
        return false;
    }
    return true;
}

// The rune box emptied by its arrows, each turn the search gives; the box is still again before the next press.
bool SolveHatch(WalkthroughRunner &runner, std::string &error) {
    using Hatch = CE_PavilionCellar_HatchMG;
    Hatch *hatch = Playing<Hatch>(runner, "the hatch", error);
    if (!hatch)
        return false;
    // A depth of 16 turns bounds the breadth-first search, so a box needing more gives no turns
    // and the error below.
    const std::vector<bool> turns = HatchRune::Solve(hatch->GetBoard()->GetModel(), 16);
    if (turns.empty()) {
        error = "the hatch's box cannot be emptied from here";
        return false;
    }
    // Each click is preceded by a check that the hatch is still the scene and still playing.
    for (size_t turn = 0; turn < turns.size(); ++turn) {
        if (!StillPlaying(runner, hatch)) {
            error = "the hatch stopped being played before turn " + std::to_string(turn + 1);
            return false;
        }
        // The odd arrows turn the box clockwise.
        runner.ClickObject(hatch->GetButton(turns[turn] ? 1 : 0));
        // Up to 10 game seconds for the box to settle before the next arrow.
        if (!Rested(runner, hatch, 10)) {
            error = "turn " + std::to_string(turn + 1) + " did not come to rest";
            return false;
        }
    }
    return true;
}

// A press at `from`, the mouse carried to `to` in four moves with the button held, and let go there. False, the
// button let go where it went down, when `taken` says the press took nothing up.
bool Stroke(WalkthroughRunner &runner, FPoint from, FPoint to, const std::function<bool()> &taken = nullptr) {
    // The mouse is moved onto `from` before the press, then in four even steps: from (0, 0) to
    // (100, 40) it passes (25, 10), (50, 20), (75, 30) and (100, 40), where it lets go. Without
    // `taken` no check is made and the stroke returns true.
    runner.MoveTo(from.mX, from.mY);
    runner.PressAt(from.mX, from.mY);
    if (taken && !taken()) {
        runner.ReleaseAt(from.mX, from.mY);
        return false;
    }
    for (int step = 1; step <= 4; ++step)
        runner.MoveTo(from.mX + (to.mX - from.mX) * float(step) / 4, from.mY + (to.mY - from.mY) * float(step) / 4);
    runner.ReleaseAt(to.mX, to.mY);
    return true;
}

// The rope trap: the crystals moved to their slots in the fewest clicks, then, once the cover has slid away, the
// ropes pulled in their order.
bool SolveTrapJeweller(WalkthroughRunner &runner, std::string &error) {
    using Trap = CE_ExhibitionOrganizerEstate_TrapJewellerMG;
    Trap *trap = Playing<Trap>(runner, "the rope trap", error);
    if (!trap)
        return false;
    const TrapJeweller::Board &board = trap->GetBoard();
    // Crystals already finished are skipped, so a trap whose cover is gone goes straight to its
    // ropes.
    if (!board.AreJewelsFinished()) {
        const std::vector<int> clicks = TrapJeweller::Solve(board);
        // No clicks with the crystals already right is not an error: the loop below is skipped and
        // only the wait for the cover runs.
        if (clicks.empty() && !board.AreJewelsRight()) {
            error = "the trap's crystals cannot be set right from here";
            return false;
        }
        for (size_t click = 0; click < clicks.size(); ++click) {
            // Each click names a crystal by its index in GetJewels.
            runner.ClickObject(trap->GetJewels()[size_t(clicks[click])]);
            // A crystal slides for a second before the next takes a click.
            runner.Seconds(1.05f);
            if (!Rested(runner, trap, kInputBound)) {
                error = "crystal click " + std::to_string(click + 1) + " did not come to rest";
                return false;
            }
        }
        // The cover slides away with the crystals.
        if (!runner.RunUntil([&] { return board.AreJewelsFinished() && trap->GetMouseLayer() == 0; }, 8)) {
            error = "the crystals are set but the cover stays";
            return false;
        }
    }
    // Pulled ropes are skipped, so only the ones still hanging are clicked, in index order.
    for (int rope = 0; rope < TrapJeweller::Board::kRopes; ++rope) {
        if (board.IsRopePulled(rope))
            continue;
        if (!StillPlaying(runner, trap)) {
            error = "the trap stopped being played before rope " + std::to_string(rope);
            return false;
        }
        runner.ClickObject(trap->GetRope(rope));
        if (!Rested(runner, trap, kInputBound)) {
            error = "rope " + std::to_string(rope) + " did not come to rest";
            return false;
        }
    }
    return true;
}

// The treasury box's tiles cleared in pairs, the lever pulled before a pair that needs it.
bool SolveTreasuryBox(WalkthroughRunner &runner, std::string &error) {
    using Box = CE_DresdenTreasury_boxMG;
    Box *box = Playing<Box>(runner, "the treasury box", error);
    if (!box)
        return false;
    const TreasuryBox::Board &model = box->GetBoard()->GetModel();
    // The pairs are planned on the model as it stands.
    const std::vector<TreasuryBox::Move> moves = TreasuryBox::Solve(model);
    if (moves.empty()) {
        error = "the treasury box cannot be cleared from here";
        return false;
    }
    // A tile's picture is looked up afresh for each move, among the pictures the board holds at
    // that moment; null when none carries the tile, which the move then reports.
    const auto pictureOf = [&](int tile) -> const BaseGameObj * {
        for (const Box::Picture *picture : box->GetBoard()->GetPictures())
            if (picture->GetTile() == tile)
                return picture;
        return nullptr;
    };
    for (size_t index = 0; index < moves.size(); ++index) {
        const TreasuryBox::Move &move = moves[index];
        const std::string what = "pair " + std::to_string(index + 1) + " of " + std::to_string(moves.size());
        if (!StillPlaying(runner, box)) {
            error = "the box stopped being played before " + what;
            return false;
        }
        // The lever is pulled only before a pair the plan marks; IsLeverOn is read straight after
        // the click, before the wait.
        if (move.mLever) {
            runner.ClickObject(box->GetCatcher("CATHCER_USE_CHEATS"));
            if (!model.IsLeverOn() || !Rested(runner, box, kInputBound)) {
                error = what + ": the lever did not take";
                return false;
            }
        }
        const BaseGameObj *first = pictureOf(move.mFirst), *second = pictureOf(move.mSecond);
        if (!first || !second) {
            error = what + ": a tile has no picture";
            return false;
        }
        runner.ClickObject(first);
        runner.ClickObject(second);
        // The pair leaves and the tiles above fall before the next click counts.
        runner.Seconds(1.6f);
        if (!Rested(runner, box, kInputBound)) {
            error = what + " did not come to rest";
            return false;
        }
    }
    return true;
}

// The rope mechanism's graph untangled: each node carried by the mouse to its place in a drawing without crossings.
bool SolveSecretRoomGraph(WalkthroughRunner &runner, std::string &error) {
    using Mechanism = CE_SecretRoomMG;
    Mechanism *mechanism = Playing<Mechanism>(runner, "the rope mechanism", error);
    if (!mechanism)
        return false;
    const Graph::Board &model = mechanism->GetBoard();
    // Solve tries each ring on a copy and returns only moves that leave the copy solved.
    const std::vector<Graph::Move> moves = Graph::Solve(model);
    if (moves.empty()) {
        error = "the graph cannot be untangled from here";
        return false;
    }
    for (const Graph::Move &move : moves) {
        // Leaving the loop once the mechanism stops being played is no error here; IsSolved after
        // the loop decides.
        if (!StillPlaying(runner, mechanism))
            break;
        // The grip is chosen from the nodes where they stand now, so nodes moved earlier count as
        // covers.
        FPoint grip;
        if (!Graph::GripOf(model, move.mNode, grip)) {
            error = "node " + std::to_string(move.mNode) + " is covered all over";
            return false;
        }
        // No `taken` check is passed, so the stroke always runs to its release.
        Stroke(runner, grip, move.mTo);
    }
    if (!model.IsSolved()) {
        error = "every node was carried, but the graph is still tangled";
        return false;
    }
    return true;
}

// The cannon's sight: the overlay zoomed out as far as it goes, then the arrows held until it lies on the city,
// the last one a few frames past it, as a player's hand is.
bool SolveCannon(WalkthroughRunner &runner, std::string &error) {
    using Cannon = CE_Wharf_CannonMG;
    Cannon *cannon = Playing<Cannon>(runner, "the cannon", error);
    if (!cannon)
        return false;
    const CannonSightBoard &board = *cannon->GetBoard();
    // At most three zoom-out clicks, stopping early once the rotation has reached -kZoomLimit; the
    // button's position is read on each click.
    for (int click = 0; click < 3 && board.GetZoomRotation() > -CannonSightBoard::kZoomLimit; ++click) {
        const BaseGameObj *zoom = cannon->GetControl(CannonSightBoard::kZoomOut);
        runner.ClickAt(zoom->GetX(), zoom->GetY());
    }
    // Each hold pairs a control with the number of frames its arrow is held down.
    std::vector<std::pair<int, int>> holds = CannonSight::SolvePans(board);
    if (holds.empty()) {
        error = "the sight cannot be brought onto the city from here";
        return false;
    }
    // Three frames more on the last hold: a plan of 10 is held for 13.
    holds.back().second += 3;
    for (const auto &[control, frames] : holds) {
        if (!StillPlaying(runner, cannon))
            break;
        const BaseGameObj *arrow = cannon->GetControl(control);
        const float x = arrow->GetX(), y = arrow->GetY();
        runner.MoveTo(x, y);
        runner.PressAt(x, y);
        // The press counts as the first frame, so a hold of 5 frames waits four steps of 0.01 game
        // seconds before the release.
        for (int frame = 1; frame < frames; ++frame)
            runner.Seconds(0.01f);
        runner.ReleaseAt(x, y);
    }
    // The cannon is read only while it is still the scene; its leaving counts as won.
    if (runner.Scene() == cannon && cannon->GetGameState() == MiniGameSceneBase::kPlaying) {
        error = "the sight lies on the city, but the cannon is not won";
        return false;
    }
    return true;
}

// The halberds' stones carried from home onto the plates in their order, each drop judged before the next.
bool SolveHalberds(WalkthroughRunner &runner, std::string &error) {
    using Trap = CH3_Villa_Borghese_HalberdsMG;
    Trap *trap = Playing<Trap>(runner, "the halberds trap", error);
    if (!trap)
        return false;
    const HalberdsPlateBoard &board = trap->GetBoard();
    // The drops are planned on a copy of the floor.
    const std::vector<Halberds::Move> moves = Halberds::Solve(board);
    if (moves.empty()) {
        error = "the halberds' floor cannot be solved from here";
        return false;
    }
    for (const Halberds::Move &move : moves) {
        const std::string what = "stone " + std::to_string(move.mStone) + " onto cell " + std::to_string(move.mCell);
        if (!StillPlaying(runner, trap)) {
            error = "the trap stopped being played before " + what;
            return false;
        }
        const Trap::GameObj *stone = trap->GetStone(move.mStone);
        const Trap::CellObj *cell = trap->FindCellByIndex(move.mCell);
        // The press must leave this very stone in the dragger's hand; otherwise Stroke lets go
        // where it pressed and the move fails.
        if (!Stroke(runner, FPoint(stone->GetX(), stone->GetY()), FPoint(cell->GetX(), cell->GetY()),
                    [&] { return trap->GetDragger()->GetDragged() == stone; })) {
            error = what + ": the press did not pick the stone up";
            return false;
        }
        // The drop is judged half a second later; the fifth right one wins and the trap leaves a second after.
        if (!Rested(runner, trap, kInputBound) ||
            (StillPlaying(runner, trap) && board.CellOf(move.mStone) != move.mCell)) {
            error = what + ": the drop did not press the plate";
            return false;
        }
    }
    return true;
}

// The necklace's crystals swapped by two clicks each, every move the search gives; the passes of a move run out
// before the next, and the board is then the one the move makes on the model.
bool SolveNecklace(WalkthroughRunner &runner, std::string &error) {
    using Necklace = CH3_SecretRoomNecklaceMG;
    Necklace *necklace = Playing<Necklace>(runner, "the necklace", error);
    if (!necklace)
        return false;
    const NecklaceCrystalBoard &board = necklace->GetBoard();
    const std::vector<::Necklace::Move> moves = ::Necklace::Solve(board);
    if (moves.empty()) {
        error = "the necklace's crystals cannot be merged to two from here";
        return false;
    }
    // Each crystal is clicked at a point of it that no other picture covers, found by
    // UncoveredPointOf; false when there is none.
    const auto click = [&](int id) {
        float x = 0, y = 0;
        if (!::Necklace::UncoveredPointOf(*necklace, id, x, y))
            return false;
        runner.ClickAt(x, y);
        return true;
    };
    for (size_t index = 0; index < moves.size(); ++index) {
        const ::Necklace::Move &move = moves[index];
        const std::string what = "swap " + std::to_string(index + 1) + " of " + std::to_string(moves.size()) +
                                 " (crystals " + std::to_string(move.first) + " and " + std::to_string(move.second) +
                                 ")";
        if (!StillPlaying(runner, necklace)) {
            error = "the necklace stopped being played before " + what;
            return false;
        }
        // The live board is copied and played by the model before any click, so the result can be
        // compared cell by cell once the passes end.
        NecklaceCrystalBoard expected = board;
        ::Necklace::Play(expected, move);
        // GetFirst confirms that the first click selected the crystal before the second is made.
        if (!click(move.first) || board.GetFirst() != move.first) {
            error = what + ": the first crystal was not selected";
            return false;
        }
        if (!click(move.second)) {
            error = what + ": the second crystal is covered all over";
            return false;
        }
        if (!Rested(runner, necklace, 10)) {
            error = what + ": the passes did not end";
            return false;
        }
        // Compared only while the necklace is still the scene; nothing is read once it has left.
        if (runner.Scene() == necklace && ::Necklace::Cells(board) != ::Necklace::Cells(expected)) {
            error = what + ": the board is not the one the move makes";
            return false;
        }
    }
    return true;
}

// The diamond trap's mirrors slid a cell a stroke, each through the free cells onto the winning layout.
bool SolveDiamondTrap(WalkthroughRunner &runner, std::string &error) {
    using Trap = CH3_Secret_room_DiamondTrapMG;
    Trap *trap = Playing<Trap>(runner, "the diamond trap", error);
    if (!trap)
        return false;
    const DiamondTrapLayout &layout = trap->GetBoard()->GetLayout();
    const std::vector<PuzzleSolving::DiamondTrapMove> moves = PuzzleSolving::DiamondTrapSolution(layout);
    if (moves.empty()) {
        error = "the diamond trap's mirrors cannot be brought into place from here";
        return false;
    }
    for (size_t index = 0; index < moves.size(); ++index) {
        const PuzzleSolving::DiamondTrapMove &move = moves[index];
        const std::string what = "move " + std::to_string(index + 1) + " of " + std::to_string(moves.size()) +
                                 " (mirror " + std::to_string(move.mMirror) + ")";
        if (!StillPlaying(runner, trap)) {
            error = "the trap stopped being played before " + what;
            return false;
        }
        // The expected cell is worked out on a copy before the stroke, and the stroke from the
        // layout before it changes; taken after the mirror moved, both would start from the wrong
        // cell.
        DiamondTrapLayout expected = layout;
        PuzzleSolving::PlayDiamondTrapMove(expected, move);
        const PuzzleSolving::DiamondTrapStroke stroke = PuzzleSolving::DiamondTrapStrokeOf(layout, move);
        Stroke(runner, stroke.mPress, stroke.mDrag);
        if (!Rested(runner, trap, kInputBound)) {
            error = what + " did not come to rest";
            return false;
        }
        // Once the trap is no longer played the final cell is not checked.
        if (StillPlaying(runner, trap) && !(layout.GetCell(move.mMirror) == expected.GetCell(move.mMirror))) {
            error = what + ": the mirror did not go to the next cell";
            return false;
        }
    }
    return true;
}

// SolveColonnaLock called with its third argument left out, fitting the two-argument form the
// solver table holds.
bool SolveColonna(WalkthroughRunner &runner, std::string &error) {
    return PuzzleSolving::SolveColonnaLock(runner, error);
}

}  // namespace

namespace PuzzleSolving {

// The type of every cell in the board's order: the key under which SearchFountain remembers lost
// boards.
std::vector<int> FountainTypes(const FountainChipBoard &board) {
    std::vector<int> types;
    for (const FountainChipBoard::Cell &cell : board.GetCells())
        types.push_back(cell.mType);
    return types;
}

// A fresh lost set for each call; the list is empty both when the search fails and when the board
// is solved already.
std::vector<std::pair<int, int>> FountainSolution(const FountainChipBoard &board) {
    std::set<std::vector<int>> lost;
    std::vector<std::pair<int, int>> moves;
    return SearchFountain(board, lost, moves) ? moves : std::vector<std::pair<int, int>>();
}

bool MoveFountainChip(WalkthroughRunner &runner, int from, int to, std::string &error) {
    const std::string move = "the chip from cell " + std::to_string(from) + " to cell " + std::to_string(to);
    auto *fountain = Open<Fountain>(runner, error);
    if (!fountain)
        return false;
    const FountainChipBoard &board = fountain->GetBoard();
    const std::vector<Fountain::Cell *> &cells = fountain->GetCells();
    // Both cells are checked against the scene's cells before either is clicked.
    if (from < 0 || to < 0 || from >= int(cells.size()) || to >= int(cells.size())) {
        error = move + ": no such cell";
        return false;
    }
    runner.ClickAt(cells[from]->GetX(), cells[from]->GetY());
    // Each click is checked on the model right after it, so the message says which step failed.
    if (board.GetSelected() != from) {
        error = move + ": the first click did not select it";
        return false;
    }
    if (!board.GetCell(to).mReachable) {
        error = move + ": its target is not lit";
        return false;
    }
    runner.ClickAt(cells[to]->GetX(), cells[to]->GetY());
    // The move is judged by the target cell's type turning kSpent on the model.
    if (board.GetCell(to).mType != FountainChipBoard::kSpent) {
        error = move + ": the second click did not move it";
        return false;
    }
    // Mouse layer 1 right after the move shows that the slide has taken the mouse.
    if (fountain->GetMouseLayer() != 1) {
        error = move + ": the slide does not hold the mouse";
        return false;
    }
    // The chip may die with a reset right after its slide.
    const GameObjRef<Fountain::Chip> chip(cells[to]->mChip);
    if (!chip.Get()) {
        error = move + ": no chip slides";
        return false;
    }
    // The wait ends when the chip stops or is gone, the latter seen through the reference turning
    // null.
    if (!runner.RunUntil([&] { return !chip.Get() || !chip.Get()->IsMoving(); }, kInputBound)) {
        error = move + ": the slide did not end";
        return false;
    }
    return true;
}

bool PlayFountainMoves(WalkthroughRunner &runner, const std::vector<std::pair<int, int>> &moves, std::string &error) {
    for (size_t index = 0; index < moves.size(); ++index)
        if (!MoveFountainChip(runner, moves[index].first, moves[index].second, error)) {
            // The failing move's place is put before its own message, as in "move 3 of 7, the chip
            // from cell 4 to cell 9: no such cell".
            error = "move " + std::to_string(index + 1) + " of " + std::to_string(moves.size()) + ", " + error;
            return false;
        }
    return true;
}

bool SolvePortraitLevel(WalkthroughRunner &runner, std::string &error) {
    Portrait *portrait = Playing<Portrait>(runner, "the identikit", error);
    if (!portrait)
        return false;
    const Face &model = portrait->GetBoard()->GetModel();
    const int level = model.GetLevel();
    const Face::Selection target = Face::Target(level);
    // The identikit leaves once solved: it is read only while it is still the scene.
    const auto playing = [&] {
        return runner.Scene() == portrait && model.GetLevel() == level &&
               portrait->GetGameState() == MiniGameSceneBase::kPlaying;
    };
    for (int kind = 0; kind < Face::kKinds && playing(); ++kind) {
        // The shorter way round the variants: with 6 variants, a target of 1 and variant 5 give
        // ahead (1 - 5 + 6) % 6 = 2, at most half, so the next arrow is used. Adding kVariants
        // keeps the difference from going negative.
        const int ahead = (target[kind] - model.GetVariant(kind) + Face::kVariants) % Face::kVariants;
        const int direction = ahead <= Face::kVariants / 2 ? Face::kNext : Face::kPrevious;
        const BaseGameObj *arrow = nullptr;
        // The arrow is found among the scene's objects by part and direction; if several match,
        // the last one is used.
        for (BaseGameObj *obj : portrait->GetBaseObjects())
            if (auto *button = dynamic_cast<Portrait::Button *>(obj);
                button && button->kind == kind && button->direction == direction)
                arrow = button;
        const std::string what = "the arrow of part " + std::to_string(kind) +
                                 (direction == Face::kNext ? " to the next" : " to the previous");
        if (!arrow) {
            error = what + ": no such arrow";
            return false;
        }
        // At most kVariants presses per part, and none once the level changes or the scene leaves.
        for (int press = 0; press < Face::kVariants && playing() && model.GetVariant(kind) != target[kind]; ++press) {
            const int before = model.GetVariant(kind);
            runner.ClickAt(arrow->GetX(), arrow->GetY());
            // The pictures slide before the next press counts.
            runner.Seconds(0.7f);
            // A press that leaves the variant unchanged while still playing means the arrow did
            // not take.
            if (playing() && model.GetVariant(kind) == before) {
                error = what + " did not take: part " + std::to_string(kind) + " stays on variant " +
                        std::to_string(before);
                return false;
            }
        }
    }
    // Still playing the same level once every part is set means the face was not accepted; a level
    // change or the scene leaving counts as success.
    if (playing()) {
        error = "the face of level " + std::to_string(level) + " was not found";
        return false;
    }
    return true;
}

bool SolveColonnaLock(WalkthroughRunner &runner, std::string &error, const std::function<void()> &afterTurn) {
    ColonnaLock *lock = Playing<ColonnaLock>(runner, "the Colonna lock", error);
    if (!lock)
        return false;
    const ColonnaLockBoard &board = lock->GetBoard();
    // The scene's chip objects must match the model's count, because they are indexed by chip
    // number.
    if (lock->GetChips().size() != size_t(ColonnaLockBoard::kChips)) {
        error = "the lock has " + std::to_string(lock->GetChips().size()) + " chips";
        return false;
    }
    for (int chip = 0; chip < ColonnaLockBoard::kChips; ++chip) {
        const int target = ColonnaLockBoard::TargetOf(chip);
        // Each chip is clicked until it shows its target symbol, at most kSymbols times; a click
        // that leaves the symbol unchanged is an error.
        for (int turn = 0; board.GetSymbol(chip) != target; ++turn) {
            const std::string what = "chip " + std::to_string(chip);
            if (turn == ColonnaLockBoard::kSymbols || lock->GetGameState() != MiniGameSceneBase::kPlaying) {
                error = what + " did not reach its symbol " + std::to_string(target);
                return false;
            }
            const int before = board.GetSymbol(chip);
            const BaseGameObj *obj = lock->GetChips()[chip];
            runner.ClickAt(obj->GetX(), obj->GetY());
            // afterTurn, when given, runs after each click and before the symbol is read again.
            if (afterTurn)
                afterTurn();
            if (board.GetSymbol(chip) == before) {
                error = what + " did not turn from symbol " + std::to_string(before);
                return false;
            }
        }
    }
    return true;
}

}  // namespace PuzzleSolving

const std::map<std::string, WalkthroughRunner::Solver> &PuzzleSolvers() {
    // Built once, on the first call; two keys share SolvePicturePlacing.
    static const std::map<std::string, WalkthroughRunner::Solver> solvers = {
        {"CH1-Jewelry-Workshop-SecretDoorMG", SolveSecretDoor},
        {"CH1-Jewelry-Workshop-Table-JewelerMG", SolveJewelerTable},
        {"CH1-Spanish-Stairway-VillainPortraitMG", SolveVillainPortrait},
        {"CH1-Fountain-Trevi-FountainMG", SolveFountain},
        {"CH1-Spain-Square-ColonnaSquareEntranceMG", SolveColonna},
        {"CH2-Bruno-House-PortraitsMG", PuzzleSolving::SolvePicturePlacing},
        {"CH2-CastleRoof-AngelMG", PuzzleSolving::SolveAngel},
        {"CH2-InnerSantAngelo-CommodeMG", PuzzleSolving::SolveCommode},
        {"CH2-JewelerHouse-ConfidantMG", PuzzleSolving::SolveConfidant},
        {"CH2-Pantheon-MosaicMG", PuzzleSolving::SolvePicturePlacing},
        {"CH2-PantheonExterior-EntryMG", PuzzleSolving::SolvePantheonEntry},
        {"CH3-Villa-Borghese-gallery-TrapsHalberdsMG", SolveHalberds},
        {"CH3-Secret-room-necklaceMG", SolveNecklace},
        {"CH3-Secret-room-DiamondTrapMG", SolveDiamondTrap},
        {"CorvamereBox", SolveCraftingBox},
        {"CE-PavilionCellar-HatchMG", SolveHatch},
        {"CE-ExhibitionOrganizerEstate-TrapJewellerMG", SolveTrapJeweller},
        {"CE-DresdenTreasury-boxMG", SolveTreasuryBox},
        {"CE-SecretRoomMG", SolveSecretRoomGraph},
        {"CE-Wharf-CannonMG", SolveCannon},
    };
    return solvers;
}
