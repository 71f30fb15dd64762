// Where a press on the necklace puzzle takes a given crystal: a point of its own that no other crystal covers, for
// the puzzle's tests and for the room that opens it alike.
#pragma once

#include <cmath>

#include "game/content/minigames/CH3_SecretRoomNecklaceMG.h"

namespace Necklace {

// False when the crystal is not drawn or is covered all over.
inline bool UncoveredPointOf(const Vesk::CH3_SecretRoomNecklaceMG &puzzle, int id, float &x, float &y) {
    const Vesk::CH3_SecretRoomNecklaceMG::GameObj *target = puzzle.FindCrystal(id);
    if (!target)
        return false;
    const auto covered = [&](float px, float py) {
        for (const Vesk::NecklaceCrystalBoard::Crystal &crystal : puzzle.GetBoard().GetCrystals()) {
            const Vesk::CH3_SecretRoomNecklaceMG::GameObj *other = puzzle.FindCrystal(crystal.mId);
            if (other && other != target && std::abs(px - other->GetX()) <= other->GetHalfWidth() &&
                std::abs(py - other->GetY()) <= other->GetHalfHeight())
                return true;
        }
        return false;
    };
    for (float fy : {0.0f, -0.4f, 0.4f, -0.8f, 0.8f})
        for (float fx : {0.0f, -0.4f, 0.4f, -0.8f, 0.8f}) {
            x = target->GetX() + fx * target->GetHalfWidth();
            y = target->GetY() + fy * target->GetHalfHeight();
            if (!covered(x, y))
                return true;
        }
    return false;
}

}  // namespace Necklace
