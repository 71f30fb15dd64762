// The program's part of a vertex-animation model: how it is drawn (texture, alpha, culling, texture wrap) and
// the opacity of every frame.
#pragma once

#include <vector>

class KitGraphic;
class KitWindow;

namespace Vesk {

class VeskModelBase {
public:
    virtual ~VeskModelBase() = default;
    // The frame position, truncated to a whole frame.
    virtual void Draw(KitWindow *window, float frame) = 0;

    KitGraphic *mTexture = nullptr;  // only while drawing
    float mAlpha = 1.0f;             // times every frame's opacity
    int mCullMode = 2;               // a KitModel cull mode; 1 while mirrored on one axis
    int mWrapMode = 1;               // 0 clamp, 1 repeat, 2 mirrored repeat
    std::vector<float> mFrameAlphas;
    // The drawn mesh keeps its depth when set, and is flat otherwise; nothing sets it.
    bool mDepthOn = false;
};

}  // namespace Vesk
