// The one-line text field: the limit, ignored characters, backspace and delete, the cursor keys, the font that
// shrinks to the field's width and grows back, and the blinking cursor.
#include "objects/SimpleTextEdit.h"

#include <gtest/gtest.h>

#include <string>

#include "SpriteFixtures.h"
#include "kit/WindowEvent.h"

using namespace Vesk;

namespace {

// "A", "B", "C", "|" and the space, each advancing 5 at the font's own size 10.
const char kFontXml[] =
    "<KitFont name=\"Field\" style=\"Plain\" size=\"10\" ascent=\"8\" descent=\"2\" height=\"10\" kerning=\"0\"/>\n"
    "<ImagePlanes><Plane id=\"0\" path=\"page.png\"/></ImagePlanes>\n"
    "<FontTable>\n"
    "  <Char code=\"A\" graphic_id=\"0\" sx1=\"0\" sy1=\"0\" sx2=\"4\" sy2=\"10\" advance=\"5\"/>\n"
    "  <Char code=\"B\" graphic_id=\"0\" sx1=\"4\" sy1=\"0\" sx2=\"8\" sy2=\"10\" advance=\"5\"/>\n"
    "  <Char code=\"C\" graphic_id=\"0\" sx1=\"8\" sy1=\"0\" sx2=\"12\" sy2=\"10\" advance=\"5\"/>\n"
    "  <Char code=\"|\" graphic_id=\"0\" sx1=\"12\" sy1=\"0\" sx2=\"13\" sy2=\"10\" advance=\"5\"/>\n"
    "  <Char code=\" \" graphic_id=\"0\" advance=\"5\"/>\n"
    "</FontTable>\n";

// Each test gets the scene from ObjectTest with two fonts: the bitmap font FONT_FIELD, whose glyph
// page is a flat white picture, and FONT_TRUE, a DejaVu TrueType font at size 10 copied into the
// test's folder.
class SimpleTextEditTest : public SpriteFixtures::ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        // The page is 16 x 10, so every glyph rectangle in kFontXml (x up to 13, y up to 10) lies
        // on it.
        Flat("page.png", 16, 10, 0xFFFFFFFFu);
        Write("field.xml", kFontXml);
        Manifest("\n<Font id=\"FONT_FIELD\" path=\"field.xml\"/>" + TrueType("FONT_TRUE", "DejaVuSansMono.ttf", 10));
    }
    // A field 100 wide (20 characters at size 10) centred on (400, 300).
    SimpleTextEdit *Make(const std::wstring &text, int most = 30, const std::wstring &font = L"FONT_FIELD") {
        auto *field = new SimpleTextEdit(mScene, 0, font, 10, 6, most, text);
        // Layer 0, centred on (400, 300), 100 wide: at size 10, 20 characters of advance 5 exactly
        // fill it.
        field->Place(0, 400, 300, 100, 20);
        field->UpdateLayout();
        // The tick lets the scene take the new field in before any key reaches it.
        mDriver.Ticks(1);
        return field;
    }
    // Through the scene, which hands keys to its key listeners.
    void Type(const std::wstring &keys) {
        for (wchar_t c : keys)
            mScene->KeyChar(c);
    }
};

