// The game played from its scene manager over the generated tree: the theme each scene switch starts, and the
// hint button of a location pressed with the mouse, answered by the task graph.
#include <gtest/gtest.h>

#include <string>

#include "GameFixture.h"
#include "core/FPoint.h"
#include "game/guidance/HintArrow.h"
#include "game/guidance/HintObj.h"
#include "game/guidance/HintObjSystem.h"
#include "game/guidance/HoMsg.h"
#include "game/hud/HintPanelBtn.h"
#include "game/scene_bases/KeySceneBase.h"
#include "game/scenes/HintGraph.h"
#include "game/scenes/SceneManager.h"
#include "media/MusicManager.h"
#include "objects/TextML.h"
#include "player/GameState.h"

namespace LocationPlayTests {

using namespace Vesk;

namespace {

class LocationPlayTest : public GameFixture::StartedGameTest {
protected:
    // The scene of the key made current through a switch, its opening fade over.
    HoGameScene *SwitchTo(const std::string &key) {
        App().SetAppState(CorvamereApp::kContinueScene);
        SceneManager::ChangeScene(key, 0);
        mDriver.RunFrames(60);
        auto *scene = dynamic_cast<HoGameScene *>(App().GetSceneManager()->GetCurrentScene());
        EXPECT_NE(scene, nullptr);
        if (scene) {
            EXPECT_EQ(scene->GetSceneName(), key);
        }
        return scene;
    }

    // A press and a release on the hint button, each delivered by a frame of its own.
    void PressHint(KeySceneBase &scene) {
        HintPanelBtn *button = scene.GetHintButton();
        float x = 0, y = 0;
        scene.SceneToScreen(button->GetX(), button->GetY(), false, x, y);
        mDriver.MouseMove(int(x), int(y));
        mDriver.RunFrames(1);
        mDriver.MouseDown(int(x), int(y));
        mDriver.RunFrames(1);
        mDriver.MouseUp(int(x), int(y));
        mDriver.RunFrames(1);
    }
    // The button charged, as a saved game leaves it.
    void Charge() {
        SetGameInt(L"HINT_PANEL_BTN_STATE", HintPanelBtn::kReady);
        SetGameFloat(L"HINT_PANEL_BTN_FILL", 360);
    }
    std::wstring Message() {
        HoMsg *bar = HoMsg::GetCurrent();
        return bar && bar->GetText()->GetAlpha() > 0 ? bar->GetText()->GetTextKey() : L"";
    }
    HintObjSystem &Tasks() { return App().GetHintObjSystem(); }

    MusicManager &Music() { return *App().GetMusicManager(); }
};

}  // namespace

TEST_F(LocationPlayTest, EachSwitchStartsTheThemeOfTheSceneKind) {
    struct Case {
        const char *mKey;
        int mTheme;
    } cases[] = {
        {"CH1-Victoria-Street", 11},                   // the location table
        {"CH1-Jewelry-Workshop-Table-JewelerMG", 5},   // a mini-game
        {"CH1-Circus-HO", 6},                          // a hidden-object scene
        {"CH3-Dungeon", 7},                            // the table's one action theme
        {"SCENE_DEFAULT", 9},                          // a scene the table does not list
        {"CH1-Jewelry-Workshop", 9},                   // the same theme again: started anew
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mKey);
        ASSERT_NE(SwitchTo(c.mKey), nullptr);
        EXPECT_TRUE(Music().IsStreamPlaying(c.mTheme));
    }
    // The themes before it fade out; the last scene's plays on.
    mDriver.RunFrames(500);
    for (int theme = 3; theme <= 12; ++theme) {
        SCOPED_TRACE(theme);
        EXPECT_EQ(Music().IsStreamPlaying(theme), theme == 9);
    }
}

TEST_F(LocationPlayTest, TheHintButtonPointsAtATaskHereOrAtTheWayOutAndOtherwiseSaysSo) {
    GameFixture::PassFirstVisits();
    Charge();
    auto *street = dynamic_cast<KeySceneBase *>(SwitchTo("CH1-Victoria-Street"));
    ASSERT_NE(street, nullptr);
    HintPanelBtn *button = street->GetHintButton();
    ASSERT_NE(button, nullptr);
    ASSERT_EQ(button->GetState(), HintPanelBtn::kReady);

    // A task of this scene: the hint is used and the button recharges; no arrow.
    PressHint(*street);
    EXPECT_EQ(Tasks().GetLastHintId(), 7);
    EXPECT_EQ(button->GetState(), HintPanelBtn::kUsed);
    EXPECT_EQ(HintArrow::GetCount(), 0);
    EXPECT_EQ(Message(), L"");

    // Everything of the street and the workshop done, the square open: from the workshop the hint leads out
    // through the street, the button stays ready and one arrow shows the way, however often it is pressed.
    for (int id = 3; id <= 34; ++id)
        Tasks().SetDone(id);
    HintGraph::OpenEdge(L"CH1-Victoria-Street", L"CH1-Spain-Square");
    Charge();
    auto *workshop = dynamic_cast<KeySceneBase *>(SwitchTo("CH1-Jewelry-Workshop"));
    ASSERT_NE(workshop, nullptr);
    button = workshop->GetHintButton();
    PressHint(*workshop);
    EXPECT_EQ(Tasks().GetLastHintId(), 36);
    EXPECT_EQ(button->GetState(), HintPanelBtn::kReady);
    EXPECT_EQ(HintArrow::GetCount(), 1);
    EXPECT_EQ(Message(), L"");
    mDriver.RunFrames(50);
    PressHint(*workshop);
    EXPECT_EQ(HintArrow::GetCount(), 1);
    EXPECT_EQ(button->GetState(), HintPanelBtn::kReady);
    mDriver.RunFrames(400);  // the arrow's 3.6 s
    EXPECT_EQ(HintArrow::GetCount(), 0);

    // Nothing left anywhere: the message, and the button stays ready.
    for (int id = 0; id < HintObjSystem::kTaskCount; ++id)
        Tasks().SetDone(id);
    PressHint(*workshop);
    EXPECT_EQ(Tasks().GetLastHintId(), -1);
    EXPECT_EQ(button->GetState(), HintPanelBtn::kReady);
    EXPECT_EQ(Message(), L"TT_HINT_KEY_SCENE_NONE");
    EXPECT_EQ(HintArrow::GetCount(), 0);
}

}  // namespace LocationPlayTests
