/*
 * Draws the covered-collectible marker glowing. Each frame it copies the glow strength from the
 * alpha of a helper object, which it adds to the scene only once.
 */
#include "game/hud/LilyX.h"

#include "objects/VeskScene.h"

namespace Vesk {

LilyX::LilyX(VeskScene *scene) : AnimSprite(scene) {
    SetGlow(true);
    SetGlowStrength(0);
}

void LilyX::UpdateFrame(float ticks) {
    BaseGameObj::UpdateFrame(ticks);
    if (mStrengthSource)
        SetGlowStrength(mStrengthSource->GetColor().mAlpha);
}

void LilyX::OnAddedToScene() {
    if (mStrengthSource)
        return;
    mStrengthSource = new BaseGameObj(GetScene());
    GetScene()->AddToRender(mStrengthSource, 0);
}

}  // namespace Vesk
