// The HUD's menu button and the pause menu in a location of the game: the scene's clock stands while the menu is
// open and runs again after Continue; help and options come back to the menu; the exit question's no returns to
// it and its yes leaves for the main menu; a mode chosen in the options reaches the hint button. In the replay
// slot the button stays where the plate leaves.
#include "game/frontend/menus/GamePauseMenu.h"

#include <gtest/gtest.h>

#include <vector>

#include "GameFixture.h"
#include "game/frontend/app_screens/MainMenuScene.h"
#include "game/frontend/menus/SettingsScene.h"
#include "game/frontend/widgets/ButtonWithText.h"
#include "game/frontend/widgets/HardMode.h"
#include "game/frontend/widgets/HelpDlg.h"
#include "game/frontend/widgets/YesNoDlg.h"
#include "game/hud/GameMenuBtn.h"
#include "game/hud/HintPanelBtn.h"
#include "game/scene_bases/HoGameScene.h"
#include "game/scene_bases/KeySceneBase.h"
#include "game/scenes/SceneManager.h"
#include "game/state/GameModes.h"
#include "player/Users.h"
#include "support/LiveObjects.h"

namespace GamePauseMenuTests {

using namespace Vesk;

namespace {

class GamePauseMenuTest : public GameFixture::StartedGameTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartedGameTest::SetUp());
        GameFixture::PassFirstVisits();
        App().SetAppState(CorvamereApp::kContinueScene);
        SceneManager::ChangeScene("CH1-Victoria-Street", 0);
        mDriver.RunFrames(60);
        mScene = dynamic_cast<HoGameScene *>(App().GetSceneManager()->GetCurrentScene());
        ASSERT_NE(mScene, nullptr);
    }

    // A press and a release at the centre of an object of a mouse layer, each delivered by a frame of its own.
    void Click(const BaseGameObj *obj) { GameFixture::ClickObject(mDriver, *mScene, obj); }
    template <class T>
    T *Only(int layer) {
        const std::vector<T *> found = Live::OnLayer<T>(*mScene, layer);
        EXPECT_EQ(found.size(), 1u) << typeid(T).name() << " on layer " << layer;
        return found.empty() ? nullptr : found.back();
    }
    GamePauseMenu *OpenMenu() {
        GameMenuBtn *button = Only<GameMenuBtn>(4);
        if (!button)
            return nullptr;
        Click(button);
        mDriver.RunFrames(30);
        return Only<GamePauseMenu>(GamePauseMenu::kMouseLayer);
    }

    HoGameScene *mScene = nullptr;
};

TEST_F(GamePauseMenuTest, TheSceneStandsWhileTheMenuIsOpenAndContinueResumesIt) {
    const std::vector<BaseGameObj *> before = mScene->GetMouseLayerList(1);
    GamePauseMenu *menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(mScene->IsPaused());
    EXPECT_EQ(mScene->GetMouseLayer(), 1);
    const double clock = mScene->GetGameClock();
    mDriver.RunFrames(50);
    EXPECT_EQ(mScene->GetGameClock(), clock);

    // Help over the menu, then back to it.
    Click(menu->GetHelpButton());
    HelpDlg *help = Only<HelpDlg>(2);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(mScene->GetMouseLayer(), 2);
    mDriver.RunFrames(30);
    Click(help->GetOkButton());
    mDriver.RunFrames(30);
    EXPECT_EQ(mScene->GetMouseLayer(), 1);

    // Options hide the menu until the settings window closes.
    Click(menu->GetOptionsButton());
    mDriver.RunFrames(30);
    SettingsScene *settings = Only<SettingsScene>(2);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(menu->GetAlpha(), 0);
    Click(settings->GetCloseButton());
    mDriver.RunFrames(50);
    EXPECT_EQ(menu->GetAlpha(), 255);
    EXPECT_EQ(mScene->GetMouseLayer(), 1);
    EXPECT_TRUE(mScene->GetMouseLayerList(2).empty());
    EXPECT_EQ(mScene->GetGameClock(), clock);

    Click(menu->GetContinueButton());
    EXPECT_FALSE(mScene->IsPaused());
    mDriver.RunFrames(40);
    EXPECT_GT(mScene->GetGameClock(), clock);
    EXPECT_EQ(mScene->GetMouseLayer(), 0);
    EXPECT_EQ(mScene->GetMouseLayerList(1), before) << "the closed menu is gone";
    // A second menu opens as the first did.
    ASSERT_NE(OpenMenu(), nullptr);
    EXPECT_TRUE(mScene->IsPaused());
    for (const std::string &line : GameFixture::MissingLines(mDriver))
        ADD_FAILURE() << line;
}

