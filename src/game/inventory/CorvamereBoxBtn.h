// The crafting box as it lies in the HUD of every game scene: hidden until the player owns the box. For now the
// button alone, in its place; the glow, the state pictures, the particles and the opening of the box come later.
#pragma once

#include "objects/Sprite.h"

namespace Vesk {

class CorvamereBoxBtn : public Sprite {
public:
    // Adds itself to the scene with mouse layer 4; transparent while the player does not own the box.
    explicit CorvamereBoxBtn(VeskScene *scene);

    // The player owns the box.
    static bool IsBoxEnabled();
    // Lights the button when the box can make something; seconds.
    void UpdateAssemblyGlow(VeskScene *scene, float seconds);
    // Above the scene bases' own HUD objects.
    void MoveToTop();

    bool IsEnabled() const { return mEnabled; }

private:
    bool mEnabled;
};

}  // namespace Vesk
