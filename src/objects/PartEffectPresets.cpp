/*
 * Holds two fixed particle looks as tables of named curves and applies one to an effect. Apply
 * sets life mode 0 and the preset's lifetime, trims the effect to a single emitter and gives it
 * the preset's image cell. It then resets the emitter's settings to a fixed point emitter drawn
 * additively. Finally, for each named curve, it selects that graph on the emitter and replaces the
 * graph's keys. Each preset is built once, on first use, as a function-local static and shared by
 * every later call.
 */
#include "objects/PartEffectPresets.h"

#include <vector>

#include "objects/PartEffect.h"
#include "objects/PartEmmiter.h"

namespace Vesk {

namespace {

// A curve's keys; a single value is the key at time 0.
struct PresetCurve {
    // The graph name passed to SelectGraph; if no graph becomes current for it, the curve is
    // skipped.
    const char *mName;
    // Appended in the listed order after the graph's existing keys are cleared.
    std::vector<CurveKey> mKeys;
};

// One complete look: the effect's lifetime, the image id and cell, and every curve to overwrite.
struct Preset {
    // Passed to SetLifetime. Apply also sets life mode 0, so this lifetime never ends or restarts
    // the effect.
    float mLifetime;
    // A narrow string, widened by SetEmitterImage before it reaches the sprite.
    const char *mImage;
    int mCell;
    std::vector<PresetCurve> mCurves;
};

// The table is built on the first call only; later calls return the same object.
const Preset &Glints() {
    static const Preset preset = {
        0, "IMAGE_PART5", 3,
        {{"particlelife_base", {{0, 2.37975f}}},
         {"particlelife_var", {{0, 1.98861f}}},
         {"quantity_base", {{0, 0.107089f}}},
         {"quantity_var", {{0, 0.2f}}},
         {"sizex_base", {{0, 105.304f}}},
         {"sizex_var", {{0, 4.23418f}}},
         {"sizex_life",
          {{0, 0}, {0.157059f, 0.43038f}, {0.351176f, 0.750633f}, {0.549608f, 0.813291f}, {0.847255f, 0.513924f},
           {1, 0}}},
         {"sizey_base", {{0, 10.3165f}}},
         {"sizey_var", {{0, 0}}},
         {"sizey_life", {{0, 1}}},
         {"speed_base", {{0, 0}}},
         {"speed_var", {{0, 1.03165f}}},
         {"speed_life", {{0, 1}}},
         {"spin_base", {{0, 200.506f}}},
         {"spin_var", {{0, 0}}},
         {"spin_life", {{0, 0}, {0.398627f, 0.931646f}, {1, -1}}},
         {"fixedforce_base", {{0, 0}}},
         {"fixedforce_var", {{0, 0}}},
         {"fixedforce_life", {{0, 1}}},
         {"randommotion_base", {{0, 25.6329f}}},
         {"randommotion_var", {{0, 19.6203f}}},
         {"randommotion_life", {{0, 1}}},
         {"emissionforce_base", {{0, 0}}},
         {"emissionforce_var", {{0, 0}}},
         {"emissionangle_base", {{0, 0}}},
         {"emissionangle_var", {{0, 0}}},
         {"emissionarc_base", {{0, 360}}},
         {"emissionarc_var", {{0, 0}}},
         {"red_life",
          {{0, 1}, {0.157059f, 0.91076f}, {0.290784f, 0.917722f}, {0.497843f, 0.938608f}, {0.683333f, 0.868987f},
           {0.886078f, 0.715823f}, {1, 0.764557f}}},
         {"green_life",
          {{0, 1}, {0.01902f, 0.228481f}, {0.303726f, 0.743671f}, {0.342549f, 0.235443f}, {0.480588f, 0.848101f},
           {0.683333f, 0.291139f}, {0.799804f, 0.882911f}, {0.920588f, 0.339873f}, {1, 0.764557f}}},
         {"blue_life",
          {{0, 1}, {0.031961f, 0.165823f}, {0.13549f, 0.868987f}, {0.161373f, 0.110127f}, {0.299412f, 0.855063f},
           {0.394314f, 0.110127f}, {0.566863f, 0.771519f}, {0.635882f, 0.068354f}, {0.79549f, 0.792405f},
           {0.817059f, 0.137975f}, {0.911961f, 0.214557f}, {0.946471f, 0.757595f}, {1, 0.987342f}}},
         {"visibility_life",
          {{0, 0}, {0.208824f, 0.463291f}, {0.35549f, 0.802532f}, {0.506471f, 0.470253f}, {0.704902f, 0.532911f},
           {0.851569f, 0.349367f}, {1, 0}}}}};
    return preset;
}

const Preset &Skull() {
    static const Preset preset = {
        1, "IMAGE_GRAVE_SKULL_PARTICLE", 0,
        {{"particlelife_base", {{0, 1.03165f}}},
         {"particlelife_var", {{0, 0}}},
         {"quantity_base", {{0, 3.03038f}}},
         {"quantity_var", {{0, 0}}},
         {"sizex_base", {{0, 801.772f}}},
         {"sizex_var", {{0, 0}}},
         {"sizex_life", {{0, 0.126582f}}},
         {"sizey_base", {{0, 2}}},
         {"sizey_var", {{0, 0}}},
         {"sizey_life", {{0, 1}}},
         {"speed_base", {{0, 0.207595f}}},
         {"speed_var", {{0, 0}}},
         {"speed_life", {{0, 1}}},
         {"spin_base", {{0, 0}}},
         {"spin_var", {{0, 5.6962f}}},
         {"spin_life", {{0, 1}}},
         {"fixedforce_base", {{0, 90.2532f}}},
         {"fixedforce_var", {{0, 0}}},
         {"fixedforce_life", {{0, 1}}},
         {"randommotion_base", {{0, 472.152f}}},
         {"randommotion_var", {{0, 0}}},
         {"randommotion_life", {{0, 1}}},
         {"emissionforce_base", {{0, 0}}},
         {"emissionforce_var", {{0, 0}}},
         {"emissionangle_base", {{0, 45.1139f}}},
         {"emissionangle_var", {{0, 0}}},
         {"emissionarc_base", {{0, 360}}},
         {"emissionarc_var", {{0, 0}}},
         {"red_life", {{0, 0.715823f}}},
         {"green_life", {{0, 1}}},
         {"blue_life", {{0, 1}}},
         {"visibility_life",
          {{0, 0}, {0.070784f, 0.061392f}, {0.122549f, 0.151899f}, {0.217451f, 0.353797f}, {0.308039f, 0.597468f},
           {0.385686f, 0.855063f}, {0.493529f, 1}, {0.653137f, 1}, {0.748039f, 0.806329f}, {0.812745f, 0.597468f},
           {0.860196f, 0.346835f}, {0.920588f, 0.144937f}, {1, 0}}}}};
    return preset;
}

void Apply(PartEffect *effect, const Preset &preset) {
    // A null effect is left alone.
    if (!effect)
        return;
    effect->SetLifeMode(kLifeInfinite);
    effect->SetLifetime(preset.mLifetime);
    // Leaves exactly one emitter, so front() below is valid, and any extra emitters from an
    // earlier setup are deleted.
    KeepOneEmitter(effect);
    PartEmmiter *emitter = effect->GetEmitters().front();
    SetEmitterImage(emitter, preset.mImage, preset.mCell);

    // The settings are written straight into the emitter's settings block, not through setters.
    EmitterSettings &settings = emitter->mSettings;
    settings.mEmitterType = kEmitterPoint;
    settings.mOrientation = kOrientFixed;
    settings.mFixedAngle = 0;
    emitter->SetFixedForceAngle(0);
    settings.mFixedAspect = true;
    settings.mUseEffectEmission = false;
    settings.mAdditive = true;
    // Removes particles made under the previous settings before the emitter is reconfigured.
    emitter->KillAllParticles();
    emitter->SetSingleParticle(false);
    emitter->DetachParticles();
    settings.mAttachRotation = false;
    settings.mLinkEmissionRotation = false;
    settings.mNewestFirst = false;

    // Curves are applied in table order. Each selected graph's keys are reset first, so a later
    // entry with the same name would replace an earlier one.
    for (const PresetCurve &curve : preset.mCurves) {
        emitter->SelectGraph(curve.mName);
        PartGraphField *field = emitter->GetCurrentGraph();
        // With no current graph after the selection, this curve is skipped and the remaining
        // curves still apply.
        if (!field)
            continue;
        // Clearing first makes the preset's keys replace, not extend, whatever the graph held.
        field->ResetKeys();
        for (const CurveKey &key : curve.mKeys)
            field->AddKey(key.mTime, key.mValue);
    }
}

}  // namespace

// The public entry points pass the shared static preset to Apply.
void SetupGlintParticles(PartEffect *effect) {
    Apply(effect, Glints());
}

void SetupSkullParticles(PartEffect *effect) {
    Apply(effect, Skull());
}

}  // namespace Vesk
