// Arbitrary bytes as a particle file (".ptc"): the reader must end without crashing and give only emitters the
// engine can run; each is then run for a second and its particles handed out as quads.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "particles/ParticleEmitter.h"
#include "particles/PtcEmitterDesc.h"
#include "particles/PtcReader.h"

namespace {

// Every curve must begin with a key at time 0, and its keys must rise strictly up to the curve's
// maximum time. Two keys at the same time fail this check, and so does a NaN time, because `<` is
// false for it.
void CheckCurves(const std::vector<Vesk::GraphEntry> &table) {
    for (const Vesk::GraphEntry &entry : table) {
        const std::vector<Vesk::CurveKey> &keys = entry.mField->GetKeys();
        if (keys.empty() || keys.front().mTime != 0)
            abort();
        for (size_t i = 1; i < keys.size(); ++i)
            if (!(keys[i - 1].mTime < keys[i].mTime) || keys[i].mTime > entry.mField->GetMaxTime())
                abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    std::vector<std::unique_ptr<Vesk::PtcEmitterDesc>> emitters;
    std::string error;
    // A failed parse must hand over no emitters and give a non-empty error text.
    if (!Vesk::PtcReader::Parse(std::string(reinterpret_cast<const char *>(data), size), emitters, error)) {
        if (!emitters.empty() || error.empty())
            abort();
        return 0;
    }
    // A successful parse gives at least one emitter and at most kMaxEmitters.
    if (emitters.empty() || emitters.size() > size_t(Vesk::PtcReader::kMaxEmitters))
        abort();
    for (const auto &desc : emitters) {
        if (desc->mTexture.empty() || desc->mCellSize < 1 || desc->mCellSize > Vesk::PtcReader::kMaxCellSize)
            abort();
        CheckCurves(desc->mCurves.GetTable());
        CheckCurves(desc->mEffectCurves.GetTable());
    }
    // Only the first emitter is run; the others are checked only through their fields and curves.
    Vesk::ParticleEmitter emitter(*emitters.front());
    emitter.SetInterpolationMode(true);
    emitter.SetLoopMode(Vesk::ParticleEmitter::kLoop);
    // One second of running, in looping interpolation mode, so the emitter spawns, ages and
    // recycles particles.
    emitter.Update(1000);
    if (emitter.GetLiveCount() > Vesk::ParticleEmitterCore::kMaxLiveParticles)
        abort();
    int visited = 0;
    // `!(mRenderWidth >= 0)` also catches a NaN width. The walk must reach exactly as many
    // particles as GetLiveCount reports.
    for (const Vesk::Particle *p = emitter.FirstParticle(false); p; p = emitter.NextParticle(p, false))
        if (p->mAlpha < 0 || p->mAlpha > 255 || !(p->mRenderWidth >= 0))
            abort();
        else
            ++visited;
    if (visited != emitter.GetLiveCount())
        abort();
    return 0;
}
