// One location's stone on the map: the hero marker where the player stands, a green or red stone elsewhere, and
// nothing for a place not yet visited. Under the mouse it lights, highlights its district and shows the place's
// name and picture; a click on another visited place travels there.
#pragma once

#include <string>

#include "game/guidance/Map.h"

namespace Vesk {

class Map::LocationBtn : public AnimSprite, public ObjMouseListener {
public:
    // Centred on (x, y), in the map's mouse layer, attached to the map.
    LocationBtn(Map *map, const std::wstring &location, int zone, float x, float y);

    void OnTimer(int id) override;
    void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
    void MouseEnter(BaseGameObj *sender) override;
    void MouseLeave(BaseGameObj *sender) override;

    // Centred above the stone, kept right of x 142 at its left edge.
    void PlaceNameWindow();

    const std::wstring &GetLocation() const { return mLocation; }
    bool IsCurrent() const { return mCurrent; }
    // Something can be done there now and the map colours by it.
    bool IsGreen() const { return mGreen; }
    int GetZoneIndex() const { return mZone; }
    AnimSprite *GetStone() const { return mStone; }
    AnimSprite *GetLight() const { return mLight; }
    AnimSprite *GetNameWindow() const { return mNameWindow; }
    // Null until the window is placed, 0.1 s after creation.
    Text *GetNameText() const { return mNameText; }

private:
    // The stone at rest: green or red.
    std::string OffImage() const;

    Map *mMap;
    std::wstring mLocation;  // a scene key
    bool mCurrent;
    bool mGreen = false;
    int mZone;
    AnimSprite *mStone;       // owned by the scene, as are the others
    AnimSprite *mLight;
    AnimSprite *mNameWindow;
    Text *mNameText = nullptr;
};

}  // namespace Vesk
