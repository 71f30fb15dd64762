// A walk through every registered scene on the placeholder data tree that the build makes beside the program: each
// scene is switched to, loads, draws and closes, and nothing reports a missing object, resource, string or sound.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "SceneDataFixture.h"
#include "game/scene_bases/HidenSceneBase.h"
#include "media/SoundEffects.h"
#include "objects/VertexAnimationManager.h"
#include "support/BuildPaths.h"

namespace SceneWalkTests {

using namespace SceneData;

namespace {

class SceneWalkTest : public SceneDataTest {
protected:
    // The tree's scene folders beside its start-up data, seen from the program's folder as the game sees them.
    bool LinkTree() {
        const std::filesystem::path scenes = std::filesystem::path(BuildPaths::DataTree()) / "Res" / "Scenes";
        if (!std::filesystem::is_directory(scenes))
            return false;
        std::filesystem::create_directory_symlink(scenes, mDriver.Game().ProgramFolder() + "Res/Scenes");
        KitResource::clearPathCache();
        mAnimations.Init();
        return true;
    }

    // The vertex animations of the tree and of the scene that loads, as the game's own catalogue keeps them.
    Vesk::VertexAnimationManager mAnimations;
};

}  // namespace

TEST_F(SceneWalkTest, EveryRegisteredSceneLoadsDrawsAndClosesWithoutAReport) {
    if (!LinkTree())
        GTEST_SKIP() << "no data tree beside the program at " << BuildPaths::DataTree()
                     << ": build the target datatree";
    Vesk::LoadSfxTable();
    const size_t logStart = mDriver.Game().LogLines().size();

    CountingManager &manager = MakeManager();
    std::vector<std::string> keys;
    for (const auto &entry : manager.mTypes)
        keys.push_back(entry.first);
    EXPECT_EQ(keys.size(), 78u);
    for (const std::string &key : keys) {
        SCOPED_TRACE(key);
        Vesk::SceneManager::ChangeScene(key, 0);
        Ticks(2);
        Vesk::HoGameScene *scene = Current();
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->GetSceneName(), key);
        EXPECT_FALSE(scene->GetCreatedObjects().empty());
        if (auto *hidden = dynamic_cast<Vesk::HidenSceneBase *>(scene)) {
            for (const std::string &name : hidden->GetFindList())
                EXPECT_NE(scene->FindObject(name), nullptr) << name;
        }
    }
    mServices.mAppState = 1;
    Vesk::SceneManager::ReleaseCurrentScene(1);
    Ticks(80);
    ASSERT_EQ(mServices.mClosed.size(), keys.size());
    EXPECT_EQ(mServices.mClosed, keys);

    const std::regex report("MessageBox|has no object|missing|not found|no sound|can't|cannot|unknown|failed|error|warning",
                            std::regex::icase);
    const std::vector<std::string> lines = mDriver.Game().LogLines();
    for (size_t i = logStart; i < lines.size(); ++i)
        EXPECT_FALSE(std::regex_search(lines[i], report)) << lines[i];
}

}  // namespace SceneWalkTests
