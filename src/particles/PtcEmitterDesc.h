// One emitter as a particle file describes it: its texture, place, play length, settings and curves.
#pragma once

#include <string>

#include "particles/EffectCurves.h"
#include "particles/EmitterCurves.h"
#include "particles/EmitterSettings.h"

namespace Vesk {

struct PtcEmitterDesc {
    std::string mName;
    std::string mTexture;  // file name below the particle texture folder
    int mCellSize = 64;    // pixels: the texture is stretched to a square cell of this side in its atlas
    float mX = 0, mY = 0;
    float mWidth = 0, mHeight = 0;  // the area of an area emitter
    float mDuration = 0;  // seconds of one play; 0 plays without end
    EmitterSettings mSettings;
    EmitterCurves mCurves;
    EffectCurves mEffectCurves;  // the "_scale" curves and the effect's emission, over the emitter's age
};

}  // namespace Vesk
