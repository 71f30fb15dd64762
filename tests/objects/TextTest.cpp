// Text objects: fitting a line to the width and wrapped text to the height, fonts that are missing, the outline's
// brightness and the snap of an attached text's offset.
#include "objects/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "SpriteFixtures.h"
#include "media/EngineFont.h"
#include "objects/TextML.h"

using namespace Vesk;

namespace {

const std::wstring kLine = L"The quick brown fox jumps";

// Each test starts with FONT_SERIF registered as a TrueType font of size 20, the same size that
// Make asks for.
class TextTest : public SpriteFixtures::ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        Manifest(TrueType("FONT_SERIF", "DejaVuSerif.ttf", 20));
    }

    template <class T = Text>
    T *Make(float width, float height) {
        auto *text = new T(mScene);
        text->Place(0, 400, 300, width, height);
        mScene->AddToRender(text, 0);
        text->SetFont(L"FONT_SERIF", 20);
        return text;
    }
};

// Fitting is checked through its outcome. The size drops below 20 and is a multiple of 0.5. The
// text then fits the width of 150, and the next step up would not, taking width to grow in
// proportion to size.
TEST_F(TextTest, FittingToTheWidthShrinksByHalvesToTheFirstSizeThatFitsAndGrowsBackForAShorterText) {
    Text *text = Make(150, 30);
    ASSERT_EQ(text->GetFontName(), L"FONT_SERIF");
    text->SetText(kLine);
    const float natural = text->MeasureTextWidth(kLine);
    ASSERT_GT(natural, 150);
    text->SetFitToWidth(true);
    const float size = text->GetFontSize();
    EXPECT_LT(size, 20);
    EXPECT_EQ(std::fmod(size, 0.5f), 0);
    EXPECT_LE(text->MeasureTextWidth(kLine), 150);
    EXPECT_GT(natural * (size + 0.5f) / 20, 150);  // one step larger would not fit
    // The requested size stays 20, and that is what lets a shorter text grow back to it below.
    EXPECT_EQ(text->GetRequestedSize(), 20);

    text->SetText(L"Fox");
    EXPECT_EQ(text->GetFontSize(), 20);
    // At a width of 1 nothing fits, so shrinking stops at the floor of 2 and never reaches 1.5.
    text->Resize(1, 30);
    text->SetText(kLine);
    EXPECT_EQ(text->GetFontSize(), 2);  // the floor: 1.5 is never set
}

// Multi-line text is fitted to the height of 60, not the width, through the same SetFitToWidth
// switch.
TEST_F(TextTest, WrappedTextShrinksUntilItsLinesFitTheHeight) {
    TextML *text = Make<TextML>(200, 60);
    text->SetText(kLine + L" over the lazy dog and far away");
    const float natural = text->GetTextHeight();
    ASSERT_GT(natural, 60);
    text->SetFitToWidth(true);
    EXPECT_LT(text->GetFontSize(), 20);
    EXPECT_LE(text->GetTextHeight(), 60);
    text->SetText(L"Fox");  // refits from the size asked for
    EXPECT_EQ(text->GetFontSize(), 20);
}

TEST_F(TextTest, AMissingFontFallsBackToTheDefaultAtTheSizeAskedFor) {
    Text *text = Make(100, 30);
    text->SetFont(L"FONT_NONE", 24);
    EXPECT_TRUE(Logged("font [FONT_NONE] not exists"));
    EXPECT_EQ(text->GetFontName(), L"FONT_DEFAULT");
    EXPECT_EQ(text->GetFont(), mScene->GetDefaultFont());
    EXPECT_EQ(text->GetFontSize(), 24);
    // A size of -1 takes the font's own size, the 20 it was registered with in SetUp.
    text->SetFont(L"FONT_SERIF", -1);
    EXPECT_EQ(text->GetFontSize(), 20);  // the font's own size
    // The outline font falls back the same way and logs the same message.
    text->SetOutlineFont(L"FONT_NONE_EITHER");
    EXPECT_TRUE(Logged("font [FONT_NONE_EITHER] not exists"));
}

TEST_F(TextTest, BrightnessScalesTheOutlineAndOneRestoresIt) {
    Text *text = Make(100, 30);
    text->SetOutlineColor(Color(200, 101, 51, 128));
    text->SetBrightness(0.5f);
    // Each colour channel is multiplied by 0.5 and cut to a whole number (101 gives 50, 51 gives
    // 25), while alpha stays at 128.
    EXPECT_EQ(text->GetOutlineColor(), Color(100, 50, 25, 128));
    // Brightness 1 restores the colour that was set, not the halved one doubled, which would give
    // 100 and 50 in place of 101 and 51.
    text->SetBrightness(1);
    EXPECT_EQ(text->GetOutlineColor(), Color(200, 101, 51, 128));
}

TEST_F(TextTest, AnAttachedTextSitsOnAWholePixelOfItsParent) {
    auto *parent = new BaseGameObj(mScene);
    parent->Place(0, 200, 100, 100, 40);
    mScene->AddToRender(parent, 0);
    Text *text = Make(50, 20);
    // Offsets are in half the parent's size. For x, 0.333 of 50 is 16.65 pixels, cut to 16, which
    // gives 0.32 and x = 200 + 16 = 216. For y, -0.5 of 20 is already whole, so y = 100 - 10 = 90.
    ASSERT_TRUE(text->AttachTo(parent, 0.333f, -0.5f, false, false, false));
    EXPECT_FLOAT_EQ(text->GetAttachOffsetX(), 0.32f);  // 66 of 100 pixels from the left edge
    EXPECT_FLOAT_EQ(text->GetAttachOffsetY(), -0.5f);
    EXPECT_FLOAT_EQ(text->GetX(), 216);
    EXPECT_FLOAT_EQ(text->GetY(), 90);
    parent->Kill();  // takes the text with it
    mDriver.Ticks(1);
    EXPECT_TRUE(mScene->GetBaseObjects().empty());
}

}  // namespace
