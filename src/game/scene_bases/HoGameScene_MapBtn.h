// The HUD's map button, attached to the journal button: a press parks the scene's mouse on layer 2 and, 0.3 s
// later, opens the map there.
#pragma once

#include "game/scene_bases/HoGameScene.h"
#include "objects/AnimSprite.h"
#include "objects/ObjMouseListener.h"

namespace Vesk {

class HoGameScene::MapBtn : public AnimSprite, public ObjMouseListener {
public:
    static constexpr int kOpenTimer = 0;

    // Adds itself to the scene with mouse layer 4.
    explicit MapBtn(VeskScene *scene);

    void OnTimer(int id) override;
    void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
    void MouseEnter(BaseGameObj *sender) override;
    void MouseLeave(BaseGameObj *sender) override;
};

}  // namespace Vesk
