/*
 * Builds an emitter's table of 32 named curves from one spec list. Each entry names a curve,
 * reaches its member through a pointer-to-member, and gives the time span, value range and default
 * that SetValueBounds applies. The constructor bounds and registers every curve in list order,
 * Find looks one up by exact name, and CopyTo walks the same list. A curve added to kCurves is
 * therefore bounded, findable and copied at once.
 */
#include "particles/EmitterCurves.h"

namespace Vesk {

namespace {

struct CurveSpec {
    const char *mName;
    PartGraphField EmitterCurves::*mField;
    float mMaxTime, mMin, mMax, mDefault;
};

// The "_life" curves span 0..1 and default to 1, a factor that leaves the birth value unchanged
// until keys change it; the colour and visibility ones are bounded to 0..1.
const CurveSpec kCurves[] = {
    {"particlelife_base", &EmitterCurves::mParticleLifeBase, 1000, 0, 1000, 2},
    {"particlelife_var", &EmitterCurves::mParticleLifeVar, 1000, 0, 2000, 0},
    {"quantity_base", &EmitterCurves::mQuantityBase, 1000, 0, 1000, 5},
    {"quantity_var", &EmitterCurves::mQuantityVar, 1000, 0, 2000, 0},
    {"sizex_base", &EmitterCurves::mSizeXBase, 1000, 0, 1000, 30},
    {"sizex_var", &EmitterCurves::mSizeXVar, 1000, 0, 2000, 0},
    {"sizex_life", &EmitterCurves::mSizeXLife, 1, -100, 100, 1},
    {"sizey_base", &EmitterCurves::mSizeYBase, 1000, 0, 1000, 30},
    {"sizey_var", &EmitterCurves::mSizeYVar, 1000, 0, 2000, 0},
    {"sizey_life", &EmitterCurves::mSizeYLife, 1, -100, 100, 1},
    {"speed_base", &EmitterCurves::mSpeedBase, 1000, 0, 1000, 10},
    {"speed_var", &EmitterCurves::mSpeedVar, 1000, 0, 2000, 0},
    {"speed_life", &EmitterCurves::mSpeedLife, 1, -100, 100, 1},
    {"spin_base", &EmitterCurves::mSpinBase, 1000, -3600, 3600, 0},
    {"spin_var", &EmitterCurves::mSpinVar, 1000, 0, 2000, 0},
    {"spin_life", &EmitterCurves::mSpinLife, 1, -100, 100, 1},
    {"fixedforce_base", &EmitterCurves::mFixedForceBase, 1000, -1000, 1000, 0},
    {"fixedforce_var", &EmitterCurves::mFixedForceVar, 1000, 0, 2000, 0},
    {"fixedforce_life", &EmitterCurves::mFixedForceLife, 1, -100, 100, 1},
    {"randommotion_base", &EmitterCurves::mRandomMotionBase, 1000, 0, 1000, 0},
    {"randommotion_var", &EmitterCurves::mRandomMotionVar, 1000, 0, 2000, 0},
    {"randommotion_life", &EmitterCurves::mRandomMotionLife, 1, -100, 100, 1},
    {"emissionforce_base", &EmitterCurves::mEmissionForceBase, 1000, -1000, 1000, 5},
    {"emissionforce_var", &EmitterCurves::mEmissionForceVar, 1000, 0, 2000, 0},
    {"emissionangle_base", &EmitterCurves::mEmissionAngleBase, 1000, -3600, 3600, 0},
    {"emissionangle_var", &EmitterCurves::mEmissionAngleVar, 1000, 0, 720, 10},
    {"emissionarc_base", &EmitterCurves::mEmissionArcBase, 1000, 0, 360, 360},
    {"emissionarc_var", &EmitterCurves::mEmissionArcVar, 1000, 0, 720, 0},
    {"red_life", &EmitterCurves::mRedLife, 1, 0, 1, 1},
    {"green_life", &EmitterCurves::mGreenLife, 1, 0, 1, 1},
    {"blue_life", &EmitterCurves::mBlueLife, 1, 0, 1, 1},
    {"visibility_life", &EmitterCurves::mVisibilityLife, 1, 0, 1, 1},
};

}  // namespace

EmitterCurves::EmitterCurves() {
    for (const CurveSpec &spec : kCurves) {
        // this->*spec.mField reaches the member of this object, so the table's pointers are valid
        // only while this object lives.
        PartGraphField &field = this->*spec.mField;
        field.SetValueBounds(spec.mMaxTime, spec.mMin, spec.mMax, spec.mDefault);
        mTable.push_back({spec.mName, &field});
    }
}

PartGraphField *EmitterCurves::Find(const char *name) {
    for (const GraphEntry &entry : mTable)
        if (entry.mName == name)
            return entry.mField;
    return nullptr;
}

void EmitterCurves::CopyTo(EmitterCurves &other) const {
    // Copies member to member by the spec list, not by table index, so it does not depend on the
    // order of the two tables.
    for (const CurveSpec &spec : kCurves)
        (this->*spec.mField).CopyTo(other.*spec.mField);
}

}  // namespace Vesk
