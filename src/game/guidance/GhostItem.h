// A sprite that highlights itself while the mouse is over it; the base of HUD buttons.
#pragma once

#include "objects/AnimSpriteExt.h"
#include "objects/ObjMouseListener.h"

namespace Vesk {

class GhostItem : public AnimSpriteExt, public ObjMouseListener {
public:
    // Its own mouse listener.
    explicit GhostItem(VeskScene *scene);

    void SetMouseEnabled(bool on) override;
    // The highlight follows the hover.
    void UpdateFrame(float ticks) override;

    void MouseMove(BaseGameObj *sender, float x, float y) override;
    void MouseEnter(BaseGameObj *sender) override;
    void MouseLeave(BaseGameObj *sender) override;

    bool IsGhostHovered() const { return mGhostHovered; }

private:
    bool mGhostHovered = false;
};

}  // namespace Vesk
