/*
 * Default factories: each call makes a new plain AnimSprite or Text on the given scene and ignores
 * the type name.
 */
#include "objects/CreateObjectToVectorCallBack.h"

#include "objects/AnimSprite.h"
#include "objects/Text.h"

namespace Vesk {

AnimSprite *CreateObjectToVectorCallBack::CreateImageObject(VeskScene *scene, const std::string &) {
    return new AnimSprite(scene);
}

Text *CreateObjectToVectorCallBack::CreateTextObject(VeskScene *scene, const std::string &) { return new Text(scene); }

}  // namespace Vesk
