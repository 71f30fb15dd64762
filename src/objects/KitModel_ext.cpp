/*
 * Draws one whole frame of the kit's model, using that frame's opacity times the model's alpha.
 */
#include "objects/KitModel_ext.h"

#include "kit/KitGraphic.h"

namespace Vesk {

void KitModel_ext::DrawFrame(KitWindow * /*window*/, float frame) {
    if (!mTexture || getFrameCount() <= 0)
        return;
    int index = 0;
    // With 5 frames, frame 7.6 draws frame 4, and a negative frame draws frame 0.
    if (frame >= float(getFrameCount()))
        index = getFrameCount() - 1;
    else if (frame > 0)
        index = int(frame);
    const float frameAlpha = size_t(index) < mFrameAlphas.size() ? mFrameAlphas[size_t(index)] : 1.0f;
    mTexture->setTextureWrap(mWrapMode);
    drawFrame(mTexture, index, frameAlpha * mAlpha, mCullMode);
}

}  // namespace Vesk
