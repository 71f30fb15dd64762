// The game's own particle effect: life modes, prewarm, kill after the last particle, the presets, drawing.
#include "objects/PartEffect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "SpriteFixtures.h"
#include "kit/KitRand.h"
#include "kit/KitWindow.h"
#include "media/DreamImageManager.h"
#include "objects/PartEffectPresets.h"
#include "objects/PartEmmiter.h"
#include "objects/Sprite.h"

using namespace Vesk;

namespace {

// Records each timer id that reaches the effect.
class TimedEffect : public PartEffect {
public:
    using PartEffect::PartEffect;
    void OnTimer(int id) override { mTimers.push_back(id); }
    std::vector<int> mTimers;
};

// The random seed makes particle placement repeat from run to run. IMAGE_PART5 is split into a 2
// by 2 grid of cells.
class PartEffectTest : public SpriteFixtures::ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        KitRand::seed(11);
        CreateParticleBatch();
        Flat("dot.png", 8, 8, 0xFFFFFFFFu);
        Flat("part5.png", 32, 32, 0xFFFFFFFFu);
        Manifest("\n<Image id=\"IMAGE_DOT\" path=\"dot.png\"/>"
                 "\n<Image id=\"IMAGE_PART5\" path=\"part5.png\" rows=\"2\" cols=\"2\"/>"
                 "\n<Image id=\"IMAGE_GRAVE_SKULL_PARTICLE\" path=\"dot.png\"/>");
    }
    // Particles of half a second at 100 a second, still and white, from (400, 300).
    // Named "fx": the scene logs "deleted fx" when it deletes the effect.
    TimedEffect *Make(int lifeMode = kLifeInfinite, float lifetime = 0) {
        auto *effect = new TimedEffect(mScene);
        effect->SetName("fx");
        effect->SetPos(400, 300);
        mScene->AddToRender(effect, 0);
        effect->SetLifeMode(lifeMode);
        effect->SetLifetime(lifetime);
        PartEmmiter *emitter = effect->GetEmitters()[0];
        SetEmitterImage(emitter, "IMAGE_DOT", 0);
        Curve(emitter, "particlelife_base", 0.5f);
        Curve(emitter, "quantity_base", 100);
        Curve(emitter, "emissionforce_base", 0);
        Curve(emitter, "sizex_base", 40);
        effect->Restart(false);
        return effect;
    }
    // Replaces the graph's keys with a single key at time 0, which gives a constant value. The
    // assertion stops the helper when no graph has that name.
    static void Curve(PartEmmiter *emitter, const char *name, float value) {
        emitter->SelectGraph(name);
        ASSERT_NE(emitter->GetCurrentGraph(), nullptr) << name;
        emitter->GetCurrentGraph()->ResetKeys();
        emitter->GetCurrentGraph()->AddKey(0, value);
    }
    static int Live(PartEffect *effect) { return effect->GetEmitters()[0]->GetLiveCount(); }
    bool Deleted() { return !mScene->Entries("deleted fx").empty(); }
    // The back buffer is read row by row, at y times the width plus x, and the top byte is masked
    // off, which leaves the colour channels.
    uint32_t Pixel(int x, int y) {
        std::vector<uint32_t> pixels;
        KitWindow *window = mDriver.Game().App().GetWindow();
        EXPECT_TRUE(window->readBackBuffer(pixels));
        return pixels[size_t(y) * size_t(window->getWidth()) + size_t(x)] & 0xFFFFFFu;
    }
};

}  // namespace