TEST_F(GamePauseMenuTest, TheExitQuestionReturnsToTheMenuOnNoAndLeavesForTheMainMenuOnYes) {
    GamePauseMenu *menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        Click(menu->GetExitButton());
        mDriver.RunFrames(30);
        EXPECT_EQ(menu->GetAlpha(), 0);
        YesNoDlg *question = Only<YesNoDlg>(2);
        ASSERT_NE(question, nullptr);
        Click(yes ? question->GetYesButton() : question->GetNoButton());
        mDriver.RunFrames(30);
        if (!yes) {
            EXPECT_EQ(menu->GetAlpha(), 255);
            EXPECT_EQ(mScene->GetMouseLayer(), 1);
        }
    }
    mDriver.RunFrames(120);
    EXPECT_EQ(App().GetSceneManager()->GetCurrentScene(), nullptr);
    ASSERT_NE(App().GetMainMenuScene(), nullptr);
    EXPECT_TRUE(App().GetWidgetManager()->HasWidget(App().GetMainMenuScene()));
}

TEST_F(GamePauseMenuTest, TheModeChosenInTheOptionsReachesTheHintButton) {
    auto *location = dynamic_cast<KeySceneBase *>(mScene);
    ASSERT_NE(location, nullptr);
    HintPanelBtn *hint = location->GetHintButton();
    ASSERT_NE(hint, nullptr);
    mDriver.RunFrames(200);  // the hint charges while the scene runs
    ASSERT_GT(hint->GetFill(), 0);
    GamePauseMenu *menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    Click(menu->GetOptionsButton());
    mDriver.RunFrames(30);
    SettingsScene *settings = Only<SettingsScene>(2);
    ASSERT_NE(settings, nullptr);
    struct Case {
        int mode;
        float fill;      // afterwards; negative: as it was
        float fillStep;  // afterwards, 3.7 a second of the mode's recharge time; negative: as it was
    };
    const Case cases[] = {{kModeHardcore, 0, -1}, {kModeAdvanced, -1, 3.7f / 90},
                          {kModeCasual, -1, 3.7f / 30}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        const float fill = hint->GetFill(), step = hint->GetFillStep();
        Click(settings->GetModeButton());
        mDriver.RunFrames(30);
        HardMode *modes = Only<HardMode>(3);
        ASSERT_NE(modes, nullptr);
        Click(modes->GetModeBox(c.mode));
        Click(modes->GetOkButton());
        mDriver.RunFrames(40);
        EXPECT_EQ(GetHardMode(), c.mode);
        EXPECT_FLOAT_EQ(hint->GetFill(), c.fill < 0 ? fill : c.fill);
        EXPECT_NEAR(hint->GetFillStep(), c.fillStep < 0 ? step : c.fillStep, 1e-4);
        EXPECT_EQ(mScene->GetMouseLayer(), 2);
        EXPECT_TRUE(mScene->GetMouseLayerList(3).empty());
    }
}

TEST_F(GamePauseMenuTest, InTheReplaySlotThePlateLeavesAndTheButtonStays) {
    struct Case {
        int slot;
        float plateX, plateY;
    };
    const Case cases[] = {{0, GameMenuBtn::kHomeX, GameMenuBtn::kHomeY}, {3, -5000, 0}};
    const int slot = GetCurrentSlot();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.slot);
        SetCurrentSlot(c.slot);
        auto *button = new GameMenuBtn(mScene);
        EXPECT_EQ(button->GetPlate()->GetX(), c.plateX);
        EXPECT_EQ(button->GetPlate()->GetY(), c.plateY);
        EXPECT_EQ(button->GetX(), 243);
        EXPECT_EQ(button->GetY(), 735);
        // Slid out and back from wherever the plate is; the button rides on it.
        button->SlideOut();
        mDriver.RunFrames(60);
        EXPECT_FLOAT_EQ(button->GetY(), 735 + GameMenuBtn::kHiddenY - c.plateY);
        button->SlideIn();
        mDriver.RunFrames(60);
        EXPECT_FLOAT_EQ(button->GetY(), 735 + GameMenuBtn::kHomeY - c.plateY);
        button->GetPlate()->Kill();
    }
    SetCurrentSlot(slot);
}

}  // namespace

}  // namespace GamePauseMenuTests
