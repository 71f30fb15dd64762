// The headless application with scene folders that a test writes into its program folder ("Res/Scenes/<key>/"
// with a description, a manifest and a picture) beside the start-up data of the generated tree, a stand-in for the game application's handling of closed scenes
// and for its string table, and a scene manager made over those folders on the driver's clock.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "app/EngineAppBase.h"
#include "app/WidgetManager.h"
#include "core/Strings.h"
#include "game/scene_bases/HoGameScene.h"
#include "game/scenes/SceneManager.h"
#include "kit/KitResource.h"
#include "kit/KitSound.h"
#include "media/MediaFixtures.h"
#include "media/ResourceManager.h"
#include "media/SoundEffects.h"
#include "objects/SceneServices.h"
#include "player/Profile.h"
#include "support/BuildPaths.h"
#include "support/SceneDriver.h"
#include "support/TestFiles.h"

namespace SceneData {

// Counts its ticks, so that a test can run the application tick by tick; shows its table of registered keys.
class CountingManager : public Vesk::SceneManager {
public:
    using SceneManager::mTypes;

    void Update() override {
        ++mTicks;
        SceneManager::Update();
    }
    int mTicks = 0;
};

// What the game application does with a closed scene, and its string table.
class Services : public Vesk::SceneServices {
public:
    explicit Services(Vesk::EngineAppBase &app) : mApp(app), mPrevious(Vesk::gSceneServices) {
        Vesk::gSceneServices = this;
    }
    ~Services() override { Vesk::gSceneServices = mPrevious; }

    void OnSceneClosed(Vesk::VeskScene *scene) override {
        auto *game = dynamic_cast<Vesk::HoGameScene *>(scene);
        mClosed.push_back(game ? game->GetSceneName() : "?");
        if (game)
            game->ReleaseSceneResources();
        if (mAppState == 0 && mManager)
            mManager->StartFirstScene();
        mApp.GetWidgetManager()->RemoveWidget(scene);
        mApp.AddDeferredDelete(scene);
    }
    std::wstring GetString(const std::wstring &key) override {
        auto found = mStrings.find(key);
        return found == mStrings.end() ? L"" : found->second;
    }

    Vesk::SceneManager *mManager = nullptr;
    int mAppState = 0;  // 0 playing: a closed scene makes way for the pending one
    std::vector<std::string> mClosed;
    std::map<std::wstring, std::wstring> mStrings;

private:
    Vesk::EngineAppBase &mApp;
    Vesk::SceneServices *mPrevious;
};

// Sound goes to the loopback device, whatever the machine has: sounds play, and hold still until stopped.
struct LoopbackSound {
    LoopbackSound() { EXPECT_TRUE(KitSound::openLoopbackForTesting(44100)); }
    ~LoopbackSound() { KitSound::closeForTesting(); }
};

class SceneDataTest : public testing::Test {
protected:
    void SetUp() override {
        // The profile lives in memory from one test to the next: every test reads only what it writes.
        Vesk::Profile::Instance().Clear(true);
        if (LinkStartUpData())
            return;
        // The black fader of every game scene.
        const std::string folder = mDriver.Game().ProgramFolder();
        ASSERT_TRUE(MediaFixtures::writePng(folder + "black.png", 8, 8, [](int, int) { return 0xFF000000u; }));
        TestFiles::writeFile(folder + "fixture_resources.xml",
                             "<ResourceManifest><Resources id=\"Fixture\">"
                             "<Image id=\"IMAGE_FG_BLACK\" path=\"" + folder + "black.png\"/>"
                             "</Resources></ResourceManifest>\n");
        ASSERT_TRUE(Res().ParseResourcesFile(Vesk::WidenString(folder + "fixture_resources.xml")));
    }
    void TearDown() override {
        if (!mManager)
            return;
        Vesk::WidgetManager *widgets = App().GetWidgetManager();
        if (Vesk::VeskScene *scene = mManager->GetCurrentScene()) {
            widgets->RemoveWidget(scene);
            delete scene;
        }
        widgets->RemoveWidget(mManager.get());
        mServices.mManager = nullptr;
        mManager.reset();
        mDriver.Game().RunFrames(1, 10, false);  // deletes the scenes closed on the way
    }

    // The start-up data of the tree generated beside the program (the HUD's pictures, fonts, sounds and
    // particles, the black fader among them): every folder of its "Res/" but the scenes, which the tests write
    // themselves, and its start-up manifest but the default font, which the driver defines. False without a tree.
    bool LinkStartUpData() {
        namespace fs = std::filesystem;
        const fs::path tree = fs::path(BuildPaths::DataTree()) / "Res";
        if (!fs::is_directory(tree))
            return false;
        const std::string folder = mDriver.Game().ProgramFolder();
        fs::create_directories(folder + "Res");
        for (const auto &entry : fs::directory_iterator(tree))
            if (entry.is_directory() && entry.path().filename() != "Scenes")
                fs::create_directory_symlink(entry.path(), folder + "Res/" + entry.path().filename().string());
        KitResource::clearPathCache();
        const std::string manifest = std::regex_replace(TestFiles::readFile(folder + "Res/resdb/resources.xml"),
                                                        std::regex("<Font id=\"FONT_DEFAULT\"[^>]*>"), "");
        // Read as a folder's manifest, so that its default path does not stay for the manifests read after it.
        fs::create_directories(folder + "startup");
        TestFiles::writeFile(folder + "startup/resources.xml", manifest);
        EXPECT_TRUE(Res().LoadResourcesFile(L"startup")) << Vesk::NarrowString(Res().GetErrorText());
        return true;
    }