// The lifetime is 1 s, watched for up to 200 ticks, or 2 s. Age going down marks a restart, and
// only the cycle mode must restart with no live particles. Kill deletes the effect and Stop halts
// it. Afterwards every effect still alive must be deleted within one tick of Stop(false, true).
TEST_F(PartEffectTest, LifeModesDecideWhatHappensWhenTheLifetimeIsReached) {
    struct Case {
        int mode;
        bool playing, dead;  // within 2 s
    };
    const Case cases[] = {
        {kLifeInfinite, true, false}, {kLifeCycle, true, false}, {kLifeKill, false, true}, {kLifeStop, false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        mScene->mLog.clear();
        TimedEffect *effect = Make(c.mode, 1);
        bool restartedEmpty = false;
        float lastAge = 0;
        for (int tick = 0; tick < 200 && !Deleted(); ++tick) {
            mDriver.Ticks(1);
            if (Deleted())
                break;
            if (effect->IsPlaying() && effect->GetAge() < lastAge)
                restartedEmpty = Live(effect) == 0;
            lastAge = effect->GetAge();
        }
        const bool dead = Deleted();
        EXPECT_EQ(dead, c.dead);
        EXPECT_EQ(restartedEmpty, c.mode == kLifeCycle) << "a cycle starts again without particles";
        if (!dead) {
            EXPECT_EQ(effect->IsPlaying(), c.playing);
            effect->Stop(false, true);
        }
        mDriver.Ticks(1);
        EXPECT_TRUE(Deleted());
    }
}

// Prewarm moves the age on 4 s, or 400 ticks, at once. The live count settles near 50, that is 100
// a second times 0.5 s of life. The 1 s timer is left untouched by the prewarm and fires only
// after 1.01 s of real ticks.
TEST_F(PartEffectTest, PrewarmRunsItsTicksAtOnceWithoutTheObjectsTimers) {
    TimedEffect *effect = Make();
    effect->SetTimer(1, 7);
    effect->Prewarm(4);
    EXPECT_NEAR(effect->GetAge(), 4, 1e-3);  // 400 ticks
    EXPECT_NEAR(Live(effect), 50, 1);
    EXPECT_TRUE(effect->mTimers.empty());
    mDriver.Seconds(1.01f);
    EXPECT_EQ(effect->mTimers, std::vector<int>{7});
}

// A second Kill changes nothing. Particles live 0.5 s, so 0.3 s after the kill some remain and the
// effect stays. By 0.6 s all are gone and the effect has been deleted.
TEST_F(PartEffectTest, AKilledEffectLivesOnUntilItsLastParticleIsGone) {
    TimedEffect *effect = Make();
    mDriver.Seconds(0.3f);
    effect->Kill();
    effect->Kill();  // nothing more
    mDriver.Seconds(0.3f);
    EXPECT_FALSE(effect->IsDead());
    EXPECT_GT(Live(effect), 0);
    mDriver.Seconds(0.3f);
    EXPECT_TRUE(Deleted());
}

// Each preset has to leave exactly one emitter set up, additive with a fixed orientation, with its
// image, cell and graph values. Called with nullptr, the glint preset has to return without
// touching anything.
TEST_F(PartEffectTest, PresetsConfigureASingleEmitter) {
    struct Case {
        void (*setup)(PartEffect *);
        const wchar_t *image;
        int cell;
        size_t blueKeys;
        float sizeX;
    };
    const Case cases[] = {{SetupGlintParticles, L"IMAGE_PART5", 3, 13, 105.304f},
                          {SetupSkullParticles, L"IMAGE_GRAVE_SKULL_PARTICLE", 0, 1, 801.772f}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(NarrowString(c.image)));
        auto *effect = new PartEffect(mScene);
        effect->AddEmitter();
        mScene->AddToRender(effect, 0);
        c.setup(effect);
        ASSERT_EQ(effect->GetEmitters().size(), 1u);
        PartEmmiter *emitter = effect->GetEmitters()[0];
        EXPECT_EQ(emitter->GetImageSprite()->GetImageId(), c.image);
        EXPECT_EQ(emitter->GetImageSprite()->GetCell(), c.cell);
        EXPECT_TRUE(emitter->mSettings.mAdditive);
        EXPECT_EQ(emitter->mSettings.mOrientation, kOrientFixed);
        EXPECT_EQ(emitter->FindGraph("blue_life")->GetKeys().size(), c.blueKeys);
        EXPECT_FLOAT_EQ(GetGraphValue(0, *emitter->FindGraph("sizex_base")), c.sizeX);
        EXPECT_FLOAT_EQ(GetGraphValue(0, *emitter->FindGraph("emissionforce_base")), 0);
    }
    SetupGlintParticles(nullptr);
}

// With alpha 128, white particles come out near 0x80 in each channel, within 2. A point 40 to the
// right has to differ, so the colour read really comes from the particle.
TEST_F(PartEffectTest, TheEffectsColourTintsAndFadesItsParticles) {
    struct Case {
        int alpha;
        uint32_t expected;
    };
    for (const Case &c : {Case{255, 0xFFFFFFu}, Case{128, 0x808080u}}) {
        SCOPED_TRACE(c.alpha);
        mDriver.Game().App().GetWindow()->flipBackBuffer();
        TimedEffect *effect = Make();
        effect->SetAlpha(c.alpha);
        mDriver.Ticks(2);  // inserted, then one particle, drawn
        const uint32_t pixel = Pixel(400, 300);
        for (int shift : {0, 8, 16})
            EXPECT_NEAR(int((pixel >> shift) & 0xFF), int((c.expected >> shift) & 0xFF), 2) << std::hex << pixel;
        EXPECT_NE(Pixel(440, 300), pixel);
        effect->Stop(false, true);
        mDriver.Ticks(1);
    }
}
