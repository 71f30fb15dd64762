// One district of the map: a coloured highlight over it, shown while the pointer is over the district's polygon
// or over one of its stones. Only districts with a visited location take the mouse.
#pragma once

#include "game/guidance/Map.h"

namespace Vesk {

class Map::Zones : public AnimSprite, public ObjMouseListener {
public:
    // In the map's mouse layer, render layer 0, attached to the map; hidden and deaf to the mouse.
    Zones(Map *map, const std::string &imageId, float x, float y, float width, float height);

    // Each pairs with one Hide: the highlight stays while any entry lasts.
    void Show();
    // Never below zero; at zero the highlight goes.
    void Hide();
    int GetHoverCount() const { return mHoverCount; }

    void MouseEnter(BaseGameObj *sender) override;
    void MouseLeave(BaseGameObj *sender) override;

private:
    int mHoverCount = 0;
};

}  // namespace Vesk
