/*
 * Wraps an engine emitter handle. The destructor unloads the handle, SetState maps the three
 * states onto stop and interrupt calls, and Render walks the engine's rendered lists and draws
 * each one through its atlas.
 */
#include "particles/EM_Emitter.h"

#include "particles/EM_Atlas.h"
#include "particles/EM_Manager.h"

namespace Vesk {

EM_Emitter::~EM_Emitter() {
    Emit_UnloadEmitter(mEmitter);
}

void EM_Emitter::SetState(int state) {
    // Running clears the interrupt rather than starting anew. An unknown state returns before
    // mState changes, so the stored state stays one of the three.
    if (state == kRunning)
        Emit_SetInterrupt(mEmitter, false);
    else if (state == kStopped)
        Emit_Stop(mEmitter);
    else if (state == kInterrupted)
        Emit_SetInterrupt(mEmitter, true);
    else
        return;
    mState = state;
}

void EM_Emitter::Update(double ms) {
    // A false result means the emitter has finished, so it is marked stopped and Render then skips
    // it.
    if (!Emit_Update(mEmitter, ms))
        SetState(kStopped);
}

void EM_Emitter::GetPosition(float &x, float &y) const {
    Emit_GetEmitterPosition(mEmitter, x, y);
}

void EM_Emitter::SetPosition(float x, float y) {
    Emit_SetEmitterPosition(mEmitter, x, y);
}

void EM_Emitter::SetScale(float scale) {
    Emit_SetScale(mEmitter, scale);
}

void EM_Emitter::Render(void *object) {
    if (mState == kStopped || !Emit_InInterval(mEmitter))
        return;
    EmitRenderedList list;
    for (bool more = Emit_CreateFirstRenderedParticlesList(mEmitter, list); more;
         more = Emit_CreateNextRenderedParticlesList(list)) {
        // A list whose atlas does not exist, such as before RefreshAtlas has run with a device, is
        // skipped without drawing.
        EM_Atlas *atlas = EM_Manager::GetInstance().GetAtlas(list.mAtlas);
        if (!atlas)
            continue;
        atlas->BeginDrawParticles();
        atlas->SetIntense(list.mIntense);
        EmitParticleVertexes vertexes;
        while (Emit_GetNextParticleVertexes(list, vertexes))
            atlas->DrawParticles(vertexes, object);
        atlas->EndDrawParticles();
    }
}

}  // namespace Vesk
