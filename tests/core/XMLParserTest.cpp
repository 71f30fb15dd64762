/*
 * Tests XMLParser, which reads XML from a buffer or file one element per NextElement call, and
 * XMLElement's typed attribute getters. In the expected strings, 1 marks a start tag, 2 an end
 * tag, 3 text and 4 an instruction, as the cases show. The section is the path of open elements
 * joined by "/". For an end tag or text, the section includes the element itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Buffer.h"
#include "core/Strings.h"
#include "core/XMLParser.h"
#include "support/TestFiles.h"

using namespace Vesk;

namespace {

// One element as "type section|value" with its attributes in order as " name=value".
std::wstring describe(const XMLElement &element) {
    // Attributes are listed from mAttributeOrder but valued through GetAttribute, so a repeated
    // name shows one value twice.
    std::wstring text = std::to_wstring(element.mType) + L" " + element.mSection + L"|" + element.mValue;
    for (const std::wstring &name : element.mAttributeOrder)
        text += L" " + name + L"=" + element.GetAttribute(name);
    return text;
}

struct Parsed {
    bool opened = false;
    std::vector<std::wstring> elements;
    bool failed = false;
    std::wstring error;
    int line = 0;
};

// Takes the parser by reference so one parser can read several buffers. failed, error and line are
// read after the loop, where reading stopped.
Parsed parseBytes(XMLParser &parser, const std::string &bytes) {
    Buffer buffer;
    buffer.SetData(bytes.data(), bytes.size());
    Parsed parsed;
    parsed.opened = parser.OpenBuffer(buffer, L"test.xml");
    XMLElement element;
    while (parsed.opened && parser.NextElement(element))
        parsed.elements.push_back(describe(element));
    parsed.failed = parser.HasFailed();
    parsed.error = parser.GetErrorText();
    parsed.line = parser.GetCurrentLineNum();
    return parsed;
}

Parsed parse(const std::string &bytes) {
    XMLParser parser;
    return parseBytes(parser, bytes);
}

using Elements = std::vector<std::wstring>;

}  // namespace

TEST(XMLParser, StringTableSectionsFollowTheOpenElements) {
    Parsed parsed = parse("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                          "<Stringlist>\n  <Text id=\"TT_HELLO\">  Hello,\n   world  </Text>\n</Stringlist>\n");
    EXPECT_TRUE(parsed.opened);
    // The byte order mark is skipped, and white space between tags gives no text element. The text
    // loses its outer spaces, while the inner newline and spaces fold into one space.
    EXPECT_EQ(parsed.elements, (Elements{L"4 |xml", L"1 |Stringlist", L"1 Stringlist|Text id=TT_HELLO",
                                         L"3 Stringlist/Text|Hello, world", L"2 Stringlist/Text|Text",
                                         L"2 Stringlist|Stringlist"}));
    EXPECT_FALSE(parsed.failed);
    // Five newlines have been passed, counting from 1.
    EXPECT_EQ(parsed.line, 6);
}

TEST(XMLParser, InstructionKeepsItsBodyAfterTheName) {
    XMLParser parser;
    Buffer buffer;
    std::string text = "<?xml version=\"1.0\"?>";
    buffer.SetData(text.data(), text.size());
    ASSERT_TRUE(parser.OpenBuffer(buffer, L"x"));
    XMLElement element;
    ASSERT_TRUE(parser.NextElement(element));
    EXPECT_EQ(element.mType, XMLElement::kTypeInstruction);
    EXPECT_EQ(element.mValue, L"xml");
    // Everything after the name, leading space included, goes to mInstruction.
    EXPECT_EQ(element.mInstruction, L" version=\"1.0\"");
}

TEST(XMLParser, SelfClosingTagsGiveAStartAndAnEnd) {
    // A self-closing tag yields a start and then an end whose section includes the tag itself. In
    // b=1/ the slash ends the unquoted value.
    struct Case {
        const char *xml;
        Elements expected;
    } cases[] = {
        {"<r><a/></r>", {L"1 |r", L"1 r|a", L"2 r/a|a", L"2 r|r"}},
        {"<r><a /></r>", {L"1 |r", L"1 r|a", L"2 r/a|a", L"2 r|r"}},
        {"<r><a b=\"1\"/></r>", {L"1 |r", L"1 r|a b=1", L"2 r/a|a", L"2 r|r"}},
        {"<r><a b=\"1\" /></r>", {L"1 |r", L"1 r|a b=1", L"2 r/a|a", L"2 r|r"}},
        {"<r><a b=1/></r>", {L"1 |r", L"1 r|a b=1", L"2 r/a|a", L"2 r|r"}},
        {"<a c=\"x\" d=\"y z\"/>", {L"1 |a c=x d=y z", L"2 a|a"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.xml);
        Parsed parsed = parse(c.xml);
        EXPECT_EQ(parsed.elements, c.expected);
        EXPECT_FALSE(parsed.failed) << parsed.error;
    }
}

TEST(XMLParser, AttributeForms) {
    // Spaces around = are allowed, quoted values may hold <, > and =, and a name without = gets
    // the empty value.
    struct Case {
        const char *xml;
        const wchar_t *expected;
    } cases[] = {
        {"<a b=1>", L"1 |a b=1"},
        {"<a b = \"1\">", L"1 |a b=1"},
        {"<a b=\"x = <y> z\">", L"1 |a b=x = <y> z"},
        {"<a b c=2>", L"1 |a b= c=2"},
        {"<a b=\"1\" b=\"2\">", L"1 |a b=2 b=2"},  // the last value wins; both are listed
        {"<a b=\"\" c=\"3\">", L"1 |a b= c=3"},
        {"<a path=\"res/\">", L"1 |a path=res/"},  // a "/" inside the quotes does not close the tag
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.xml);
        Parsed parsed = parse(c.xml);
        ASSERT_FALSE(parsed.elements.empty());
        EXPECT_EQ(parsed.elements[0], c.expected);
    }
}

TEST(XMLParser, CommentsAreSkippedOnlyWhenWhiteSpaceFollowsTheirStart) {
    // A comment holding a tag and a double dash is still skipped whole.
    EXPECT_EQ(parse("<!-- a <note> -- here --><a>\n<!--\tx-->t</a>").elements,
              (Elements{L"1 |a", L"3 a|t", L"2 a|a"}));
    // Without white space after <!--, the comment reads as a start tag whose name runs from !--x
    // onward.
    Parsed glued = parse("<!--x--><a/>");
    ASSERT_FALSE(glued.elements.empty());
    EXPECT_EQ(glued.elements[0].substr(0, 7), L"1 |!--x");
}

TEST(XMLParser, TextKeepsMarkupInsideDoubleQuotes) {
    // Double quotes in text hide the < and > between them, and the quotes stay in the text.
    EXPECT_EQ(parse("<a>say \"hi <b> there\" now</a>").elements,
              (Elements{L"1 |a", L"3 a|say \"hi <b> there\" now", L"2 a|a"}));
}

TEST(XMLParser, DecodesEntities) {
    // An unknown name between & and ; is dropped together with the ;, keeping the &. An & with no
    // ; after it stays as written.
    struct Case {
        std::wstring text;
        std::wstring expected;
    } cases[] = {
        {L"&lt;&amp;&gt;&quot;&apos;&nbsp;&cr;", L"<&>\"' \n"},
        {L"&unknown;x", L"&x"},
        {L"a & b", L"a & b"},
        {L"&amp;lt;", L"&lt;"},  // decoded once
        {L"&&;", L"&"},  // the name between the first "&" and the ";" is unknown
        {L"&", L"&"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(XMLParser::DecodeString(c.text), c.expected) << c.text;
    // Attribute values are decoded as well as text.
    EXPECT_EQ(parse("<a v=\"1&nbsp;&nbsp;2&cr;\">x&amp;y</a>").elements,
              (Elements{L"1 |a v=1  2\n", L"3 a|x&y", L"2 a|a"}));
}

TEST(XMLParser, ReportsErrorsWithTheirLine) {
    // line is where parsing stopped, counting from 1. The error texts hold no file name or line;
    // StringManager's log message adds those. A > in plain text fails, unlike one inside quotes.
    struct Case {
        const char *xml;
        const wchar_t *error;
        int line;
    } cases[] = {
        {"<a>\n<b>\n</a>", L"End 'a' Doesn't Match Start 'b'", 3},
        {"</a>", L"Unexpected End", 1},
        {"<a><b</a>", L"Unexpected '<'", 1},
        {"<a>1 > 0</a>", L"Unexpected '>'", 1},
        {"<a\x01>", L"Illegal Character", 1},
        {"<a>\n<b", L"Unexpected End of File", 2},
        {"<a>text", L"Unexpected End of File", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.xml);
        Parsed parsed = parse(c.xml);
        EXPECT_TRUE(parsed.failed);
        EXPECT_EQ(parsed.error, c.error);
        EXPECT_EQ(parsed.line, c.line);
    }
}

TEST(XMLParser, ByteOrderMarksAloneOrWithWhiteSpaceAreEmptyDocuments) {
    // The last input is a little-endian mark plus one space unit, and it needs an explicit length
    // because of its zero byte.
    const std::string inputs[] = {"\xEF\xBB\xBF", "\xEF\xBB\xBF \r\n\t", "\xFF\xFE", "\xFE\xFF",
                                  std::string("\xFF\xFE \0", 4)};
    for (const std::string &input : inputs) {
        SCOPED_TRACE(input);
        Parsed parsed = parse(input);
        EXPECT_TRUE(parsed.opened);
        EXPECT_TRUE(parsed.elements.empty());
        EXPECT_FALSE(parsed.failed) << parsed.error;
    }
}

TEST(XMLParser, ReadsEveryEncodingAndStopsAtTheEndOfTheBytes) {
    // Without a byte order mark, each byte becomes one unit of the same value. A final odd byte of
    // UTF-16 is ignored.
    struct Case {
        const char *name;
        std::string bytes;
        Elements expected;
    } cases[] = {
        {"single byte", "<a>caf\xE9</a>", {L"1 |a", L"3 a|caf\xE9", L"2 a|a"}},
        {"utf8", "\xEF\xBB\xBF<a v=\"\xD0\x96\">\xE2\x82\xAC</a>", {L"1 |a v=\x416", L"3 a|\x20AC", L"2 a|a"}},
        {"utf8 above U+FFFF", "\xEF\xBB\xBF<a>\xF0\x9F\x98\x80</a>", {L"1 |a", L"3 a|\xFFFD", L"2 a|a"}},
        {"utf16le", std::string("\xFF\xFE<\0a\0>\0\x16\x04<\0/\0a\0>\0", 18), {L"1 |a", L"3 a|\x416", L"2 a|a"}},
        {"utf16be", std::string("\xFE\xFF\0<\0a\0/\0>", 10), {L"1 |a", L"2 a|a"}},
        // A character cut short by the end of the file ends the text; nothing past the bytes is read.
        {"utf8 cut short", "\xEF\xBB\xBF<a/>\xE2\x82", {L"1 |a", L"2 a|a"}},
        {"utf16 odd byte", std::string("\xFF\xFE<\0a\0/\0>\0<", 11), {L"1 |a", L"2 a|a"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Parsed parsed = parse(c.bytes);
        EXPECT_EQ(parsed.elements, c.expected);
        EXPECT_FALSE(parsed.failed) << parsed.error;
    }
}

TEST(XMLParser, FilesAreReadWholeWhateverTheirPathLength) {
    TestFiles::TempDir dir;
    std::string path = dir.path() + std::string(120, 'd') + "/" + std::string(120, 'e') + "/Settings.xml";
    // Stops unless the path exceeds 259 characters, whatever the length of the temp directory's
    // own path.
    ASSERT_GT(path.size(), 259u);
    ASSERT_TRUE(TestFiles::writeFile(path, "<Settings><Boolean id=\"Windowed\" value=\"1\"/></Settings>"));

    XMLParser parser;
    ASSERT_TRUE(parser.OpenFile(path));
    EXPECT_EQ(parser.GetFileName(), WidenString(path));
    XMLElement element;
    ASSERT_TRUE(parser.NextElement(element));
    // The first call returns the Settings start tag, the second the Boolean one.
    ASSERT_TRUE(parser.NextElement(element));
    EXPECT_EQ(element.GetAttribute(L"id"), L"Windowed");
}

TEST(XMLParser, MissingOrEmptyFilesCannotBeOpened) {
    TestFiles::TempDir dir;
    ASSERT_TRUE(TestFiles::writeFile(dir.file("empty.xml"), ""));
    for (const std::string &path : {dir.file("missing.xml"), dir.file("empty.xml")}) {
        SCOPED_TRACE(path);
        XMLParser parser;
        EXPECT_FALSE(parser.OpenFile(WidenString(path)));
        EXPECT_TRUE(parser.HasFailed());
        EXPECT_EQ(parser.GetErrorText(), L"Unable to open file " + WidenString(path));
        EXPECT_EQ(parser.GetCurrentLineNum(), 0);
        XMLElement element;
        EXPECT_FALSE(parser.NextElement(element));
    }
}

TEST(XMLParser, ASecondFileStartsAfresh) {
    XMLParser parser;
    Parsed broken = parseBytes(parser, "<a>\n</b>");
    EXPECT_TRUE(broken.failed);
    Parsed good = parseBytes(parser, "<b/>");
    EXPECT_EQ(good.elements, (Elements{L"1 |b", L"2 b|b"}));
    EXPECT_FALSE(good.failed);
    EXPECT_EQ(good.line, 1);
}

TEST(XMLElement, TypedAttributesFallBackToTheirDefaults) {
    XMLElement element;
    element.mAttributes = {{L"hex", L"0x10"}, {L"bad", L"12a"}, {L"empty", L""},       {L"pair", L" 1.5  -2 "},
                           {L"one", L"3"},    {L"mid", L"1 x 2"}, {L"word", L"1 x"}};
    // 0x10 reads as hex. 12a, an empty value and an absent name all give the default, so trailing
    // junk is not read as 12.
    EXPECT_EQ(element.GetAttributeInt(L"hex", 7), 16);
    EXPECT_EQ(element.GetAttributeInt(L"bad", 7), 7);
    EXPECT_EQ(element.GetAttributeInt(L"empty", 7), 7);
    EXPECT_EQ(element.GetAttributeInt(L"absent", 7), 7);

    struct Case {
        const wchar_t *name;
        std::pair<float, float> expected;
    } cases[] = {{L"pair", {1.5f, -2}}, {L"one", {3, 3}},     {L"mid", {1, 2}},
                 {L"word", {9, 9}},     {L"empty", {9, 9}},   {L"absent", {9, 9}}};
    for (const Case &c : cases)
        EXPECT_EQ(element.GetAttributePoint(c.name, {9, 9}), c.expected) << c.name;
    // An attribute with an empty value still counts as present.
    EXPECT_TRUE(element.HasAttribute(L"empty"));
    EXPECT_EQ(element.GetAttribute(L"absent", L"d"), L"d");
}
