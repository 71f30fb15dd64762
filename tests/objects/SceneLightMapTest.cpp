// The light map's flicker on the seeded generator: swell, flicker and swell again at the drawn times, the custom
// alternation of fades, and stopping and restarting.
#include "objects/SceneLightMap.h"

#include <gtest/gtest.h>

#include <cmath>

#include "SpriteFixtures.h"
#include "core/RandomBetween.h"
#include "kit/KitRand.h"

using namespace Vesk;

namespace {

// The generator is seeded with this value both before a test draws its expected numbers and again
// in Make before the light is added. Both therefore read the same sequence, in the same order.
const unsigned int kSeed = 2024;

// Shows the pulse it runs.
class Light : public SceneLightMap {
public:
    using SceneLightMap::SceneLightMap;
    // These accessors expose the running pulse: whether it is on, the alpha it heads for, and its
    // frequency.
    bool Pulsing() const { return mPulse.mOn; }
    int PulseTop() const { return mPulse.mTo; }
    float PulseFrequency() const { return mPulse.mFrequency; }
};

class SceneLightMapTest : public SpriteFixtures::ObjectTest {
protected:
    Light *Make(void (*configure)(Light &) = nullptr) {
        auto *light = new Light(mScene);
        light->Place(0, 100, 100, 50, 50);
        if (configure)
            configure(*light);
        // The configure call runs before this reseed, so any random draws it makes cannot shift
        // the numbers the light reads once it is added.
        KitRand::seed(kSeed);
        mScene->AddToRender(light, 0);
        mStart = Now();
        return light;
    }
    float Now() const { return float(mScene->GetGameClock()); }
    // Ticks until the condition holds (at most `limit` seconds); the seconds that took.
    template <class Condition>
    float Until(Condition condition, float limit) {
        const float from = Now();
        // The condition is checked before every tick, for at most limit × 100 ticks, so a
        // 13-second limit allows 1300.
        for (int i = 0; i < int(limit * 100) && !condition(); ++i)
            mDriver.Ticks(1);
        EXPECT_TRUE(condition()) << "not within " << limit << " s";
        return Now() - from;
    }

    float mStart = 0;
};

TEST_F(SceneLightMapTest, ALongSwellAlternatesWithAShortFlickerAtTheDrawnTimes) {
    KitRand::seed(kSeed);
    // These are drawn in the light's own order. With r = 0.5, for example, the first pulse runs at
    // 0.25 and the swell lasts 4 + 8 × 0.5 = 8 seconds.
    const float r = RandomBetween(0, 1), flicker = RandomBetween(0.2f, 0.4f), frequency = RandomBetween(0.2f, 0.3f);
    Light *light = Make([](Light &l) { l.SetAlpha(0); });
    EXPECT_TRUE(light->IsAdditive());
    EXPECT_TRUE(light->Pulsing());
    EXPECT_EQ(light->PulseTop(), 30);
    EXPECT_FLOAT_EQ(light->PulseFrequency(), 0.2f + 0.1f * r);

    int brightest = 0;
    // The swell ends when the pulse switches its top to 8. Until then the brightest alpha seen
    // must reach 28 to 30, close to its top of 30.
    const float swell = Until([&] {
        if (light->PulseTop() == 8)
            return true;
        brightest = std::max(brightest, light->GetAlpha());
        return false;
    }, 13);
    EXPECT_NEAR(swell, 4 + 8 * r, 0.015f);
    EXPECT_GE(brightest, 28);
    EXPECT_LE(brightest, 30);
    EXPECT_FLOAT_EQ(light->PulseFrequency(), 40);

    int flickerTop = 0;
    // The flicker lasts until the top returns to 30, and its alpha never rises above 8 on the way.
    const float flickerTime = Until([&] {
        if (light->PulseTop() == 30)
            return true;
        flickerTop = std::max(flickerTop, light->GetAlpha());
        return false;
    }, 1);
    EXPECT_NEAR(flickerTime, flicker, 0.015f);
    EXPECT_LE(flickerTop, 8);
    EXPECT_FLOAT_EQ(light->PulseFrequency(), frequency);
}

TEST_F(SceneLightMapTest, TheCustomPatternFadesToEachAlphaInTurn) {
    KitRand::seed(kSeed);
    // Each fade of the custom pattern takes the flicker time of 1 plus a draw of up to 0.5, the
    // random time set by SetFlicker. The bright and dim alphas are 200 and 50.
    const float first = 1 + RandomBetween(0, 0.5f), second = 1 + RandomBetween(0, 0.5f);
    Light *light = Make([](Light &l) { l.SetFlicker(200, 50, 1, 0.5f); });
    EXPECT_FALSE(light->Pulsing());
    EXPECT_NEAR(Until([&] { return light->GetAlpha() == 200; }, 2), first, 0.015f);
    EXPECT_NEAR(Until([&] { return light->GetAlpha() == 50; }, 2), second, 0.015f);
    EXPECT_EQ(light->GetFlickerTime(), 1);
    EXPECT_EQ(light->GetFlickerRandomTime(), 0.5f);
    EXPECT_EQ(light->GetBrightAlpha(), 200);
}

TEST_F(SceneLightMapTest, StoppedTheAlphaStaysAndARestartResumesATenthOfASecondLater) {
    Light *light = Make();
    mDriver.Seconds(1);
    light->StopFlicker();
    const int alpha = light->GetAlpha();
    // The alpha checked after this wait is the one read right after StopFlicker.
    mDriver.Seconds(13);  // past any step that was pending
    EXPECT_EQ(light->GetAlpha(), alpha);
    EXPECT_FALSE(light->Pulsing());

    light->StartFlicker();  // the swell was running: the flicker comes next
    mDriver.Seconds(0.05f);
    // At 0.05 seconds after the restart the pulse is still off, and at 0.11 seconds it runs with
    // the flicker's top of 8.
    EXPECT_FALSE(light->Pulsing());
    mDriver.Seconds(0.06f);
    EXPECT_TRUE(light->Pulsing());
    EXPECT_EQ(light->PulseTop(), 8);
}

TEST_F(SceneLightMapTest, ALightMapMadeStoppedDoesNotFlicker) {
    Light *light = Make([](Light &l) {
        l.SetAlpha(77);
        l.SetAlphaLevels(100, 20, true);
    });
    // 15 seconds is longer than the longest swell, 4 + 8 = 12 seconds, yet the alpha stays at 77
    // with no pulse.
    mDriver.Seconds(15);
    EXPECT_FALSE(light->Pulsing());
    EXPECT_EQ(light->GetAlpha(), 77);
}

}  // namespace
