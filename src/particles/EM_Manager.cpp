/*
 * Holds the engine's single manager, created on the first GetInstance. It owns the platform, the
 * emitter wrappers keyed by engine handle and the atlases keyed by engine atlas id. Emitters reach
 * their atlases through GetAtlas while rendering, and RefreshAtlas replays the engine's queue of
 * atlas changes against the current device.
 */
#include "particles/EM_Manager.h"

#include "kit/KitLog.h"
#include "particles/EM_Atlas.h"
#include "particles/EM_Device.h"
#include "particles/EM_Emitter.h"
#include "particles/EM_Platform.h"

namespace Vesk {

EM_Manager &EM_Manager::GetInstance() {
    static EM_Manager manager;
    return manager;
}

EM_Manager::~EM_Manager() {
    // Each atlas frees its resources here; the unique_ptrs then delete the objects as the map is
    // destroyed.
    for (auto &[id, atlas] : mAtlases)
        atlas->Destroy();
}

void EM_Manager::Initialization(EM_Platform *platform) {
    // Deletes any platform set before.
    mPlatform.reset(platform);
}

EM_Emitter *EM_Manager::LoadEmitter(EmitFile file, const std::string &name) {
    const EmitEmitter id = Emit_LoadEmitter(file, name);
    if (!id)
        return nullptr;
    Emit_SetLoopMode(id, 0);
    Emit_SetInterpolationMode(id, true);
    Emit_SetEmitterPositionMode(id, true);
    Emit_SetEmitterDirectionMode(id, true);
    // The map owns the wrapper; the returned pointer stays valid until DeleteEmitter erases it.
    auto &emitter = mEmitters[id] = std::make_unique<EM_Emitter>(id);
    return emitter.get();
}

EM_Emitter *EM_Manager::GetEmitter(EmitEmitter emitter) {
    auto found = mEmitters.find(emitter);
    return found == mEmitters.end() ? nullptr : found->second.get();
}

void EM_Manager::DeleteEmitter(EmitEmitter emitter) {
    // Erasing destroys the wrapper, whose destructor unloads the engine emitter. An unknown handle
    // is ignored.
    mEmitters.erase(emitter);
}

void EM_Manager::RefreshAtlas() {
    EM_Device *device = EM_Device::GetInstance();
    // Without a device, nothing is created or drained, so the changes are left for a later call.
    if (!device)
        return;
    Emit_CreateAtlasesForEmitters();
    EmitAtlasChange change;
    while (Emit_GetNextAtlasChange(change)) {
        auto found = mAtlases.find(change.mAtlas);
        // The lookup comes first because texture loads and deletions act on an atlas that already
        // exists.
        switch (change.mType) {
        case EmitAtlasChange::kCreate:
            // A failed creation is only logged; later texture loads for that id find no atlas and
            // are skipped.
            if (EM_Atlas *atlas = device->NewAtlas(change.mWidth, change.mHeight))
                mAtlases[change.mAtlas].reset(atlas);
            else
                KitLog::write("Emit: no atlas of %d x %d for the particles", change.mWidth, change.mHeight);
            break;
        case EmitAtlasChange::kLoadTexture:
            if (found != mAtlases.end())
                found->second->LoadTexture(change.mTexture);
            break;
        case EmitAtlasChange::kDelete:
            if (found != mAtlases.end()) {
                // Destroy frees the atlas's resources before erase deletes the object.
                found->second->Destroy();
                mAtlases.erase(found);
            }
            break;
        }
    }
}

EM_Atlas *EM_Manager::GetAtlas(int atlas) {
    auto found = mAtlases.find(atlas);
    return found == mAtlases.end() ? nullptr : found->second.get();
}

}  // namespace Vesk
