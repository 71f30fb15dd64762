/*
 * Exercises the shared particle simulation through ParticleTestEmitter, whose owner fields the
 * tests set directly and whose Ticks advances the owner's age by one tick before each Update. The
 * fixture seeds the random generator and sets curves for long-lived, motionless particles born
 * without spread. Each test then sets further curves by name, steps the emitter and inspects the
 * live particles. Cases cover emission rate, lifetime and record reuse, direction and forces, life
 * curves, area and attached emitters, single particles, alignment, spin, the live-particle cap and
 * CopyTo.
 */
#include "particles/ParticleEmitterCore.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ParticleTestEmitter.h"
#include "kit/KitRand.h"

using namespace Vesk;

namespace {

// Particles that live long, never move and are born without spread.
class ParticleEmitterCoreTest : public testing::Test {
protected:
    // Seeding keeps every random draw the same from run to run. Tests that build their own local
    // emitter do not get these curves and set what they need themselves.
    void SetUp() override {
        KitRand::seed(7);
        mEmitter.Curve("particlelife_base", {100});
        mEmitter.Curve("emissionforce_base", {0});
        mEmitter.Curve("emissionangle_var", {0});
        mEmitter.Curve("speed_base", {0});
    }
    ParticleTestEmitter mEmitter;
};

}  // namespace

TEST_F(ParticleEmitterCoreTest, EmitsAtTheRateOfItsQuantityCurveTimesTheEffectScale) {
    struct Case {
        float quantity, scale;
        int ticks, expected;
    };
    // 0.107 a second owes its first particle only after 9.35 s of emission.
    const Case cases[] = {{100, 1, 100, 100}, {50, 2, 100, 100}, {0.107089f, 1, 900, 0}, {0.107089f, 1, 940, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.quantity);
        ParticleTestEmitter emitter;
        emitter.Curve("particlelife_base", {1000});
        emitter.Curve("quantity_base", {c.quantity});
        // The effect's quantity scale is cleared and given one key at time 0, so the same scale
        // applies at every age.
        emitter.mEffect.mQuantityScale.mField.ResetKeys();
        emitter.mEffect.mQuantityScale.mField.AddKey(0, c.scale);
        emitter.Ticks(c.ticks);
        // 100 ticks at 100 a second yield about 100 particles, so a second is 100 ticks. The
        // tolerance uses integer division: 100 / 50 allows 2 either way, while 0 / 50 and 1 / 50
        // are 0, so the slow-rate cases must match exactly.
        EXPECT_NEAR(emitter.GetLiveCount(), c.expected, c.expected / 50);
    }
}

TEST_F(ParticleEmitterCoreTest, RetiresParticlesPastTheirLifetimeAndReusesTheLastFreedRecord) {
    // A life of 0.5 s is 50 ticks. After 1 + 48 ticks the particle is still live, and after 4 more
    // it has been retired.
    mEmitter.Curve("particlelife_base", {0.5f});
    mEmitter.Curve("quantity_base", {100});
    mEmitter.Ticks(1);
    ASSERT_EQ(mEmitter.GetLiveCount(), 1);
    const Particle *first = mEmitter.Particles()[0];
    mEmitter.StopEmission();
    mEmitter.Ticks(48);
    EXPECT_EQ(mEmitter.GetLiveCount(), 1);
    mEmitter.Ticks(4);
    EXPECT_EQ(mEmitter.GetLiveCount(), 0);
    // The new particle must reuse the record freed last, so its address equals that of the first
    // particle.
    mEmitter.RestartEmission(false);
    mEmitter.Ticks(1);
    ASSERT_EQ(mEmitter.GetLiveCount(), 1);
    EXPECT_EQ(mEmitter.Particles()[0], first);
}

