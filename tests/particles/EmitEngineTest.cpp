/*
 * Exercises the Emit function interface on files the fixture writes: opening and reporting bad
 * files, loading an emitter by name, stepping it in milliseconds, and reading its particles back
 * as quads through the render lists. Atlas work is queued as changes, which Changes drains after
 * Emit_CreateAtlasesForEmitters and Load keeps in mChanges. TearDown unloads every emitter, closes
 * all files and drains the queue, so no change leaks into the next test. The Still fixture's
 * emitter gives 100 particles a second, as the counts below show.
 */
#include "particles/Emit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "PtcFixture.h"
#include "kit/KitRand.h"
#include "support/LogCapture.h"

using namespace Vesk;

namespace {

class EmitEngineTest : public PtcFixture {
protected:
    void TearDown() override {
        for (EmitEmitter emitter : mLoaded)
            Emit_UnloadEmitter(emitter);
        Emit_CloseAllFiles();
        // The queue is drained so that deletions caused by the unloads above do not reach the next
        // test.
        EmitAtlasChange change;
        while (Emit_GetNextAtlasChange(change)) {
        }
    }
    // The first emitter of a file of that text, running with interpolation on.
    EmitEmitter Load(const std::string &text) {
        const EmitFile file = Emit_OpenFile(Write("effect.ptc", text));
        EXPECT_NE(file, 0);
        const EmitEmitter emitter = Emit_LoadEmitter(file, Emit_FindFirst(file));
        EXPECT_NE(emitter, 0);
        Emit_SetInterpolationMode(emitter, true);
        mLoaded.push_back(emitter);
        // Draining the changes here also creates the atlas the emitter draws with, so Quads can
        // run straight after Load.
        Changes();  // an atlas to draw with
        return emitter;
    }
    static std::vector<EmitParticleVertexes> Quads(EmitEmitter emitter) {
        std::vector<EmitParticleVertexes> quads;
        EmitRenderedList list;
        // Each rendered list is walked to its end, and every particle's vertices are collected in
        // drawing order.
        for (bool more = Emit_CreateFirstRenderedParticlesList(emitter, list); more;
             more = Emit_CreateNextRenderedParticlesList(list)) {
            EmitParticleVertexes vertexes;
            while (Emit_GetNextParticleVertexes(list, vertexes))
                quads.push_back(vertexes);
        }
        return quads;
    }
    // The changes since the last call; Load keeps them in mChanges too.
    std::vector<EmitAtlasChange> Changes() {
        Emit_CreateAtlasesForEmitters();
        std::vector<EmitAtlasChange> changes;
        EmitAtlasChange change;
        while (Emit_GetNextAtlasChange(change))
            changes.push_back(change);
        mChanges.insert(mChanges.end(), changes.begin(), changes.end());
        return changes;
    }

    std::vector<EmitEmitter> mLoaded;
    std::vector<EmitAtlasChange> mChanges;
};

}  // namespace

