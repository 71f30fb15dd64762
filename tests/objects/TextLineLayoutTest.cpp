// Wrapping by words and anywhere (never next to a full stop), and a row of objects built on a mount.
#include "objects/TextLineLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InterfaceFixture.h"
#include "objects/AnimSprite.h"
#include "objects/AnimSpriteExt_mount.h"
#include "objects/TextLineItem.h"
#include "objects/VeskScene.h"
#include "support/SceneDriver.h"

using namespace Vesk;

namespace {

// Every character 10 units wide.
float TenEach(const std::wstring &text) { return 10.0f * float(text.size()); }

// Words are measured with TenEach, so at width 45 "aa bb" (50 units) is too wide and each word
// gets a line, while at 55 it fits but "aa bb cc" (80) does not. A word wider than the width, such
// as "toolongword" (110 at 30), still gets a whole line to itself, and empty text gives no lines.
TEST(TextLineLayoutTest, WordsBreakOnlyAtSpaces) {
    struct Case {
        const wchar_t *mText;
        float mWidth;
        std::vector<std::wstring> mExpected;
    } cases[] = {
        {L"aa bb cc", 45, {L"aa", L"bb", L"cc"}},
        {L"aa bb cc", 55, {L"aa bb", L"cc"}},
        {L"aa bb cc", 80, {L"aa bb cc"}},
        {L"toolongword aa", 30, {L"toolongword", L"aa"}},
        {L"", 30, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.mWidth << " " << c.mText);
        std::vector<std::wstring> lines;
        // The last argument measures a string, so the wrap depends only on the widths that TenEach
        // reports.
        WrapWords(lines, c.mText, c.mWidth, TenEach);
        EXPECT_EQ(lines, c.mExpected);
    }
}

// The expected lines show that a full stop, '.' or U+3002, never opens a line: it stays on the
// line before, even past the width, as "abcd." takes 50 units at width 25. A newline forces a
// break and is dropped from the lines.
TEST(TextLineLayoutTest, AnywhereNeverBreaksNextToAFullStop) {
    struct Case {
        const wchar_t *mText;
        float mWidth;
        std::vector<std::wstring> mExpected;
    } cases[] = {
        // The two spaces put after the text can end up as a line of their own.
        {L"abcdef", 25, {L"abc", L"def", L" "}},
        {L"abc.de", 25, {L"abc.", L"de "}},
        {L"ab\x3002" L"cde", 15, {L"ab\x3002", L"cd", L"e "}},
        {L"abcd.e", 25, {L"abcd.", L"e "}},
        {L"ab\ncd", 100, {L"ab", L"cd "}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.mWidth);
        std::vector<std::wstring> lines;
        WrapAnywhere(lines, c.mText, c.mWidth, TenEach);
        EXPECT_EQ(lines, c.mExpected);
        // The first line is skipped because only the start of a wrapped line is held to the
        // full-stop rule.
        for (size_t i = 1; i < lines.size(); ++i) {
            EXPECT_NE(lines[i][0], L'.');
            EXPECT_NE(lines[i][0], wchar_t(0x3002));
        }
    }
}

TEST(TextLineLayoutTest, ARowIsCentredOnTheMountAndSpacedOut) {
    SceneDriver driver;
    InterfaceFixture::AddInterfaceResources(driver.Game());
    VeskScene &scene = driver.Run<VeskScene>(SceneDriver::kAlone);
    auto *mount = new AnimSpriteExt_mount(&scene);
    mount->Place(3, 500, 300, 200, 100);
    mount->AddToScene(1);
    // With no items nothing is built and the width is 0; the tick then settles the scene before
    // the mouse-layer entries are counted.
    EXPECT_EQ(BuildTextLine({}, mount, 0, 5, nullptr), 0);
    driver.Ticks(1);
    const size_t before = scene.GetMouseLayerList(1).size();

    TextLineItem first, gap, second;
    first.mKind = second.mKind = TextLineItem::kImage;
    first.mImageId = second.mImageId = "IMAGE_FG_BLACK";
    first.mImageWidth = 30;
    second.mImageWidth = 50;
    first.mImageHeight = second.mImageHeight = 10;
    second.mVerticalOffset = 0.5f;
    gap.mKind = TextLineItem::kGap;
    gap.mGapWidth = 20;
    // The returned width is 30 + 20 + 50 plus a spacing of 5 between each pair of the three items,
    // 110 in all.
    EXPECT_FLOAT_EQ(BuildTextLine({first, gap, second}, mount, 0, 5, nullptr), 110);
    driver.Ticks(1);
    // The gap adds width but no object, so only the two images become children of the mount.
    ASSERT_EQ(mount->GetChildren().size(), 2u);
    const BaseGameObj *left = mount->GetChildren()[0], *right = mount->GetChildren()[1];
    // 500 - 110 / 2 + 30 / 2; then 5 + 15 + 10 to the gap's centre and 5 + 10 + 25 on.
    EXPECT_NEAR(left->GetX(), 460, 0.01);
    EXPECT_NEAR(right->GetX(), 530, 0.01);
    // A vertical offset of 0.5 puts the second image 25 below the mount's y of 300.
    EXPECT_NEAR(right->GetY(), 325, 0.01);
    // Items take the layer given to Place (3) and the mouse layer given to AddToScene (1), and
    // both images join that mouse layer's list.
    EXPECT_EQ(left->GetLayer(), 3);
    EXPECT_EQ(left->GetMouseLayer(), 1);
    EXPECT_EQ(scene.GetMouseLayerList(1).size(), before + 2);
    mount->Kill();
    driver.Ticks(1);
}

}  // namespace
