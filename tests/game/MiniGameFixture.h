// A puzzle played in the started game: entered through a scene switch, clicked at scene points, items held from
// the bar, the remark bar, the task graph and the game state read back. No error line may be logged.
#pragma once

#include <string>
#include <vector>

#include "GameFixture.h"
#include "core/Strings.h"
#include "game/achievements/AchievementsCongratulation.h"
#include "game/guidance/HoMsg.h"
#include "game/inventory/InventoryPanel.h"
#include "game/inventory/InventoryPanel_ItemInInventory.h"
#include "game/scene_bases/HoGameScene.h"
#include "game/scenes/SceneManager.h"
#include "game/state/GameModes.h"
#include "objects/TextML.h"
#include "player/GameState.h"
#include "player/Profile.h"
#include "player/Users.h"
#include "support/LiveObjects.h"

namespace MiniGame {

// An achievement's card on the scene clicked away once it takes a click, within 5 s; false when none came.
inline bool DismissAchievementCard(GameDriver &driver, Vesk::VeskScene &scene) {
    for (int frame = 0; frame < 100; ++frame) {
        for (auto *card : Live::OnLayer<Vesk::AchievementsCongratulation>(scene, 1))
            if (!card->IsBusy()) {
                card->MouseDown(card, card->GetX(), card->GetY(), 0, 1);
                driver.RunFrames(12, 50, false);
                return true;
            }
        driver.RunFrames(1, 50, false);
    }
    return false;
}

template <class Puzzle>
class MiniGameTest : public GameFixture::StartedGameTest {
protected:
    // `reports`: what the puzzle's own code reports besides the common reports, none of which may be logged.
    explicit MiniGameTest(const char *key, std::vector<const char *> reports = {})
        : mKey(key), mState(Vesk::WidenString(mKey + "_GAME_STATE")), mReports(std::move(reports)) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartedGameTest::SetUp());
        Vesk::Profile::Instance().Clear(true);
        Vesk::SetHardMode(Vesk::kModeCasual);
        mLogStart = mDriver.LogLines().size();
    }
    void TearDown() override {
        std::vector<const char *> reports = {"has no object", "not found",    "missing",     "MessageBox",
                                             "rror",          "out of range", "does not fit", "no layout",
                                             "no open cell",  "no picture"};
        reports.insert(reports.end(), mReports.begin(), mReports.end());
        ExpectNoLineSinceStart(reports);
        Vesk::SetCurrentSlot(0);
        StartedGameTest::TearDown();
    }

    // The puzzle made current through a switch (a new one, when it is current already), from its first frame on.
    void SwitchIn() {
        const Vesk::HoGameScene *before = Current();
        App().SetAppState(Vesk::CorvamereApp::kContinueScene);
        Vesk::SceneManager::ChangeScene(mKey, 0);
        for (int frame = 0; frame < 200 && (Current() == before || CurrentKey() != mKey); ++frame)
            mDriver.RunFrames(1, 10, false);
    }
    // The same, its opening fade over.
    Puzzle &Enter(float settle = 0.7f) {
        SwitchIn();
        auto *puzzle = dynamic_cast<Puzzle *>(Current());
        EXPECT_NE(puzzle, nullptr);
        Seconds(settle);
        return *puzzle;
    }
    Puzzle &Scene() { return *dynamic_cast<Puzzle *>(Current()); }

    void Seconds(float seconds) { mDriver.RunFrames(int(seconds * 20 + 0.5f), 50, false); }

    // The mouse moved to a scene point (two moves: the scene routes every second one, and a move to where the
    // mouse is already comes to nothing).
    void MoveTo(float x, float y, bool hud = false) {
        float px = 0, py = 0;
        Scene().SceneToScreen(x, y, hud, px, py);
        for (int dx : {1, 0}) {
            mDriver.MouseMove(int(px) + dx, int(py));
            mDriver.RunFrames(1, 10, false);
        }
    }
    void ClickAt(float x, float y, bool hud = false) {
        MoveTo(x, y, hud);
        float px = 0, py = 0;
        Scene().SceneToScreen(x, y, hud, px, py);
        mDriver.MouseDown(int(px), int(py));
        mDriver.RunFrames(1, 10, false);
        mDriver.MouseUp(int(px), int(py));
        mDriver.RunFrames(1, 10, false);
    }
    // A press at the first point, the mouse carried with the button held in four steps and let go at the second.
    void DragFromTo(float fromX, float fromY, float toX, float toY) {
        GameFixture::DragPoint(mDriver, Scene(), fromX, fromY, toX, toY);
    }
    void ClickObject(const Vesk::BaseGameObj *obj) {
        ASSERT_NE(obj, nullptr);
        ClickAt(obj->GetX(), obj->GetY());
    }
    // The item, with all its parts, taken from the bar onto the cursor.
    void Hold(const std::wstring &item, int parts = 1) {
        Vesk::InventoryPanel &panel = *Scene().GetInventoryPanel();
        for (int part = 0; part < parts; ++part)
            panel.AddItemAtOnce(item);
        // The icons may still be closing a gap left by an item used up.
        panel.ShowOpen();
        Seconds(0.5f);
        panel.ShowOpen();
        mDriver.RunFrames(2, 10, false);
        const auto *icon = panel.GetIcon(item);
        ASSERT_NE(icon, nullptr);
        ClickAt(icon->GetX(), icon->GetY(), true);
        ASSERT_EQ(panel.GetHeldItem(), item);
    }
    // The held item back in the bar, the bar closed again.
    void PutBack() {
        Scene().GetInventoryPanel()->ReturnHeldItem();
        Seconds(3);
    }
    std::wstring Remark() {
        Vesk::HoMsg *bar = Vesk::HoMsg::GetCurrent();
        return bar ? bar->GetText()->GetTextKey() : L"";
    }
    bool IsWrongItemBubble() { return GameFixture::IsWrongItemBubble(Remark()); }
    int Alpha(const std::string &name) {
        Vesk::BaseGameObj *obj = Scene().FindObject(name);
        return obj ? obj->GetAlpha() : -1;
    }
    int State() { return Vesk::GetGameInt(mState, 2); }
    void SetState(int state) { Vesk::SetGameInt(mState, state); }
    // A puzzle solved fast shows its achievement's card, which holds the mouse until clicked away.
    void DismissCongratulation() {
        if (!DismissAchievementCard(mDriver, Scene()))
            ADD_FAILURE() << "no achievement card came";
    }
    // The parent scene current within the seconds (the way back fades out first).
    void ExpectLeftFor(const std::string &parent, float seconds) {
        for (int step = 0; step < int(seconds * 20) && CurrentKey() != parent; ++step)
            mDriver.RunFrames(1, 50, false);
        EXPECT_EQ(CurrentKey(), parent);
    }
    // The puzzle left within the seconds: a replay goes back to the bonus content, not to the parent.
    void ExpectLeft(float seconds) {
        const auto gone = [this] { return !dynamic_cast<Puzzle *>(App().GetSceneManager()->GetCurrentScene()); };
        for (int step = 0; step < int(seconds * 20) && !gone(); ++step)
            mDriver.RunFrames(1, 50, false);
        EXPECT_TRUE(gone());
        Seconds(1.5f);  // whatever follows has come
    }
    // The bonus content's replay: slot 3 emptied and the puzzle's state set to playing.
    void StartReplay() {
        Vesk::SetCurrentSlot(3);
        Vesk::ResetCurrentSlotProgress();
        SetState(0);
    }

    std::string mKey;
    std::wstring mState;

private:
    std::vector<const char *> mReports;
};

}  // namespace MiniGame
