// The glints of a game scene: the left-to-right sweep over the active objects of the current group, the burst of
// the first round, and no glints with the game mode's glints off or during a cut scene.
#include "game/scene_bases/HoGameScene_GlintsDistribute.h"

#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "game/state/GameModes.h"
#include "objects/EmitterParticleEffect_ext.h"
#include "objects/PartEffect.h"

namespace GlintsDistributeTests {

using namespace GameScene;
using Glints = Vesk::HoGameScene::GlintsDistribute;

namespace {

// Three hot-spots, not in the order of their x.
const char kYard[] = R"(
    <CatcherClick id="Yard_right" pos="900 300" size="80 80" glintPoint="0 0"/>
    <CatcherClick id="Yard_left" pos="100 300" size="80 80" glintPoint="0 0"/>
    <CatcherClick id="Yard_middle" pos="500 400" size="80 80" glintPoint="0 0"/>)";

class GlintsDistributeTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        WriteScene("Yard", kYard);
        Vesk::SetHardMode(Vesk::kModeCasual);
    }
    Glints &Open() {
        mScene = &GameSceneTest::Open("Yard");
        return *mScene->GetGlints();
    }
    // The object the next glint goes to, after the running one ends.
    Vesk::BaseGameObj *Next(Glints &glints) {
        glints.OnTimer(Glints::kEndGlint);
        glints.OnTimer(Glints::kStartGlint);
        return glints.GetGlintingObject();
    }
    Vesk::BaseGameObj *Obj(const char *id) { return mScene->FindObject(id); }

    RecordingScene *mScene = nullptr;
};

}  // namespace

TEST_F(GlintsDistributeTest, TheSweepGoesLeftToRightAfterOneBurstOfAll) {
    Glints &glints = Open();
    EXPECT_EQ(glints.GetGlintingObject(), nullptr);
    // The first look, a second after the scene was made: everything bursts, the leftmost glints.
    mDriver.Seconds(0.7f);
    ASSERT_EQ(glints.GetGlintingObject(), Obj("Yard_left"));
    ASSERT_NE(glints.GetRunningGlint(), nullptr);
    EXPECT_FLOAT_EQ(glints.GetRunningGlint()->GetX(), 100);
    EXPECT_GT(glints.GetRunningGlint()->GetAge(), 3.9f);  // shown in full at once
    ASSERT_EQ(glints.GetBursts().size(), 3u);
    EXPECT_EQ(glints.GetBursts()[0]->GetEffectName(), L"GlintScenePart/GlintParticles02");
    EXPECT_EQ(glints.GetBursts()[0]->GetLayer(), 6);

    // It shows for six seconds; the next follows half a second to a second and a half later.
    mDriver.Seconds(6.0f);
    EXPECT_EQ(glints.GetRunningGlint(), nullptr);
    mDriver.Seconds(1.5f);
    EXPECT_EQ(glints.GetGlintingObject(), Obj("Yard_middle"));

    EXPECT_EQ(Next(glints), Obj("Yard_right"));
    EXPECT_EQ(Next(glints), Obj("Yard_left"));  // from the left again
    EXPECT_EQ(Next(glints), Obj("Yard_middle"));
    EXPECT_EQ(glints.GetBursts().size(), 3u);  // the burst was the first round's only
}

TEST_F(GlintsDistributeTest, AnOpenCloseUpsObjectsGlintAloneAndTheSweepPositionStays) {
    Glints &glints = Open();
    Vesk::BaseGameObj other(mScene), same(mScene);
    glints.AddObject(&other, L"CU", 300, 300);
    glints.AddObject(&same, L"CU", 300, 200);  // the same x: passed over until the sweep starts again
    EXPECT_EQ(Next(glints), Obj("Yard_left"));

    glints.PushGroup(L"CU");
    const Vesk::BaseGameObj *first = Next(glints);
    EXPECT_TRUE(first == &other || first == &same);
    EXPECT_EQ(Next(glints), first);  // nothing right of it: over again from the left
    glints.PopGroup();
    EXPECT_EQ(Next(glints), Obj("Yard_middle"));

    glints.RemoveObject(&other);
    glints.RemoveObject(&same);
}

TEST_F(GlintsDistributeTest, NothingGlintsWithGlintsOffOrDuringACutScene) {
    struct Case {
        const char *name;
        bool modeOff;
    };
    const Case cases[] = {{"the game mode's glints off", true}, {"a cut scene", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Vesk::SetHardMode(c.modeOff ? Vesk::kModeCustom : Vesk::kModeCasual);
        Vesk::SetGlintShow(!c.modeOff);
        Glints &glints = Open();
        if (!c.modeOff) {
            mDriver.Seconds(0.7f);
            ASSERT_NE(glints.GetRunningGlint(), nullptr);
            Vesk::PartEffect *running = glints.GetRunningGlint();
            mScene->OnCutSceneStart(0);
            // The running glint vanishes at once.
            EXPECT_TRUE(running->IsDead() || !running->IsPlaying());
            EXPECT_EQ(glints.GetRunningGlint(), nullptr);
        }
        for (int look = 0; look < 3; ++look)
            EXPECT_EQ(Next(glints), nullptr);
        mDriver.Seconds(1.5f);
        EXPECT_EQ(glints.GetRunningGlint(), nullptr);
        if (!c.modeOff) {
            mScene->OnCutSceneEnd(0);
            EXPECT_NE(Next(glints), nullptr);
        } else {
            EXPECT_FALSE(glints.HasObject(Obj("Yard_left")));
            EXPECT_TRUE(glints.GetBursts().empty());
        }
        mDriver.Game().RunFrames(1);
    }
}

TEST_F(GlintsDistributeTest, RemovingTheGlintingObjectEndsItsGlintAndSchedulesTheNext) {
    Glints &glints = Open();
    ASSERT_EQ(Next(glints), Obj("Yard_left"));
    glints.RemoveObject(Obj("Yard_left"));
    EXPECT_EQ(glints.GetRunningGlint(), nullptr);
    EXPECT_FALSE(glints.HasObject(Obj("Yard_left")));
    EXPECT_TRUE(glints.HasTimer(Glints::kStartGlint));
    EXPECT_FALSE(glints.HasTimer(Glints::kEndGlint));
    EXPECT_EQ(Next(glints), Obj("Yard_middle"));
}

}  // namespace GlintsDistributeTests
