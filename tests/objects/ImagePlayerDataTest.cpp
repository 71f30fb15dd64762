// The frame-list language of the image-sequence player: ranges, repeats, reverse ranges, zero-padded ids, ids
// with hyphens, index and id mode, and lists that must add nothing.
#include "objects/ImagePlayerData.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

using namespace Vesk;

namespace {

// A_1 .. A_10 are frames 0 .. 9, B_01 .. B_03 frames 10 .. 12, DOOR-2 and DOOR-3 frames 13 and 14.
ImagePlayerData Frames() {
    ImagePlayerData data;
    std::vector<std::wstring> ids;
    for (int i = 1; i <= 10; ++i)
        ids.push_back(L"A_" + std::to_wstring(i));
    for (const wchar_t *id : {L"B_01", L"B_02", L"B_03", L"DOOR-2", L"DOOR-3"})
        ids.push_back(id);
    for (const std::wstring &id : ids) {
        ImagePlayerData::FrameRecord record;
        record.mImageId = id;
        data.AddFrame(record);
    }
    return data;
}

// As the player reads a list: by index when only index characters occur, else by id.
std::vector<int> Parse(const std::wstring &list) {
    ImagePlayerData data = Frames();
    data.ParseFrameList(list, ImagePlayerData::IsIndexList(list));
    return data.GetSequence();
}

TEST(ImagePlayerDataTest, FrameListsGiveTheirSequences) {
    struct Case {
        const wchar_t *list;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {L"0-3", {0, 1, 2, 3}},
        {L"2, 0^3", {2, 0, 0, 0}},
        {L" 1 ,\t2,,", {1, 2}},
        {L"3-1", {3, 2, 1}},
        {L"1-5-3", {1, 2, 3, 4, 5, 4, 3}},
        {L"3-3", {3}},
        {L"7^2", {7, 7}},
        {L"7^^2", {7, 7}},
        {L"5^", {}},
        {L"^5", {}},
        {L"15,9", {9}},  // fifteen frames: 15 is none of them
        {L"-3", {}},
        {L"3-", {}},
        {L"", {}},
        {L"A_1-A_4,A_4^2", {0, 1, 2, 3, 3, 3}},
        {L"A_3-A_1", {2, 1, 0}},
        {L"A_1,A_2", {0, 1}},
        {L"1,A_2", {1}},  // an id list: "1" names no frame
        {L"A_09-A_10", {8, 9}},
        {L"A_1-A_10", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {L"A_10-A_8", {9, 8, 7}},
        {L"B_01-B_03", {10, 11, 12}},
        {L"A_3-A_3", {}},
        {L"A_1-B_2", {}},
        {L"A_1-A_3-B_5", {}},
        {L"A_7-A_9-A_8", {6, 7, 8, 7}},
        {L"DOOR%-2", {13}},
        {L"DOOR%-2-DOOR%-3,DOOR%-3^2", {13, 14, 14, 14}},
        {L"DOOR-2", {}},
        {L"A_2^3,UNKNOWN", {1, 1, 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.list, c.list + std::wcslen(c.list)));
        EXPECT_EQ(Parse(c.list), c.expected);
    }
}

TEST(ImagePlayerDataTest, TheModeDecidesHowTheSameListIsRead) {
    ImagePlayerData data = Frames();
    data.ParseFrameList(L"1-2", false);  // as ids: "1" and "2" name no frame
    EXPECT_TRUE(data.GetSequence().empty());
    data.ParseFrameList(L"A_1", true);
    EXPECT_TRUE(data.GetSequence().empty());
    EXPECT_TRUE(ImagePlayerData::IsIndexList(L"0 - 3,\t4^2"));
    EXPECT_FALSE(ImagePlayerData::IsIndexList(L"0-3,x"));
}

TEST(ImagePlayerDataTest, AHugeRangeOrRepeatIsCutAtTheBound) {
    EXPECT_EQ(Parse(L"0-2000000000"), std::vector<int>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
    EXPECT_EQ(Parse(L"0^99999999999").size(), size_t(ImagePlayerData::kMaxTokens));
}

TEST(ImagePlayerDataTest, RegisteringAFrameEmptiesTheSequenceAndKeepsTheFirstOfAnId) {
    ImagePlayerData data = Frames();
    data.ParseFrameList(L"0-2", true);
    ASSERT_EQ(data.GetSequence().size(), 3u);
    ImagePlayerData::FrameRecord again;
    again.mImageId = L"A_1";
    again.mX = 99;
    data.AddFrame(again);
    EXPECT_TRUE(data.GetSequence().empty());
    EXPECT_EQ(data.GetFrames().size(), 15u);
    EXPECT_EQ(data.GetFrames()[0].mX, 0);
}

}  // namespace
