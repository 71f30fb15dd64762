// The factory BuildTextLine makes its objects with, so that an owner can make its own kinds (and keep them).
// The type name is the line entry's; the default factories ignore it.
#pragma once

#include <string>

namespace Vesk {

class AnimSprite;
class Text;
class VeskScene;

class CreateObjectToVectorCallBack {
public:
    virtual ~CreateObjectToVectorCallBack() = default;
    virtual AnimSprite *CreateImageObject(VeskScene *scene, const std::string &typeName);
    virtual Text *CreateTextObject(VeskScene *scene, const std::string &typeName);
};

}  // namespace Vesk
