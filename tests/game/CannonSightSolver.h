// A solver for the cannon's sight through its moves: the pan frames, each the one that closes the gap to the
// city most, run together as (control, frames) holds, as a player holds an arrow.
#pragma once

#include <cmath>
#include <utility>
#include <vector>

#include "game/content/minigames/CannonSightBoard.h"

namespace CannonSight {

inline float Gap(const Vesk::CannonSightBoard &board) {
    return std::hypot(board.GetCentre().mX - board.GetCityCentre().mX,
                      board.GetCentre().mY - board.GetCityCentre().mY);
}

// The holds that bring the overlay's centre onto the city's; empty when a frame could not close the gap.
inline std::vector<std::pair<int, int>> SolvePans(Vesk::CannonSightBoard board) {
    std::vector<std::pair<int, int>> holds;
    for (int frame = 0; Gap(board) >= Vesk::CannonSightBoard::kTolerance; ++frame) {
        int best = -1;
        float bestGap = Gap(board);
        for (int control = Vesk::CannonSightBoard::kPanLeft; control <= Vesk::CannonSightBoard::kPanDown; ++control) {
            Vesk::CannonSightBoard trial = board;
            if (trial.Pan(control) && Gap(trial) < bestGap) {
                best = control;
                bestGap = Gap(trial);
            }
        }
        if (best < 0 || frame > 5000)
            return {};
        board.Pan(best);
        if (!holds.empty() && holds.back().first == best)
            ++holds.back().second;
        else
            holds.emplace_back(best, 1);
    }
    return holds;
}

}  // namespace CannonSight