    Vesk::EngineAppBase &App() { return mDriver.Game().App(); }
    Vesk::ResourceManager &Res() { return *App().GetResourceManager(); }
    std::string Folder(const std::string &key) { return mDriver.Game().ProgramFolder() + "Res/Scenes/" + key + "/"; }

    // A scene folder whose description holds the objects; every "image" id named in `images` gets the one
    // picture of the folder's manifest.
    void WriteScene(const std::string &key, const std::string &objects, const std::vector<std::string> &images = {}) {
        const std::string folder = Folder(key);
        std::filesystem::create_directories(folder);
        TestFiles::writeFile(folder + "scene_base.xml", "<SceneContent>" + objects + "</SceneContent>\n");
        std::string manifest = "<ResourceManifest><Resources id=\"scene\">";
        for (const std::string &id : images)
            manifest += "<Image id=\"" + id + "\" path=\"picture.png\"/>";
        TestFiles::writeFile(folder + "resources.xml", manifest + "</Resources></ResourceManifest>\n");
        ASSERT_TRUE(MediaFixtures::writePng(folder + "picture.png", 4, 4, [](int, int) { return 0xFF808080u; }));
        KitResource::clearPathCache();
    }

    // The manager over the folders written so far, added to the widget manager as the application does.
    CountingManager &MakeManager() {
        mManager = std::make_unique<CountingManager>();
        mManager->Resize(0, 0, 0, 0);
        App().GetWidgetManager()->AddWidget(mManager.get());
        mServices.mManager = mManager.get();
        return *mManager;
    }

    // Application frames until the manager has seen that many more ticks.
    void Ticks(int count) {
        const int target = mManager->mTicks + count;
        for (int frames = 0; mManager->mTicks < target && frames < 2 * count + 4; ++frames)
            mDriver.Game().RunFrames(1, 10, false);
        EXPECT_EQ(mManager->mTicks, target);
    }

    Vesk::HoGameScene *Current() { return dynamic_cast<Vesk::HoGameScene *>(mManager->GetCurrentScene()); }

    // The scene folders of the tree generated beside the program, with its sound table. False without a tree.
    bool LinkGeneratedScenes() {
        const std::filesystem::path scenes = std::filesystem::path(BuildPaths::DataTree()) / "Res" / "Scenes";
        if (!std::filesystem::is_directory(scenes))
            return false;
        std::filesystem::create_directory_symlink(scenes, mDriver.Game().ProgramFolder() + "Res/Scenes");
        KitResource::clearPathCache();
        Vesk::LoadSfxTable();
        return true;
    }

    // A press and a release at a scene point of the current scene, each delivered by a frame of its own.
    void Click(float x, float y) {
        float px = 0, py = 0;
        Current()->SceneToScreen(x, y, false, px, py);
        mDriver.Game().MouseMove(int(px), int(py));
        mDriver.Game().RunFrames(1, 10, false);
        mDriver.Game().MouseDown(int(px), int(py));
        mDriver.Game().RunFrames(1, 10, false);
        mDriver.Game().MouseUp(int(px), int(py));
        mDriver.Game().RunFrames(1, 10, false);
    }
    void Click(const std::string &name) {
        Vesk::BaseGameObj *obj = Current()->FindObject(name);
        ASSERT_NE(obj, nullptr) << name;
        Click(obj->GetX(), obj->GetY());
    }

    // No log line from `first` on reports a missing object, resource, string or sound, a box or a failure.
    void ExpectNoReportSince(size_t first) {
        const std::regex report("MessageBox|has no object|missing|not found|no sound|can't|cannot|unknown|failed|error|warning",
                                std::regex::icase);
        const std::vector<std::string> lines = mDriver.Game().LogLines();
        for (size_t i = first; i < lines.size(); ++i)
            EXPECT_FALSE(std::regex_search(lines[i], report)) << lines[i];
    }

    bool Logged(const std::string &part) {
        const auto lines = mDriver.Game().LogLines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string &line) { return line.find(part) != std::string::npos; });
    }

    LoopbackSound mSound;  // before the application opens its output
    SceneDriver mDriver;
    Services mServices{mDriver.Game().App()};
    std::unique_ptr<CountingManager> mManager;
};

}  // namespace SceneData
