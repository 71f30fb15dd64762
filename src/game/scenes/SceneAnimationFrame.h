// One frame of a scene's frame animation (its "Animations" folder): a picture at its place, scene units.
#pragma once

#include <string>

namespace Vesk {

struct SceneAnimationFrame {
    std::string mImage;
    float mX = 0, mY = 0;
    float mWidth = 0, mHeight = 0;
};

}  // namespace Vesk
