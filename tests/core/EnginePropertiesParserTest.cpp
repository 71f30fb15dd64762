/*
 * Checks EnginePropertiesParser, which fills an EngineProperties store from either an XML file or
 * a binary file that begins with "skbp". The fixture writes each text into a temp folder and
 * parses it with one parser bound to mProperties, while tests that need a fresh start build their
 * own parser. BinaryFile builds binary input byte by byte. LogCapture collects the parser's log
 * lines, so the tests can check the error text, which names the file and, for XML, the line.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "core/Buffer.h"
#include "core/EngineProperties.h"
#include "core/EnginePropertiesParser.h"
#include "core/Strings.h"
#include "support/LogCapture.h"
#include "support/TestFiles.h"

using namespace Vesk;
using TestFiles::LogCapture;

namespace {

// A binary properties file made by hand: the header, then whatever the test appends.
class BinaryFile {
public:
    BinaryFile() : mBytes("skbp") {}
    // Writes little-endian two's complement, so Int(-85) appends AB FF FF FF.
    BinaryFile &Int(int32_t value) {
        for (int shift = 0; shift < 32; shift += 8)
            mBytes += char(uint32_t(value) >> shift);
        return *this;
    }
    BinaryFile &Byte(unsigned char value) {
        mBytes += char(value);
        return *this;
    }
    // Writes a 16-bit little-endian length, then the bytes, so Text("Name") appends 04 00 and then
    // the four letters.
    BinaryFile &Text(const std::string &ascii) {
        mBytes += char(ascii.size() & 0xFF);
        mBytes += char(ascii.size() >> 8);
        mBytes += ascii;
        return *this;
    }
    // The IEEE bits go out low byte first, like Int.
    BinaryFile &Double(double value) {
        uint64_t bits;
        memcpy(&bits, &value, sizeof bits);
        for (int shift = 0; shift < 64; shift += 8)
            mBytes += char(bits >> shift);
        return *this;
    }
    const std::string &Bytes() const { return mBytes; }

private:
    std::string mBytes;
};

class EnginePropertiesParserTest : public ::testing::Test {
protected:
    // Writes the file and parses it into mProperties.
    bool Parse(const std::string &name, const std::string &contents) {
        std::string path = mDir.file(name);
        TestFiles::writeFile(path, contents);
        mPath = WidenString(path);
        return mParser.ParsePropertiesFile(mPath);
    }

    TestFiles::TempDir mDir;
    EngineProperties mProperties;
    EnginePropertiesParser mParser{&mProperties};
    std::wstring mPath;
};

}  // namespace

// 0x1F is read as 31, a repeated id keeps its last value, and an element with no id is stored
// under the empty key.
TEST_F(EnginePropertiesParserTest, XmlFormReadsEveryTypeAndTheLastOfARepeatedKey) {
    ASSERT_TRUE(Parse("settings.xml", R"(<?xml version="1.0" encoding="utf-8"?>
<!-- written by hand -->
<Properties>
	<Integer id="MusicVolume">85</Integer>
	<Integer id="Hex">0x1F</Integer>
	<Boolean id="Muted">yes</Boolean>
	<Double id="Gamma">-1.250000</Double>
	<String id="Name">Tom &amp; Jerry</String>
	<String id="Twice">first</String>
	<String id="Twice">second</String>
	<String id="Empty"></String>
	<String>no id</String>
</Properties>
)"));
    EXPECT_EQ(mProperties.GetInteger(L"MusicVolume"), 85);
    EXPECT_EQ(mProperties.GetInteger(L"Hex"), 31);
    EXPECT_TRUE(mProperties.GetBoolean(L"Muted"));
    EXPECT_DOUBLE_EQ(mProperties.GetDouble(L"Gamma"), -1.25);
    EXPECT_EQ(mProperties.GetString(L"Name"), L"Tom & Jerry");
    EXPECT_EQ(mProperties.GetString(L"Twice"), L"second");
    EXPECT_TRUE(mProperties.HasString(L"Empty"));
    EXPECT_EQ(mProperties.GetString(L""), L"no id");
    EXPECT_FALSE(mParser.HasFailed());
}

TEST_F(EnginePropertiesParserTest, BooleanWordsIgnoreLetterCase) {
    struct Case {
        const char *text;
        bool value;
    } cases[] = {{"1", true},  {"yes", true},  {"On", true},   {"TRUE", true},
                 {"0", false}, {"nO", false}, {"off", false}, {"False", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // Setting the opposite value first means each parse has to overwrite it.
        mProperties.SetBoolean(L"Muted", !c.value);
        ASSERT_TRUE(Parse("b.xml", std::string("<Properties><Boolean id=\"Muted\">") + c.text +
                                       "</Boolean></Properties>"));
        EXPECT_EQ(mProperties.GetBoolean(L"Muted"), c.value);
    }
}

// Entities are decoded once, so "&amp;lt;" becomes "&lt;" and not "<". &cr; gives a newline and
// &nbsp; a plain space.
TEST_F(EnginePropertiesParserTest, EntitiesAreDecodedOnceSoEscapedTextSurvives) {
    ASSERT_TRUE(Parse("s.xml", "<Properties>"
                               "<String id=\"lt\">&amp;lt;</String>"
                               "<String id=\"mixed\">&quot;a&quot; &lt;b&gt; &apos;c&apos;&cr;d&nbsp;</String>"
                               "</Properties>"));
    EXPECT_EQ(mProperties.GetString(L"lt"), L"&lt;");
    EXPECT_EQ(mProperties.GetString(L"mixed"), L"\"a\" <b> 'c'\nd ");
}

// StringArray and StringVector both fill a string vector. A self-closing list exists but is empty,
// and the keys after a list are still read.
TEST_F(EnginePropertiesParserTest, BothListNamesAreReadAndTheKeysAfterThemToo) {
    ASSERT_TRUE(Parse("l.xml", R"(<Properties>
	<StringArray id="A"><String>one</String><String>&amp;two</String></StringArray>
	<Integer id="AfterA">1</Integer>
	<StringVector id="B">
		<String>three</String>
	</StringVector>
	<StringVector id="Empty" />
	<String id="AfterB">2</String>
</Properties>)"));
    EXPECT_EQ(mProperties.GetStringVector(L"A"), (std::vector<std::wstring>{L"one", L"&two"}));
    EXPECT_EQ(mProperties.GetStringVector(L"B"), (std::vector<std::wstring>{L"three"}));
    EXPECT_TRUE(mProperties.HasStringVector(L"Empty"));
    EXPECT_EQ(mProperties.GetInteger(L"AfterA"), 1);
    EXPECT_EQ(mProperties.GetString(L"AfterB"), L"2");
}

TEST_F(EnginePropertiesParserTest, DocumentErrorsAreLoggedWithLineAndFileAndKeepEarlierValues) {
    struct Case {
        const char *entry;  // placed on line 3, after a good value on line 2
        const wchar_t *error;
        int line;  // where the reader stands when the error shows
    } cases[] = {
        {"<Boolean id=\"Muted\">maybe</Boolean>", L"Invalid Boolean Value: 'MAYBE'", 3},
        {"<Integer id=\"MusicVolume\">12a</Integer>", L"Invalid Integer Value: '12a'", 3},
        {"<Double id=\"Gamma\">1e3</Double>", L"Invalid Double Value: '1e3'", 3},
        {"<Color id=\"c\">1</Color>", L"Invalid Section 'Color'", 3},
        {"<String id=\"s\">a<b>x</b></String>", L"Unexpected Section: 'b'", 3},
        {"<StringArray id=\"l\"><Item>x</Item></StringArray>", L"Invalid Section 'Item'", 3},
        {"<String id=\"s\">x</Strin>", L"End 'Strin' Doesn't Match Start 'String'", 3},
        {"loose text", L"Element Not Expected 'loose text'", 4},  // a text run ends at the next "<"
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.entry);
        mProperties.Clear();
        EnginePropertiesParser parser(&mProperties);
        std::string path = mDir.file("bad.xml");
        TestFiles::writeFile(path, std::string("<Properties>\n<Integer id=\"Before\">7</Integer>\n") + c.entry +
                                       "\n<Integer id=\"After\">8</Integer>\n</Properties>\n");
        LogCapture log;
        EXPECT_FALSE(parser.ParsePropertiesFile(WidenString(path)));
        // The Boolean message shows the bad value in upper case, 'MAYBE'.
        std::wstring error = std::wstring(c.error) + L" on Line " + std::to_wstring(c.line) + L" in File '" + WidenString(path) + L"' ";
        EXPECT_EQ(parser.GetErrorText(), error);
        EXPECT_TRUE(log.contains("Vesk::EnginePropertiesParser::Fail :Error: " + NarrowString(error) + "\n"))
            << log.text();
        EXPECT_EQ(mProperties.GetInteger(L"Before", 0), 7);
        EXPECT_FALSE(mProperties.HasInteger(L"After"));
        // A parser that has failed reads no further document.
        EXPECT_FALSE(parser.ParsePropertiesFile(WidenString(path)));
    }
}

// Each case gets its own store holding k = 5 and its own parser. Every failure is logged with the
// file's name and leaves k as it was, and an empty file is reported like a missing one.
TEST_F(EnginePropertiesParserTest, UnreadableXmlFilesFailLoggedAndLeaveTheStoreAlone) {
    std::string huge = mDir.file("huge.xml");
    TestFiles::writeFile(huge, "<Properties>");
    // At 64 MiB the file is turned away as too large.
    std::filesystem::resize_file(huge, 64u << 20);  // sparse: no time or disk spent
    struct Case {
        const char *name;
        bool write;
        std::string contents;
        const char *logged;
    } cases[] = {
        {"missing.xml", false, "", "Properties File not found: \""},
        {"empty.xml", true, "", "Properties File not found: \""},
        {"cut.xml", true, "<Properties><Integer id=\"j\">1</Integer>", "Unexpected End of File"},
        {"cut-in-value.xml", true, "<Properties><Integer id=\"j\">1", "Unexpected End of File"},
        {"wrong-root.xml", true, "<Settings/>", "Invalid Section 'Settings'"},
        {"garbage.xml", true, std::string("\x01\x7f\xff\xfe\x00\x13<<>", 9), "Illegal Character"},
        {"huge.xml", false, "", "is too large"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = mDir.file(c.name);
        if (c.write)
            TestFiles::writeFile(path, c.contents);
        EngineProperties properties;
        properties.SetInteger(L"k", 5);
        EnginePropertiesParser parser(&properties);
        LogCapture log;
        EXPECT_FALSE(parser.ParsePropertiesFile(WidenString(path)));
        EXPECT_TRUE(log.contains(c.logged)) << log.text();
        EXPECT_TRUE(log.contains(c.name)) << log.text();
        EXPECT_EQ(properties.GetInteger(L"k"), 5);
    }
}

// With no store, the parse still returns true and logs a warning that names the path.
TEST_F(EnginePropertiesParserTest, WithoutAStoreTheFileIsReadAndNothingKept) {
    EnginePropertiesParser parser;
    std::string path = mDir.file("s.xml");
    TestFiles::writeFile(path, "<Properties><Integer id=\"k\">1</Integer></Properties>");
    LogCapture log;
    EXPECT_TRUE(parser.ParsePropertiesFile(WidenString(path)));
    EXPECT_TRUE(log.contains("Vesk::EnginePropertiesParser::ParsePropertiesFile :Warning: Attempting to Parse "
                             "Properties File \"" + path + "\" with NULL Properties Pointer."));
}

// Each binary section is a type, a count, and then that many name and value pairs. Here 2 is
// integers, 1 booleans, 3 doubles, 0 strings and 4 string lists, whose value is a count followed
// by that many texts. Strings are entity-decoded once, as in XML.
TEST_F(EnginePropertiesParserTest, BinaryFormReadsEverySectionAndSkipsUnknownTypes) {
    BinaryFile file;
    file.Int(2).Int(2).Text("MusicVolume").Int(-85).Text("Zero").Int(0);
    file.Int(9);  // unknown type: the next four bytes are the next type
    file.Int(1).Int(1).Text("Muted").Byte(1);
    file.Int(3).Int(1).Text("Gamma").Double(1.5);
    // A string section with zero entries.
    file.Int(0).Int(0);
    file.Int(0).Int(-3);  // no entries
    file.Int(0).Int(1).Text("Name").Text("a &lt; b&amp;lt;");
    file.Int(4).Int(1).Text("List").Int(2).Text("x&amp;").Text("");
    ASSERT_TRUE(Parse("settings.dat", file.Bytes()));
    EXPECT_EQ(mProperties.GetInteger(L"MusicVolume"), -85);
    EXPECT_TRUE(mProperties.HasInteger(L"Zero"));
    EXPECT_TRUE(mProperties.GetBoolean(L"Muted"));
    EXPECT_DOUBLE_EQ(mProperties.GetDouble(L"Gamma"), 1.5);
    EXPECT_EQ(mProperties.GetString(L"Name"), L"a < b&lt;");
    EXPECT_EQ(mProperties.GetStringVector(L"List"), (std::vector<std::wstring>{L"x&", L""}));
}

// The four bytes "skbp" alone parse as a file with no sections. A header that is short, in the
// wrong case or reversed fails with a Bad Header log and adds nothing, so Kept stays the only
// integer.
TEST_F(EnginePropertiesParserTest, BinaryHeaderAloneIsAnEmptyFileAndABadHeaderTouchesNothing) {
    mProperties.SetInteger(L"Kept", 1);
    EXPECT_TRUE(Parse("header.bin", "skbp"));
    EXPECT_EQ(mProperties.GetIntegers().size(), 1u);

    for (const char *contents : {"", "skb", "SKBP", "pbks\x02"}) {
        SCOPED_TRACE(contents);
        LogCapture log;
        EXPECT_FALSE(Parse("bad.bin", contents));
        EXPECT_TRUE(log.contains("Vesk::EnginePropertiesParser::ParsePropertiesFileBinary :Error: Failed to Parse "
                                 "Binary Properties File \"" + mDir.file("bad.bin") + "\" with Bad Header."))
            << log.text();
        EXPECT_EQ(mProperties.GetIntegers().size(), 1u);
    }
    LogCapture log;
    // A missing .bin file gives the same not-found message as a missing XML file.
    EXPECT_FALSE(mParser.ParsePropertiesFile(WidenString(mDir.file("none.bin"))));
    EXPECT_TRUE(log.contains("Properties File not found: \"" + mDir.file("none.bin") + "\"")) << log.text();
    EXPECT_EQ(mProperties.GetIntegers().size(), 1u);
}

// The input is a section of three integers, A to C, then a string section holding Name. Every
// length from 5 (the header plus one byte) up to one byte short of the whole is parsed from a
// buffer. The parse still returns true, and each key must be either absent or whole.
TEST_F(EnginePropertiesParserTest, BinaryFileCutShortKeepsTheCompleteEntriesAndSaysSo) {
    BinaryFile file;
    file.Int(2).Int(3).Text("A").Int(1).Text("B").Int(2).Text("C").Int(3);
    // This is the byte count where the integer section ends. Cut there, the file reads as complete
    // and nothing is logged.
    size_t sectionEnd = file.Bytes().size();
    file.Int(0).Int(1).Text("Name").Text("Jerry");
    const std::string &whole = file.Bytes();
    // Cut anywhere, the file gives complete entries only, never a damaged value.
    for (size_t length = 5; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        EngineProperties properties;
        EnginePropertiesParser parser(&properties);
        Buffer buffer;
        buffer.SetData(whole.data(), length);
        LogCapture log;
        EXPECT_TRUE(parser.ParsePropertiesBuffer(buffer, L"cut.bin"));
        // A cut between two sections cannot be told from the end of the file.
        EXPECT_EQ(log.contains("\"cut.bin\" is cut short"), length != sectionEnd) << log.text();
        const wchar_t *keys[] = {L"A", L"B", L"C"};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(properties.GetInteger(keys[i], i + 1), i + 1);
        EXPECT_EQ(properties.GetString(L"Name", L"Jerry"), L"Jerry");
    }
}
