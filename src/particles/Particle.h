// One pooled particle record of an emitter.
#pragma once

namespace Vesk {

struct Particle {
    Particle *mPrev = nullptr;  // live list (circular, with a sentinel); mNext alone links the free list
    Particle *mNext = nullptr;
    float mLifetime = 0;  // seconds
    float mAge = 0;       // seconds since birth
    float mX = 0, mY = 0;  // scene units; relative to the effect while the emitter attaches positions
    float mVx = 0, mVy = 0;  // scene units per second, before the speed factor
    float mAngle = 0;        // degrees; may be negative (fmod keeps the sign)
    // Drawn once at birth.
    float mBirthSizeX = 0, mBirthSizeY = 0, mBirthSpeed = 0, mBirthSpin = 0, mBirthFixedForce = 0,
          mBirthRandomMotion = 0;
    float mRenderWidth = 0, mRenderHeight = 0;  // screen pixels
    // Birth value times the "_life" curve.
    float mSpeed = 0, mSpin = 0, mFixedForce = 0, mRandomMotion = 0;
    int mRed = 0, mGreen = 0, mBlue = 0, mAlpha = 0;  // 0..255
};

}  // namespace Vesk