TEST_F(EmitEngineTest, AFileThatCannotBeUsedIsReportedOnceAndGivesNothing) {
    struct Case {
        const char *file, *text, *logged;
    };
    const Case cases[] = {
        {"missing.ptc", nullptr, "cannot open the particle file"},
        {"empty.ptc", "# nothing\n", "is not used: no emitter"},
        {"bad.ptc", "emitter a\ntexture a.png\nsize 3\n", "is not used: line 3: unknown word \"size\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = c.text ? Write(c.file, c.text) : mDir.file(c.file);
        TestFiles::LogCapture log;
        const EmitFile file = Emit_OpenFile(path);
        EXPECT_EQ(file, 0);
        EXPECT_TRUE(log.contains(path)) << log.text();
        EXPECT_TRUE(log.contains(c.logged)) << log.text();
        const std::string text = log.text();
        // One newline means each bad file is reported on exactly one line, carrying its path and
        // the reason.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
        EXPECT_EQ(Emit_FindFirst(file), nullptr);
        EXPECT_EQ(Emit_LoadEmitter(file, "a"), 0);
        // Updating emitter 0 returns false rather than doing anything.
        EXPECT_FALSE(Emit_Update(0, 10));
    }
}

TEST_F(EmitEngineTest, StopEmptiesAtOnceWhileAnInterruptLetsTheParticlesRunOut) {
    const EmitEmitter emitter = Load(Still("still", "particlelife_base 0.5\n"));
    EXPECT_TRUE(Emit_Update(emitter, 100));
    // 100 ms at 100 a second gives 10 particles, all still inside their 500 ms life.
    EXPECT_EQ(Emit_GetParticleCount(emitter), 10);
    Emit_Stop(emitter);
    EXPECT_EQ(Emit_GetParticleCount(emitter), 0);

    EXPECT_TRUE(Emit_Update(emitter, 100));
    Emit_SetInterrupt(emitter, true);
    EXPECT_TRUE(Emit_Update(emitter, 300));
    // After the interrupt the oldest particle is 400 ms old, under its 500 ms life; 300 ms more
    // takes every one past it.
    EXPECT_EQ(Emit_GetParticleCount(emitter), 10);  // none born, none dead yet
    EXPECT_FALSE(Emit_Update(emitter, 300));        // the last one died: finished
    EXPECT_EQ(Emit_GetParticleCount(emitter), 0);

    Emit_SetInterrupt(emitter, false);
    EXPECT_TRUE(Emit_Update(emitter, 100));
    // Clearing the interrupt resumes emission: 100 ms gives 10 new particles.
    EXPECT_EQ(Emit_GetParticleCount(emitter), 10);
}

TEST_F(EmitEngineTest, LoopModesDecideWhatFollowsThePlayLength) {
    struct Case {
        int loopMode;
        bool emittingAfterAPlay;
    };
    // Forever keeps emitting, at the curves' last values: none here.
    const Case cases[] = {{0, false}, {1, true}, {2, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.loopMode);
        // 10 a second at first, none from 0.5 s of a play on: a loop starts the curve again.
        const EmitEmitter emitter =
            Load(Still("still", "duration 1\nparticlelife_base 0.3\nquantity_base 0:10 0.5:10 0.51:0\n"));
        Emit_SetLoopMode(emitter, c.loopMode);
        // Emission stops at 0.5 s and particles live 0.3 s, so all are dead by 0.8 s; play-once
        // mode then reports false, while the other two modes keep going.
        EXPECT_EQ(Emit_Update(emitter, 1000), c.loopMode != 0);  // played once: finished with its last particle
        EXPECT_EQ(Emit_Update(emitter, 200), c.loopMode != 0);
        // Loop mode restarts the curve and emits again within the 200 ms; the other modes emit
        // nothing there.
        EXPECT_EQ(Emit_GetParticleCount(emitter) > 0, c.emittingAfterAPlay);
    }
}

TEST_F(EmitEngineTest, TheFirstIntervalPointHidesTheEmitterUntilItIsReached) {
    const EmitEmitter emitter = Load(Still());
    Emit_SetInterval1(emitter, 1000);
    EXPECT_TRUE(Emit_IsInterval1(emitter));
    EXPECT_FALSE(Emit_InInterval(emitter));
    // Jumping to the interval point runs the whole 1000 ms at once, so a second's worth of
    // particles appears.
    Emit_EmitterToInterval1(emitter);
    EXPECT_FALSE(Emit_IsInterval1(emitter));
    EXPECT_TRUE(Emit_InInterval(emitter));
    EXPECT_EQ(Emit_GetParticleCount(emitter), 100);  // a second's worth, at once
}

TEST_F(EmitEngineTest, ARunOfStepsEndsWhereTheSameStepsOneByOneDo) {
    // Sizes, colours and turns that change over the life; particles born and dying within the run.
    const std::string text = Still("varied", "particlelife_base 0.4\nparticlelife_var 0.3\nquantity_base 150\n"
                                             "sizex_life 0:0.2 0.5:2 1:0.5\nvisibility_life 0:0.5 0.3:1 1:0.2\n"
                                             "green_life 0:1 1:0\nspin_base 700\nspin_life 0:1 1:-1\n"
                                             "randommotion_base 30\nemissionforce_base 20\n");
    enum Way { kOneByOne, kOneUpdate, kToTheInterval };
    auto run = [&](Way way) {
        // The seed is reset before each load, so all three runs draw the same random numbers.
        KitRand::seed(5);
        const EmitEmitter emitter = Load(text);
        if (way == kOneByOne)
            for (int i = 0; i < 100; ++i)
                Emit_Update(emitter, 10);
        else if (way == kOneUpdate)
            Emit_Update(emitter, 1000);
        else {
            Emit_SetInterval1(emitter, 1000);
            Emit_EmitterToInterval1(emitter);
        }
        return Quads(emitter);
    };
    const std::vector<EmitParticleVertexes> expected = run(kOneByOne);
    ASSERT_GT(expected.size(), 10u);
    for (Way way : {kOneUpdate, kToTheInterval}) {
        SCOPED_TRACE(way);
        const std::vector<EmitParticleVertexes> quads = run(way);
        ASSERT_EQ(quads.size(), expected.size());
        for (size_t i = 0; i < quads.size(); ++i)
            EXPECT_EQ(std::memcmp(&quads[i], &expected[i], sizeof quads[i]), 0) << "particle " << i;
    }
}

TEST_F(EmitEngineTest, PositionModeDecidesWhetherTheParticlesFollowTheEmitter) {
    for (bool carried : {true, false}) {
        SCOPED_TRACE(carried);
        const EmitEmitter emitter = Load(Still());
        // With position mode on, particles already out move with the emitter; off, they stay where
        // they were born at x 100.
        Emit_SetEmitterPositionMode(emitter, carried);
        Emit_Update(emitter, 10);
        Emit_SetEmitterPosition(emitter, 300, 250);
        float x, y;
        Emit_GetEmitterPosition(emitter, x, y);
        EXPECT_EQ(x, 300);
        const std::vector<EmitParticleVertexes> quads = Quads(emitter);
        ASSERT_EQ(quads.size(), 1u);
        // Corners 0 and 2 are opposite, so their mean x is the quad's centre.
        EXPECT_FLOAT_EQ((quads[0].mX[0] + quads[0].mX[2]) / 2, carried ? 300 : 100);
        Emit_Update(emitter, 10);
        const EmitParticleVertexes newest = Quads(emitter).back();
        // The newest particle is born at the emitter's new place whichever mode is set.
        EXPECT_FLOAT_EQ((newest.mX[0] + newest.mX[2]) / 2, 300) << "born where the emitter is";
    }
}

TEST_F(EmitEngineTest, ScaleGrowsSizesAndDistances) {
    const EmitEmitter emitter = Load(Still("moving", "emissionforce_base 10\nemissionangle_base 90\n"
                                                     "emissionangle_var 0\nemissionarc_base 0\nspeed_base 1\n"));
    Emit_SetScale(emitter, 2);
    Emit_Update(emitter, 10);
    // The interrupt stops new births, so Quads()[0] is the particle born in the first 10 ms.
    Emit_SetInterrupt(emitter, true);
    Emit_Update(emitter, 1000);
    const EmitParticleVertexes quad = Quads(emitter)[0];
    // Scale 2 doubles the 10-unit quad to 20, and the 10 units the particle travels to 20.
    EXPECT_FLOAT_EQ(quad.mX[1] - quad.mX[0], 20);
    EXPECT_NEAR((quad.mX[0] + quad.mX[1]) / 2, 100 + 2 * 10, 1e-3);
}

TEST_F(EmitEngineTest, WithoutInterpolationAnUpdateIsOneStepWhateverTheTime) {
    const EmitEmitter emitter = Load(Still());
    Emit_SetInterpolationMode(emitter, false);
    Emit_Update(emitter, 500);
    // Without interpolation, the 500 ms update is one step, giving a single particle instead of
    // 50.
    EXPECT_EQ(Emit_GetParticleCount(emitter), 1);
}

TEST_F(EmitEngineTest, EmittersShareTheAtlasOfTheirTextureUntilTheLastGoes) {
    const EmitEmitter a = Load(Still("a"));
    const EmitEmitter b = Load(Still("b"));
    const EmitEmitter big = Load("emitter big\ntexture spark.png 32\n");
    std::vector<EmitAtlasChange> changes = mChanges;
    // Four changes: an atlas 16 wide and its texture load, then an atlas 32 wide and its texture
    // load. a and b share the first.
    ASSERT_EQ(changes.size(), 4u);
    EXPECT_EQ(changes[0].mType, EmitAtlasChange::kCreate);
    EXPECT_EQ(changes[0].mWidth, 16);
    EXPECT_EQ(changes[1].mType, EmitAtlasChange::kLoadTexture);
    EXPECT_EQ(changes[1].mAtlas, changes[0].mAtlas);
    EXPECT_EQ(changes[1].mTexture.mFileName, "spark.png");
    EXPECT_EQ(changes[1].mTexture.mWidth, 16);
    EXPECT_EQ(changes[2].mWidth, 32);
    EXPECT_NE(changes[2].mAtlas, changes[0].mAtlas);

    Emit_UnloadEmitter(a);
    // b still uses the 16-wide atlas, so unloading a queues nothing.
    EXPECT_TRUE(Changes().empty());
    Emit_UnloadEmitter(b);
    changes = Changes();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].mType, EmitAtlasChange::kDelete);
    Emit_UnloadEmitter(big);
    // All three are unloaded here, and TearDown drains the big atlas's delete.
    mLoaded.clear();
}

