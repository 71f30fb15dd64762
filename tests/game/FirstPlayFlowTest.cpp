// A newcomer's first session, played headless with the real program over the generated data tree: the logos,
// the first video, the loading screen, the main menu asking for a name, the game-mode window, the intro video
// skipped, and the first scene of the story; then the pause menu back to the main menu, whose profiles window
// adds a second player. Nothing on the way may log an error or show a message box.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "SceneDataFixture.h"
#include "game/frontend/app_screens/LoadingScene.h"
#include "game/frontend/app_screens/MainMenuScene.h"
#include "game/frontend/menus/GamePauseMenu.h"
#include "game/frontend/widgets/ButtonWithText.h"
#include "game/frontend/widgets/HardMode.h"
#include "game/frontend/widgets/ProfilesWindow.h"
#include "game/frontend/widgets/UserNameDlg.h"
#include "game/frontend/widgets/YesNoDlg.h"
#include "game/hud/GameMenuBtn.h"
#include "game/scene_bases/HoGameScene.h"
#include "game/scenes/SceneManager.h"
#include "kit/WindowEvent.h"
#include "objects/AnimSprite.h"
#include "objects/MovieWidget.h"
#include "objects/Text.h"
#include "player/GameState.h"
#include "player/Users.h"
#include "support/LiveObjects.h"

namespace FirstPlayFlowTests {

using namespace Vesk;

namespace {

// Far more game time than any stage needs; reached only when the game is stuck.
constexpr int kFrameBound = 1500;

class FirstPlayFlowTest : public GameFixture::GameTest {
protected:
    // A machine without sound would add its notice to the way.
    SceneData::LoopbackSound mSound;

