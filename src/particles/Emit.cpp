/*
 * Keeps the emitter engine's state in file-scope maps keyed by integer handles: parsed particle
 * files, emitters built from their descriptions, shared atlases and a queue of atlas changes.
 * Handles come from counters that only increase, so the handle of a closed file or an unloaded
 * emitter never comes back. Emitters are loaded from an open file, then
 * Emit_CreateAtlasesForEmitters gives each one an atlas and queues the work, which the renderer
 * drains through Emit_GetNextAtlasChange. Only after that can an emitter's particles be walked as
 * rotated, coloured quads.
 */
#include "particles/Emit.h"

#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "kit/KitLog.h"
#include "kit/KitResource.h"
#include "particles/ParticleEmitter.h"
#include "particles/PtcEmitterDesc.h"
#include "particles/PtcReader.h"

namespace Vesk {

namespace {

const float kRadiansPerDegree = 3.14159265f / 180;

// A loaded emitter owns its ParticleEmitter; a nonzero mAtlas also means it holds one user count
// in gAtlases.
struct Loaded {
    std::unique_ptr<ParticleEmitter> mEmitter;
    int mAtlas = 0;  // 0 until Emit_CreateAtlasesForEmitters gives it one
};

struct AtlasUse {
    int mAtlas;
    int mUsers;
};

std::map<EmitFile, std::vector<std::unique_ptr<PtcEmitterDesc>>> gFiles;
std::map<EmitEmitter, Loaded> gEmitters;
std::map<std::string, AtlasUse> gAtlases;  // by texture and cell size
// Drained front first, so a kCreate is read before the kLoadTexture and kDelete of the same atlas.
std::deque<EmitAtlasChange> gChanges;
int gLastFile = 0, gLastEmitter = 0, gLastAtlas = 0;

ParticleEmitter *Find(EmitEmitter emitter) {
    auto found = gEmitters.find(emitter);
    return found == gEmitters.end() ? nullptr : found->second.mEmitter.get();
}

// Cell size 32 and texture "a.png" give the key "32:a.png". The key is rebuilt at unload, so an
// emitter's texture and cell size must not change while it holds an atlas.
std::string AtlasKey(const ParticleEmitter &emitter) {
    return std::to_string(emitter.GetCellSize()) + ":" + emitter.GetTexture();
}

// Clamps to one byte: 300 gives 255 and -5 gives 0, so no channel spills into its neighbour when
// packed.
uint32_t Channel(int value) {
    return uint32_t(value < 0 ? 0 : value > 255 ? 255 : value);
}

}  // namespace

EmitFile Emit_OpenFile(const std::string &path) {
    std::string text, error;
    std::vector<std::unique_ptr<PtcEmitterDesc>> emitters;
    if (!KitResource::loadResource(path, text)) {
        KitLog::write("Emit: cannot open the particle file %s", path.c_str());
        return 0;
    }
    if (!PtcReader::Parse(text, emitters, error)) {
        KitLog::write("Emit: the particle file %s is not used: %s", path.c_str(), error.c_str());
        return 0;
    }
    // The parsed descriptions stay here until Emit_CloseAllFiles clears them.
    gFiles[++gLastFile] = std::move(emitters);
    return gLastFile;
}

bool Emit_SetCurrentFolder(EmitFile file, const std::string &folder) {
    // Changes nothing; it only reports whether the file is open and the folder is one of the two
    // that mean the top.
    return gFiles.count(file) && (folder.empty() || folder == "..");
}

const char *Emit_FindFirst(EmitFile file) {
    auto found = gFiles.find(file);
    return found == gFiles.end() ? nullptr : found->second.front()->mName.c_str();
}

EmitEmitter Emit_LoadEmitter(EmitFile file, const std::string &name) {
    auto found = gFiles.find(file);
    if (found == gFiles.end())
        return 0;
    for (const auto &desc : found->second)
        if (desc->mName == name) {
            gEmitters[++gLastEmitter].mEmitter = std::make_unique<ParticleEmitter>(*desc);
            return gLastEmitter;
        }
    return 0;
}

void Emit_UnloadEmitter(EmitEmitter emitter) {
    auto found = gEmitters.find(emitter);
    if (found == gEmitters.end())
        return;
    // Only an emitter that Emit_CreateAtlasesForEmitters reached has a user count to give back.
    if (found->second.mAtlas) {
        auto use = gAtlases.find(AtlasKey(*found->second.mEmitter));
        // The last user queues the atlas's deletion and drops its key, so a later emitter with the
        // same texture and cell size gets a fresh atlas number.
        if (--use->second.mUsers == 0) {
            EmitAtlasChange change;
            change.mType = EmitAtlasChange::kDelete;
            change.mAtlas = use->second.mAtlas;
            gChanges.push_back(change);
            gAtlases.erase(use);
        }
    }
    gEmitters.erase(found);
}

void Emit_CloseAllFiles() {
    gFiles.clear();
}

void Emit_CreateAtlasesForEmitters() {
    // Emitters that already have an atlas are skipped, so calling this again serves only the ones
    // loaded since the last call.
    for (auto &[id, loaded] : gEmitters) {
        if (loaded.mAtlas)
            continue;
        const ParticleEmitter &emitter = *loaded.mEmitter;
        // try_emplace finds the shared atlas or adds a placeholder. Only a new one gets a number
        // and queues its creation, one cell square, with the texture loaded at its top-left
        // corner.
        auto [use, added] = gAtlases.try_emplace(AtlasKey(emitter), AtlasUse{0, 0});
        if (added) {
            use->second.mAtlas = ++gLastAtlas;
            const int side = emitter.GetCellSize();
            EmitAtlasChange create;
            create.mType = EmitAtlasChange::kCreate;
            create.mAtlas = gLastAtlas;
            create.mWidth = create.mHeight = side;
            EmitAtlasChange load;
            load.mType = EmitAtlasChange::kLoadTexture;
            load.mAtlas = gLastAtlas;
            load.mTexture = {0, 0, side, side, emitter.GetTexture()};
            gChanges.push_back(create);
            gChanges.push_back(load);
        }
        // Each emitter counts once, matching the single decrement in Emit_UnloadEmitter.
        ++use->second.mUsers;
        loaded.mAtlas = use->second.mAtlas;
    }
}

bool Emit_GetNextAtlasChange(EmitAtlasChange &change) {
    if (gChanges.empty())
        return false;
    change = gChanges.front();
    gChanges.pop_front();
    return true;
}

void Emit_SetLoopMode(EmitEmitter emitter, int mode) {
    if (ParticleEmitter *e = Find(emitter))
        e->SetLoopMode(mode);
}

int Emit_GetLoopMode(EmitEmitter emitter) {
    const ParticleEmitter *e = Find(emitter);
    return e ? e->GetLoopMode() : 0;
}

void Emit_SetInterpolationMode(EmitEmitter emitter, bool on) {
    if (ParticleEmitter *e = Find(emitter))
        e->SetInterpolationMode(on);
}

void Emit_SetEmitterPositionMode(EmitEmitter emitter, bool on) {
    if (ParticleEmitter *e = Find(emitter))
        e->SetPositionMode(on);
}

bool Emit_GetEmitterPositionMode(EmitEmitter emitter) {
    const ParticleEmitter *e = Find(emitter);
    return e && e->GetPositionMode();
}

void Emit_SetEmitterDirectionMode(EmitEmitter emitter, bool on) {
    if (ParticleEmitter *e = Find(emitter))
        e->SetDirectionMode(on);
}

void Emit_SetScale(EmitEmitter emitter, float scale) {
    if (ParticleEmitter *e = Find(emitter))
        e->SetScale(scale);
}

void Emit_GetEmitterPosition(EmitEmitter emitter, float &x, float &y) {
    x = y = 0;
    if (const ParticleEmitter *e = Find(emitter))
        e->GetPosition(x, y);
}

void Emit_SetEmitterPosition(EmitEmitter emitter, float x, float y) {
    if (ParticleEmitter *e = Find(emitter))
        e->SetPosition(x, y);
}

void Emit_SetInterval1(EmitEmitter emitter, float ms) {
    if (ParticleEmitter *e = Find(emitter))
        e->SetInterval1(ms);
}

bool Emit_IsInterval1(EmitEmitter emitter) {
    const ParticleEmitter *e = Find(emitter);
    return e && e->IsBeforeInterval1();
}

void Emit_EmitterToInterval1(EmitEmitter emitter) {
    if (ParticleEmitter *e = Find(emitter))
        e->RunToInterval1();
}

bool Emit_InInterval(EmitEmitter emitter) {
    const ParticleEmitter *e = Find(emitter);
    return e && e->IsInInterval();
}

bool Emit_Update(EmitEmitter emitter, double ms) {
    ParticleEmitter *e = Find(emitter);
    return e && e->Update(ms);
}

void Emit_Stop(EmitEmitter emitter) {
    if (ParticleEmitter *e = Find(emitter))
        e->Stop();
}

void Emit_SetInterrupt(EmitEmitter emitter, bool on) {
    if (ParticleEmitter *e = Find(emitter))
        e->SetInterrupt(on);
}

int Emit_GetParticleCount(EmitEmitter emitter) {
    const ParticleEmitter *e = Find(emitter);
    return e ? e->GetLiveCount() : 0;
}

bool Emit_CreateFirstRenderedParticlesList(EmitEmitter emitter, EmitRenderedList &list) {
    auto found = gEmitters.find(emitter);
    // False before the emitter has an atlas, so Emit_CreateAtlasesForEmitters must have run since
    // the emitter was loaded.
    if (found == gEmitters.end() || !found->second.mAtlas)
        return false;
    const ParticleEmitter &e = *found->second.mEmitter;
    list.mEmitter = emitter;
    list.mAtlas = found->second.mAtlas;
    list.mIntense = e.mSettings.mAdditive;
    // Starts at the newest or the oldest particle, as the emitter's draw order asks; false at once
    // when no particle is live.
    list.mCursor = e.FirstParticle(e.mSettings.mNewestFirst);
    return list.mCursor != nullptr;
}

bool Emit_CreateNextRenderedParticlesList(EmitRenderedList &list) {
    // One texture an emitter: its one list is all.
    list.mCursor = nullptr;
    return false;
}

bool Emit_GetNextParticleVertexes(EmitRenderedList &list, EmitParticleVertexes &vertexes) {
    const ParticleEmitter *e = Find(list.mEmitter);
    // When the emitter has been unloaded, the cursor is not followed and the list ends.
    const Particle *p = e ? static_cast<const Particle *>(list.mCursor) : nullptr;
    const bool newestFirst = e && e->mSettings.mNewestFirst;
    // A fully transparent particle is not handed out: its colour would pack as one without alpha.
    while (p && p->mAlpha <= 0)
        p = e->NextParticle(p, newestFirst);
    if (!p) {
        list.mCursor = nullptr;
        return false;
    }
    // The cursor moves past this particle before the quad is built, so each call hands out the
    // next one.
    list.mCursor = e->NextParticle(p, newestFirst);

    float x = p->mX, y = p->mY;
    // Attached particles are stored relative to the emitter, so its current position is added
    // here.
    if (e->mSettings.mAttachPosition) {
        float emitterX, emitterY;
        e->GetPosition(emitterX, emitterY);
        x += emitterX;
        y += emitterY;
    }
    // Turned as Transform::RotateDeg turns.
    const float c = std::cos(p->mAngle * kRadiansPerDegree), s = std::sin(p->mAngle * kRadiansPerDegree);
    const float halfWidth = p->mRenderWidth / 2, halfHeight = p->mRenderHeight / 2;
    const float cornerX[4] = {-halfWidth, halfWidth, halfWidth, -halfWidth};
    const float cornerY[4] = {-halfHeight, -halfHeight, halfHeight, halfHeight};
    static const float kU[4] = {0, 1, 1, 0}, kV[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i) {
        // At 90 degrees (c 0, s 1) the top-left corner (-halfWidth, -halfHeight) lands at (x -
        // halfHeight, y + halfWidth).
        vertexes.mX[i] = x + c * cornerX[i] + s * cornerY[i];
        vertexes.mY[i] = y - s * cornerX[i] + c * cornerY[i];
        vertexes.mU[i] = kU[i];
        vertexes.mV[i] = kV[i];
    }
    // Alpha 300, red 128, green -5 and blue 255 pack as 0xFF8000FF.
    vertexes.mColor = Channel(p->mAlpha) << 24 | Channel(p->mRed) << 16 | Channel(p->mGreen) << 8 | Channel(p->mBlue);
    return true;
}

}  // namespace Vesk
