// The dialog buttons: the eight skins, the listener's looks and its one report per left single click, disabling
// and locking, and the factories of buttons, captions and labels with the dialog font per language.
#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "game/frontend/widgets/ButtonWithText.h"
#include "game/frontend/widgets/DialogFactory.h"
#include "game/frontend/widgets/ListenerBaseButton.h"
#include "objects/Text.h"

namespace DialogButtonsTests {

using namespace Vesk;

namespace {

// Keeps every button it is told was pressed, in order, so a test counts reports by the list's
// length. The disabling, enabling and locking used below come from ListenerBaseButton itself.
class Counter : public ListenerBaseButton {
public:
    void OnButton(BaseGameObj *button) override { mPressed.push_back(button); }
    std::vector<BaseGameObj *> mPressed;
};

class DialogButtonsTest : public Dialogs::DialogTest {
protected:
    // A labelled button on mouse layer 1, the scene on that layer.
    ButtonWithText *Make(int kind = 1) {
        // Presses reach only objects on the scene's current mouse layer, so the scene is set to
        // the layer the button is made on.
        mScene->SetMouseLayer(1);
        auto *button = new ButtonWithText(kind, mScene, 1);
        button->SetPos(400, 300);
        button->SetMouseListener(&mCounter);
        button->GetLabel()->SetTextId(L"TT_OK");
        // One tick before returning, so the new button is in place before a test hovers over it or
        // presses it.
        mDriver.Ticks(1);
        return button;
    }

