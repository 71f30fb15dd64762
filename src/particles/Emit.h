// The emitter engine's functions, by handle: particle files opened from the particle folder, the emitters
// loaded from them with their modes and states, and the atlases and particle lists they are drawn with. The
// EM_ classes wrap them; the game's particle effects call a few of them directly.
#pragma once

#include <cstdint>
#include <string>

namespace Vesk {

using EmitFile = int;     // 0: none
using EmitEmitter = int;  // 0: none

// A texture's place in an atlas, in pixels; the file name is below the particle texture folder.
struct EmitTexture {
    int mX = 0, mY = 0, mWidth = 0, mHeight = 0;
    std::string mFileName;
};

// What the atlases need done before the next drawing, in order.
struct EmitAtlasChange {
    enum Type { kCreate, kLoadTexture, kDelete };
    Type mType = kCreate;
    int mAtlas = 0;
    int mWidth = 0, mHeight = 0;  // kCreate
    EmitTexture mTexture;         // kLoadTexture
};

// One particle's quad: corners clockwise from the top-left in scene units, texture coordinates 0..1 across
// the atlas, and the colour as 0xAARRGGBB.
struct EmitParticleVertexes {
    float mX[4], mY[4];
    float mU[4], mV[4];
    uint32_t mColor;
};

// The particles of one emitter that share an atlas and a blend.
struct EmitRenderedList {
    EmitEmitter mEmitter = 0;
    int mAtlas = 0;
    bool mIntense = false;  // additive
    const void *mCursor = nullptr;  // the next particle to hand out
};

// Reads and keeps the file; 0, after one log line naming it, when it cannot be read or holds no emitter.
EmitFile Emit_OpenFile(const std::string &path);
// Our files hold no folders: the top ("") and its parent ("..") both stay at the top. False for others.
bool Emit_SetCurrentFolder(EmitFile file, const std::string &folder);
// The name of the file's first emitter; null for no file.
const char *Emit_FindFirst(EmitFile file);
// A new emitter from the file's emitter of that name (the first of them); 0 when there is none. It starts
// playing once, with interpolation off, both position modes on, at the place the file gives.
EmitEmitter Emit_LoadEmitter(EmitFile file, const std::string &name);
void Emit_UnloadEmitter(EmitEmitter emitter);
// Loaded emitters stay; files can be opened again.
void Emit_CloseAllFiles();

// Queues what the atlases of the emitters loaded or unloaded since the last call need: one atlas per texture
// and cell size, shared by the emitters that use it, deleted with the last of them.
void Emit_CreateAtlasesForEmitters();
bool Emit_GetNextAtlasChange(EmitAtlasChange &change);

// Modes and settings; every call on an unknown emitter does nothing (and gets 0 or false).
void Emit_SetLoopMode(EmitEmitter emitter, int mode);
int Emit_GetLoopMode(EmitEmitter emitter);
void Emit_SetInterpolationMode(EmitEmitter emitter, bool on);
void Emit_SetEmitterPositionMode(EmitEmitter emitter, bool on);
bool Emit_GetEmitterPositionMode(EmitEmitter emitter);
void Emit_SetEmitterDirectionMode(EmitEmitter emitter, bool on);
void Emit_SetScale(EmitEmitter emitter, float scale);
void Emit_GetEmitterPosition(EmitEmitter emitter, float &x, float &y);
void Emit_SetEmitterPosition(EmitEmitter emitter, float x, float y);
// The visible interval's first point, in milliseconds of the emitter's run.
void Emit_SetInterval1(EmitEmitter emitter, float ms);
// True while the emitter has not reached its interval's first point.
bool Emit_IsInterval1(EmitEmitter emitter);
void Emit_EmitterToInterval1(EmitEmitter emitter);
bool Emit_InInterval(EmitEmitter emitter);

// Advances by the milliseconds given; false once the emitter has finished.
bool Emit_Update(EmitEmitter emitter, double ms);
// Back to the start: the particles vanish.
void Emit_Stop(EmitEmitter emitter);
void Emit_SetInterrupt(EmitEmitter emitter, bool on);
int Emit_GetParticleCount(EmitEmitter emitter);

// The emitter's particle lists, one per atlas and blend; false when there is none (more).
bool Emit_CreateFirstRenderedParticlesList(EmitEmitter emitter, EmitRenderedList &list);
bool Emit_CreateNextRenderedParticlesList(EmitRenderedList &list);
// The next visible particle of the list; false after the last.
bool Emit_GetNextParticleVertexes(EmitRenderedList &list, EmitParticleVertexes &vertexes);

}  // namespace Vesk
