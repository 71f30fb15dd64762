// The 32 named curves of an emitter, with their bounds: what a particle is born with ("_base", "_var", over the
// effect's age in seconds) and how that changes over its life ("_life", over its normalised age 0..1).
#pragma once

#include <vector>

#include "particles/PartGraphField.h"

namespace Vesk {

class EmitterCurves {
public:
    // Every curve registered under its name, bounded and holding its default key.
    EmitterCurves();
    EmitterCurves(const EmitterCurves &) = delete;
    EmitterCurves &operator=(const EmitterCurves &) = delete;

    // Null for a name that is not in the table.
    PartGraphField *Find(const char *name);
    const std::vector<GraphEntry> &GetTable() const { return mTable; }
    // Every curve through PartGraphField::CopyTo.
    void CopyTo(EmitterCurves &other) const;

    PartGraphField mParticleLifeBase, mParticleLifeVar;
    PartGraphField mQuantityBase, mQuantityVar;
    PartGraphField mSizeXBase, mSizeXVar, mSizeXLife;
    PartGraphField mSizeYBase, mSizeYVar, mSizeYLife;
    PartGraphField mSpeedBase, mSpeedVar, mSpeedLife;
    PartGraphField mSpinBase, mSpinVar, mSpinLife;
    PartGraphField mFixedForceBase, mFixedForceVar, mFixedForceLife;
    PartGraphField mRandomMotionBase, mRandomMotionVar, mRandomMotionLife;
    PartGraphField mEmissionForceBase, mEmissionForceVar;
    PartGraphField mEmissionAngleBase, mEmissionAngleVar;
    PartGraphField mEmissionArcBase, mEmissionArcVar;
    PartGraphField mRedLife, mGreenLife, mBlueLife, mVisibilityLife;

private:
    std::vector<GraphEntry> mTable;
};

}  // namespace Vesk
