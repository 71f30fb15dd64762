// A location scene with its inventory panel over the data tree generated beside the program: the start-up
// manifest, the string table and the census of the item pictures as the game has them at start-up, a player of
// its own in a temporary folder, and a location class that writes down what its panel tells it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "GuidanceFixture.h"
#include "SceneDataFixture.h"
#include "core/StringManager.h"
#include "core/Strings.h"
#include "game/inventory/InventoryItems.h"
#include "game/inventory/InventoryPanel.h"
#include "game/inventory/InventoryPanel_ItemInInventory.h"
#include "game/inventory/LoadInventoryItemImages.h"
#include "game/scene_bases/KeySceneBase.h"
#include "kit/KitResource.h"
#include "media/SoundEffects.h"
#include "objects/VertexAnimationManager.h"
#include "support/BuildPaths.h"

namespace Inventory {

// A location that records the panel's reports and the scene hooks, in order.
class Location : public Vesk::KeySceneBase {
public:
    Location(Vesk::EngineAppBase *app, const std::string &backScene) : KeySceneBase(app, backScene, true) {}

    void OnInventoryItemCompleted(std::wstring item) override { Note("completed ", item); }
    void OnInventoryItemAdded(std::wstring item) override { Note("added ", item); }
    void OnInventoryItemRemoved(std::wstring item) override { Note("removed ", item); }
    void OnItemPickUp(Vesk::PickUpObject *, std::wstring item) override { Note("pick up ", item); }
    void OnItemTaken(Vesk::PickUpObject *, std::wstring item) override { Note("taken ", item); }

    Vesk::InventoryPanel &Panel() { return *GetInventoryPanel(); }

    std::vector<std::string> mNotes;

protected:
    void Note(const char *what, const std::wstring &item) { mNotes.push_back(what + Vesk::NarrowString(item)); }
};

class InventoryTest : public SceneData::SceneDataTest {
protected:
    void SetUp() override {
        SceneDataTest::SetUp();
        if (!std::filesystem::is_directory(std::filesystem::path(BuildPaths::DataTree()) / "Res" / "Scenes"))
            GTEST_SKIP() << "no data tree beside the program at " << BuildPaths::DataTree();
        mStrings = std::make_unique<Vesk::StringManager>(L"Res/resdb/Local/en/strings.xml", L"en");
        ASSERT_TRUE(Vesk::LoadInventoryItemImages(&Res(), L"Res/images/InvItems/", mStrings.get()));
        // Texts by key reach the scene objects through the game's services.
        for (const std::wstring &key : mStrings->GetKeyOrder())
            mServices.mStrings[key] = mStrings->GetString(key);
        Vesk::LoadSfxTable();
        // The game-wide animations (the tutorial's arrow among them), as the application reads them at start.
        mAnimations.Init();
        mLogStart = mDriver.Game().LogLines().size();
    }
    void TearDown() override {
        Vesk::ResetInventoryItemImages();
        SceneDataTest::TearDown();
    }

    // A location on the tree's description of the key, run in the application.
    template <class T = Location>
    T &Enter(const std::string &key = "CH1-Spain-Square") {
        namespace fs = std::filesystem;
        const fs::path link = Folder(key).substr(0, Folder(key).size() - 1);
        if (!fs::exists(link)) {
            fs::create_directories(link.parent_path());
            fs::create_directory_symlink(fs::path(BuildPaths::DataTree()) / "Res" / "Scenes" / key, link);
            KitResource::clearPathCache();
        }
        // The previous scene gives its resource groups back, as a closing scene does.
        if (mEntered)
            mEntered->ReleaseSceneResources();
        T &scene = mDriver.Run<T>(SceneDriver::kInApp, std::string("SCENE_NONE"));
        mEntered = &scene;
        scene.Resize(0, 0, App().GetWidth(), App().GetHeight());
        scene.SetSceneName(key);
        scene.LoadScene(key);
        // The black cover clears and releases the mouse.
        mDriver.Seconds(0.4f);
        return scene;
    }

    // The window point of a scene point of the HUD.
    std::pair<int, int> Hud(float x, float y) { return mDriver.ScreenPoint(x, y, 4); }
    // The mouse moved to a scene point of the HUD and held there for a while (the scene repeats its moves).
    void HoverHud(float x, float y, float seconds) {
        const auto [wx, wy] = Hud(x, y);
        mDriver.Hover(wx, wy);
        mDriver.Seconds(seconds);
    }

    // Log lines since the set-up that report something wrong.
    std::vector<std::string> Reports() {
        std::vector<std::string> reports;
        const std::vector<std::string> lines = mDriver.Game().LogLines();
        for (size_t i = mLogStart; i < lines.size(); ++i)
            for (const char *word : {"MessageBox", "has no object", "missing", "not found", "no sound", "can't",
                                     "cannot", "unknown", "failed", "error", "Error", "warning", "Warning"})
                if (lines[i].find(word) != std::string::npos) {
                    reports.push_back(lines[i]);
                    break;
                }
        return reports;
    }

    Guidance::PlayerStore mPlayer;
    // The game's catalogue of vertex animations, which a location fills with its folder's as it loads.
    Vesk::VertexAnimationManager mAnimations;
    std::unique_ptr<Vesk::StringManager> mStrings;
    Vesk::KeySceneBase *mEntered = nullptr;  // the driver owns it
    size_t mLogStart = 0;
};

}  // namespace Inventory
