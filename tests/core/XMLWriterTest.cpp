/*
 * Tests drive XMLWriter through OpenFile, StartElement, attribute and text writes, StopElement and
 * CloseFile, then compare the file's bytes with expected text that starts with a byte order mark
 * and indents each nesting level by one tab. They cover warnings for invalid names, misuse that
 * leaves a sticky error and keeps the old file, closing only once, writing on destruction, and a
 * round trip through XMLParser.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/Color.h"
#include "core/Strings.h"
#include "core/XMLParser.h"
#include "core/XMLWriter.h"
#include "support/TestFiles.h"

using namespace Vesk;

namespace {

// The UTF-8 byte order mark; every expected file begins with it.
const std::string kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

TEST(XMLWriter, WritesTheProfileExampleByteForByte) {
    TestFiles::TempDir dir;
    XMLWriter writer;
    ASSERT_TRUE(writer.OpenFile(WidenString(dir.file("users/User_1.xml"))));
    EXPECT_TRUE(writer.StartElement(L"Profile"));
    EXPECT_TRUE(writer.StartElement(L"Integer"));
    EXPECT_TRUE(writer.WriteAttribute(L"id", L"LastUserId"));
    EXPECT_TRUE(writer.WriteAttributeInt(L"value", 0));
    EXPECT_TRUE(writer.StopElement());
    EXPECT_TRUE(writer.StopElement());
    EXPECT_TRUE(writer.CloseFile());
    // An element with attributes but no children closes on its own line as " />".
    EXPECT_EQ(TestFiles::readFile(dir.file("users/User_1.xml")),
              kByteOrderMark + "<Profile>\n\t<Integer id=\"LastUserId\" value=\"0\" />\n</Profile>\n");
}

// Attributes written without a value, colours with three or four numbers, points with three
// decimals and a float with two digits, plus invalid names that still get written but are flagged.
TEST(XMLWriter, NestingTextTypedAttributesAndWarnings) {
    TestFiles::TempDir dir;
    XMLWriter writer;
    writer.OpenFile(WidenString(dir.file("scene.xml")));
    writer.StartElement(L"Scene");
    writer.WriteAttributeName(L"locked");
    writer.StartElement(L"Object");
    writer.WriteAttributeColor(L"c", Color(1, 2, 3));
    writer.WriteAttributeColor(L"ca", Color(1, 2, 3, 128));
    writer.WriteAttributePoint(L"pos", 1, 2.5f);
    writer.WriteAttributeFloat(L"f", 3.14159f, 2);
    writer.WriteAttribute(L"bad-name", L"v");
    writer.StartElement(L"CH1-Item");
    writer.StopElement();
    writer.StartElement(L"Name");
    // Wide text is written as UTF-8, so U+0416 becomes the bytes D0 96 and U+00E9 becomes C3 A9,
    // as the expected output shows.
    writer.WriteElementText(L"\x416 and \xE9");
    // The remaining elements are closed by CloseFile.
    EXPECT_TRUE(writer.CloseFile());
    // Both warnings appear as comments at column zero after the Object start tag. Object keeps a
    // plain ">" because it has children, and CloseFile closes Name, Object and Scene in that
    // order.
    EXPECT_EQ(TestFiles::readFile(dir.file("scene.xml")),
              kByteOrderMark +
                  "<Scene locked>\n"
                  "\t<Object c=\"1 2 3\" ca=\"1 2 3 128\" pos=\"1.000 2.500\" f=\"3.14\" bad-name=\"v\">\n"
                  "<!--  WARNING: CH1-Item is an Invalid Node Name. -->\n"
                  "<!--  WARNING: bad-name is an invalid Attribute Name. -->\n"
                  "\t\t<CH1-Item />\n"
                  "\t\t<Name>\xD0\x96 and \xC3\xA9</Name>\n"
                  "\t</Object>\n"
                  "</Scene>\n");
}

// Each case puts the writer in a failed state. After that, StartElement and CloseFile both return
// false and the existing file stays as it was.
TEST(XMLWriter, MisusedCallsFailAndStickUntilTheNextOpen) {
    struct Case {
        const char *name;
        void (*calls)(XMLWriter &);
        const wchar_t *error;
    } cases[] = {
        {"attribute with nothing open", [](XMLWriter &w) { w.WriteAttribute(L"a", L"1"); },
         L"No Element Nodes Open for Writing Attributes."},
        {"attribute after a child",
         [](XMLWriter &w) {
             w.StartElement(L"Root");
             w.StartElement(L"Child");
             w.StopElement();
             // Closing a child has already closed Root's attribute section, so this attribute
             // fails with an error that names Root.
             w.WriteAttributeInt(L"a", 1);
         },
         L"Attributes Section already closed for Root"},
        {"stop with nothing open", [](XMLWriter &w) { w.StopElement(); },
         L"Stop Element Calls do not match StartElement Calls."},
        {"text with nothing open", [](XMLWriter &w) { w.WriteElementText(L"x"); },
         L"No Element Nodes Open for Writing Text."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestFiles::TempDir dir;
        // The file is filled with "old" beforehand, so a write by a failed CloseFile would show
        // up.
        ASSERT_TRUE(TestFiles::writeFile(dir.file("keep.xml"), "old"));
        XMLWriter writer;
        writer.OpenFile(WidenString(dir.file("keep.xml")));
        c.calls(writer);
        EXPECT_TRUE(writer.HasFailed());
        EXPECT_EQ(writer.GetErrorText(), c.error);
        EXPECT_FALSE(writer.StartElement(L"More"));
        EXPECT_FALSE(writer.CloseFile());
        EXPECT_EQ(TestFiles::readFile(dir.file("keep.xml")), "old");  // a failed document never lands
    }
}

TEST(XMLWriter, ClosesOnceAndNeedsAFileName) {
    TestFiles::TempDir dir;
    {
        // Without OpenFile, CloseFile fails with "File not Open".
        XMLWriter unnamed;
        unnamed.StartElement(L"A");
        EXPECT_FALSE(unnamed.CloseFile());
        EXPECT_EQ(unnamed.GetErrorText(), L"File not Open");
    }
    std::string path = dir.file("once.xml");
    {
        XMLWriter writer;
        writer.OpenFile(WidenString(path));
        writer.StartElement(L"A");
        EXPECT_TRUE(writer.CloseFile());
        std::filesystem::remove(path);
        // A second CloseFile still returns true but writes nothing, so the removed file stays
        // gone.
        EXPECT_TRUE(writer.CloseFile());
        EXPECT_FALSE(std::filesystem::exists(path));
    }
    EXPECT_FALSE(std::filesystem::exists(path));  // destruction does not write again
    {
        // This writer is destroyed without CloseFile, yet the document is written, with B closed
        // as an empty element.
        XMLWriter writer;
        writer.OpenFile(WidenString(path));
        writer.StartElement(L"B");
    }
    EXPECT_EQ(TestFiles::readFile(path), kByteOrderMark + "<B />\n");
}

TEST(XMLWriter, WhatIsWrittenReadsBackUnchanged) {
    // The values cover quotes, ampersands, angle brackets, newlines, runs of spaces, leading and
    // trailing spaces, a single space, non-ASCII characters, text that looks like an entity, and a
    // 601-character string.
    const std::wstring values[] = {
        L"plain",
        L"quotes \" and ' and & < > inside",
        L"two\nlines\nand a  run of   spaces",
        L"  leading and trailing  ",
        L" ",
        L"\x416\x436 \x20AC \xE9 \x65E5\x672C",
        L"res/scenes/",
        L"&amp; &nbsp; &cr; look like entities",
        std::wstring(300, L'\x416') + L"<" + std::wstring(300, L'x'),
    };
    TestFiles::TempDir dir;
    std::wstring path = WidenString(dir.file("roundtrip.xml"));
    {
        XMLWriter writer;
        writer.OpenFile(path);
        writer.StartElement(L"Root");
        for (const std::wstring &value : values) {
            writer.StartElement(L"Item");
            writer.WriteAttribute(L"value", value);
            writer.StartElement(L"Text");
            writer.WriteElementText(value);
            writer.StopElement();
        }
        ASSERT_TRUE(writer.CloseFile());
    }

    XMLParser parser;
    ASSERT_TRUE(parser.OpenFile(path));
    XMLElement element;
    std::vector<std::wstring> attributes, texts;
    // Each Item start gives one attribute value and each Text body gives one text element, in
    // document order. Both lists must equal the values exactly, so every character survives in
    // attributes and in text.
    while (parser.NextElement(element)) {
        if (element.mType == XMLElement::kTypeStart && element.mValue == L"Item")
            attributes.push_back(element.GetAttribute(L"value"));
        if (element.mType == XMLElement::kTypeText)
            texts.push_back(element.mValue);
    }
    EXPECT_FALSE(parser.HasFailed()) << parser.GetErrorText() << " line " << parser.GetCurrentLineNum();
    std::vector<std::wstring> expected(std::begin(values), std::end(values));
    EXPECT_EQ(attributes, expected);
    EXPECT_EQ(texts, expected);
}
