// The vertex-animation catalogue: groups of folders, names in any letter case, loading on first use.
#include "objects/VertexAnimationManager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "VaoFixtures.h"
#include "core/Strings.h"
#include "kit/KitMiscTools.h"
#include "kit/KitResource.h"
#include "media/MediaFixtures.h"
#include "objects/KitModel_ext.h"
#include "support/LogCapture.h"

using namespace Vesk;
using namespace VaoFixtures;

namespace {

// Runs in a temporary folder, where the catalogue's folders are relative.
class VertexAnimationManagerTest : public testing::Test {
protected:
    void SetUp() override {
        KitMiscTools::setHeadless(true);
        mOldFolder = std::filesystem::current_path();
        std::filesystem::current_path(mDir.path());
        // The path cache is cleared once the folder has changed, and again in TearDown after it is
        // restored, so paths looked up in one folder are not reused in the other.
        KitResource::clearPathCache();
        std::filesystem::create_directories("res/vertexanimation/Street/textures");
        // A solid 4 x 4 texture for Door; the first test reads back its width of 4.
        ASSERT_TRUE(MediaFixtures::writePng("res/vertexanimation/Street/textures/door.png", 4, 4,
                                            [](int, int) { return 0xFFFF0000u; }));
        // Door.vao holds two frames at version 1.1, which the first test reads back as mFrameCount
        // 2 and a two-frame model.
        ASSERT_TRUE(Write("res/vertexanimation/Street/Door.vao", Square("VERSION:1.1", 2)));
    }
    void TearDown() override {
        // The manager is released while the temporary folder is still current, so anything it does
        // on destruction runs there and not in the folder the test started from.
        mManager.reset();
        std::filesystem::current_path(mOldFolder);
        KitResource::clearPathCache();
    }

    TestFiles::TempDir mDir;
    std::filesystem::path mOldFolder;
    // The manager is built with the fixture, before SetUp, and the first test expects
    // gVertexAnimationManager to point at it already, so constructing one is enough to make it the
    // global.
    std::unique_ptr<VertexAnimationManager> mManager = std::make_unique<VertexAnimationManager>();
};

}  // namespace

TEST_F(VertexAnimationManagerTest, FindsAnAnimationByAnyLetterCaseAndLoadsItOnFirstUse) {
    EXPECT_EQ(gVertexAnimationManager, mManager.get());
    // The group name is given mixed-case here and read back upper-cased as mGroupName, so names
    // are stored in upper case.
    mManager->AddGroup(L"SceneVao", L"res/vertexanimation/Street/");
    VaoEntry *entry = mManager->Find(L"door");
    ASSERT_NE(entry, nullptr);
    // Looking up the same name in another case gives the same entry, not a second one; by this
    // point the first Find has already loaded it.
    EXPECT_EQ(mManager->Find(L"DOOR"), entry);
    EXPECT_TRUE(entry->mLoaded);
    EXPECT_EQ(entry->mGroupName, L"SCENEVAO");
    EXPECT_EQ(entry->mFrameCount, 2);
    EXPECT_EQ(entry->mFps, 25);
    ASSERT_NE(entry->mModel, nullptr);
    EXPECT_EQ(entry->mModel->getFrameCount(), 2);
    EXPECT_FLOAT_EQ(entry->mModel->mFrameAlphas[1], 0.9f);
    ASSERT_NE(entry->mTexture, nullptr);
    EXPECT_EQ(entry->mTexture->GetWidth(), 4);
    float x, y;
    // GetSize also takes the name in any case; 200 x 100 is the size of the Square fixture's
    // animation.
    mManager->GetSize(L"Door", x, y);
    EXPECT_EQ(x, 200);
    EXPECT_EQ(y, 100);
}