TEST_F(EmitEngineTest, ParticleQuadsCarryPlaceTurnAndColourAndSkipInvisibleParticles) {
    KitRand::seed(1);
    const EmitEmitter emitter = Load(Still("still", "orientation fixed 90\nred_life 0.5\ngreen_life 0\n"
                                                    "visibility_life 0:1 0.5:1 0.51:0\nparticlelife_base 1\n"));
    Emit_Update(emitter, 10);
    std::vector<EmitParticleVertexes> quads = Quads(emitter);
    ASSERT_EQ(quads.size(), 1u);
    const EmitParticleVertexes &q = quads[0];
    // A quarter turn of a 10 x 10 quad about (100, 50): the top-left corner moves to the bottom-left.
    EXPECT_NEAR(q.mX[0], 95, 1e-4);
    EXPECT_NEAR(q.mY[0], 55, 1e-4);
    // Corner 2 carries the full texture coordinates, (1, 1).
    EXPECT_EQ(q.mU[2], 1);
    EXPECT_EQ(q.mV[2], 1);
    // red_life 0.5 gives 0x7F in the second byte, green_life 0 gives 00 in the third, and the top
    // and bottom bytes stay full.
    EXPECT_EQ(q.mColor, 0xFF7F00FFu);
    Emit_Update(emitter, 600);  // the oldest particles are past their visible half
    quads = Quads(emitter);
    // Particles older than half their one-second life have visibility 0 and give no quad, so fewer
    // quads come back than particles exist, and every quad drawn has a non-zero alpha.
    EXPECT_LT(quads.size(), size_t(Emit_GetParticleCount(emitter)));
    for (const EmitParticleVertexes &quad : quads)
        EXPECT_GT(quad.mColor >> 24, 0u);
}