TEST_F(ParticleEmitterCoreTest, EmissionAngleZeroPointsUpAndNinetyRight) {
    struct Case {
        float angle, fixedForce, fixedForceAngle;
        float dx, dy;  // after 10 ticks
    };
    // Speed 10 x force 5: 0.5 units a tick.
    const Case cases[] = {
        {0, 0, 0, 0, -5},
        {90, 0, 0, 5, 0},
        {180, 0, 0, 0, 5},
        {90, 100, 180, 5, 0.1f * 55},  // vy grows by 1 a tick: 0.1 x (1 + 2 + ... + 10)
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.angle);
        ParticleTestEmitter emitter;
        emitter.mX = 100;
        emitter.mY = 200;
        emitter.Curve("particlelife_base", {100});
        emitter.Curve("quantity_base", {100});
        emitter.Curve("speed_base", {10});
        emitter.Curve("emissionforce_base", {5});
        emitter.Curve("emissionangle_base", {c.angle});
        emitter.Curve("emissionangle_var", {0});
        emitter.Curve("emissionarc_base", {0});
        emitter.Curve("fixedforce_base", {c.fixedForce});
        emitter.SetFixedForceAngle(c.fixedForceAngle);
        emitter.Ticks(1);
        emitter.StopEmission();
        const Particle *p = emitter.Particles()[0];
        EXPECT_FLOAT_EQ(p->mX, 100);  // drawn at its birth point first
        emitter.Ticks(10);
        EXPECT_NEAR(p->mX - 100, c.dx, 1e-3);
        EXPECT_NEAR(p->mY - 200, c.dy, 1e-3);
    }
}

TEST_F(ParticleEmitterCoreTest, LifeCurvesShapeSizeAndColourOverTheNormalisedAge) {
    mEmitter.Curve("particlelife_base", {1});
    mEmitter.Curve("quantity_base", {100});
    mEmitter.Curve("sizex_base", {40});
    mEmitter.Curve("sizex_life", {0, 0.5f, 1, 1.5f});
    mEmitter.Curve("visibility_life", {0, 1, 1, 0});
    mEmitter.Curve("red_life", {0, 2});  // beyond the curve's bounds: clamped to 1
    mEmitter.mScale = 2;                 // the view's scale
    mEmitter.Ticks(1);
    mEmitter.StopEmission();
    const Particle *p = mEmitter.Particles()[0];
    EXPECT_FLOAT_EQ(p->mRenderWidth, 40);  // 40 x 0.5 x 2
    EXPECT_EQ(p->mAlpha, 255);
    EXPECT_EQ(p->mRed, 255);
    // After 50 more ticks the normalised age is about 0.5. The size factor is midway between 0.5
    // and 1.5, so 40 x 1 x 2 = 80, and visibility midway between 1 and 0 gives about 127 of 255.
    mEmitter.Ticks(50);
    EXPECT_NEAR(p->mRenderWidth, 80, 0.5);
    EXPECT_EQ(p->mRenderHeight, p->mRenderWidth);  // fixed aspect
    EXPECT_NEAR(p->mAlpha, 127, 2);
}

TEST_F(ParticleEmitterCoreTest, AreaEmittersBirthWithinTheRectangleAndAttachedOnesRelativeToIt) {
    // An area emitter centres its rectangle on the emitter position, so a 100 by 40 area at (500,
    // 300) bounds births to x 450..550 and y 280..320.
    mEmitter.mSettings.mEmitterType = kEmitterArea;
    mEmitter.mX = 500;
    mEmitter.mY = 300;
    mEmitter.mWidth = 100;
    mEmitter.mHeight = 40;
    mEmitter.Curve("quantity_base", {1000});
    mEmitter.Ticks(10);
    for (const Particle *p : mEmitter.Particles()) {
        EXPECT_GE(p->mX, 450);
        EXPECT_LE(p->mX, 550);
        EXPECT_GE(p->mY, 280);
        EXPECT_LE(p->mY, 320);
    }

    ParticleTestEmitter attached;
    attached.mX = 500;
    attached.mY = 300;
    attached.Curve("quantity_base", {100});
    attached.Curve("emissionforce_base", {0});
    // With attachment on, particle positions are kept relative to the emitter, so a particle born
    // at its position reads x 0. Turning attachment off adds the emitter position back.
    attached.SetAttachPosition(true);
    attached.Ticks(1);
    const Particle *p = attached.Particles()[0];
    EXPECT_EQ(p->mX, 0);
    attached.SetAttachPosition(false);  // positions become the scene's
    EXPECT_EQ(p->mX, 500);
    EXPECT_EQ(p->mY, 300);
}

