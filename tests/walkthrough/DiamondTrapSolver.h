// The diamond trap solved through its layout's own moves: each move slides one mirror a cell along an axis, as
// a player's press, drag and release does, for the walkthrough and the trap's own tests alike.
#pragma once

#include <vector>

#include "core/FPoint.h"

namespace Vesk {
class DiamondTrapLayout;
}

namespace PuzzleSolving {

struct DiamondTrapMove {
    int mMirror;
    int mAxis;  // DiamondTrapLayout::Axis
};
// Where the press, the drag and the release of a move fall, in scene units.
struct DiamondTrapStroke {
    Vesk::FPoint mPress, mDrag;
};

// Moves that bring mirrors of the right kinds onto the cells of the winning layout (kind 1 on (3, 1), kind 2 on
// (3, 4), kind 3 on (4, 2) and (5, 3), kind 0 on (4, 1) and (5, 2)) from the layout as it stands, each mirror
// walked through free cells; empty when some mirror cannot get through.
std::vector<DiamondTrapMove> DiamondTrapSolution(const Vesk::DiamondTrapLayout &layout);
// The stroke of a move from the layout as it stands: pressed off the mirror's centre towards the cell, further
// that way than any other so that the axis holds on the mouse's whole pixels, and let go past the middle.
DiamondTrapStroke DiamondTrapStrokeOf(const Vesk::DiamondTrapLayout &layout, const DiamondTrapMove &move);
// The move played on the layout; false when the mirror did not end on the next cell.
bool PlayDiamondTrapMove(Vesk::DiamondTrapLayout &layout, const DiamondTrapMove &move);

}  // namespace PuzzleSolving
