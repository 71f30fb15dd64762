// A player of its own in a temporary folder with its save slots apart, and the scene registry over the data tree
// generated beside the program: what the tests of tasks, hints and mini-games stand on.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "SceneDataFixture.h"
#include "core/EngineProperties.h"
#include "core/Strings.h"
#include "kit/KitResource.h"
#include "media/SoundEffects.h"
#include "player/GameState.h"
#include "player/Profile.h"
#include "player/Users.h"
#include "support/BuildPaths.h"
#include "support/TestFiles.h"

namespace Guidance {

class PlayerStore {
public:
    PlayerStore() {
        Vesk::Profile::Instance().SetFolder(Vesk::WidenString(mDir.path()));
        Vesk::SlotKeysEnabled = true;
        Vesk::CurrentSlotIndex = 0;
        Vesk::SetUserSettings(&mSettings);
        EXPECT_TRUE(Vesk::AddUser(L"Tester"));
        Vesk::SetScenePrefix("");
    }
    ~PlayerStore() {
        Vesk::SetUserSettings(nullptr);
        Vesk::Profile::Instance().LoadUser(-1);
        Vesk::Profile::Instance().SetFolder(L"");
        Vesk::SlotKeysEnabled = false;
        Vesk::CurrentSlotIndex = 0;
        Vesk::CurrentUserId = -1;
        Vesk::SetScenePrefix("");
    }

    // Written to the player's file and read back.
    void Reload() {
        ASSERT_TRUE(Vesk::Profile::Instance().Save());
        ASSERT_TRUE(Vesk::Profile::Instance().LoadUser(Vesk::CurrentUserId));
    }

private:
    TestFiles::TempDir mDir;
    Vesk::EngineProperties mSettings;
};

// The registry of every scene of the tree: the scene graph's nodes, the scene types and the parents.
class RegistryTest : public SceneData::SceneDataTest {
protected:
    void SetUp() override {
        SceneDataTest::SetUp();
        namespace fs = std::filesystem;
        const fs::path scenes = fs::path(BuildPaths::DataTree()) / "Res" / "Scenes";
        if (!fs::is_directory(scenes))
            GTEST_SKIP() << "no data tree beside the program at " << BuildPaths::DataTree();
        // The start-up data is linked already; the scenes join it.
        fs::create_directory_symlink(scenes, fs::path(mDriver.Game().ProgramFolder()) / "Res" / "Scenes");
        KitResource::clearPathCache();
        Vesk::LoadSfxTable();
        MakeManager();
    }

    // Log lines from the start of the test that contain the text.
    int LogCount(const std::string &text) {
        int count = 0;
        for (const std::string &line : mDriver.Game().LogLines())
            count += line.find(text) != std::string::npos;
        return count;
    }

    PlayerStore mPlayer;
};

}  // namespace Guidance
