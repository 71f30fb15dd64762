// An emitter of the game's own particle effect (PartEffect): the shared particle simulation on the effect's age,
// place and scale curves, drawn with one image cell through the particle batch.
#pragma once

#include <memory>
#include <string>

#include "core/Transform.h"
#include "particles/ParticleEmitterCore.h"

namespace Vesk {

class PartEffect;
class Sprite;

class PartEmmiter : public ParticleEmitterCore {
public:
    PartEmmiter();
    ~PartEmmiter() override;

    // Joins the effect and makes the image sprite on its scene (never added to the scene).
    void Init(PartEffect *owner);
    // The image and cell every particle draws (Sprite::SetImage); nothing without a sprite.
    void SetImage(const std::wstring &imageId, int cell);
    Sprite *GetImageSprite() const { return mImageSprite.get(); }
    // One batch of the sprite's cell, in the effect's colour times each particle's; nothing without the
    // particle batch.
    void Draw();

protected:
    float GetEffectAge() const override;
    void GetEffectPosition(float &x, float &y) const override;
    void GetEffectSize(float &width, float &height) const override;
    float GetEffectRotation() const override;
    const EffectCurves &GetEffectCurves() const override;
    // The scene's view scale: the base view for mouse layer 0, the layer view otherwise.
    void GetSizeScale(float &x, float &y) const override;

private:
    Transform mQuadTransform;  // rebuilt for every particle
    PartEffect *mOwner = nullptr;
    std::unique_ptr<Sprite> mImageSprite;
};

}  // namespace Vesk
