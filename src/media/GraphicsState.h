// What a drawing context draws with: destination, translation, clip, colour, font, draw mode, switches and
// the world matrices. Graphics saves and restores it as a whole.
#pragma once

#include <array>
#include <vector>

#include "core/Color.h"
#include "core/Rect.h"

namespace Vesk {

class EngineImage;
class EngineFont;

class GraphicsState {
public:
    enum DrawMode { kNormal = 0, kAdditive = 1, kMultiply = 2 };

    EngineImage *mDestination = nullptr;  // the render target drawn into; null for the screen
    EngineImage *mDrawImage = nullptr;    // whose kit picture draws lines, fills and quads
    float mTransX = 0;
    float mTransY = 0;
    Rect mClipRect;
    bool mClipSwitch = true;  // not restored by PopState
    Color mColor{0, 0, 0, 255};
    EngineFont *mFont = nullptr;  // not owned
    int mDrawMode = kNormal;
    bool mColorizeImages = false;
    bool mColorCodes = false;
    bool mFiltered = true;
    std::vector<std::array<float, 16>> mWorldMatrices;  // 4 x 4, row-major, for row vectors
};

}  // namespace Vesk
