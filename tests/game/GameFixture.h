// The game application headless on the driver's clock, over the data tree generated beside the program.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/WidgetManager.h"
#include "game/application/CorvamereApp.h"
#include "game/frontend/app_screens/LoadingScene.h"
#include "game/scene_bases/HoGameScene.h"
#include "game/scenes/SceneManager.h"
#include "game/state/Tutorial.h"
#include "kit/KitSound.h"
#include "objects/MovieWidget.h"
#include "objects/VeskScene.h"
#include "player/GameState.h"
#include "support/BuildPaths.h"
#include "support/GameDriver.h"

namespace GameFixture {

// A key the wrong-item bubble picks from.
inline bool IsWrongItemBubble(const std::wstring &key) {
    return key == L"bb_you_must_try_something_else" || key == L"bb_this_wont_help" || key == L"bb_its_not_what_i_need";
}

// Links the generated tree's data (its folders and its list files) into the program folder; false without a
// tree.
inline bool LinkDataTree(const std::string &programFolder) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path tree = BuildPaths::DataTree();
    if (!fs::is_directory(tree / "Res", error))
        return false;
    for (const auto &entry : fs::directory_iterator(tree, error)) {
        const std::string name = entry.path().filename().string();
        const bool data = entry.is_directory() ? name != "CMakeFiles" : entry.path().extension() == ".xml";
        if (data)
            fs::create_symlink(entry.path(), fs::path(programFolder) / name, error);
        if (error)
            return false;
    }
    return true;
}

// The widgets of that class in the widget manager.
template <class T>
std::vector<T *> WidgetsOf(Vesk::EngineAppBase &app) {
    std::vector<T *> found;
    for (Vesk::Widget *widget : app.GetWidgetManager()->GetWidgets())
        if (auto *one = dynamic_cast<T *>(widget))
            found.push_back(one);
    return found;
}

// Log lines that report something missing: a resource, a string, a font, a sound or a file. A first start finds
// no settings file of its own, and a headless window refuses the accelerated renderers before the software one.
inline std::vector<std::string> MissingLines(const GameDriver &driver) {
    static const char *const kMissing[] = {"not found", "missing", "Missing", "not loaded", "No sound instance",
                                           "cannot read", "cannot open", "can't", "Can't", "MessageBox"};
    std::vector<std::string> missing;
    for (const std::string &line : driver.LogLines()) {
        if ((line.find("Properties File not found") != std::string::npos &&
             line.find("settings.xml") != std::string::npos) ||
            line.rfind("KitWindow: cannot open a ", 0) == 0)
            continue;
        for (const char *word : kMissing) {
            if (line.find(word) != std::string::npos) {
                missing.push_back(line);
                break;
            }
        }
    }
    return missing;
}

// MissingLines less the music manager's warnings about streams that hold no sound: stopping or asking a stream
// that never played is the music manager's way, no fault of the caller.
inline std::vector<std::string> MissingLinesBesidesStreams(const GameDriver &driver) {
    std::vector<std::string> missing = MissingLines(driver);
    std::erase_if(missing, [](const std::string &line) { return line.rfind("Vesk::MusicManager::", 0) == 0; });
    return missing;
}

// The first two locations past their first visits (the street's tutorial question, the workshop's opening movie),
// every tutorial step off: a test that only needs a location to stand in gets one that takes clicks at once.
inline void PassFirstVisits() {
    Vesk::SetGameBool(L"CH1-Victoria-Street_Pm_IsFirstStartScene", true);
    Vesk::SetGameBool(L"CH1-Victoria-Street_IS_TUTORIAL_QUERY", true);
    Vesk::SetGameBool(L"CH1-Jewelry-Workshop_isFirstScenLoad", false);
    Vesk::Tutorial::DisableAll();
}

// Past the logos and the first video: the scene manager is made and the loading screen shows.
inline void PassFirstVideo(GameDriver &driver) {
    auto &app = driver.App<Vesk::CorvamereApp>();
    app.OnSplashesDone();
    for (Vesk::MovieWidget *movie : WidgetsOf<Vesk::MovieWidget>(app))
        movie->Skip();
    driver.RunFrames(150, 10, false);
}

// Runs on until the main menu shows, clicking the loading screen once it waits for the click; false when the
// menu does not come within frameBound frames.
inline bool ReachMainMenu(GameDriver &driver, int frameBound = 800) {
    auto &app = driver.App<Vesk::CorvamereApp>();
    for (int frame = 0; frame < frameBound && !app.GetMainMenuScene(); ++frame) {
        driver.RunFrames(1, 10, false);
        for (Vesk::LoadingScene *loading : WidgetsOf<Vesk::LoadingScene>(app))
            if (loading->GetClickText()->IsVisible()) {
                driver.MouseDown(10, 10);
                driver.MouseUp(10, 10);
            }
    }
    return app.GetMainMenuScene() != nullptr;
}

