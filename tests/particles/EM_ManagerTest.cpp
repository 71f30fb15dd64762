/*
 * Drives the EM_Manager singleton with a recording device whose atlases write each call into a
 * shared log, so tests compare call sequences. Load opens a file, loads its first emitter,
 * refreshes the atlases and closes the files, in that order. Render passes the log's own address
 * as the draw object, so the atlas can tell draws meant for this emitter from other draws.
 * TearDown deletes every loaded emitter and refreshes once more, so the singleton starts the next
 * test empty.
 */
#include "particles/EM_Manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PtcFixture.h"
#include "particles/EM_Atlas.h"
#include "particles/EM_Device.h"
#include "particles/EM_Emitter.h"

using namespace Vesk;

namespace {

// Atlases and a device that write down what the manager and the emitters ask of them.
class RecordingAtlas : public EM_Atlas {
public:
    RecordingAtlas(std::vector<std::string> &log, int width) : mLog(log) {
        mLog.push_back("new " + std::to_string(width));
    }
    void Destroy() override { mLog.push_back("destroy"); }
    void LoadTexture(const EmitTexture &texture) override { mLog.push_back("load " + texture.mFileName); }
    void BeginDrawParticles() override { mLog.push_back("begin"); }
    void EndDrawParticles() override { mLog.push_back("end"); }
    // Render passes &mDevice.mLog as the object, so "particle" marks a draw made for the emitter
    // under test.
    void DrawParticles(const EmitParticleVertexes &, void *object) override {
        mLog.push_back(object == &mLog ? "particle" : "particle for another");
    }
    void SetIntense(bool intense) override { mLog.push_back(intense ? "additive" : "normal"); }

private:
    std::vector<std::string> &mLog;
};

class RecordingDevice : public EM_Device {
public:
    bool Create() override { return true; }
    bool IsLost() override { return false; }
    EM_Atlas *NewAtlas(int width, int) override { return new RecordingAtlas(mLog, width); }

    std::vector<std::string> mLog;
};

class EM_ManagerTest : public PtcFixture {
protected:
    void TearDown() override {
        for (EmitEmitter emitter : mLoaded)
            mManager.DeleteEmitter(emitter);
        mManager.RefreshAtlas();
    }
    // Atlases are refreshed before the files close, so the device sees the atlas created and the
    // texture loaded; only emitters that loaded are kept for TearDown.
    EM_Emitter *Load(const std::string &text) {
        const EmitFile file = Emit_OpenFile(Write("effect.ptc", text));
        EM_Emitter *emitter = mManager.LoadEmitter(file, Emit_FindFirst(file));
        mManager.RefreshAtlas();
        mManager.CloseFiles();
        if (emitter)
            mLoaded.push_back(emitter->GetEmitter());
        return emitter;
    }
    // The drawing of one frame, as the atlases saw it.
    std::vector<std::string> Render(EM_Emitter *emitter) {
        mDevice.mLog.clear();
        emitter->Render(&mDevice.mLog);
        return mDevice.mLog;
    }

    RecordingDevice mDevice;
    EM_Manager &mManager = EM_Manager::GetInstance();
    std::vector<EmitEmitter> mLoaded;
};

using Log = std::vector<std::string>;

}  // namespace

TEST_F(EM_ManagerTest, LoadsStoppedPlayingOnceWithInterpolationAndAtlasesThroughTheDevice) {
    EM_Emitter *emitter = Load(Still());
    ASSERT_NE(emitter, nullptr);
    EXPECT_EQ(emitter->GetState(), EM_Emitter::kStopped);
    EXPECT_EQ(Emit_GetLoopMode(emitter->GetEmitter()), 0);
    EXPECT_TRUE(Emit_GetEmitterPositionMode(emitter->GetEmitter()));
    // Loading goes through the device: one atlas 16 wide, then the emitter's texture loaded into
    // it.
    EXPECT_EQ(mDevice.mLog, (Log{"new 16", "load spark.png"}));
    EXPECT_EQ(mManager.GetEmitter(emitter->GetEmitter()), emitter);
    EXPECT_EQ(mManager.LoadEmitter(Emit_OpenFile(Write("x.ptc", Still())), "no such emitter"), nullptr);

    mDevice.mLog.clear();
    mManager.DeleteEmitter(emitter->GetEmitter());
    mManager.RefreshAtlas();
    EXPECT_EQ(mDevice.mLog, (Log{"destroy"}));
    // The emitter is already deleted, so it is dropped from mLoaded to keep TearDown from deleting
    // it twice.
    mLoaded.clear();
}

TEST_F(EM_ManagerTest, RunningAndInterruptedEmittersInsideTheirIntervalDrawTheirParticles) {
    EM_Emitter *emitter = Load(Still("still", "additive 1\nparticlelife_base 0.05\n"));
    emitter->SetState(EM_Emitter::kRunning);
    emitter->Update(20);
    EXPECT_EQ(Render(emitter), (Log{"begin", "additive", "particle", "particle", "end"}));

    emitter->SetState(EM_Emitter::kInterrupted);
    emitter->Update(20);
    EXPECT_EQ(emitter->GetState(), EM_Emitter::kInterrupted);
    EXPECT_EQ(Render(emitter), (Log{"begin", "additive", "particle", "particle", "end"}));
    // Particles live 50 ms, so 60 ms after the interrupt none are left, and the emitter moves to
    // stopped by itself.
    emitter->Update(40);  // the last one dies: the emitter stops
    EXPECT_EQ(emitter->GetState(), EM_Emitter::kStopped);
    EXPECT_TRUE(Render(emitter).empty());

    emitter->SetState(EM_Emitter::kRunning);
    Emit_SetInterval1(emitter->GetEmitter(), 100);
    emitter->Update(20);
    // The emitter is hidden until its first interval point at 100 ms, and only 20 ms have passed.
    EXPECT_TRUE(Render(emitter).empty()) << "before its interval";
}

TEST_F(EM_ManagerTest, StoppingAtOnceEmptiesTheEmitter) {
    EM_Emitter *emitter = Load(Still());
    emitter->SetState(EM_Emitter::kRunning);
    emitter->Update(50);
    emitter->SetState(EM_Emitter::kStopped);
    EXPECT_EQ(Emit_GetParticleCount(emitter->GetEmitter()), 0);
    EXPECT_TRUE(Render(emitter).empty());
}