TEST_F(VertexAnimationManagerTest, AnUnknownNameLogsEveryRegisteredName) {
    ASSERT_TRUE(Write("res/vertexanimation/Street/Curtain.vao", Square("", 2)));
    mManager->AddGroup(L"SceneVAO", L"res/vertexanimation/Street/");
    TestFiles::LogCapture log;
    // The failed lookup logs each registered name upper-cased on its own line, then the missing
    // name, also upper-cased.
    EXPECT_EQ(mManager->Find(L"window"), nullptr);
    EXPECT_TRUE(log.contains("CURTAIN\n")) << log.text();
    EXPECT_TRUE(log.contains("DOOR\n")) << log.text();
    EXPECT_TRUE(log.contains("Can't find vertex animation WINDOW file")) << log.text();
    float x, y;
    // An unknown name gives -1 for both coordinates of the centre rather than leaving them unset.
    mManager->GetCenter(L"window", x, y);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -1);
}

TEST_F(VertexAnimationManagerTest, AGroupIsAddedOnceAndRemovedWithItsAnimations) {
    std::filesystem::create_directories("other");
    mManager->AddGroup(L"SceneVAO", L"res/vertexanimation/Street/");
    {
        TestFiles::LogCapture log;
        mManager->AddGroup(L"scenevao", L"other/");
        EXPECT_TRUE(log.contains("group with name SCENEVAO is already exist")) << log.text();
    }
    VaoEntry *entry = mManager->Find(L"Door");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->mFolder, L"res/vertexanimation/Street/");
    mManager->RemoveGroup(L"SceneVAO");
    // This capture holds the not-found report that the next Find writes once the group and its
    // animations are gone.
    TestFiles::LogCapture log;
    EXPECT_EQ(mManager->Find(L"Door"), nullptr);
}

TEST_F(VertexAnimationManagerTest, InitRegistersEveryFolderAndCompilesSourcesOnlyWhenSwitchedOn) {
    std::filesystem::create_directories("res/vertexanimation/Park");
    std::filesystem::create_directories("Res/VertexAnimation/Park");
    const std::string source = "Res/VertexAnimation/Park/Fountain";
    ASSERT_TRUE(TestFiles::writeFile(source + ".xml", Xml("1.1", {{{{0, 0, 0, 1, 0, 0, 0, 1, 0}}}}, 1)));
    mManager->Init();
    EXPECT_NE(mManager->Find(L"door"), nullptr);
    // Without the switch, Init only registers folders; no .vao is compiled from the XML source.
    EXPECT_FALSE(KitMiscTools::fileExists(ToLower(source) + ".vao"));

    // The compiled file goes to the lower-cased path: the catalogue's own folder, whatever its case on disk.
    gVaoCompileSwitch = true;
    mManager->AddSearchFolder(L"Res/VertexAnimation/Park");
    mManager->Init();
    // The switch is global, so it is turned off again straight after the Init that needs it.
    gVaoCompileSwitch = false;
    EXPECT_EQ(TestFiles::readFile("res/vertexanimation/Park/fountain.vao").substr(0, 11), "VERSION:1.1");
    EXPECT_NE(mManager->Find(L"DOOR"), nullptr);
    TestFiles::LogCapture log;  // the new animation has no texture: a box
    EXPECT_NE(mManager->Find(L"Fountain"), nullptr);
}

TEST_F(VertexAnimationManagerTest, AMissingFileLeavesTheEntryUnloadedAndAVersion20FileGivesNoModel) {
    ASSERT_TRUE(TestFiles::writeFile("res/vertexanimation/Street/Gate.xml", "<animation/>"));
    ASSERT_TRUE(Write("res/vertexanimation/Street/Smoke.vao", Square("VERSION:2.0", 1)));
    mManager->AddGroup(L"SceneVAO", L"res/vertexanimation/Street/");
    // Gate has only an XML file, so its entry is registered but cannot load; the loop shows each
    // Find tries to open the .vao again and logs the failure again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        TestFiles::LogCapture log;
        VaoEntry *gate = mManager->Find(L"Gate");
        ASSERT_NE(gate, nullptr);
        EXPECT_FALSE(gate->mLoaded);
        EXPECT_TRUE(log.contains("Can't open res/vertexanimation/Street/GATE.vao file")) << log.text();
    }
    VaoEntry *smoke = mManager->Find(L"smoke");
    ASSERT_NE(smoke, nullptr);
    EXPECT_FALSE(smoke->mLoaded);
    // A file marked version 2.0 gives an entry that stays unloaded and has no model.
    EXPECT_EQ(smoke->mModel, nullptr);
}
