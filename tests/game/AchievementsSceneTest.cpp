// The trophy room: each tile shows its trophy, its outline or its light by the goal's state and the hover; the
// hint opens toward the middle with the collectibles' and the notes' counts; the exit button leaves for the main
// menu on the release of a left click and gives back the slot of the opening.
#include "game/frontend/app_screens/AchievementsScene.h"

#include <gtest/gtest.h>

#include "GameFixture.h"
#include "core/Strings.h"
#include "game/frontend/app_screens/MainMenuScene.h"
#include "objects/TextML.h"
#include "objects/VertexAnimObj.h"
#include "player/GameState.h"
#include "player/Users.h"

namespace AchievementsSceneTests {

using namespace Vesk;

namespace {

using Tile = AchievementsScene::AchieveObj;

class AchievementsSceneTest : public GameFixture::GameTest {
protected:
    // The first video is passed and a user is added before any screen opens; a failed AddUser
    // stops the test in setup.
    void SetUp() override {
        StartGame();
        GameFixture::PassFirstVideo(mDriver);
        ASSERT_TRUE(AddUser(L"Tester"));
    }
    // Counts of the player's records (slot 2) and collectibles of the two chapters, then the screen.
    void Open(const std::vector<std::pair<int, int>> &counts, int lilies0 = 0, int lilies1 = 0, int slot = 0) {
        // Achievement counts go to slot 2 and collectible counts to slots 1 and 0; the slot given
        // last is current when the scene is built, and the exit test checks it comes back.
        SetCurrentSlot(2);
        for (const auto &[id, count] : counts)
            SetGameInt(FormatWideString(L"Achieve-%03d", id), count);
        SetCurrentSlot(1);
        SetGameInt(L"lily_count", lilies1);
        SetCurrentSlot(0);
        SetGameInt(L"lily_count", lilies0);
        SetCurrentSlot(slot);
        mScene = new AchievementsScene(&App());
        // The scene spans the whole app so SceneToScreen maps its points to the driver's pixels;
        // five frames let the tiles settle before any check.
        mScene->Resize(0, 0, App().GetWidth(), App().GetHeight());
        App().GetWidgetManager()->AddWidget(mScene);
        mDriver.RunFrames(5);
    }
    // Both id and goal are matched because one id has several tiles (2/3 and 2/5); the nullptr
    // lets the caller's ASSERT_NE end the case.
    Tile *TileOf(int id, int goal) {
        for (Tile *tile : mScene->GetTiles())
            if (tile->GetId() == id && tile->GetGoal() == goal)
                return tile;
        ADD_FAILURE() << "no tile " << id << "/" << goal;
        return nullptr;
    }
    void MoveTo(float x, float y) {
        float px = 0, py = 0;
        mScene->SceneToScreen(x, y, false, px, py);
        // The driver takes screen pixels, and 60 frames let the hover fades finish before alphas
        // are read.
        mDriver.MouseMove(int(px), int(py));
        mDriver.RunFrames(60);
    }

