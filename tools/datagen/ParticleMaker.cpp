/*
 * Writes placeholder particle effects as ".ptc" text, and reads an effect's textures back with the
 * game's own reader. The generator can therefore make exactly the textures, at the cell sizes,
 * that the game will ask for.
 */
#include "ParticleMaker.h"

#include <memory>

#include "core/Strings.h"
#include "particles/PtcEmitterDesc.h"
#include "particles/PtcReader.h"

namespace Vesk {

std::string ParticleMaker::Source(const std::string &name, const std::string &texture, float x, float y) {
    // The name goes into both the comment and the emitter line; "%g" prints the position without
    // trailing zeros, so 120 and 40.5 become "position 120 40.5".
    return FormatString("# Placeholder sparks of \"%s\".\n"
                        "emitter %s\n"
                        "texture %s %d\n"
                        "position %g %g\n"
                        "particlelife_base 1.2\n"
                        "quantity_base 12\n"
                        "sizex_base 18\n"
                        "visibility_life 0:0 0.2:1 1:0\n"
                        "additive 1\n",
                        name.c_str(), name.c_str(), texture.c_str(), kCellSize, x, y);
}

bool ParticleMaker::TexturesOf(const std::string &source, std::vector<std::pair<std::string, int>> &textures,
                               std::string &error) {
    std::vector<std::unique_ptr<PtcEmitterDesc>> emitters;
    // On a parse failure nothing is appended and the reader's error is passed through unchanged.
    if (!PtcReader::Parse(source, emitters, error))
        return false;
    // One pair per emitter, in the order the reader returns them; repeated textures are kept.
    for (const auto &emitter : emitters)
        textures.emplace_back(emitter->mTexture, emitter->mCellSize);
    return true;
}

}  // namespace Vesk
