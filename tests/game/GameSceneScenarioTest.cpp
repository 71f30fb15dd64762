// A walk through a placeholder location of the generated tree in the running application: a hot-spot is clicked, a
// close-up opens and closes with its exit button, and an exit leads to the next location, with nothing reported in
// the log.
#include <gtest/gtest.h>


#include "SceneDataFixture.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "objects/Sprite.h"

using namespace SceneData;

namespace {

class GameSceneScenarioTest : public SceneDataTest {};

}  // namespace

TEST_F(GameSceneScenarioTest, AHotSpotACloseUpAndAnExitOfAPlaceholderLocation) {
    if (!LinkGeneratedScenes())
        GTEST_SKIP() << "no data tree beside the program at " << CORVAMERE_DATA_TREE << ": build the target datatree";
    const size_t logStart = mDriver.Game().LogLines().size();

    MakeManager();
    Vesk::SceneManager::ChangeScene("CH1-Victoria-Street", 0);
    Ticks(2);
    Vesk::HoGameScene *street = Current();
    ASSERT_NE(street, nullptr);
    ASSERT_EQ(street->GetSceneName(), "CH1-Victoria-Street");
    Ticks(40);  // the opening fade

    Click("CH1-Victoria-Street_lamp");
    Click("CH1-Victoria-Street_window");
    Vesk::CloseUpLoaderBase *window = street->GetCurrentCloseUp();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetName(), "CH1-Victoria-Street-CU_window");
    Vesk::BaseGameObj *latch = window->FindObject("CH1-Victoria-Street-CU_window_latch");
    ASSERT_NE(latch, nullptr);
    Click(latch->GetX(), latch->GetY());
    EXPECT_EQ(street->GetCurrentCloseUp(), window);  // a hot-spot of the close-up keeps it open
    Vesk::Sprite *exit = window->GetFrameParts().back();
    ASSERT_EQ(exit->GetTag(), Vesk::CloseUpLoaderBase::kExitButtonTag);
    Click(exit->GetX(), exit->GetY());
    EXPECT_EQ(street->GetCurrentCloseUp(), nullptr);
    Ticks(40);

    Click("CH1-Victoria-Street_to_workshop");
    Ticks(36);
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(Current()->GetSceneName(), "CH1-Jewelry-Workshop");
    EXPECT_EQ(mServices.mClosed, std::vector<std::string>{"CH1-Victoria-Street"});

    ExpectNoReportSince(logStart);
}
