// Particle-library effects on the emitter engine: files from the particle folder, states, timers, drawing.
#include "objects/EmitterParticleEffect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "SpriteFixtures.h"
#include "kit/KitRand.h"
#include "kit/KitWindow.h"
#include "media/DreamImageManager.h"
#include "objects/EM_Atlas_WRAP.h"
#include "objects/EM_Device_WRAP.h"
#include "objects/EmitterParticleEffect_ext.h"
#include "particles/EM_Emitter.h"
#include "particles/Emit.h"

using namespace Vesk;

namespace {

// Still white particles of 10 units at (100, 50), 100 a second, living `life` seconds.
std::string Still(float life = 100, const std::string &extra = "") {
    // The life is written with std::to_string, so 100 becomes "100.000000". `extra` comes after
    // every default line, so its settings are read last.
    return "emitter still\ntexture spark.png 16\nposition 100 50\nparticlelife_base " + std::to_string(life) +
           "\nquantity_base 100\nemissionforce_base 0\nsizex_base 10\n" + extra;
}

// The effects read "res/particles/" of the program's folder, where the test writes its files.
class EmitterParticleEffectTest : public SpriteFixtures::ObjectTest {
protected:
    // Seeding the random generator with 5 makes particle counts repeat from run to run. The spark
    // texture is an all-white 8x8 PNG written into the particle folder's textures directory.
    void SetUp() override {
        ObjectTest::SetUp();
        KitRand::seed(5);
        CreateParticleBatch();
        ASSERT_TRUE(
            MediaFixtures::writePng(Particles("textures/spark.png"), 8, 8, [](int, int) { return 0xFFFFFFFFu; }));
        Clear();
    }
    // The atlases go with the effects while the device still stands.
    void TearDown() override {
        for (BaseGameObj *obj : mScene->GetBaseObjects())
            if (dynamic_cast<EmitterParticleEffect *>(obj))
                obj->Kill();
        // This tick performs the deletions before mDevice, a member, is destroyed after TearDown.
        mDriver.Ticks(1);
    }
    std::string Particles(const std::string &name) { return mDriver.Game().ProgramFolder() + "res/particles/" + name; }
    // The file is written before the effect is constructed, because the effect finds its file by
    // name. The default name "effect" matches "effect.ptc".
    template <class T = EmitterParticleEffect>
    T *Make(const std::string &file, const std::string &text, const std::wstring &name = L"effect") {
        EXPECT_TRUE(TestFiles::writeFile(Particles(file), text));
        auto *effect = new T(mScene, name);
        mScene->AddToRender(effect, 0);
        return effect;
    }
    // Reads the inner emitter's particle count, so it needs an effect whose GetEmitter is not
    // null.
    int Count(EmitterParticleEffect *effect) { return Emit_GetParticleCount(effect->GetEmitter()->GetEmitter()); }
    // Called before the tick whose drawing a test then reads.
    void Clear() { mDriver.Game().App().GetWindow()->flipBackBuffer(); }
    // Reads row-major at y * width + x and masks off the top byte, so only RGB is compared.
    uint32_t Pixel(int x, int y) {
        std::vector<uint32_t> pixels;
        KitWindow *window = mDriver.Game().App().GetWindow();
        EXPECT_TRUE(window->readBackBuffer(pixels));
        return pixels[size_t(y) * size_t(window->getWidth()) + size_t(x)] & 0xFFFFFFu;
    }

    // Declared last, so it is destroyed first, after TearDown has removed the effects.
    EM_Device_WRAP mDevice{&mDriver.Game().App()};
};

}  // namespace

