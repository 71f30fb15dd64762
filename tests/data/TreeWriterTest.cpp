// The generator's tree writer: one spelling per folder, files made again only for a new recipe or generator,
// files it did not make left alone, and what it no longer makes removed.
#include "datagen/TreeWriter.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/TestFiles.h"

using namespace Vesk;

namespace {

class TreeWriterTest : public ::testing::Test {
protected:
    // One run of the generator: the files asked for, with their recipes, made when needed.
    std::vector<std::string> Run(const std::vector<std::pair<std::string, std::string>> &files,
                                 const std::string &generator = "build 1") {
        TreeWriter writer(mTree, mRecord, generator);
        std::vector<std::string> made;
        for (const auto &[path, recipe] : files) {
            const std::string spelled = writer.Spell(path);
            if (writer.NeedsMaking(spelled, recipe) && writer.Write(spelled, recipe))
                made.push_back(spelled);
        }
        EXPECT_TRUE(writer.Finish());
        return made;
    }

    TestFiles::TempDir mDir;
    std::string mTree = mDir.file("tree");
    std::string mRecord = mDir.file("record");
};

}  // namespace

TEST_F(TreeWriterTest, AFolderOrFileKeepsTheSpellingItWasFirstNamedWith) {
    TreeWriter writer(mTree, mRecord, "build 1");
    EXPECT_EQ(writer.Spell("Res/Images/Back.png"), "Res/Images/Back.png");
    EXPECT_EQ(writer.Spell("res/images/back.PNG"), "Res/Images/Back.png");
    EXPECT_EQ(writer.Spell("RES/images/new/a.png"), "Res/Images/new/a.png");
    EXPECT_EQ(writer.Spell("res//images/./NEW/A.png"), "Res/Images/new/a.png");
}

TEST_F(TreeWriterTest, OnlyANewRecipeOrANewGeneratorMakesAFileAgain) {
    EXPECT_EQ(Run({{"a.txt", "one"}, {"b.txt", "two"}}), (std::vector<std::string>{"a.txt", "b.txt"}));
    EXPECT_EQ(Run({{"a.txt", "one"}, {"b.txt", "two"}}), std::vector<std::string>{});
    EXPECT_EQ(Run({{"a.txt", "one"}, {"b.txt", "three"}}), std::vector<std::string>{"b.txt"});
    EXPECT_EQ(Run({{"a.txt", "one"}, {"b.txt", "three"}}, "build 2"),
              (std::vector<std::string>{"a.txt", "b.txt"}));
    EXPECT_EQ(TestFiles::readFile(mTree + "/b.txt"), "three");
}

TEST_F(TreeWriterTest, AFileItDidNotMakeIsNeitherReplacedNorRemoved) {
    ASSERT_TRUE(TestFiles::writeFile(mTree + "/Res/real.png", "the real picture"));
    EXPECT_EQ(Run({{"res/REAL.png", "placeholder"}}), std::vector<std::string>{});
    Run({});
    EXPECT_EQ(TestFiles::readFile(mTree + "/Res/real.png"), "the real picture");
}

TEST_F(TreeWriterTest, WhatIsNoLongerAskedForIsRemoved) {
    Run({{"Res/a.ogg", "tone"}, {"Res/b.ogg", "tone"}, {"Res/Scenes/S/closeups/old/images/p.png", "picture"}});
    std::filesystem::create_directories(mTree + "/Res/Scenes/S/closeups/kept");
    Run({{"Res/b.ogg", "tone"}});
    // Folders it emptied go with their files; a folder that still holds something stays.
    struct Case {
        const char *mPath;
        bool mThere;
    } cases[] = {
        {"/Res/a.ogg", false},
        {"/Res/b.ogg", true},
        {"/Res/Scenes/S/closeups/old", false},
        {"/Res/Scenes/S/closeups/kept", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mPath);
        EXPECT_EQ(std::filesystem::exists(mTree + c.mPath), c.mThere);
    }
}
