// The model the vertex-animation catalogue builds for every loaded animation: the kit's mesh with the
// program's drawing settings.
#pragma once

#include "kit/KitModel.h"
#include "objects/VeskModelBase.h"

namespace Vesk {

class KitModel_ext : public VeskModelBase, public KitModel {
public:
    void Draw(KitWindow *window, float frame) override { DrawFrame(window, frame); }
    // Whole frames only (no blending between frames), clamped to the animation, with the frame's opacity
    // times the model's alpha; nothing without a texture. Draws through the begun KitStage.
    void DrawFrame(KitWindow *window, float frame);
};

}  // namespace Vesk
