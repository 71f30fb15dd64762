// Placeholder particle effects in our ".ptc" format: one emitter of soft sparks around a point.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Vesk {

class ParticleMaker {
public:
    static constexpr int kCellSize = 32;  // pixels of the texture's cell

    // The effect's text: one emitter named `name` drawing `texture` (below the particle texture folder) at the
    // point (scene pixels).
    static std::string Source(const std::string &name, const std::string &texture, float x, float y);
    // The textures an effect's text names, each with its cell size, as the game's reader takes them; false with
    // the reason when it cannot read the text.
    static bool TexturesOf(const std::string &source, std::vector<std::pair<std::string, int>> &textures,
                           std::string &error);
};

}  // namespace Vesk
