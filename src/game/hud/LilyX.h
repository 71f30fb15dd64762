// The marker shown while a hidden collectible is still covered: highlighted, its strength taken from a source
// object's alpha.
#pragma once

#include "objects/AnimSprite.h"

namespace Vesk {

class LilyX : public AnimSprite {
public:
    // Highlighted at strength 0.
    explicit LilyX(VeskScene *scene);

    void UpdateFrame(float ticks) override;
    // Makes the strength source.
    void OnAddedToScene() override;

private:
    BaseGameObj *mStrengthSource = nullptr;  // owned by the scene
};

}  // namespace Vesk
