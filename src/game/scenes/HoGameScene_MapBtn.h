// The HUD's map button, attached to the journal button. For now it stands in its place; the map comes later.
#pragma once

#include "game/scenes/HoGameScene.h"
#include "objects/AnimSprite.h"
#include "objects/ObjMouseListener.h"

namespace Vesk {

class HoGameScene::MapBtn : public AnimSprite, public ObjMouseListener {
public:
    // Adds itself to the scene with mouse layer 4.
    explicit MapBtn(VeskScene *scene);
};

}  // namespace Vesk
