/*
 * Keeps its scene name and makes the picture block the mouse.
 */
#include "game/inventory/Lily.h"

namespace Vesk {

Lily::Lily(VeskScene *scene, std::string name) : AnimSprite(scene), mLilyName(std::move(name)) {
    SetMouseBlocker(true);
}

}  // namespace Vesk
