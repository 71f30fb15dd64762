/*
 * Builds an effect's table of 15 named curves: each one gets its time span, value range and
 * default from the bounds tables below and is registered by name with a pointer to the member
 * itself. The table is filled in one fixed order (eight scales, then visibility, then six emission
 * curves), so two objects built here line up entry by entry. Find looks names up in it, and CopyTo
 * pairs entries by index, relying on that alignment.
 */
#include "particles/EffectCurves.h"

#include <iterator>

namespace Vesk {

namespace {

struct CurveBounds {
    const char *mName;
    float mMaxTime, mMin, mMax, mDefault;
};

// Paired by index with the scales array in the constructor, so the two must keep the same order;
// only spin and fixed force may go negative.
const CurveBounds kScaleBounds[] = {
    {"particlelife_scale", 1000, 0, 100, 1}, {"quantity_scale", 1000, 0, 100, 1},
    {"sizex_scale", 1000, 0, 100, 1},        {"sizey_scale", 1000, 0, 100, 1},
    {"speed_scale", 1000, 0, 100, 1},        {"spin_scale", 1000, -100, 100, 1},
    {"fixedforce_scale", 1000, -100, 100, 1}, {"randommotion_scale", 1000, 0, 100, 1},
};
const CurveBounds kEmissionBounds[] = {
    {"emissionforce_base", 1000, -1000, 1000, 5}, {"emissionforce_var", 1000, 0, 2000, 0},
    {"emissionangle_base", 1000, -3600, 3600, 0}, {"emissionangle_var", 1000, 0, 720, 0},
    {"emissionarc_base", 1000, 0, 360, 360},      {"emissionarc_var", 1000, 0, 720, 0},
};
const CurveBounds kVisibilityBounds = {"visibility_scale", 1000, 0, 100, 1};

}  // namespace

EffectCurves::EffectCurves() {
    // In the order of the bounds tables.
    t2dGraphField_B *scales[] = {&mParticleLifeScale, &mQuantityScale, &mSizeXScale, &mSizeYScale,
                                 &mSpeedScale, &mSpinScale, &mFixedForceScale, &mRandomMotionScale};
    PartGraphField *emission[] = {&mEmissionForceBase, &mEmissionForceVar, &mEmissionAngleBase,
                                  &mEmissionAngleVar, &mEmissionArcBase, &mEmissionArcVar};
    auto add = [this](const CurveBounds &bounds, PartGraphField &field) {
        field.SetValueBounds(bounds.mMaxTime, bounds.mMin, bounds.mMax, bounds.mDefault);
        // The pointer is into this object, so it stays valid only while this object lives.
        mTable.push_back({bounds.mName, &field});
    };
    for (size_t i = 0; i < std::size(kScaleBounds); ++i)
        add(kScaleBounds[i], scales[i]->mField);
    add(kVisibilityBounds, mVisibilityScale.mField);
    for (size_t i = 0; i < std::size(kEmissionBounds); ++i)
        add(kEmissionBounds[i], *emission[i]);
}

PartGraphField *EffectCurves::Find(const char *name) {
    for (const GraphEntry &entry : mTable)
        if (entry.mName == name)
            return entry.mField;
    return nullptr;
}

void EffectCurves::CopyTo(EffectCurves &other) const {
    for (size_t i = 0; i < mTable.size(); ++i)
        mTable[i].mField->CopyTo(*other.mTable[i].mField);
}

}  // namespace Vesk
