// The HUD's menu button at the bottom left of a game scene, on mouse layer 4: a click pauses the scene and opens
// the pause menu. It rides on a plate that cut-scene monologues slide off the screen and back.
#pragma once

#include "objects/AnimSprite.h"
#include "objects/ObjMouseListener.h"

namespace Vesk {

class GameMenuBtn : public AnimSprite, public ObjMouseListener {
public:
    // The plate's place.
    static constexpr float kHomeX = 252;
    static constexpr float kHomeY = 721;
    static constexpr float kHiddenY = kHomeY + 300;  // below the screen

    // Adds the plate and itself to the scene.
    explicit GameMenuBtn(VeskScene *scene);

    // The plate and the button move from where they are, 0.4 s, linear.
    void SlideOut();
    void SlideIn();
    // Back above the objects a scene added after it.
    void BringToTop();

    void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
    void MouseEnter(BaseGameObj *sender) override;
    void MouseLeave(BaseGameObj *sender) override;

    AnimSprite *GetPlate() const { return mPlate; }

private:
    AnimSprite *mPlate;
};

}  // namespace Vesk
