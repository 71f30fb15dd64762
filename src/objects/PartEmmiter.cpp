/*
 * Connects the shared particle simulation to a PartEffect. The protected overrides report the
 * owner's age, position, size, rotation, curves and view scale, so the core simulates in the
 * effect's terms. Draw sends each particle as one textured quad of the sprite's source cell
 * through the particle batch. The tint is the owner's colour times the particle's, and the blit
 * colour is changed only when it differs from the previous particle's. Init must run first,
 * because every override dereferences the owner.
 */
#include "objects/PartEmmiter.h"

#include "kit/KitBatch.h"
#include "kit/KitGraphic.h"
#include "media/DreamImageManager.h"
#include "media/EngineImage.h"
#include "objects/PartEffect.h"
#include "objects/Sprite.h"
#include "objects/VeskScene.h"

namespace Vesk {

PartEmmiter::PartEmmiter() = default;

PartEmmiter::~PartEmmiter() = default;

void PartEmmiter::Init(PartEffect *owner) {
    mOwner = owner;
    mImageSprite = std::make_unique<Sprite>(owner->GetScene());
}

void PartEmmiter::SetImage(const std::wstring &imageId, int cell) {
    if (mImageSprite)
        mImageSprite->SetImage(imageId, cell);
}

void PartEmmiter::Draw() {
    EngineImage *image = mImageSprite ? mImageSprite->GetImage() : nullptr;
    if (!ParticleBatch || !image)
        return;
    const FRect &source = mImageSprite->GetSourceRect();
    // An empty cell is skipped; it would also divide by zero in the per-particle scale below.
    if (source.mWidth <= 0 || source.mHeight <= 0)
        return;
    KitGraphic *picture = image->GetGraphic();
    // For an additive emitter, the graphic uses alpha mode 0 while the batch runs and is put back
    // to mode 1 after it.
    if (mSettings.mAdditive)
        picture->setAlphaMode(0);
    ParticleBatch->beginBatch(picture);

    const VeskScene *scene = mOwner->GetScene();
    const bool layerView = mOwner->GetMouseLayer() > 0;
    const Color &tint = mOwner->GetColor();
    const float x = source.mX, y = source.mY, w = source.mWidth, h = source.mHeight;
    const float sourceCorners[8] = {x, y, x + w, y, x + w, y + h, x, y + h};
    const float corners[8] = {-w / 2, -h / 2, w / 2, -h / 2, w / 2, h / 2, -w / 2, h / 2};
    // Red, green and blue start at -1, which no particle channel equals, so the first particle
    // always sets the blit colour.
    int red = -1, green = -1, blue = -1, alpha = 255;
    for (const Particle *p = FirstParticle(mSettings.mNewestFirst); p; p = NextParticle(p, mSettings.mNewestFirst)) {
        if (p->mRed != red || p->mGreen != green || p->mBlue != blue || p->mAlpha != alpha) {
            red = p->mRed;
            green = p->mGreen;
            blue = p->mBlue;
            alpha = p->mAlpha;
            // Both colours are normalised and multiplied. For example, a tint red of 128 and a
            // particle red of 255 give about 0.5.
            picture->setBlitColor(tint.mRed / 255.0f * red / 255.0f, tint.mGreen / 255.0f * green / 255.0f,
                                  tint.mBlue / 255.0f * blue / 255.0f, tint.mAlpha / 255.0f * alpha / 255.0f);
        }
        float sx, sy;
        scene->SceneToScreen(p->mX, p->mY, layerView, sx, sy);
        mQuadTransform.Reset();
        // Scales the cell to the particle's render size. For example, a 32 px wide cell drawn 64
        // px wide gets an x factor of 2.
        mQuadTransform.Scale(p->mRenderWidth / w, p->mRenderHeight / h);
        mQuadTransform.RotateDeg(p->mAngle);
        // With both attachments on, the quad is also rotated by the owner's negated rotation about
        // the particle's screen point.
        if (mSettings.mAttachPosition && mSettings.mAttachRotation) {
            mQuadTransform.Translate(sx, sy);
            mQuadTransform.RotateDeg(-mOwner->GetRotation());
            mQuadTransform.Translate(-sx, -sy);
        }
        // With an attached position, the owner's x and y are added to the particle's screen point.
        if (mSettings.mAttachPosition) {
            sx += mOwner->GetX();
            sy += mOwner->GetY();
        }
        mQuadTransform.Translate(sx, sy);
        mQuadTransform.UpdateMatrix();
        const float *m = mQuadTransform.GetMatrix();
        float dest[8];
        // Treats m[0..5] as a 2x3 affine matrix applied to each centred corner. This gives the
        // four screen corners in the same order as the source corners.
        for (int i = 0; i < 4; ++i) {
            dest[2 * i] = m[0] * corners[2 * i] + m[1] * corners[2 * i + 1] + m[2];
            dest[2 * i + 1] = m[3] * corners[2 * i] + m[4] * corners[2 * i + 1] + m[5];
        }
        ParticleBatch->addQuad(sourceCorners, dest);
    }
    ParticleBatch->endBatch();
    if (mSettings.mAdditive)
        picture->setAlphaMode(1);
}

float PartEmmiter::GetEffectAge() const {
    return mOwner->GetAge();
}

void PartEmmiter::GetEffectPosition(float &x, float &y) const {
    x = mOwner->GetX();
    y = mOwner->GetY();
}

void PartEmmiter::GetEffectSize(float &width, float &height) const {
    width = mOwner->GetWidth();
    height = mOwner->GetHeight();
}

float PartEmmiter::GetEffectRotation() const {
    return mOwner->GetRotation();
}

const EffectCurves &PartEmmiter::GetEffectCurves() const {
    return mOwner->GetCurves();
}

void PartEmmiter::GetSizeScale(float &x, float &y) const {
    // A mouse layer above 0 selects the layer view, the same choice Draw makes for positions.
    const bool layerView = mOwner->GetMouseLayer() > 0;
    x = mOwner->GetScene()->GetViewScaleX(layerView);
    y = mOwner->GetScene()->GetViewScaleY(layerView);
}

}  // namespace Vesk
