// How an emitter places, turns and draws its particles: the plain settings beside its curves.
#pragma once

namespace Vesk {

enum ParticleOrientation { kOrientAligned = 0, kOrientFixed = 1, kOrientRandom = 2 };
enum EmitterType { kEmitterPoint = 0, kEmitterArea = 3 };

struct EmitterSettings {
    bool mFixedAspect = true;  // height = width; the "sizey" curves are not read
    float mFixedForceAngle = 0;  // degrees, 0 up the screen; change it through SetFixedForceAngle
    int mOrientation = kOrientFixed;
    float mAlignAngleOffset = 0;
    bool mKeepAligned = false;  // aligned particles keep facing where they move
    float mRandomAngleOffset = 0;
    float mRandomAngleArc = 360;
    float mFixedAngle = 0;
    int mEmitterType = kEmitterPoint;
    bool mUseEffectEmission = false;  // emission force, angle and arc from the effect's curves
    bool mLinkEmissionRotation = false;  // the effect's rotation turns the emission
    bool mAdditive = false;
    bool mSingleParticle = false;  // one particle that neither moves nor ages out; change it through SetSingleParticle
    bool mAttachPosition = false;  // positions relative to the effect; change it through SetAttachPosition
    bool mAttachRotation = false;  // with attached positions: particles turn with the effect
    bool mNewestFirst = false;     // draw order; oldest first puts the newest on top
};

}  // namespace Vesk
