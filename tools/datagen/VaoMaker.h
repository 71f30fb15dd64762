// Placeholder vertex animations: a textured quad that breathes over a few frames, written in the XML form and
// compiled to ".vao" by the game's own compiler.
#pragma once

#include <string>

namespace Vesk {

class VaoMaker {
public:
    static constexpr int kFrames = 8;
    static constexpr int kFramesPerSecond = 8;

    // The XML form: a quad of the size (scene pixels) placed with its centre there.
    static std::string QuadSource(const std::string &textureName, float centerX, float centerY, float width,
                                  float height);
    // Compiles `folder` + `name` + ".xml" into the lower-cased `name` + ".vao" beside it; true when it was written.
    static bool Compile(const std::string &folder, const std::string &name);
    // The texture an XML form names; empty when it names none.
    static std::string TextureOf(const std::string &source);
};

}  // namespace Vesk