    AchievementsScene *mScene = nullptr;
};

TEST_F(AchievementsSceneTest, TilesShowTheirGoalsStateAndTheHoverAndTheHintOpensTowardTheMiddle) {
    Open({{2, 3}, {11, 5}, {8, 1}});
    // With count 3 for id 2, goal 3 is reached and goal 5 is not; id 11 reaches 5 and shows its
    // animation.
    ASSERT_EQ(mScene->GetTiles().size(), 22u);
    struct Case {
        const char *name;
        int id, goal;
        bool got;
        int outline, light, trophy, vao;  // alphas at rest, then while hovered (-1: no animation)
        int hoverOutline, hoverLight, hoverTrophy;
        float hintDx, hintDy;
    };
    // The hint stands 150 across and 150 up or down from the tile, toward the middle: a tile on
    // the right, or on the middle line, gets -150 in x.
    const Case cases[] = {
        {"reached, right and upper half", 2, 3, true, 0, 0, 255, -1, 0, 255, 0, -150, 150},
        {"not reached yet", 2, 5, false, 0, 0, 0, -1, 255, 0, 0, -150, 150},
        {"reached with its animation", 11, 5, true, 0, 0, 0, 255, 0, 255, 0, 150, 150},
        {"never reported, left and lower half", 3, 1, false, 0, 0, 0, -1, 255, 0, 0, 150, -150},
        {"on the middle line: right", 5, 1, false, 0, 0, 0, -1, 255, 0, 0, -150, 150},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Tile *tile = TileOf(c.id, c.goal);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->IsGot(), c.got);
        EXPECT_EQ(tile->GetOutline()->GetAlpha(), c.outline);
        EXPECT_EQ(tile->GetLight()->GetAlpha(), c.light);
        EXPECT_EQ(tile->GetTrophy()->GetAlpha(), c.trophy);
        // -1 stands for a tile without an animation.
        EXPECT_EQ(tile->GetVao() ? tile->GetVao()->GetAlpha() : -1, c.vao);

        MoveTo(tile->GetX(), tile->GetY());
        EXPECT_EQ(tile->GetOutline()->GetAlpha(), c.hoverOutline);
        EXPECT_EQ(tile->GetLight()->GetAlpha(), c.hoverLight);
        EXPECT_EQ(tile->GetTrophy()->GetAlpha(), c.hoverTrophy);
        if (tile->GetVao()) {
            EXPECT_EQ(tile->GetVao()->GetAlpha(), 0);
            EXPECT_FALSE(tile->GetVao()->IsPlaying());
        }
        AchievementsScene::AchieveHint *hint = mScene->GetHint();
        EXPECT_EQ(hint->GetAlpha(), 255);
        EXPECT_EQ(hint->GetText()->GetAlpha(), 255);
        EXPECT_FLOAT_EQ(hint->GetX(), tile->GetX() + c.hintDx);
        EXPECT_FLOAT_EQ(hint->GetY(), tile->GetY() + c.hintDy);
        EXPECT_FLOAT_EQ(hint->GetWidth(), 304);

        // The corner (2, 2) lies on no tile, so the hover ends and the resting alphas return.
        MoveTo(2, 2);
        EXPECT_EQ(hint->GetAlpha(), 0);
        EXPECT_EQ(tile->GetOutline()->GetAlpha(), c.outline);
        EXPECT_EQ(tile->GetLight()->GetAlpha(), c.light);
        EXPECT_EQ(tile->GetTrophy()->GetAlpha(), c.trophy);
        if (tile->GetVao()) {
            EXPECT_EQ(tile->GetVao()->GetAlpha(), c.vao);
            EXPECT_TRUE(tile->GetVao()->IsPlaying());
        }
    }
    for (const std::string &line : GameFixture::MissingLines(mDriver))
        ADD_FAILURE() << line;
}

TEST_F(AchievementsSceneTest, TheHintCountsTheCollectiblesOfBothChaptersAndTheNotesPastTheirGoal) {
    // Collectibles: 3 in slot 0 and 4 in slot 1, total 7.
    Open({{13, 43}}, 3, 4);
    EXPECT_EQ(mScene->GetLilyTotal(), 7);
    struct Case {
        int id, goal;
        std::wstring ending;
    };
    // Tile 8/1 ends with the collectibles over 25; 13/42 shows 43 / 42 with no clamp at the goal;
    // 0/1 has no count line at all.
    const Case cases[] = {{8, 1, L"\n 7 / 25"}, {13, 42, L"\n 43 / 42"}, {0, 1, L""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        Tile *tile = TileOf(c.id, c.goal);
        ASSERT_NE(tile, nullptr);
        const std::wstring text = tile->HintText();
        ASSERT_GE(text.size(), c.ending.size());
        EXPECT_EQ(text.substr(text.size() - c.ending.size()), c.ending);
        EXPECT_EQ(text.find(L'\n') != std::wstring::npos, !c.ending.empty());
    }
    // Building the hints switches slots, yet slot 0, current at the opening, is current again.
    EXPECT_EQ(GetCurrentSlot(), 0);
}

TEST_F(AchievementsSceneTest, OnlyTheReleaseOfALeftClickOnExitLeavesAndTheSlotOfTheOpeningComesBack) {
    // Opened with slot 1, then slot 0 is made current, so slot 1 returning on exit shows the scene
    // restores the slot of its opening.
    Open({}, 0, 0, 1);
    SetCurrentSlot(0);
    AchievementsScene::ExitBtn *exit = mScene->GetExitButton();
    float x = 0, y = 0;
    mScene->SceneToScreen(exit->GetX(), exit->GetY(), false, x, y);
    MoveTo(exit->GetX(), exit->GetY());
    EXPECT_TRUE(exit->IsGlow());
    // A right press and release keeps the button enabled and the mouse layer at 0: only the left
    // button counts.
    mDriver.MouseDown(int(x), int(y), KIT_MB_RIGHT);
    mDriver.MouseUp(int(x), int(y), KIT_MB_RIGHT);
    mDriver.RunFrames(60);
    EXPECT_TRUE(exit->IsMouseEnabled());
    EXPECT_EQ(mScene->GetMouseLayer(), 0);

    mDriver.MouseDown(int(x), int(y));
    mDriver.RunFrames(25);
    EXPECT_EQ(exit->GetPressedGlow()->GetAlpha(), 255);
    mDriver.MouseUp(int(x), int(y));
    mDriver.RunFrames(35);
    EXPECT_EQ(App().GetAppState(), CorvamereApp::kMainMenu);
    EXPECT_EQ(GetCurrentSlot(), 1);
    // After the release the main menu is the app state; 100 more frames remove the scene from the
    // widget manager.
    EXPECT_EQ(mScene->GetMouseLayer(), 3);
    mDriver.RunFrames(100);
    EXPECT_FALSE(App().GetWidgetManager()->HasWidget(mScene));
    ASSERT_NE(App().GetMainMenuScene(), nullptr);
}

}  // namespace

}  // namespace AchievementsSceneTests
