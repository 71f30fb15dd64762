// The credits: how a credit text is split into heading and columns, where each credit stands on the roll, and the
// screen played in the game from the main menu to its end, with the state the application goes on with.
#include <gtest/gtest.h>

#include <string>

#include "GameFixture.h"
#include "game/frontend/app_screens/CreditsScene.h"
#include "game/frontend/app_screens/MainMenuScene.h"
#include "game/scene_bases/HoGameScene.h"
#include "game/scenes/SceneManager.h"
#include "objects/TextML.h"
#include "player/GameState.h"

namespace CreditsSceneTests {

using namespace Vesk;

namespace {

TEST(CreditsSceneLayoutTest, ATextSplitsIntoHeadingRolesAndNames) {
    struct Case {
        const wchar_t *text;
        const wchar_t *heading, *left, *right;
    } cases[] = {
        {L"Director|Direction Grace_Hopper\n", L"Director", L"Direction\n", L"Grace Hopper\n"},
        {L"Art|Scenes Paul Klee\n", L"Art", L"Scenes\n", L"PaulKlee\n"},  // spaces after the first are dropped
        {L"Art|Scenes  Paul_Klee\n", L"Art", L"Scenes\n", L"Paul Klee\n"},
        {L"QA|Testing Eva\nTesting Max", L"QA", L"Testing\nTesting\n", L"Eva\nMax\n"},  // the last line kept
        {L"old|Heading|Role Name\n", L"Heading", L"Role\n", L"Name\n"},
        {L"Role Name\n", L"", L"Role\n", L"Name\n"},  // no heading
        {L"Heading|", L"Heading", L"", L""},
        {L"", L"", L"", L""},
        {L"H|Alone\n\nX Y\n", L"H", L"Alone\n\nX\n", L"\n\nY\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.text);
        std::wstring heading = L"stale", left = L"stale", right = L"stale";
        CreditsScene::TitleCloud::SplitText(c.text, heading, left, right);
        EXPECT_EQ(heading, c.heading);
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(right, c.right);
    }
}

TEST(CreditsSceneLayoutTest, EveryCreditHasItsPlaceOnTheRoll) {
    struct Case {
        int id;
        float y;
    } cases[] = {{69, 101}, {50, 644}, {75, 6774}, {80, 7686}, {64, CreditsScene::kUnknownCreditY},
                 {0, CreditsScene::kUnknownCreditY}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_FLOAT_EQ(CreditsScene::GetCreditY(c.id), c.y);
    }
}

class CreditsSceneTest : public GameFixture::StartedGameTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartedGameTest::SetUp());
        ASSERT_TRUE(GameFixture::ReachMainMenu(mDriver));
        mDriver.RunFrames(60, 10, false);
        mLogStart = mDriver.LogLines().size();
    }
    void TearDown() override {
        ExpectNoLineSinceStart({"not found", "missing", "Missing", "MessageBox", "cannot"});
        StartedGameTest::TearDown();
    }

    // The menu leaves for the credits, as the settings window's button does.
    CreditsScene *StartCredits() {
        App().SetAppState(CorvamereApp::kCredits);
        App().OnSceneClosed(App().GetMainMenuScene());
        mDriver.RunFrames(2, 10, false);
        const auto credits = GameFixture::WidgetsOf<CreditsScene>(App());
        return credits.size() == 1 ? credits[0] : nullptr;
    }
    void Seconds(float seconds) { mDriver.RunFrames(int(seconds * 20 + 0.5f), 50, false); }

};

}  // namespace

