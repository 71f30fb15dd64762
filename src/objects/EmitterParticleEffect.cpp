/*
 * Wraps one emitter of the engine's manager as a scene object. The constructor opens the ".ptc"
 * file, loads its first emitter, refreshes the atlas and closes the files. The destructor deletes
 * the emitter and refreshes the atlas again. UpdateFrame advances the emitter and Draw renders it,
 * passing this object along so the atlas can read its alpha and mouse layer. Every method checks
 * the emitter first, so an effect without one does nothing.
 */
#include "objects/EmitterParticleEffect.h"

#include "core/Strings.h"
#include "media/Graphics.h"
#include "objects/EM_Device_WRAP.h"
#include "objects/EM_Platform_VESK.h"
#include "particles/EM_Emitter.h"
#include "particles/EM_Manager.h"
#include "particles/Emit.h"

namespace Vesk {

EmitterParticleEffect::EmitterParticleEffect(VeskScene *scene, const std::wstring &name)
    : BaseGameObj(scene), mEffectName(name) {
    SetCullOffScreen(false);  // the particles fly beyond the object's own rectangle
    EM_Manager &manager = EM_Manager::GetInstance();
    // The application sets the engine up as it starts; an effect made before that does it itself.
    if (!manager.GetPlatform())
        manager.Initialization(new EM_Platform_VESK());
    // For example, L"fx\\smoke" becomes "<particle folder>fx\\smoke.ptc", and then the first
    // backslash only is turned into a slash.
    std::string path = manager.GetPlatform()->GetParticleFolder() + NarrowString(name) + ".ptc";
    const size_t backslash = path.find('\\');
    if (backslash != std::string::npos)
        path[backslash] = '/';

    const EmitFile file = Emit_OpenFile(path);
    Emit_SetCurrentFolder(file, "");
    if (const char *first = Emit_FindFirst(file))
        mEmitter = manager.LoadEmitter(file, first);
    Emit_SetCurrentFolder(file, "..");
    // The atlas refresh and closing of files happen whether or not an emitter was found, before
    // the early return.
    manager.RefreshAtlas();
    manager.CloseFiles();
    if (!mEmitter)
        return;
    mEmitter->SetState(EM_Emitter::kRunning);
    float x, y;
    mEmitter->GetPosition(x, y);
    // The emitter's own position is taken over by the object. SetPos writes that same value back
    // to the emitter.
    SetPos(x, y);
}

EmitterParticleEffect::~EmitterParticleEffect() {
    if (!mEmitter)
        return;
    EM_Manager &manager = EM_Manager::GetInstance();
    manager.DeleteEmitter(mEmitter->GetEmitter());
    // The atlas is refreshed after the emitter is removed, just as it is after loading.
    manager.RefreshAtlas();
}

void EmitterParticleEffect::SetPos(float x, float y) {
    BaseGameObj::SetPos(x, y);
    if (mEmitter)
        mEmitter->SetPosition(x, y);
}

void EmitterParticleEffect::UpdateFrame(float ticks) {
    // A stopped emitter is not stepped. An interrupted one keeps running so its living particles
    // can run out.
    if (mEmitter && mEmitter->GetState() != EM_Emitter::kStopped)
        mEmitter->Update(double(ticks) * 10);
    BaseGameObj::UpdateFrame(ticks);
}

void EmitterParticleEffect::Draw(Graphics &g) {
    if (!mVisible || !mEmitter)
        return;
    g.PushState();
    g.PrepareDraw();
    EM_Device_WRAP *device = dynamic_cast<EM_Device_WRAP *>(EM_Device::GetInstance());
    if (device) {
        // The graphics context is set only for this render and cleared afterwards.
        device->SetGraphics(&g);
        device->BeginScene();
    }
    // DrawParticles casts this pointer back to BaseGameObj.
    mEmitter->Render(static_cast<BaseGameObj *>(this));
    if (device) {
        device->EndScene();
        device->SetGraphics(nullptr);
    }
    g.PopState();
}

void EmitterParticleEffect::SetScale(float scale) {
    if (mEmitter)
        Emit_SetScale(mEmitter->GetEmitter(), scale);
}

void EmitterParticleEffect::SetupEmitterModes(int loopMode) {
    if (!mEmitter)
        return;
    const EmitEmitter id = mEmitter->GetEmitter();
    Emit_SetInterpolationMode(id, true);
    Emit_SetLoopMode(id, loopMode);
    Emit_SetEmitterPositionMode(id, false);
    Emit_SetEmitterDirectionMode(id, false);
}

void EmitterParticleEffect::SetLoopMode(int mode) {
    if (mEmitter)
        Emit_SetLoopMode(mEmitter->GetEmitter(), mode);
}

void EmitterParticleEffect::ResetEmitterModes() {
    if (!mEmitter)
        return;
    Emit_SetEmitterPositionMode(mEmitter->GetEmitter(), false);
    Emit_SetEmitterDirectionMode(mEmitter->GetEmitter(), false);
}

void EmitterParticleEffect::SetInterval1(float seconds) {
    if (!mEmitter)
        return;
    const EmitEmitter id = mEmitter->GetEmitter();
    Emit_SetInterval1(id, seconds * 1000);
    // When the emitter reports that interval, it is moved to it at once.
    if (Emit_IsInterval1(id))
        Emit_EmitterToInterval1(id);
}

void EmitterParticleEffect::Start() {
    if (mEmitter)
        mEmitter->SetState(EM_Emitter::kRunning);
}

void EmitterParticleEffect::Stop(bool atOnce) {
    // kStopped also ends the stepping in UpdateFrame.
    if (mEmitter)
        mEmitter->SetState(atOnce ? EM_Emitter::kStopped : EM_Emitter::kInterrupted);
}

}  // namespace Vesk
