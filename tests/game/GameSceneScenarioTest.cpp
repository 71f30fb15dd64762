// A walk through a location of the generated tree in the running application: a hot-spot is clicked, a close-up
// opens and closes with its exit button, and an exit leads to the next location, with nothing reported in the log.
#include <gtest/gtest.h>


#include "SceneDataFixture.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "game/state/Tutorial.h"
#include "objects/Sprite.h"
#include "objects/VertexAnimationManager.h"
#include "player/GameState.h"
#include "support/BuildPaths.h"

namespace GameSceneScenarioTests {

using namespace SceneData;

namespace {

class GameSceneScenarioTest : public SceneDataTest {
protected:
    void TearDown() override {
        SceneDataTest::TearDown();
        Vesk::gVertexAnimationManager = nullptr;
    }

    // Stands in for the game application's (it registers itself): the street's doors and its agent are vertex
    // animations.
    Vesk::VertexAnimationManager mAnimations;
};

}  // namespace

TEST_F(GameSceneScenarioTest, AHotSpotACloseUpAndAnExitOfAPlaceholderLocation) {
    if (!LinkGeneratedScenes())
        GTEST_SKIP() << "no data tree beside the program at " << BuildPaths::DataTree()
                     << ": build the target datatree";
    const size_t logStart = mDriver.Game().LogLines().size();

    // The street past its first visit and its tutorial, the pendant in the door and the sketch taken: its exit
    // to the workshop is open.
    for (const wchar_t *flag : {L"Pm_IsFirstStartScene", L"isClickedOnCatcher", L"IS_TUTORIAL_QUERY", L"PM_isCulonUsed",
                                L"PM_isSketchTaken", L"PM_isToqueTaken"})
        Vesk::SetGameBool(std::wstring(L"CH1-Victoria-Street_") + flag, true);
    Vesk::Tutorial::DisableAll();
    MakeManager();
    Vesk::SceneManager::ChangeScene("CH1-Victoria-Street", 0);
    Ticks(2);
    Vesk::HoGameScene *street = Current();
    ASSERT_NE(street, nullptr);
    ASSERT_EQ(street->GetSceneName(), "CH1-Victoria-Street");
    Ticks(40);  // the opening fade

    Click("CATHCER_LOGO_BB");
    Click("CATCHER_CU_SPAIN_SQUARE_GATES");
    Vesk::CloseUpLoaderBase *gates = street->GetCurrentCloseUp();
    ASSERT_NE(gates, nullptr);
    EXPECT_EQ(gates->GetName(), "CH1-Victoria-Street-SpainSquareGatesCU");
    Vesk::BaseGameObj *lock = gates->FindObject("CU3_CROSS");
    ASSERT_NE(lock, nullptr);
    Click(lock->GetX(), lock->GetY());
    EXPECT_EQ(street->GetCurrentCloseUp(), gates);  // a hot-spot of the close-up keeps it open
    Vesk::Sprite *exit = gates->GetFrameParts().back();
    ASSERT_EQ(exit->GetTag(), Vesk::CloseUpLoaderBase::kExitButtonTag);
    Click(exit->GetX(), exit->GetY());
    EXPECT_EQ(street->GetCurrentCloseUp(), nullptr);
    Ticks(40);

    Click("CATHCER_TELEPORT_LEFT");
    Ticks(36);
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(Current()->GetSceneName(), "CH1-Jewelry-Workshop");
    EXPECT_EQ(mServices.mClosed, std::vector<std::string>{"CH1-Victoria-Street"});

    ExpectNoReportSince(logStart);
}

}  // namespace GameSceneScenarioTests