// Covers a missing file, a broken emitter and a file holding only a comment. The name is the file
// name minus ".ptc". Every call on an effect with no emitter must pass without effect, and each
// file's path is logged exactly once.
TEST_F(EmitterParticleEffectTest, AnUnusableFileLeavesAnInertEffectAfterOneLogLine) {
    struct Case {
        const char *file, *text;
    };
    const Case cases[] = {{"absent.ptc", nullptr}, {"broken.ptc", "emitter a\n"}, {"empty.ptc", "# none\n"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        if (c.text) {
            ASSERT_TRUE(TestFiles::writeFile(Particles(c.file), c.text));
        }
        const std::wstring name = WidenString(std::string(c.file).substr(0, std::string(c.file).size() - 4));
        auto *effect = new EmitterParticleEffect_ext(mScene, name);
        mScene->AddToRender(effect, 0);
        EXPECT_EQ(effect->GetEmitter(), nullptr);
        effect->Start();
        effect->SetPos(5, 5);
        effect->SetInterval1(3);
        effect->SetupEmitterModes(1);
        effect->StopAfter(0.01f);
        mDriver.Ticks(3);
        effect->Stop(true);
        int lines = 0;
        for (const std::string &line : mDriver.Game().LogLines())
            lines += line.find("res/particles/" + std::string(c.file)) != std::string::npos;
        EXPECT_EQ(lines, 1);
    }
}

// The backslash in the name selects the Kettle folder, and GetEffectName keeps the name as given.
TEST_F(EmitterParticleEffectTest, ANameWithABackslashOpensTheFileInItsFolder) {
    EmitterParticleEffect *effect = Make("Kettle/Steam.ptc", Still(), L"Kettle\\Steam");
    ASSERT_NE(effect->GetEmitter(), nullptr);
    EXPECT_EQ(effect->GetEffectName(), L"Kettle\\Steam");
}

// The effect takes its position from the file, and SetEmitterPos moves both the emitter and the
// object.
TEST_F(EmitterParticleEffectTest, StandsWhereTheFilePutsItAndMovesItsEmitter) {
    EmitterParticleEffect *effect = Make("effect.ptc", Still());
    ASSERT_NE(effect->GetEmitter(), nullptr);
    EXPECT_EQ(effect->GetEmitter()->GetState(), EM_Emitter::kRunning);
    EXPECT_EQ(effect->GetX(), 100);
    EXPECT_EQ(effect->GetY(), 50);
    effect->SetEmitterPos(300, 200);
    float x, y;
    effect->GetEmitter()->GetPosition(x, y);
    EXPECT_EQ(x, 300);
    EXPECT_EQ(y, 200);
    EXPECT_EQ(effect->GetX(), 300);
}

// At 100 particles a second with a 0.3 s life, about 20 are alive at 0.2 s. A soft stop emits no
// more, so the count falls while the living particles are still drawn. Once the last life is over,
// the state is kStopped. A hard stop empties the emitter at once, and nothing is drawn.
TEST_F(EmitterParticleEffectTest, ASoftStopLetsTheParticlesRunOutWhileAStopAtOnceRemovesThem) {
    EmitterParticleEffect *effect = Make("effect.ptc", Still(0.3f));
    mDriver.Seconds(0.2f);
    const int living = Count(effect);
    EXPECT_GT(living, 10);
    effect->Stop(false);
    mDriver.Seconds(0.15f);
    EXPECT_LT(Count(effect), living);
    EXPECT_GT(Count(effect), 0);
    Clear();
    mDriver.Ticks(1);
    EXPECT_EQ(Pixel(100, 50), 0xFFFFFFu) << "the living ones are drawn";
    mDriver.Seconds(0.3f);
    EXPECT_EQ(effect->GetEmitter()->GetState(), EM_Emitter::kStopped);

    effect->Start();
    mDriver.Seconds(0.1f);
    EXPECT_GT(Count(effect), 0);
    effect->Stop(true);
    EXPECT_EQ(Count(effect), 0);
    Clear();
    mDriver.Ticks(1);
    EXPECT_EQ(Pixel(100, 50), 0u);
}

// The soft stop comes between 1.98 s and 2.02 s and leaves the emitter kInterrupted, not kStopped.
// The kill timer then deletes the effect, which the scene logs under its name.
TEST_F(EmitterParticleEffectTest, TimersStopSoftlyAndRemoveTheEffect) {
    auto *effect = Make<EmitterParticleEffect_ext>("effect.ptc", Still());
    effect->StopAfter(2);
    mDriver.Seconds(1.98f);
    EXPECT_EQ(effect->GetEmitter()->GetState(), EM_Emitter::kRunning);
    mDriver.Seconds(0.04f);
    EXPECT_EQ(effect->GetEmitter()->GetState(), EM_Emitter::kInterrupted);
    effect->SetName("fx");
    effect->SetTimer(0.1f, EmitterParticleEffect_ext::kKillTimer);
    mDriver.Seconds(0.2f);
    EXPECT_FALSE(mScene->Entries("deleted fx").empty());
}

// Jumping one second ahead at 100 a second, with a 100-second life, leaves exactly 100 particles
// without a single tick.
TEST_F(EmitterParticleEffectTest, JumpingAheadRunsTheEmitterToThatPointAtOnce) {
    EmitterParticleEffect *effect = Make("effect.ptc", Still());
    effect->SetInterval1(1);
    EXPECT_EQ(Count(effect), 100);
}

// Zero green and blue leave pure red. Alpha 128 dims the particle to about 0x80 only after
// EnableObjectAlpha. Point (120, 50) lies beyond the 10-unit particle and stays black. Each case
// kills its effect and ticks, so the next case builds a fresh one from red.ptc.
TEST_F(EmitterParticleEffectTest, ParticlesAreDrawnInTheirColourAndFadeWithTheObjectWhenAsked) {
    struct Case {
        bool objectAlpha;
        uint32_t expected;
    };
    for (const Case &c : {Case{false, 0xFF0000u}, Case{true, 0x800000u}}) {
        SCOPED_TRACE(c.objectAlpha);
        EmitterParticleEffect *effect = Make("red.ptc", Still(100, "green_life 0\nblue_life 0\n"), L"red");
        if (c.objectAlpha)
            effect->EnableObjectAlpha();
        effect->SetAlpha(128);
        Clear();
        mDriver.Ticks(1);  // inserted, one particle by the frame's update, drawn
        const uint32_t pixel = Pixel(100, 50);
        EXPECT_NEAR(int(pixel >> 16), int(c.expected >> 16), 2) << std::hex << pixel;
        EXPECT_EQ(pixel & 0xFFFF, 0u);
        EXPECT_EQ(Pixel(120, 50), 0u);
        effect->Kill();
        mDriver.Ticks(1);
    }
}

TEST_F(EmitterParticleEffectTest, AColourWithoutAlphaByteIsDrawnOpaque) {
    EmitterParticleEffect *effect = Make("effect.ptc", Still());
    EM_Atlas_WRAP atlas(8, 8);
    atlas.LoadTexture({0, 0, 8, 8, "spark.png"});
    // The quad covers the square from 10 to 30 in x and y. Its colour's top byte is 0, and the
    // pixel at (20, 20) is expected to be fully green.
    EmitParticleVertexes quad = {{10, 30, 30, 10}, {10, 10, 30, 30}, {0, 1, 1, 0}, {0, 0, 1, 1}, 0x0000FF00u};
    Clear();
    atlas.BeginDrawParticles();
    atlas.DrawParticles(quad, static_cast<BaseGameObj *>(effect));
    atlas.EndDrawParticles();
    EXPECT_EQ(Pixel(20, 20), 0x00FF00u);
    atlas.Destroy();
}
