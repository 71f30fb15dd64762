// A scene's hidden collectible. For now a picture that blocks the mouse; revealing and collecting come later.
#pragma once

#include <string>

#include "objects/AnimSprite.h"

namespace Vesk {

class Lily : public AnimSprite {
public:
    // name: the object's name in the scene description.
    Lily(VeskScene *scene, std::string name);

    const std::string &GetLilyName() const { return mLilyName; }

private:
    std::string mLilyName;
};

}  // namespace Vesk
