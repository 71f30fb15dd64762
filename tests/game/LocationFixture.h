// A location played in the started game with a fresh profile: entered through a scene switch, its catchers and
// objects clicked by name in the scene or in the open close-up, items held from the bar and received into it, game
// time run on, and the remark bar, the task graph, the scene's saved flags and the mouse layer read back. No line
// of the reports given may be logged from the start of the test on.
#pragma once

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "support/LiveObjects.h"
#include "core/Strings.h"
#include "game/state/GameModes.h"
#include "game/guidance/HintObj.h"
#include "game/guidance/HintObjSystem.h"
#include "game/guidance/HoMsg.h"
#include "game/guidance/JournalSystem.h"
#include "game/hud/CorvamereBoxBtn.h"
#include "game/hud/LightBox.h"
#include "game/hud/LightCongratulation.h"
#include "game/state/Tutorial.h"
#include "game/inventory/InventoryPanel.h"
#include "game/inventory/InventoryPanel_ItemInInventory.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "game/scenes/MotionCatcher.h"
#include "game/scenes/XmlScene.h"
#include "kit/KitResource.h"
#include "objects/EmitterParticleEffect_ext.h"
#include "objects/TextML.h"
#include "particles/EM_Emitter.h"
#include "player/GameState.h"
#include "player/Profile.h"
#include "support/LiveObjects.h"