    Counter mCounter;
};

// Buttons are made on layer 0 and never pressed; only what the constructor sets is read.
TEST_F(DialogButtonsTest, EachKindHasItsSkin) {
    struct Case {
        int kind;
        const wchar_t *image;
        float width, height;
        Color labelColor;
        float fontSize;  // 0: the default font's
        float offsetY;
        bool attached;
    };
    const Color white(255, 255, 255, 255), sand(224, 183, 134, 255), cream(232, 214, 166, 255);
    // Kinds 6 and 7 share a skin. Kind 8 has no image, and its label is not attached to it.
    const Case cases[] = {
        {0, L"IMAGE_options_button", 80, 59, white, 0, 0, true},
        {1, L"IMAGE_options_yes_button", 108, 44, sand, 34, -0.6f, true},
        {2, L"IMAGE_options_no_button", 116, 44, sand, 34, -0.6f, true},
        {3, L"IMAGE_options_nameoff", 231, 46, Color(62, 42, 15, 255), 20, -0.3f, true},
        {4, L"IMAGE_options_menuBtn", 180, 55, cream, 34, -0.55f, true},
        {5, L"IMAGE_MODE_BTN", 236, 77, sand, 24, -0.3f, true},
        {6, L"IMAGE_skipTutorial", 200, 44, cream, 34, -0.55f, true},
        {7, L"IMAGE_skipTutorial", 200, 44, cream, 34, -0.55f, true},
        {8, L"", 50, 50, white, 0, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        auto *button = new ButtonWithText(c.kind, mScene, 0);
        Text *label = button->GetLabel();
        EXPECT_EQ(button->GetImageId(), c.image);
        EXPECT_EQ(button->GetWidth(), c.width);
        EXPECT_EQ(button->GetHeight(), c.height);
        EXPECT_EQ(label->GetWidth(), c.width);
        EXPECT_EQ(label->GetColor(), c.labelColor);
        EXPECT_EQ(button->GetLabelColor(), c.labelColor);
        EXPECT_EQ(label->GetParent() == button, c.attached);
        // The offset is a fraction of the half height, so both sides are scaled to pixels and
        // allowed one pixel apart: kind 1 expects -0.6 × 22 = -13.2.
        EXPECT_NEAR(label->GetAttachOffsetY() * c.height / 2, c.offsetY * c.height / 2, 1);  // whole pixels
        EXPECT_TRUE(label->IsFitToWidth());
        EXPECT_TRUE(button->IsMouseBlocker());
        EXPECT_EQ(button->GetTag(), -1);
        // A zero font size marks the kinds whose font is not checked.
        if (c.fontSize > 0) {
            EXPECT_EQ(label->GetFontName(), L"FONT_GABRIOLA60");
            EXPECT_EQ(label->GetRequestedSize(), c.fontSize);
            EXPECT_EQ(label->GetSpacing(), 3);
        }
    }
    // The tick lets the skins be loaded, so any picture or font a kind names that is missing shows
    // up in Missing().
    mDriver.Ticks(1);
    for (const std::string &line : Missing())
        ADD_FAILURE() << line;
}

TEST_F(DialogButtonsTest, TheLooksFollowThePointerAndOnlyALeftSingleClickReports) {
    ButtonWithText *button = Make();
    const auto [x, y] = At(button);
    mDriver.Hover(x, y);
    mDriver.Ticks(1);
    EXPECT_EQ(button->GetCell(), 1);
    // A right press leaves the hover cell and reports nothing.
    mDriver.Press(x, y, SceneDriver::kRight);
    mDriver.Ticks(1);
    EXPECT_EQ(button->GetCell(), 1);
    EXPECT_TRUE(mCounter.mPressed.empty());
    mDriver.Press(x, y);
    mDriver.Ticks(1);
    EXPECT_EQ(button->GetCell(), 2);
    ASSERT_EQ(mCounter.mPressed.size(), 1u);  // on the press, not the release
    EXPECT_EQ(mCounter.mPressed[0], button);
    mDriver.Release(x, y);
    mDriver.Ticks(1);
    EXPECT_EQ(button->GetCell(), 1);
    // The count goes from one to two, so of a double click's two presses only one reports.
    mDriver.DoubleClick(x, y);
    mDriver.Ticks(1);
    EXPECT_EQ(mCounter.mPressed.size(), 2u);  // the second press of a double click is not one
    mDriver.Hover(10, 10);
    mDriver.Ticks(1);
    EXPECT_EQ(button->GetCell(), 0);
}

TEST_F(DialogButtonsTest, ADisabledButtonIgnoresAllAndEnablingRestoresTheSkin) {
    ButtonWithText *button = Make(2);
    // Disabling goes through the listener and gives cell 3 and a dark label, which hovering and
    // clicking then leave unchanged.
    mCounter.DisableButton(button);
    EXPECT_TRUE(button->IsDisabled());
    EXPECT_EQ(button->GetCell(), 3);
    EXPECT_EQ(button->GetLabel()->GetColor(), Color(34, 33, 31, 255));
    const auto [x, y] = At(button);
    mDriver.Hover(x, y);
    mDriver.Click(x, y);
    mDriver.Ticks(1);
    EXPECT_EQ(button->GetCell(), 3);
    EXPECT_EQ(button->GetLabel()->GetColor(), Color(34, 33, 31, 255));
    EXPECT_TRUE(mCounter.mPressed.empty());

    // An odd colour set before enabling shows that enabling puts back kind 2's own label colour
    // rather than keeping the label's current one.
    button->GetLabel()->SetColor(Color(1, 2, 3, 255));
    mCounter.EnableButton(button);
    EXPECT_FALSE(button->IsDisabled());
    EXPECT_EQ(button->GetCell(), 0);
    EXPECT_EQ(button->GetLabel()->GetColor(), Color(224, 183, 134, 255));
    Click(button);
    EXPECT_EQ(mCounter.mPressed.size(), 1u);
}

// While the listener is locked, a press still shows cell 2 but reaches no one.
TEST_F(DialogButtonsTest, ALockedListenerShowsOnlyThePressedCell) {
    ButtonWithText *button = Make();
    mCounter.LockButtons();
    const auto [x, y] = At(button);
    mDriver.Press(x, y);
    mDriver.Ticks(1);
    EXPECT_EQ(button->GetCell(), 2);
    EXPECT_TRUE(mCounter.mPressed.empty());
}

TEST_F(DialogButtonsTest, FactoriesAttachToTheParentAndNeedOne) {
    const size_t before = mScene->GetMouseLayerList(1).size();
    // Without a parent the factory returns null, and after a tick layer 1 holds no more objects
    // than before.
    EXPECT_EQ(CreateDialogButton(nullptr, 0, 0, L"TT_OK", &mCounter, 7, 1, 1), nullptr);
    mDriver.Ticks(1);
    EXPECT_EQ(mScene->GetMouseLayerList(1).size(), before);

    auto *window = new Sprite(mScene);
    mScene->AddToRender(window, 1);
    // The window is centred on (500, 400) and is 400 by 300. The button at 0.5, 0.5 of it lands at
    // 500 + 0.5 × 200 = 600 and 400 + 0.5 × 150 = 475, half sizes times the fractions.
    window->Place(0, 500, 400, 400, 300);
    // A transparent window shows that the button's label and the text made on it take the window's
    // alpha.
    window->SetAlpha(0);
    ButtonWithText *button = CreateDialogButton(window, 0.5f, 0.5f, L"TT_YES", &mCounter, 7, 1, 2);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetTag(), 7);
    EXPECT_EQ(button->GetMouseListener(), &mCounter);
    EXPECT_EQ(button->GetLabel()->GetTextKey(), L"TT_YES");
    EXPECT_EQ(button->GetX(), 600);
    EXPECT_EQ(button->GetY(), 475);
    EXPECT_EQ(button->GetLabel()->GetAlpha(), 0);
    Text *text = CreateDialogText(mScene, 1, window, 0, 0, L"TT_NO");
    EXPECT_EQ(text->GetRequestedSize(), 24);
    EXPECT_EQ(text->GetColor(), Color(62, 42, 15, 0));  // the window's alpha
    // The texts go with their window: after it is killed and a tick passes, no Text is left on
    // layer 1.
    window->Kill();
    mDriver.Ticks(1);
    EXPECT_TRUE(OnLayer<Text>(1).empty());
}

TEST_F(DialogButtonsTest, TheDialogFontAndCaptionSizeGoByLanguage) {
    struct Case {
        const wchar_t *language;
        const wchar_t *font;
        float captionSize;
    };
    // Russian changes the font. Japanese keeps the font but gets a smaller caption.
    const Case cases[] = {{L"en", L"FONT_GABRIOLA60", 44}, {L"jp", L"FONT_GABRIOLA60", 30},
                          {L"ru", L"FONT_COURIER", 28}, {L"it", L"FONT_GABRIOLA60", 44}};
    auto *window = new Sprite(mScene);
    mScene->AddToRender(window, 1);
    for (const Case &c : cases) {
        SCOPED_TRACE(NarrowString(c.language));
        // The language code is global; the fixture's TearDown puts back the one it found.
        gLanguageCode = c.language;
        EXPECT_EQ(GetDialogFontName(), c.font);
        Text *caption = CreateDialogCaption(mScene, 1, window, 0, 0, L"TT_NEW_PLAYER");
        EXPECT_EQ(caption->GetFontName(), c.font);
        EXPECT_EQ(caption->GetRequestedSize(), c.captionSize);
        EXPECT_EQ(caption->GetColor(), Color(201, 178, 134, 255));
        auto *button = new ButtonWithText(1, mScene, 1);
        EXPECT_EQ(button->GetLabel()->GetFontName(), c.font);
        // Each button is killed and a tick run, so no case's button is left for the next case.
        button->Kill();
        mDriver.Ticks(1);
    }
}

}  // namespace

}  // namespace DialogButtonsTests
