/*
 * Builds a district highlight that starts hidden and deaf to the mouse, and keeps it visible
 * through a count of hover entries, so the polygon and each stone of the district can show and
 * hide it independently.
 */
#include "game/guidance/Map_Zones.h"

#include "game/guidance/AttachInPlace.h"
#include "objects/VeskScene.h"

namespace Vesk {

Map::Zones::Zones(Map *map, const std::string &imageId, float x, float y, float width, float height)
    : AnimSprite(map->GetScene()) {
    mScene->AddToRender(this, map->GetMouseLayer());
    Place(0, x, y, width, height);
    SetImage(imageId);
    SetMouseListener(this);
    SetMouseEnabled(false);
    AttachInPlace(this, map, false, false, true, true);
    SetVisible(false);
}

void Map::Zones::Show() {
    ++mHoverCount;
    SetVisible(true);
}

// E.g. the pointer enters the polygon (count 1), then a stone (2); leaving the polygon leaves 1,
// so the highlight stays.
void Map::Zones::Hide() {
    if (mHoverCount > 0)
        --mHoverCount;
    if (mHoverCount == 0)
        SetVisible(false);
}

void Map::Zones::MouseEnter(BaseGameObj *) { Show(); }

void Map::Zones::MouseLeave(BaseGameObj *) { Hide(); }

}  // namespace Vesk
