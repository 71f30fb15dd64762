// The HUD's strategy-guide button, attached to the journal button. For now it stands in its place; the guide
// viewer comes later.
#pragma once

#include "game/scenes/HoGameScene.h"
#include "objects/AnimSprite.h"
#include "objects/ObjMouseListener.h"

namespace Vesk {

class HoGameScene::GuideBtn : public AnimSprite, public ObjMouseListener {
public:
    // Adds itself to the scene with mouse layer 4.
    explicit GuideBtn(VeskScene *scene);
};

}  // namespace Vesk