    // Frames of one tick until the condition holds; false when it never does.
    bool RunUntil(const std::function<bool()> &done) {
        for (int frames = 0; frames < kFrameBound; ++frames) {
            if (done())
                return true;
            mDriver.RunFrames(1, 10, false);
        }
        return done();
    }
    // A press and a release at a scene point, each delivered by a frame of its own.
    void Click(VeskScene &scene, const BaseGameObj *obj) { GameFixture::ClickObject(mDriver, scene, obj); }
    template <class T>
    T *One() {
        const std::vector<T *> found = GameFixture::WidgetsOf<T>(App());
        return found.size() == 1 ? found[0] : nullptr;
    }
    template <class T>
    T *OnLayer(VeskScene &scene, int layer) {
        return Live::First<T>(scene, layer);
    }
    std::string CurrentSceneName() {
        SceneManager *manager = App().GetSceneManager();
        auto *scene = manager ? dynamic_cast<HoGameScene *>(manager->GetCurrentScene()) : nullptr;
        return scene ? scene->GetSceneName() : std::string();
    }
    // Lines that report an error, a failure or something missing, and message boxes.
    std::vector<std::string> Reports() {
        const std::regex report("MessageBox|error|fail|missing|not found|cannot|can't|unknown", std::regex::icase);
        std::vector<std::string> reports;
        for (const std::string &line : GameFixture::MissingLines(mDriver))
            reports.push_back(line);
        for (const std::string &line : mDriver.LogLines())
            if (std::regex_search(line, report) &&
                std::find(reports.begin(), reports.end(), line) == reports.end() &&
                line.rfind("KitWindow: cannot open a ", 0) != 0 && line.find("settings.xml") == std::string::npos)
                reports.push_back(line);
        return reports;
    }
};

TEST_F(FirstPlayFlowTest, ANewPlayerReachesTheFirstSceneAndComesBackToAddASecondPlayer) {
    StartGame();
    ASSERT_TRUE(RunUntil([this] { return One<LoadingScene>() != nullptr; })) << "no loading screen";
    LoadingScene &loading = *One<LoadingScene>();
    ASSERT_TRUE(RunUntil([&] { return loading.GetClickText()->IsVisible(); }));
    mDriver.RunFrames(1);
    Click(loading, loading.GetClickText());
    ASSERT_TRUE(RunUntil([this] { return App().GetMainMenuScene() != nullptr; })) << "no main menu";
    MainMenuScene &menu = *App().GetMainMenuScene();

    // No player yet: the menu asks for a name at once.
    ASSERT_TRUE(RunUntil([&] { return OnLayer<UserNameDlg>(menu, 1) != nullptr; }));
    mDriver.RunFrames(30);
    for (char c : std::string("Tester"))
        mDriver.Char(c);
    mDriver.RunFrames(1);
    mDriver.KeyDown(KIT_VK_RETURN);
    mDriver.KeyUp(KIT_VK_RETURN);
    ASSERT_TRUE(RunUntil([&] { return menu.GetMouseLayer() == 0; }));
    EXPECT_EQ(GetCurrentUserName(), L"Tester");
    EXPECT_EQ(menu.GetNameText()->GetText(), L"Tester");

    // Play, once the menu's fade from black is over: the game-mode window; casual, then OK.
    mDriver.RunFrames(100);
    Click(menu, menu.GetButton(MainMenuScene::kPlay));
    HardMode *modes = OnLayer<HardMode>(menu, 3);
    ASSERT_NE(modes, nullptr) << "mouse layer " << menu.GetMouseLayer() << ", state " << App().GetAppState();
    mDriver.RunFrames(30);
    Click(menu, modes->GetModeBox(0));
    Click(menu, modes->GetOkButton());
    EXPECT_EQ(GetGameInt(L"HARD_MODE", -1), 0);

    // The intro, skipped with its button; then the first scene.
    ASSERT_TRUE(RunUntil([this] { return One<MovieWidget>() != nullptr; })) << "no intro";
    MovieWidget &intro = *One<MovieWidget>();
    mDriver.RunFrames(50);
    VeskMovieWidget::SkipButton *skip = OnLayer<VeskMovieWidget::SkipButton>(intro, 4);
    ASSERT_NE(skip, nullptr);
    Click(intro, skip);
    ASSERT_TRUE(RunUntil([this] { return CurrentSceneName() == "CH1-Victoria-Street"; }))
        << "at \"" << CurrentSceneName() << "\"";
    mDriver.RunFrames(100);
    EXPECT_EQ(App().GetMainMenuScene(), nullptr);
    EXPECT_EQ(GetGameString(L"CURENT_SCENE", L""), L"CH1-Victoria-Street");

    // The pause menu leads back to the main menu, where the profiles window adds a second player.
    auto &street = *dynamic_cast<HoGameScene *>(App().GetSceneManager()->GetCurrentScene());
    // The first visit asks whether the tutorial is wanted: no.
    YesNoDlg *tutorial = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (tutorial = OnLayer<YesNoDlg>(street, 1)) != nullptr; }));
    mDriver.RunFrames(30);
    Click(street, tutorial->GetNoButton());
    ASSERT_TRUE(RunUntil([&] { return street.GetMouseLayer() == 0; }));
    Click(street, street.mGameMenuBtn);
    GamePauseMenu *pause = OnLayer<GamePauseMenu>(street, 1);
    ASSERT_NE(pause, nullptr);
    mDriver.RunFrames(30);
    Click(street, pause->GetExitButton());
    YesNoDlg *question = OnLayer<YesNoDlg>(street, 2);
    ASSERT_NE(question, nullptr);
    mDriver.RunFrames(30);
    Click(street, question->GetYesButton());
    ASSERT_TRUE(RunUntil([this] { return App().GetMainMenuScene() != nullptr; })) << "no way back to the menu";
    MainMenuScene &again = *App().GetMainMenuScene();
    mDriver.RunFrames(100);
    EXPECT_EQ(again.GetNameText()->GetText(), L"Tester");
    Click(again, again.GetButton(MainMenuScene::kNotYou));
    ProfilesWindow *profiles = OnLayer<ProfilesWindow>(again, 2);
    ASSERT_NE(profiles, nullptr);
    mDriver.RunFrames(50);
    Click(again, profiles->GetAddButton());
    ASSERT_NE(OnLayer<UserNameDlg>(again, 3), nullptr);
    mDriver.RunFrames(50);
    for (char c : std::string("Second"))
        mDriver.Char(c);
    mDriver.RunFrames(1);
    mDriver.KeyDown(KIT_VK_RETURN);
    mDriver.KeyUp(KIT_VK_RETURN);
    ASSERT_TRUE(RunUntil([&] { return again.GetMouseLayer() == 2; }));
    EXPECT_EQ(profiles->GetUserNames(), (std::vector<std::wstring>{L"Tester", L"Second"}));
    mDriver.RunFrames(30);
    Click(again, profiles->GetOkButton());
    ASSERT_TRUE(RunUntil([&] { return again.GetMouseLayer() == 0; }));
    EXPECT_EQ(GetCurrentUserName(), L"Second");
    EXPECT_EQ(again.GetNameText()->GetText(), L"Second");
    EXPECT_EQ(Reports(), std::vector<std::string>());
}

}  // namespace

}  // namespace FirstPlayFlowTests