TEST_F(CreditsSceneTest, TheRollRisesThePortraitsTurnAndTheEndLeadsBackToWhereTheCreditsWereOpened) {
    struct Case {
        bool runInScene;
        int nextState;
    } cases[] = {{false, CorvamereApp::kMainMenu}, {true, CorvamereApp::kContinueScene}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.runInScene);
        SetGameBool(L"IS_CREDITS_RUN_IN_SCENE", c.runInScene);
        CreditsScene *credits = StartCredits();
        ASSERT_NE(credits, nullptr);

        // Every credit text is laid out: roles on the left, names on the right, under its heading.
        for (CreditsScene::TitleCloud *text : credits->GetTexts()) {
            SCOPED_TRACE(text->GetCreditId());
            EXPECT_FALSE(text->GetHeading()->GetText().empty());
            EXPECT_FALSE(text->GetLeft()->GetText().empty());
            EXPECT_GT(text->GetRight()->GetX(), text->GetLeft()->GetX());
        }
        EXPECT_EQ(credits->GetLogos().size(), 5u);

        // 60 units a second; the first portrait slot is empty, then portrait 1 shows.
        Seconds(11);
        EXPECT_NEAR(credits->GetStrip()->GetY(), -660, 2);
        EXPECT_EQ(credits->GetPortraitIndex(), 2);
        EXPECT_EQ(credits->GetPortraits()[2]->GetAlpha(), 255);
        EXPECT_EQ(credits->GetPortraits()[1]->GetAlpha(), 0);

        Seconds(116.5f);
        EXPECT_EQ(GameFixture::WidgetsOf<CreditsScene>(App()).size(), 1u);  // still rolling at 127.5 s
        Seconds(2);
        EXPECT_EQ(GameFixture::WidgetsOf<CreditsScene>(App()).size(), 0u);
        EXPECT_FALSE(GetGameBool(L"IS_CREDITS_RUN_IN_SCENE", true));
        if (c.runInScene) {
            EXPECT_EQ(App().GetAppState(), c.nextState);
            auto *scene = dynamic_cast<HoGameScene *>(App().GetSceneManager()->GetCurrentScene());
            ASSERT_NE(scene, nullptr);
            EXPECT_EQ(scene->GetSceneName(), "CH1-Victoria-Street");
            // Back to the menu for the next case.
            App().SetAppState(CorvamereApp::kMainMenu);
            SceneManager::ReleaseCurrentScene(CorvamereApp::kMainMenu);
            mDriver.RunFrames(150, 10, false);
        }
        ASSERT_NE(App().GetMainMenuScene(), nullptr);
    }
}

TEST_F(CreditsSceneTest, ReleasingTheExitButtonEndsTheCreditsAMomentLater) {
    CreditsScene *credits = StartCredits();
    ASSERT_NE(credits, nullptr);
    Seconds(10);
    CreditsScene::ExitBtn *exit = credits->GetExitButton();
    float x = 0, y = 0;
    credits->SceneToScreen(exit->GetX(), exit->GetY(), false, x, y);
    mDriver.MouseMove(int(x), int(y));
    mDriver.RunFrames(60, 10, false);
    EXPECT_EQ(exit->GetLight()->GetAlpha(), 255);
    mDriver.MouseDown(int(x), int(y));
    mDriver.RunFrames(1, 10, false);
    EXPECT_TRUE(exit->IsPressed());
    // A press alone does not end them.
    mDriver.RunFrames(100, 10, false);
    ASSERT_EQ(GameFixture::WidgetsOf<CreditsScene>(App()).size(), 1u);
    mDriver.MouseUp(int(x), int(y));
    mDriver.RunFrames(25, 10, false);
    EXPECT_EQ(credits->GetMouseLayer(), 0);
    mDriver.RunFrames(10, 10, false);
    EXPECT_EQ(credits->GetMouseLayer(), 3);  // 0.3 s after the release: the fade to black holds the input
    EXPECT_EQ(App().GetAppState(), CorvamereApp::kMainMenu);
    Seconds(2);
    EXPECT_EQ(GameFixture::WidgetsOf<CreditsScene>(App()).size(), 0u);
    EXPECT_NE(App().GetMainMenuScene(), nullptr);
}

}  // namespace CreditsSceneTests
