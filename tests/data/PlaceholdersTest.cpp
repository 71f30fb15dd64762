// The generator's directives: sizes, colours (a fully transparent one included), "blank", lengths, and the
// line of a word it cannot read.
#include "datagen/Placeholders.h"

#include <gtest/gtest.h>

using namespace Vesk;

// Options a line does not give stay at zero, false or empty: IMAGE_RED has no size, so it expects
// 0x0, and only the video line expects a length.
TEST(PlaceholdersTest, EachWordSetsItsOption) {
    Placeholders placeholders;
    std::string error;
    // Parse must skip the comment line and the empty line; a line beginning with a path (the
    // video) is found by ForPath, the others by their id through ForId.
    ASSERT_TRUE(placeholders.Parse("# a comment\n"
                                   "IMAGE_NONE 32x32 #00000000 blank\n"
                                   "IMAGE_RED #FF0000\n"
                                   "IMAGE_RGBA 10x20 #11223344\n"
                                   "\n"
                                   "Res/Video/First.ogv 320x240 2.5s\n",
                                   error))
        << error;
    // The colour is stored with its alpha byte on top: #11223344 becomes 0x44112233, and a
    // six-digit #FF0000 takes a full alpha of FF, giving 0xFFFF0000.
    struct Case {
        const PlaceholderOptions *options;
        int width, height;
        std::optional<uint32_t> color;
        bool blank;
        float seconds;
    } cases[] = {
        {placeholders.ForId("IMAGE_NONE"), 32, 32, 0x00000000u, true, 0},
        {placeholders.ForId("IMAGE_RED"), 0, 0, 0xFFFF0000u, false, 0},
        {placeholders.ForId("IMAGE_RGBA"), 10, 20, 0x44112233u, false, 0},
        {placeholders.ForPath("res/video/first.OGV"), 320, 240, std::nullopt, false, 2.5f},
    };
    for (const Case &c : cases) {
        // The case's index in the array, since cases have no name.
        SCOPED_TRACE(&c - cases);
        ASSERT_NE(c.options, nullptr);
        EXPECT_EQ(c.options->mWidth, c.width);
        EXPECT_EQ(c.options->mHeight, c.height);
        EXPECT_EQ(c.options->mColor, c.color);
        EXPECT_EQ(c.options->mBlank, c.blank);
        EXPECT_FLOAT_EQ(c.options->mSeconds, c.seconds);
    }
    // ForPath found the entry under a different spelling above, yet mPath keeps the path as the
    // text wrote it.
    EXPECT_EQ(placeholders.ForPath("Res/Video/First.ogv")->mPath, "Res/Video/First.ogv");
    // ForId matches the id's case exactly, so "IMAGE_none" finds nothing.
    EXPECT_EQ(placeholders.ForId("IMAGE_none"), nullptr);
}

TEST(PlaceholdersTest, AWordItCannotReadNamesItsLine) {
    for (const char *word : {"32x", "0x10", "#12345", "#GGGGGG", "0s", "big"}) {
        SCOPED_TRACE(word);
        // A fresh Placeholders for each word, so nothing parsed for an earlier word carries over.
        Placeholders placeholders;
        std::string error;
        EXPECT_FALSE(placeholders.Parse(std::string("IMAGE_A 8x8\nIMAGE_B ") + word + "\n", error));
        EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    }
}
