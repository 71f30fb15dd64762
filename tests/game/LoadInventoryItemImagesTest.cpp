// The census of the item pictures: which files become images, which name items, the sizes and suffixes found,
// the ids built from them, and a missing folder.
#include "game/inventory/LoadInventoryItemImages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "GameFixture.h"
#include "app/EngineAppBase.h"
#include "core/StringManager.h"
#include "core/Strings.h"
#include "game/application/CorvamereApp.h"
#include "game/inventory/InventoryItems.h"
#include "media/EngineImage.h"
#include "media/MediaFixtures.h"
#include "media/ResourceManager.h"
#include "support/GameDriver.h"
#include "support/TestFiles.h"

namespace LoadInventoryItemImagesTests {

using namespace Vesk;

namespace {

class LoadInventoryItemImagesTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(mGame.Start()); }
    ~LoadInventoryItemImagesTest() override { ResetInventoryItemImages(); }

    // A folder of the program's folder holding pictures (and anything else) under the names given.
    std::wstring Folder(const std::vector<std::string> &files) {
        const std::string folder = mGame.ProgramFolder() + "items/";
        std::filesystem::create_directories(folder + "sub64.png");
        for (const std::string &file : files)
            EXPECT_TRUE(MediaFixtures::writePng(folder + file, 4, 4, [](int, int) { return 0xFF806040u; }));
        return WidenString(folder);
    }
    ResourceManager &Res() { return *mGame.App().GetResourceManager(); }

    GameDriver mGame;
};

}  // namespace

TEST_F(LoadInventoryItemImagesTest, PicturesWithASizeSuffixNameTheKnownItems) {
    const std::wstring folder = Folder({"CH1-SWORD64.png", "CH1-SWORD128.png", "EMPTY64.png", "ch2-coins64.PNG",
                                        "PLAIN.png", "notes64.txt"});
    ASSERT_TRUE(LoadInventoryItemImages(&Res(), folder, nullptr));

    // In the folder's name order, each once, upper-cased.
    EXPECT_EQ(GetKnownInventoryItems(), (std::vector<std::wstring>{L"CH1-SWORD", L"EMPTY", L"CH2-COINS"}));
    EXPECT_EQ(GetInventorySmallestSize(), 64);
    EXPECT_EQ(GetInventoryLargestSize(), 128);
    EXPECT_EQ(GetInventorySmallSuffix(), L"64");
    EXPECT_EQ(GetInventoryLargeSuffix(), L"128");
    EXPECT_TRUE(IsKnownInventoryItem(L"CH2-COINS"));
    EXPECT_FALSE(IsKnownInventoryItem(L"PLAIN"));
    EXPECT_FALSE(IsKnownInventoryItem(L"CH1-SWORD64"));

    // Every PNG is an image of the group "InvItems", the one without a size suffix too (and reported).
    for (const wchar_t *id : {L"IMAGE_CH1-SWORD64", L"IMAGE_CH1-SWORD128", L"IMAGE_EMPTY64", L"IMAGE_CH2-COINS64",
                              L"IMAGE_PLAIN"}) {
        SCOPED_TRACE(NarrowString(id));
        EXPECT_NE(Res().GetImage(id).Get(), nullptr);
    }
    const auto lines = mGame.LogLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string &line) {
        return line.find("PLAIN.png") != std::string::npos;
    }));

    float w = 0, h = 0;
    InventoryItemLargeSize(L"CH1-SWORD", w, h);
    EXPECT_EQ(w, 128);
    EXPECT_EQ(InventoryItemSmallImageIdOrEmpty(L"CH1-SWORD", false), "IMAGE_CH1-SWORD64");
    EXPECT_EQ(InventoryItemImageIdOrEmpty(L"CH1-SWORD", false), "IMAGE_CH1-SWORD128");
    EXPECT_EQ(InventoryItemImageIdOrEmpty(L"CH1-RASP", false), "IMAGE_EMPTY128");
}

TEST_F(LoadInventoryItemImagesTest, OnlyLargePicturesGiveIdsThatExist) {
    // The small suffix is three digits here: the large id replaces all of them.
    ASSERT_TRUE(LoadInventoryItemImages(&Res(), Folder({"CH1-SWORD128.png"}), nullptr));
    EXPECT_EQ(GetInventorySmallSuffix(), L"128");
    EXPECT_EQ(GetInventoryLargeSuffix(), L"128");
    EXPECT_EQ(InventoryItemSmallImageId(L"CH1-SWORD", false), "IMAGE_CH1-SWORD128");
    EXPECT_EQ(InventoryItemImageId(L"CH1-SWORD", false), "IMAGE_CH1-SWORD128");
}

TEST_F(LoadInventoryItemImagesTest, AMissingFolderChangesNothingAndTheSuffixesStayUsual) {
    ASSERT_TRUE(LoadInventoryItemImages(&Res(), Folder({"CH1-SWORD64.png"}), nullptr));
    EXPECT_FALSE(LoadInventoryItemImages(&Res(), L"no_such_folder/", nullptr));
    EXPECT_TRUE(IsKnownInventoryItem(L"CH1-SWORD"));

    ResetInventoryItemImages();
    EXPECT_FALSE(LoadInventoryItemImages(&Res(), L"no_such_folder/", nullptr));
    EXPECT_TRUE(GetKnownInventoryItems().empty());
    EXPECT_EQ(GetInventorySmallSuffix(), L"64");
    EXPECT_EQ(GetInventoryLargeSuffix(), L"128");
}

TEST_F(LoadInventoryItemImagesTest, TextKeysAreAnsweredByTheGivenStringTable) {
    const std::string path = mGame.ProgramFolder() + "strings.xml";
    ASSERT_TRUE(TestFiles::writeFile(path, "<?xml version=\"1.0\"?><Stringlist lang=\"en\">"
                                           "<Text id=\"INV_HINT_CH1-SWORD\">A sword</Text></Stringlist>\n"));
    StringManager strings(WidenString(path), L"en");
    EXPECT_FALSE(HasTextKey(L"INV_HINT_CH1-SWORD"));
    ASSERT_TRUE(LoadInventoryItemImages(&Res(), Folder({"CH1-SWORD64.png"}), &strings));
    EXPECT_TRUE(HasTextKey(L"INV_HINT_CH1-SWORD"));
    EXPECT_FALSE(HasTextKey(L"INV_HINT_CH1-RASP"));
    EXPECT_EQ(GetInventoryItemText(L"INV_HINT_CH1-SWORD"), L"A sword");
}

TEST(LoadInventoryItemImagesAppTest, TheTablesOfAnApplicationThatEndedAreNoLongerRead) {
    // One program may run the game more than once (tests do): a caption asked after the first run has ended
    // must not reach its freed string table.
    {
        GameDriver game([] { return std::make_unique<CorvamereApp>(); });
        ASSERT_TRUE(GameFixture::LinkDataTree(game.ProgramFolder()));
        ASSERT_TRUE(game.Start());
        ASSERT_TRUE(HasTextKey(L"INV_HINT_CH1-SWORD"));
        ASSERT_EQ(GetInventoryItemText(L"INV_HINT_CH1-SWORD"), L"A sword");
    }
    EXPECT_FALSE(HasTextKey(L"INV_HINT_CH1-SWORD"));
    EXPECT_EQ(GetInventoryItemText(L"INV_HINT_CH1-SWORD"), L"");
    EXPECT_TRUE(GetKnownInventoryItems().empty());
}

}  // namespace LoadInventoryItemImagesTests
