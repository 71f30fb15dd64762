// A texture atlas of the emitter engine as the program builds and draws it: textures are loaded into it at the
// places the engine gives, and the particles of an emitter are drawn from it between Begin and End.
#pragma once

namespace Vesk {

struct EmitParticleVertexes;
struct EmitTexture;

class EM_Atlas {
public:
    virtual ~EM_Atlas() = default;

    // Frees what the atlas holds; the engine deletes it after.
    virtual void Destroy() = 0;
    virtual void LoadTexture(const EmitTexture &texture) = 0;
    virtual void BeginDrawParticles() = 0;
    virtual void EndDrawParticles() = 0;
    // `object` is what the emitter renders for (EM_Emitter::Render).
    virtual void DrawParticles(const EmitParticleVertexes &vertexes, void *object) = 0;
    // Additive blending when true.
    virtual void SetIntense(bool intense) = 0;
};

}  // namespace Vesk
