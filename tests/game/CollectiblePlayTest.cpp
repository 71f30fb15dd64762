// A placeholder location of the generated tree played in the running application: its hot-spot glints after one
// burst of everything, and its hidden collectible is uncovered and collected, with nothing reported in the log.
#include <gtest/gtest.h>

#include "SceneDataFixture.h"
#include "game/hud/Lily.h"
#include "game/hud/LilyPath.h"
#include "game/scene_bases/HoGameScene_GlintsDistribute.h"
#include "game/state/GameModes.h"
#include "player/GameState.h"
#include "player/Profile.h"
#include "support/BuildPaths.h"

namespace CollectiblePlayTests {

using namespace SceneData;

namespace {

// Glints show in the casual mode; a test run before may have left another mode or a story in the profile.
class CollectiblePlayTest : public SceneDataTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SceneDataTest::SetUp());
        Vesk::Profile::Instance().Clear(true);
        Vesk::SetHardMode(Vesk::kModeCasual);
    }
};

}  // namespace

TEST_F(CollectiblePlayTest, TheLocationGlintsAndItsCollectibleIsUncoveredAndFound) {
    if (!LinkGeneratedScenes())
        GTEST_SKIP() << "no data tree beside the program at " << BuildPaths::DataTree()
                     << ": build the target datatree";
    const size_t logStart = mDriver.Game().LogLines().size();

    MakeManager();
    Vesk::SceneManager::ChangeScene("CH1-Corsa-Street", 0);
    Ticks(2);
    Vesk::HoGameScene *street = Current();
    ASSERT_NE(street, nullptr);
    ASSERT_EQ(street->GetSceneName(), "CH1-Corsa-Street");
    Ticks(100);  // the opening fade and the first look of the glints

    Vesk::HoGameScene::GlintsDistribute *glints = street->GetGlints();
    EXPECT_EQ(glints->GetGlintingObject(), street->FindObject("CH1-Corsa-Street_sign"));
    EXPECT_FALSE(glints->GetBursts().empty());

    auto *lily = dynamic_cast<Vesk::Lily *>(street->FindObject("CH1-Corsa-Street_lily_l"));
    ASSERT_NE(lily, nullptr);
    ASSERT_NE(lily->GetPath(), nullptr);
    ASSERT_NE(lily->GetMarker(), nullptr);
    EXPECT_EQ(lily->GetState(), Vesk::LilyCovered);
    Click("CH1-Corsa-Street_lily_l");  // the path on top takes it
    EXPECT_EQ(lily->GetState(), Vesk::LilyRevealed);
    Ticks(40);
    Click("CH1-Corsa-Street_lily_l");
    EXPECT_EQ(lily->GetState(), Vesk::LilyFound);
    EXPECT_EQ(Vesk::GetGameInt(L"lily_count"), 1);
    Ticks(500);  // the counter comes and goes

    ExpectNoReportSince(logStart);
}

}  // namespace CollectiblePlayTests
