/*
 * Plans the diamond trap on a copy of its layout and plays the plan back through the layout's own
 * Take, Drag and Drop. DiamondTrapSolution fills the targets one at a time: WayTo finds a
 * breadth-first path through free cells, and each step on it becomes a move that
 * PlayDiamondTrapMove applies to the copy at once, so later paths see mirrors where they now
 * stand. A move's stroke comes from DiamondTrapStrokeOf, the same one the walkthrough plays with
 * the mouse.
 */
#include "DiamondTrapSolver.h"

#include <algorithm>
#include <map>
#include <queue>

#include "game/content/minigames/DiamondTrapLayout.h"

using namespace Vesk;

namespace PuzzleSolving {

namespace {

using Layout = DiamondTrapLayout;
using Cell = Layout::Cell;

struct Target {
    int mKind;
    Cell mCell;
};
// The far cells first, so that the near ones do not close the ways round the sources.
const Target kTargets[] = {{3, {5, 3}}, {0, {5, 2}}, {3, {4, 2}}, {0, {4, 1}}, {2, {3, 4}}, {1, {3, 1}}};

constexpr int kAxes[] = {Layout::kDown, Layout::kRight, Layout::kUp, Layout::kLeft};

// Only kDown, kRight and kUp are matched, and any other axis steps left; Step({0, 0}, axis) gives
// an axis's unit offset.
Cell Step(Cell cell, int axis) {
    switch (axis) {
    case Layout::kDown:
        return {cell.mColumn, cell.mRow + 1};
    case Layout::kRight:
        return {cell.mColumn + 1, cell.mRow};
    case Layout::kUp:
        return {cell.mColumn, cell.mRow - 1};
    default:
        return {cell.mColumn - 1, cell.mRow};
    }
}

// The axes of the shortest way through free cells; empty when there is none (or nothing to go).
std::vector<int> WayTo(const Layout &layout, Cell from, Cell to) {
    // One number per cell, column * kRows + row, while the row stays within the board's rows.
    const auto key = [](Cell cell) { return cell.mColumn * Layout::kRows + cell.mRow; };
    std::map<int, std::pair<Cell, int>> cameFrom = {{key(from), {from, 0}}};
    std::queue<Cell> open;
    open.push(from);
    while (!open.empty()) {
        const Cell cell = open.front();
        open.pop();
        if (cell == to)
            break;
        for (int axis : kAxes) {
            const Cell next = Step(cell, axis);
            // The target must itself be free, so a target held by another mirror gives no way.
            if (!layout.IsCellFree(next.mColumn, next.mRow) || cameFrom.count(key(next)))
                continue;
            cameFrom[key(next)] = {cell, axis};
            open.push(next);
        }
    }
    std::vector<int> way;
    if (!cameFrom.count(key(to)))
        return way;
    for (Cell cell = to; !(cell == from); cell = cameFrom[key(cell)].first)
        way.push_back(cameFrom[key(cell)].second);
    std::reverse(way.begin(), way.end());
    return way;
}

}  // namespace

std::vector<DiamondTrapMove> DiamondTrapSolution(const DiamondTrapLayout &start) {
    Layout layout = start;
    std::vector<DiamondTrapMove> moves;
    std::vector<bool> filled(std::size(kTargets), false), placed(Layout::kMovable, false);
    // Each pass places at most one mirror: the first unplaced one of the right kind that reaches
    // the first unfilled target. Passes stop when one places none.
    for (bool progress = true; progress;) {
        progress = false;
        for (size_t t = 0; t < std::size(kTargets) && !progress; ++t) {
            if (filled[t])
                continue;
            for (int mirror = 0; mirror < Layout::kMovable && !progress; ++mirror) {
                if (placed[size_t(mirror)] || Layout::KindOf(mirror) != kTargets[t].mKind)
                    continue;
                const bool there = layout.GetCell(mirror) == kTargets[t].mCell;
                const std::vector<int> way = WayTo(layout, layout.GetCell(mirror), kTargets[t].mCell);
                if (!there && way.empty())
                    continue;
                // Played on the copy as planned; a placed mirror is never chosen again, so it
                // stays a wall for later ways.
                for (int axis : way) {
                    moves.push_back({mirror, axis});
                    if (!PlayDiamondTrapMove(layout, moves.back()))
                        return {};
                }
                filled[t] = placed[size_t(mirror)] = progress = true;
            }
        }
    }
    if (std::find(filled.begin(), filled.end(), false) != filled.end())
        return {};
    return moves;
}

// A mirror at (100, 200) moved right gives way (1, 0), lift -12, a press at (124, 188) and a drag
// to (170, 188); moved down it gives way (0, 1), no lift, a press at (100, 224) and a drag to
// (100, 270).
DiamondTrapStroke DiamondTrapStrokeOf(const DiamondTrapLayout &layout, const DiamondTrapMove &move) {
    const FPoint at = layout.GetPos(move.mMirror);
    const Cell way = Step({0, 0}, move.mAxis);
    // A sideways stroke is held off the centre, clear of the button in the board's bottom left corner: upwards
    // to the right, downwards to the left, so that the point stays within every kind's outline.
    const float lift = 12.0f * float(way.mColumn) * -1.0f;
    const auto along = [&](float distance) {
        return FPoint(at.mX + distance * float(way.mColumn), at.mY + distance * float(way.mRow) + lift);
    };
    return {along(24), along(70)};
}

bool PlayDiamondTrapMove(DiamondTrapLayout &layout, const DiamondTrapMove &move) {
    const Cell to = Step(layout.GetCell(move.mMirror), move.mAxis);
    const DiamondTrapStroke stroke = DiamondTrapStrokeOf(layout, move);
    if (!layout.Take(move.mMirror, stroke.mPress.mX, stroke.mPress.mY))
        return false;
    layout.Drag(stroke.mDrag.mX, stroke.mDrag.mY);
    layout.Drop();
    return layout.GetCell(move.mMirror) == to;
}

}  // namespace PuzzleSolving
