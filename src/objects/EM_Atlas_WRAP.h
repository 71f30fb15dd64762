// A particle atlas as a program image: textures from the particle texture folder are copied into it, and the
// particles drawn from it go through the kit's particle batch, mapped from scene units to the screen by the
// scene's view.
#pragma once

#include <memory>

#include "particles/EM_Atlas.h"

namespace Vesk {

class EngineImage;

class EM_Atlas_WRAP : public EM_Atlas {
public:
    // A blank (all zero) image of the size.
    EM_Atlas_WRAP(int width, int height);
    ~EM_Atlas_WRAP() override;

    void Destroy() override;
    // Copies the texture into the atlas at its place, stretched to its size by nearest pixels; a texture that
    // cannot be loaded is shown in a box and leaves its place empty.
    void LoadTexture(const EmitTexture &texture) override;
    void BeginDrawParticles() override;
    void EndDrawParticles() override;
    // `object` is the BaseGameObj drawing; an EmitterParticleEffect with object alpha on scales the alpha.
    void DrawParticles(const EmitParticleVertexes &vertexes, void *object) override;
    void SetIntense(bool intense) override;

    EngineImage *GetImage() const { return mImage.get(); }

private:
    std::unique_ptr<EngineImage> mImage;
};

}  // namespace Vesk
