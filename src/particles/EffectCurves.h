// The 15 named curves of an effect, over its age in seconds: factors on what its emitters' particles are born
// with ("_scale"), and the emission an emitter takes when it uses the effect's.
#pragma once

#include <vector>

#include "particles/PartGraphField.h"
#include "particles/t2dGraphField_B.h"

namespace Vesk {

class EffectCurves {
public:
    // Every curve registered under its name, bounded and holding its default key.
    EffectCurves();
    EffectCurves(const EffectCurves &) = delete;
    EffectCurves &operator=(const EffectCurves &) = delete;

    // Null for a name that is not in the table.
    PartGraphField *Find(const char *name);
    const std::vector<GraphEntry> &GetTable() const { return mTable; }
    void CopyTo(EffectCurves &other) const;

    t2dGraphField_B mParticleLifeScale, mQuantityScale, mSizeXScale, mSizeYScale, mSpeedScale, mSpinScale,
        mFixedForceScale, mRandomMotionScale;
    PartGraphField mEmissionForceBase, mEmissionForceVar;
    PartGraphField mEmissionAngleBase, mEmissionAngleVar;
    PartGraphField mEmissionArcBase, mEmissionArcVar;
    // Registered and kept for the effect's files; particles are born and drawn without it.
    t2dGraphField_B mVisibilityScale;

private:
    std::vector<GraphEntry> mTable;
};

}  // namespace Vesk