// The life of 0.1 s is only 10 ticks and the particle has speed and force, yet after 100 ticks one
// particle remains at its birth x of 30.
TEST_F(ParticleEmitterCoreTest, ASingleParticleStaysPutAndNeverAgesOut) {
    mEmitter.Curve("particlelife_base", {0.1f});
    mEmitter.Curve("speed_base", {10});
    mEmitter.Curve("emissionforce_base", {5});
    mEmitter.mX = 30;
    mEmitter.SetSingleParticle(true);
    mEmitter.Ticks(100);
    ASSERT_EQ(mEmitter.GetLiveCount(), 1);
    EXPECT_EQ(mEmitter.Particles()[0]->mX, 30);
    mEmitter.StopEmission();  // a single-particle emitter also loses its particle
    EXPECT_EQ(mEmitter.GetLiveCount(), 0);
}

TEST_F(ParticleEmitterCoreTest, KeptAlignedParticlesFaceWhereTheyMove) {
    mEmitter.mSettings.mOrientation = kOrientAligned;
    mEmitter.mSettings.mKeepAligned = true;
    mEmitter.mSettings.mAlignAngleOffset = 10;
    mEmitter.Curve("quantity_base", {100});
    mEmitter.Curve("speed_base", {1});
    mEmitter.Curve("emissionforce_base", {5});
    mEmitter.Curve("emissionangle_base", {90});
    mEmitter.Curve("emissionarc_base", {0});
    // Emission angle 90 sends the particle right, which the kept alignment turns into an angle of
    // -90 less the offset of 10.
    mEmitter.Ticks(1);
    const Particle *p = mEmitter.Particles()[0];
    EXPECT_NEAR(p->mAngle, -90 - 10, 1e-3);  // moving right
}

TEST_F(ParticleEmitterCoreTest, SpinTurnsParticlesWithinOneTurnKeepingTheSign) {
    struct Case {
        float spin, angle;  // degrees a second; after a second
    };
    // After 100 ticks, one second, a spin of 450 degrees a second has turned 450 degrees, kept as
    // 90 within one turn. Negative spins keep their sign, so -450 gives -90.
    const Case cases[] = {{90, 90}, {-90, -90}, {450, 90}, {-450, -90}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.spin);
        ParticleTestEmitter emitter;
        emitter.Curve("particlelife_base", {100});
        emitter.Curve("quantity_base", {100});
        emitter.Curve("spin_base", {c.spin});
        emitter.Ticks(1);
        emitter.StopEmission();
        emitter.Ticks(100);
        EXPECT_NEAR(emitter.Particles()[0]->mAngle, c.angle, 0.01);
    }
}

TEST_F(ParticleEmitterCoreTest, DamagedRatesCannotGrowAnEmitterWithoutBound) {
    mEmitter.Curve("particlelife_base", {1000});
    // Nothing for 200 s, while the owed time piles up, then the highest rate.
    mEmitter.Curve("quantity_base", {0, 0, 200, 0, 200.001f, 1000});
    // 20010 ticks reach 200.1 s, past the switch to 1000 a second at 200.001. The live count must
    // equal the cap exactly and not exceed it, however much time built up during the zero stretch.
    mEmitter.Ticks(20010);
    EXPECT_EQ(mEmitter.GetLiveCount(), ParticleEmitterCore::kMaxLiveParticles);
}

TEST_F(ParticleEmitterCoreTest, CopyToCarriesSettingsAndCurvesButNoParticles) {
    mEmitter.mSettings.mAdditive = true;
    mEmitter.SetFixedForceAngle(90);
    mEmitter.Curve("sizex_life", {0, 0.2f, 1, 0.8f});
    mEmitter.Curve("quantity_base", {100});
    // The copy's current graph must be its own spin_base curve, not the source's. The particles
    // emitted by the five ticks stay behind.
    mEmitter.SelectGraph("spin_base");
    mEmitter.Ticks(5);
    ParticleTestEmitter copy;
    mEmitter.CopyTo(copy);
    EXPECT_TRUE(copy.mSettings.mAdditive);
    EXPECT_EQ(copy.mSettings.mFixedForceAngle, 90);
    EXPECT_EQ(copy.FindGraph("sizex_life")->GetKeys().size(), 2u);
    EXPECT_EQ(copy.GetCurrentGraph(), copy.FindGraph("spin_base"));
    EXPECT_EQ(copy.GetLiveCount(), 0);
}