namespace Location {

// The log lines a location's story must not write: anything missing, refused or failed.
inline const std::vector<const char *> kStoryReports = {
    "has no object", "not found", "missing", "Missing", "MessageBox", "rror", "cannot", "can't", "no sound",
    "no animation"};

// The look of a scene with the names gone taken out and those come put in.
inline std::set<std::string> LookChanged(std::set<std::string> look, const std::vector<std::string> &gone,
                                         const std::vector<std::string> &come = {}) {
    for (const std::string &name : gone)
        look.erase(name);
    look.insert(come.begin(), come.end());
    return look;
}

// The task ids from first to last.
inline std::set<int> TaskRange(int first, int last) {
    std::set<int> tasks;
    for (int id = first; id <= last; ++id)
        tasks.insert(id);
    return tasks;
}

template <class Place>
class LocationTest : public GameFixture::StartedGameTest {
protected:
    // `frameMs`: the game time each frame of Seconds and the waits advances; an empty `reports` checks no line.
    LocationTest(const char *key, std::vector<const char *> reports, unsigned int frameMs = 10)
        : mKey(key), mReports(std::move(reports)), mFrameMs(frameMs) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartedGameTest::SetUp());
        // The profile lives in memory from one game to the next: every test starts a fresh story.
        FreshStory();
        Vesk::Tutorial::ClearActiveSteps();
        mLogStart = mDriver.LogLines().size();
    }
    void TearDown() override {
        if (!mReports.empty())
            ExpectNoLineSinceStart(mReports);
        StartedGameTest::TearDown();
    }

    // A fresh story: the profile emptied, the casual mode.
    void FreshStory() {
        Vesk::Profile::Instance().Clear(true);
        Vesk::SetHardMode(Vesk::kModeCasual);
    }
    // A film in its monologue frame run out by itself, the input back.
    void WatchFilm() {
        ASSERT_TRUE(RunUntil([&] { return Scene().GetMonolog() == nullptr; }, 10));
        ASSERT_NO_FATAL_FAILURE(Settle());
    }
    bool NoteIn(int note) { return Vesk::JournalSystem::GetNoteState(note) != Vesk::JournalSystem::NoteAbsent; }

    // The location made current through a switch, its opening fade over.
    Place &Enter() {
        App().SetAppState(Vesk::CorvamereApp::kContinueScene);
        Vesk::SceneManager::ChangeScene(mKey, 0);
        mDriver.RunFrames(60);
        return Scene();
    }
    // The location, current. When another scene is, the case fails naming it and its body ends there: a story that
    // walked out of the location leaves no scene for what follows to act on.
    Place &Scene() {
        Vesk::VeskScene *current = App().GetSceneManager()->GetCurrentScene();
        if (auto *place = dynamic_cast<Place *>(current))
            return *place;
        const auto *named = dynamic_cast<const Vesk::XmlScene *>(current);
        const std::string key = named ? "\"" + named->GetSceneName() + "\"" : std::string("none");
        throw NotInScene("the current scene is " + key + ", not the location \"" + mKey + "\"");
    }
    // The open close-up; null when none is.
    Vesk::CloseUpLoaderBase *CloseUp() { return Scene().GetCurrentCloseUp(); }
    Vesk::InventoryPanel &Panel() { return *Scene().GetInventoryPanel(); }

    // Game time.
    void Seconds(float seconds) { mDriver.RunFrames(Frames(seconds), mFrameMs, false); }
    // Frames until the condition holds, at most the seconds; the condition's last answer.
    bool RunUntil(const std::function<bool()> &condition, float seconds) {
        for (int frame = 0; frame < Frames(seconds) && !condition(); ++frame)
            mDriver.RunFrames(1, mFrameMs, false);
        return condition();
    }

    // Clicks with the mouse, on objects by name or at a scene point; each notes when it began, the time a step it
    // starts is counted from (the scene reads the press on the clock of the frame before).
    void ClickObj(const Vesk::BaseGameObj *obj) {
        ASSERT_NE(obj, nullptr);
        mClickMs = GameDriver::Clock();
        GameFixture::ClickObject(mDriver, Scene(), obj);
    }
    void Click(const std::string &name) {
        SCOPED_TRACE(name);
        ClickObj(Scene().FindObject(name));
    }
    void ClickInCloseUp(const std::string &name) {
        SCOPED_TRACE(name);
        ASSERT_NE(CloseUp(), nullptr);
        ClickObj(CloseUp()->FindObject(name));
        mDriver.RunFrames(2, 10, false);
    }
    void ClickAt(float x, float y, int button = KIT_MB_LEFT) {
        mClickMs = GameDriver::Clock();
        GameFixture::ClickPoint(mDriver, Scene(), x, y, false, button);
    }
    // A drag-and-drop piece taken with a press, carried with the mouse onto the object and dropped there with a
    // second press, as a player drags it.
    void Drag(const Vesk::BaseGameObj *piece, const Vesk::BaseGameObj *onto) {
        ASSERT_NE(piece, nullptr);
        ASSERT_NE(onto, nullptr);
        const float fromX = piece->GetX(), fromY = piece->GetY();
        ClickObj(piece);
        const bool layerView = onto->GetMouseLayer() != 0;
        for (int step = 1; step <= 4; ++step) {
            float x = 0, y = 0;
            Scene().SceneToScreen(fromX + (onto->GetX() - fromX) * float(step) / 4,
                                  fromY + (onto->GetY() - fromY) * float(step) / 4, layerView, x, y);
            mDriver.MouseMove(int(x), int(y));
            mDriver.RunFrames(1, 10, false);
        }
        ClickObj(onto);
        mDriver.RunFrames(2, 10, false);
    }
    // The close-up opened by its catcher.
    void OpenCloseUp(const std::string &catcher, const std::string &closeUp) {
        Vesk::MotionCatcher *obj = Scene().GetCatcher(catcher);
        ASSERT_NE(obj, nullptr) << catcher;
        ASSERT_TRUE(obj->IsMouseEnabled()) << catcher;
        ClickObj(obj);
        Seconds(0.5f);
        ASSERT_EQ(Scene().GetOpenCloseUp(), closeUp);
    }
    // The open close-up closed as its exit button does: back to the scene, or to the close-up it was opened from.
    void CloseCloseUp() {
        if (CloseUp())
            CloseUp()->Close();
        Seconds(0.5f);
    }
    // Clicks on the talk, as the player goes through its lines, until it has ended.
    void ClickThroughTalk(const std::function<bool()> &talking) {
        for (int line = 0; line < 40 && talking(); ++line) {
            Seconds(0.6f);
            if (!talking())
                break;
            GameFixture::ClickPoint(mDriver, Scene(), 640, 300, true);
        }
        Seconds(0.6f);
        ASSERT_FALSE(talking());
    }

    // The item put into the bar with as many parts as given and taken from it onto the cursor, as a press on its
    // icon takes it.
    void Hold(const std::wstring &item, int parts = 1) {
        for (int added = 0; added < parts && (Panel().GetItemCount(item) < parts || !Panel().HasItem(item)); ++added)
            Panel().AddItemAtOnce(item);
        WaitForIdleBar();
        Vesk::InventoryPanel::ItemInInventory *icon = Panel().GetIcon(item);
        ASSERT_NE(icon, nullptr) << Vesk::NarrowString(item);
        Panel().TakeItem(icon, 0, 1);
        mDriver.RunFrames(5, 10, false);
        ASSERT_EQ(Panel().GetHeldItem(), item);
    }
    // The held item, if any, back in the bar.
    void PutBack() {
        if (Panel().GetHeldItem() != L"NOTHING")
            Panel().ReturnHeldItem();
        WaitForIdleBar();
        ASSERT_EQ(Panel().GetHeldItem(), L"NOTHING");
    }
    bool Has(const std::wstring &item) { return Panel().HasItem(item); }
    // Until the bar has no icon on its way (one going back after a click that did not use it), at most 3 s.
    void WaitForIdleBar() {
        mDriver.RunFrames(30, 10, false);
        RunUntil([&] { return Panel().IsIdle(); }, 3);
    }
    // A received item: its window shown and closed by itself, its icon landed in the bar.
    void Receive(const std::wstring &item) {
        EXPECT_TRUE(RunUntil([&] { return Has(item) && Panel().IsIdle(); }, 10)) << Vesk::NarrowString(item);
        Seconds(0.5f);
        EXPECT_TRUE(Has(item)) << Vesk::NarrowString(item);
    }
    // Until a received item has landed in the bar and the scene takes clicks again, at most 6 s.
    void WaitForBar() {
        RunUntil([&] { return Panel().IsIdle() && Scene().GetMouseLayer() == 0; }, 6);
        ASSERT_TRUE(Panel().IsIdle());
        ASSERT_EQ(Scene().GetMouseLayer(), 0);
    }
    // Until the scene takes clicks again, at most the seconds.
    void WaitForInput(float seconds) {
        RunUntil([&] { return Scene().GetMouseLayer() == 0; }, seconds);
        ASSERT_EQ(Scene().GetMouseLayer(), 0);
    }
    // A step is over when input is back, within 10 s of game time.
    void StepDone() { ASSERT_NO_FATAL_FAILURE(WaitForInput(10)); }
    // A step that holds the input for the seconds from the last click is over: held until two frames before that
    // time, back within two frames after it.
    void StepDone(float seconds) {
        const long long due = mClickMs + std::llround(seconds * 1000);
        const long long slack = 2LL * mFrameMs;
        const auto now = [] { return (long long)GameDriver::Clock(); };
        ASSERT_LE(now(), due - slack) << "the step's time is over before its input is looked at";
        for (; now() <= due - slack; mDriver.RunFrames(1, mFrameMs, false))
            ASSERT_NE(Scene().GetMouseLayer(), 0) << "input back " << due - now() << " ms before " << seconds << " s";
        while (Scene().GetMouseLayer() != 0 && now() < due + slack)
            mDriver.RunFrames(1, mFrameMs, false);
        ASSERT_EQ(Scene().GetMouseLayer(), 0) << "input still held " << now() - due << " ms after " << seconds << " s";
    }
    void ExpectBubble() { EXPECT_TRUE(GameFixture::IsWrongItemBubble(Message())) << Vesk::NarrowString(Message()); }
    // The message bar's answer to a click: "bubble" stands for the wrong-item bubble, null for no message at all.
    void ExpectAnswer(const wchar_t *expected) {
        if (expected && std::wstring(expected) == L"bubble")
            ExpectBubble();
        else
            EXPECT_EQ(Message(), expected ? expected : L"");
    }
    // A step is over and the bar at rest: input back within 10 s of game time, no icon on its way.
    void Settle() {
        ASSERT_NO_FATAL_FAILURE(StepDone());
        WaitForIdleBar();
    }

    // The player's light box lifted off the HUD with its stone over the scene point, the crafting box given first
    // when asked; the light box must be the player's ("LIGHT_BOX_IS_TAKEN" before the scene was entered).
    void LiftLightBoxOver(float x, float y, bool withCraftingBox) {
        if (withCraftingBox)
            Scene().mCorvamereBoxBtn->Enable(0);
        mDriver.RunFrames(5, 10, false);
        ClickObj(Scene().mLightBox);
        ASSERT_TRUE(Scene().mLightBox->IsActive());
        Scene().mLightBox->GetDragCopy()->SetPos(x, y);
    }
    // The crystal's window of a caught light clicked, once it takes a click, until the scene takes clicks again; at
    // most 10 s.
    void CloseLightCongratulation() {
        for (int i = 0; i < 50 && Scene().GetMouseLayer() != 0; ++i) {
            Seconds(0.2f);
            for (Vesk::LightCongratulation *window : Live::OnLayer<Vesk::LightCongratulation>(Scene(), 1))
                window->MouseDown(window, window->GetX(), window->GetY(), 0, 1);
        }
        ASSERT_EQ(Scene().GetMouseLayer(), 0);
    }

    // The remark shown; empty when none is.
    std::wstring Message() {
        Vesk::HoMsg *bar = Vesk::HoMsg::GetCurrent();
        return bar && bar->GetText()->GetAlpha() > 0 ? bar->GetText()->GetTextKey() : L"";
    }
    // The last remark, shown or faded.
    std::wstring Remark() {
        Vesk::HoMsg *bar = Vesk::HoMsg::GetCurrent();
        return bar ? bar->GetText()->GetTextKey() : L"";
    }
    Vesk::HintObjSystem &Tasks() { return App().GetHintObjSystem(); }
    bool Done(int task) { return Tasks().GetTask(task)->IsDone(); }
    // The tasks done of those from first to last.
    std::set<int> DoneTasks(int first = 0, int last = Vesk::HintObjSystem::kTaskCount - 1) {
        std::set<int> done;
        for (int id = first; id <= last; ++id)
            if (Vesk::HintObj *task = Tasks().GetTask(id); task && task->IsDone())
                done.insert(id);
        return done;
    }

    // The location's saved flags, each under "<key>_<flag>".
    std::wstring SceneKey(const std::wstring &flag) const { return Vesk::WidenString(mKey + "_") + flag; }
    void SetFlag(const std::wstring &flag, bool value = true) { Vesk::SetGameBool(SceneKey(flag), value); }
    void SetFlags(const std::vector<const wchar_t *> &flags) {
        for (const wchar_t *flag : flags)
            SetFlag(flag);
    }
    bool Flag(const std::wstring &flag, bool defaultValue = false) {
        return Vesk::GetGameBool(SceneKey(flag), defaultValue);
    }

    // Those of the flags named that are set.
    template <class Names>
    std::set<std::wstring> FlagsOf(const Names &flags) {
        std::set<std::wstring> set;
        for (const wchar_t *flag : flags)
            if (Flag(flag))
                set.insert(flag);
        return set;
    }

    // Objects of the scene, and of the open close-up, by name; null when there is none.
    Vesk::BaseGameObj *Object(const std::string &name) { return Scene().FindObject(name); }
    Vesk::BaseGameObj *CloseUpObject(const std::string &name) {
        return CloseUp() ? CloseUp()->FindObject(name) : nullptr;
    }
    // -1 when there is no such object.
    int Alpha(const std::string &name) { return AlphaOf(Object(name)); }
    int CloseUpAlpha(const std::string &name) { return AlphaOf(CloseUpObject(name)); }
    // Shown in full.
    bool Shown(const std::string &name) {
        const Vesk::BaseGameObj *obj = Object(name);
        return obj && obj->IsVisible() && obj->GetAlpha() == 255;
    }
    // A particle effect of the scene that makes new particles.
    bool Emitting(const std::string &name) {
        Vesk::EmitterParticleEffect_ext *effect = Scene().GetParticles(name);
        return effect && effect->GetEmitter() && effect->GetEmitter()->GetState() == Vesk::EM_Emitter::kRunning;
    }
    // Takes the mouse.
    bool MouseOn(const std::string &name) { return MouseOnOf(Object(name)); }
    bool CloseUpMouseOn(const std::string &name) { return MouseOnOf(CloseUpObject(name)); }
    // A catcher not disabled.
    bool Enabled(const std::string &catcher) { return EnabledOf(Scene().GetCatcher(catcher)); }
    bool CloseUpEnabled(const std::string &catcher) {
        return EnabledOf(CloseUp() ? CloseUp()->GetCatcher(catcher) : nullptr);
    }
    // A catcher the player can press: taking the mouse and not disabled.
    bool Takes(const std::string &catcher) { return TakesOf(Scene().GetCatcher(catcher)); }
    bool CloseUpTakes(const std::string &catcher) {
        return TakesOf(CloseUp() ? CloseUp()->GetCatcher(catcher) : nullptr);
    }

    // A file of the data tree (a path below the program folder, spelled as the tree spells it) replaced by the
    // text for this test alone: each linked folder on its way becomes a folder of links, so that the generated tree
    // itself stays as it is.
    // A file of the data tree beside the program; empty when it cannot be read.
    std::string ReadDataFile(const std::string &path) {
        std::ifstream in(mDriver.ProgramFolder() + path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void ReplaceDataFile(const std::string &path, const std::string &text) {
        namespace fs = std::filesystem;
        const fs::path relative = path;
        fs::path at = mDriver.ProgramFolder();
        for (auto part = relative.begin(); part != relative.end(); ++part) {
            at /= *part;
            if (!fs::is_symlink(at))
                continue;
            const fs::path target = fs::read_symlink(at);
            fs::remove(at);
            if (std::next(part) == relative.end())
                break;
            fs::create_directory(at);
            for (const fs::directory_entry &entry : fs::directory_iterator(target))
                fs::create_symlink(entry.path(), at / entry.path().filename());
        }
        std::ofstream(at, std::ios::binary) << text;
        KitResource::clearPathCache();
    }

    // Every match of the pattern cut out of a file of the data tree, for this test alone; the file must hold one.
    void CutFromDataFile(const std::string &path, const std::string &pattern) {
        const std::string text = ReadDataFile(path);
        ASSERT_FALSE(text.empty()) << path;
        const std::string without = std::regex_replace(text, std::regex(pattern), "");
        ASSERT_NE(without, text) << path;
        ReplaceDataFile(path, without);
    }

    // The scene's, or the open close-up's, catchers of those named that the player can press and pictures of those
    // named that show: what a restore compares.
    std::set<std::string> LookOf(const std::vector<const char *> &catchers, const std::vector<const char *> &pictures) {
        std::set<std::string> look;
        for (const char *name : catchers)
            if (Takes(name))
                look.insert(name);
        for (const char *name : pictures)
            if (Alpha(name) > 0)
                look.insert(name);
        return look;
    }
    std::set<std::string> CloseUpLookOf(const std::vector<const char *> &catchers,
                                        const std::vector<const char *> &pictures) {
        std::set<std::string> look;
        for (const char *name : catchers)
            if (CloseUpTakes(name))
                look.insert(name);
        for (const char *name : pictures)
            if (CloseUpAlpha(name) > 0)
                look.insert(name);
        return look;
    }

    const std::string mKey;

private:
    // What Scene() throws when the location is not current; the case reports it as a failure.
    struct NotInScene : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    int Frames(float seconds) const { return int(seconds * 1000 / mFrameMs + 0.5f); }
    static int AlphaOf(const Vesk::BaseGameObj *obj) { return obj ? obj->GetAlpha() : -1; }
    static bool MouseOnOf(const Vesk::BaseGameObj *obj) { return obj && obj->IsMouseEnabled(); }
    static bool EnabledOf(const Vesk::MotionCatcher *catcher) { return catcher && !catcher->IsDisabled(); }
    static bool TakesOf(const Vesk::MotionCatcher *catcher) { return MouseOnOf(catcher) && EnabledOf(catcher); }

    const std::vector<const char *> mReports;
    const unsigned int mFrameMs;
    unsigned int mClickMs = 0;  // the clock when the last click of the fixture began
};

}  // namespace Location