TEST_F(SimpleTextEditTest, TypingInsertsAtTheCursorWithinTheLimitAndSkipsWhatCannotShow) {
    struct Case {
        const char *name;
        std::wstring start;
        int lefts;
        std::wstring keys;
        int most;
        std::wstring text;
        int cursor;
    };
    // Traced cases: "inside" moves one left from the end of AB to cursor 1, and CC lands there,
    // giving ACCB with the cursor at 3. "Up to the limit" takes B and C to reach 5 and drops the
    // last B. x, Z and the carriage return have no glyph and are skipped. Five lefts on AB stop at
    // 0, so C goes first.
    const Case cases[] = {
        {"at the end", L"AB", 0, L"C", 30, L"ABC", 3},
        {"inside", L"AB", 1, L"CC", 30, L"ACCB", 3},
        {"at the limit", L"AAAAA", 0, L"B", 5, L"AAAAA", 5},
        {"up to the limit", L"AAA", 0, L"BCB", 5, L"AAABC", 5},
        {"no glyph", L"A", 0, L"xZ\r", 30, L"A", 1},
        {"the cursor's own sign", L"A", 0, L"|", 30, L"A", 1},
        {"backspace", L"ABC", 1, L"\b", 30, L"AC", 1},
        {"delete takes the one before too", L"ABC", 1, std::wstring(1, wchar_t(127)), 30, L"AC", 1},
        {"backspace at 0", L"ABC", 3, L"\b\b", 30, L"ABC", 0},
        {"backspace at the end", L"ABC", 0, L"\b", 30, L"AB", 2},
        {"cursor clamped at 0", L"AB", 5, L"C", 30, L"CAB", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SimpleTextEdit *field = Make(c.start, c.most);
        for (int i = 0; i < c.lefts; ++i)
            mScene->KeyDown(KIT_VK_LEFT);
        Type(c.keys);
        EXPECT_EQ(field->GetText(), c.text);
        EXPECT_EQ(field->GetCursorPosition(), c.cursor);
        // Kill and a tick remove each case's field before the next case makes its own.
        field->Kill();
        mDriver.Ticks(1);
    }
}

TEST_F(SimpleTextEditTest, TheCursorStaysWithinATextSetFromOutside) {
    struct Case {
        const char *name;
        std::wstring start;
        int lefts;
        std::wstring set;  // through Text::SetText
        int cursorAfterSet;
        std::wstring keys;
        int rights;
        std::wstring text;
        int cursor;
    };
    // Traced cases: ABCA leaves the cursor at 4, and setting A clamps it to 1, so a backspace
    // empties the text. In "still inside", two lefts give cursor 2, which ABC keeps, so backspace
    // removes B. In "lengthened", cursor 1 stays on ABC, and backspace removes the A.
    const Case cases[] = {
        {"shortened, backspace", L"ABCA", 0, L"A", 1, L"\b", 0, L"", 0},
        {"emptied, backspace", L"ABC", 0, L"", 0, L"\b\b", 0, L"", 0},
        {"shortened, typing", L"ABCA", 0, L"A", 1, L"B", 0, L"AB", 2},
        {"shortened, right arrow", L"ABC", 0, L"A", 1, L"", 1, L"A", 1},
        {"still inside, kept", L"ABCA", 2, L"ABC", 2, L"\b", 0, L"AC", 1},
        {"lengthened, kept", L"A", 0, L"ABC", 1, L"\b", 0, L"BC", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SimpleTextEdit *field = Make(c.start);
        for (int i = 0; i < c.lefts; ++i)
            mScene->KeyDown(KIT_VK_LEFT);
        field->SetText(c.set);
        EXPECT_EQ(field->GetCursorPosition(), c.cursorAfterSet);
        Type(c.keys);
        for (int i = 0; i < c.rights; ++i)
            mScene->KeyDown(KIT_VK_RIGHT);
        EXPECT_EQ(field->GetText(), c.text);
        EXPECT_EQ(field->GetCursorPosition(), c.cursor);
        field->Kill();
        mDriver.Ticks(1);
    }
}

TEST_F(SimpleTextEditTest, TheCursorStandsAfterTheCharactersBeforeIt) {
    // The cursor's x is the field's left edge plus five per character before it: at 4 it stands at
    // 410, after three lefts at 1 it stands at 395, and one right takes it to 400.
    SimpleTextEdit *field = Make(L"ABCA");  // 20 wide, from 390 to 410
    EXPECT_FLOAT_EQ(field->GetCursor()->GetX(), 410);
    mScene->KeyDown(KIT_VK_LEFT);
    mScene->KeyDown(KIT_VK_LEFT);
    mScene->KeyDown(KIT_VK_LEFT);
    EXPECT_FLOAT_EQ(field->GetCursor()->GetX(), 395);
    mScene->KeyDown(KIT_VK_RIGHT);
    EXPECT_FLOAT_EQ(field->GetCursor()->GetX(), 400);
    mScene->KeyDown(KIT_VK_UP);  // other keys do nothing
    EXPECT_EQ(field->GetCursorPosition(), 2);
    EXPECT_FLOAT_EQ(field->GetCursor()->GetY(), 300);
    EXPECT_EQ(field->GetCursor()->GetFontSize(), 10);
}

TEST_F(SimpleTextEditTest, AWideTextShrinksByHalvesNoFurtherThanOneStepPastTheSmallestAndGrowsBack) {
    SimpleTextEdit *field = Make(std::wstring(20, L'A'));
    EXPECT_EQ(field->GetFontSize(), 10);  // exactly 100 wide
    Type(L"B");  // 105 wide at 10: 9.5 fits
    EXPECT_EQ(field->GetFontSize(), 9.5f);
    Type(std::wstring(9, L'C'));  // 30 characters: 100 / 150 x 10 = 6.67, so 6.5
    EXPECT_EQ(field->GetFontSize(), 6.5f);
    EXPECT_EQ(field->GetCursor()->GetFontSize(), 6.5f);
    field->Place(0, 400, 300, 50, 20);
    field->UpdateLayout();  // would need 3.33; stops at the first step that reaches 6
    EXPECT_EQ(field->GetFontSize(), 6);
    Type(std::wstring(25, L'\b'));
    EXPECT_EQ(field->GetFontSize(), 10);
}

// This font takes no typed characters, yet backspace still removes one. IsBlank holds for an empty
// text or all spaces, and fails once any other character is present.
TEST_F(SimpleTextEditTest, ATrueTypeFontTakesNoCharacterAndBlanksAreSpaces) {
    SimpleTextEdit *field = Make(L"   ", 30, L"FONT_TRUE");
    EXPECT_TRUE(field->IsBlank());
    Type(L"AB");
    EXPECT_EQ(field->GetText(), L"   ");
    Type(L"\b");
    EXPECT_EQ(field->GetText(), L"  ");
    EXPECT_TRUE(Make(L"")->IsBlank());
    EXPECT_FALSE(Make(L" A ")->IsBlank());
}

// Sampling starts 0.25 s in, then repeats every 0.5 s, so each sample falls midway through a blink
// phase: visible, hidden, visible, hidden. After Kill and a tick the scene holds no base objects,
// so the cursor went with its field.
TEST_F(SimpleTextEditTest, TheCursorBlinksEveryHalfSecondAndLeavesWithTheField) {
    SimpleTextEdit *field = Make(L"AB");
    SimpleTextEdit::Cursor *cursor = field->GetCursor();
    std::string seen;
    mDriver.Seconds(0.25f);
    for (int i = 0; i < 4; ++i) {
        seen += cursor->IsVisible() ? "+" : "-";
        mDriver.Seconds(0.5f);
    }
    EXPECT_EQ(seen, "+-+-");
    field->Kill();
    mDriver.Ticks(1);
    EXPECT_TRUE(mScene->GetBaseObjects().empty());
}

}  // namespace