// A move, a press and a release at a point of the scene, in mouse layer 0 coordinates or, with `layerView`, in
// those of the upper layers, each delivered by a frame of its own: hit tests go by where objects were last drawn,
// which the frame works out even with its pixel work dropped.
inline void ClickPoint(GameDriver &driver, Vesk::VeskScene &scene, float sceneX, float sceneY, bool layerView = false,
                       int button = KIT_MB_LEFT) {
    float x = 0, y = 0;
    scene.SceneToScreen(sceneX, sceneY, layerView, x, y);
    driver.MouseMove(int(x), int(y));
    driver.RunFrames(1, 10, false);
    driver.MouseDown(int(x), int(y), button);
    driver.RunFrames(1, 10, false);
    driver.MouseUp(int(x), int(y), button);
    driver.RunFrames(1, 10, false);
}

// A press at the first point of the scene (mouse layer 0), the mouse carried with the button held in four steps and
// let go at the second, each a frame of its own. The mouse is moved onto the first point twice: the scene routes
// every second move, and a move to where the mouse is already comes to nothing.
inline void DragPoint(GameDriver &driver, Vesk::VeskScene &scene, float fromX, float fromY, float toX, float toY) {
    float x = 0, y = 0;
    scene.SceneToScreen(fromX, fromY, false, x, y);
    for (int dx : {1, 0}) {
        driver.MouseMove(int(x) + dx, int(y));
        driver.RunFrames(1, 10, false);
    }
    driver.MouseDown(int(x), int(y));
    driver.RunFrames(1, 10, false);
    for (int step = 1; step <= 4; ++step) {
        scene.SceneToScreen(fromX + (toX - fromX) * float(step) / 4, fromY + (toY - fromY) * float(step) / 4, false,
                            x, y);
        driver.MouseMove(int(x), int(y));
        driver.RunFrames(1, 10, false);
    }
    driver.MouseUp(int(x), int(y));
    driver.RunFrames(1, 10, false);
}

// The same at the centre of an object of the scene.
inline void ClickObject(GameDriver &driver, Vesk::VeskScene &scene, const Vesk::BaseGameObj *obj,
                        int button = KIT_MB_LEFT) {
    ClickPoint(driver, scene, obj->GetX(), obj->GetY(), obj->GetMouseLayer() != 0, button);
}

class GameTest : public testing::Test {
protected:
    GameTest() : mDriver([] { return std::make_unique<Vesk::CorvamereApp>(); }) {}

    void StartGame() {
        ASSERT_TRUE(LinkDataTree(mDriver.ProgramFolder())) << "no data tree at " << BuildPaths::DataTree();
        ASSERT_TRUE(mDriver.Start());
    }
    Vesk::CorvamereApp &App() { return mDriver.App<Vesk::CorvamereApp>(); }

    GameDriver mDriver;
};

// The game started with its sound on the loopback device and brought past its first video, the scene manager
// made. Subclasses that add to SetUp or TearDown call these first and last.
class StartedGameTest : public GameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(KitSound::openLoopbackForTesting(44100));
        StartGame();
        PassFirstVideo(mDriver);
        ASSERT_NE(App().GetSceneManager(), nullptr);
    }
    void TearDown() override { KitSound::closeForTesting(); }

    // The current game scene and its key; null and empty in the front end.
    Vesk::HoGameScene *Current() {
        return dynamic_cast<Vesk::HoGameScene *>(App().GetSceneManager()->GetCurrentScene());
    }
    std::string CurrentKey() { return Current() ? Current()->GetSceneName() : ""; }
    // A task done as the saved game keeps it.
    static bool Task(int id) { return Vesk::GetGameInt(L"HINT_OBJ_" + std::to_wstring(id), 0) == 1; }

    // No line logged since mLogStart holds any of the reports.
    void ExpectNoLineSinceStart(const std::vector<const char *> &reports) {
        const std::vector<std::string> lines = mDriver.LogLines();  // the log is read from its file each time
        for (size_t i = mLogStart; i < lines.size(); ++i)
            for (const char *report : reports)
                EXPECT_EQ(lines[i].find(report), std::string::npos) << lines[i];
    }

    // The lines logged since mLogStart, or since the line given, that hold the text.
    int LogLinesWith(const std::string &text) { return LogLinesWith(text, mLogStart); }
    int LogLinesWith(const std::string &text, size_t from) {
        const std::vector<std::string> lines = mDriver.LogLines();
        return int(std::count_if(lines.begin() + long(std::min(from, lines.size())), lines.end(),
                                 [&](const std::string &line) { return line.find(text) != std::string::npos; }));
    }

    size_t mLogStart = 0;  // where the log of what the test itself does begins
};

}  // namespace GameFixture
