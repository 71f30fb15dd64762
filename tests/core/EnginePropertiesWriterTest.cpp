/*
 * Checks EnginePropertiesWriter, which saves an EngineProperties to a path whose extension selects
 * an XML text form or a binary form. Exact-output tests pin both layouts byte for byte. Round
 * trips, run once per form, write a file, parse it back with EnginePropertiesParser, compare all
 * five tables, then write what was read and require the same bytes. Other tests cover characters a
 * form cannot carry and a NaN double that only the XML form drops. They also cover failures: a
 * null properties pointer, text too long for the binary form, and a folder in the file's place.
 * None of these may disturb existing files or leave a temporary file behind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>

#include "core/EngineProperties.h"
#include "core/EnginePropertiesParser.h"
#include "core/EnginePropertiesWriter.h"
#include "core/Strings.h"
#include "support/LogCapture.h"
#include "support/TestFiles.h"

using namespace Vesk;
using TestFiles::LogCapture;

namespace {

// The XML form begins with the UTF-8 byte order mark, so expected XML text is prefixed with it.
const std::string kByteOrderMark = "\xEF\xBB\xBF";

// The entries are sorted because directory_iterator gives no fixed order. This lets the final
// check name exactly what remains in the folder.
std::vector<std::string> FolderEntries(const std::string &folder) {
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Each table is compared as a whole container, so an extra, missing or altered key of any type
// fails.
void ExpectSameValues(const EngineProperties &read, const EngineProperties &written) {
    EXPECT_EQ(read.GetIntegers(), written.GetIntegers());
    EXPECT_EQ(read.GetBooleans(), written.GetBooleans());
    EXPECT_EQ(read.GetDoubles(), written.GetDoubles());
    EXPECT_EQ(read.GetStrings(), written.GetStrings());
    EXPECT_EQ(read.GetStringVectors(), written.GetStringVectors());
}

}  // namespace

TEST(EnginePropertiesWriter, XmlFormGroupsTheTypesInTheirOrderAndEscapesText) {
    EngineProperties properties;
    properties.SetStringVector(L"Recent", {L"x<y", L""});
    properties.SetString(L"Name", L"a \"b\"");
    properties.SetDouble(L"Gamma", 1.5);
    properties.SetBoolean(L"Muted", false);
    properties.SetInteger(L"SfxVolume", 70);
    properties.SetInteger(L"MusicVolume", -5);
    TestFiles::TempDir dir;
    EnginePropertiesWriter writer(&properties);
    // The upper-case .XML extension still selects the XML form.
    ASSERT_TRUE(writer.Write(WidenString(dir.file("settings.XML"))));
    EXPECT_EQ(TestFiles::readFile(dir.file("settings.XML")),
              kByteOrderMark +
                  "<Properties>\n"
                  "\t<Integer id=\"MusicVolume\">-5</Integer>\n"
                  "\t<Integer id=\"SfxVolume\">70</Integer>\n"
                  "\t<Boolean id=\"Muted\">false</Boolean>\n"
                  "\t<Double id=\"Gamma\">1.500000</Double>\n"
                  "\t<String id=\"Name\">a &quot;b&quot;</String>\n"
                  "\t<StringVector id=\"Recent\">\n"
                  "\t\t<String>x&lt;y</String>\n"
                  "\t\t<String></String>\n"
                  "\t</StringVector>\n"
                  "</Properties>\n");
}

// Only an integer and a string are set, yet every type gets its own section in the same type order
// as the XML form. The string text is stored with the same escaping the XML form uses.
TEST(EnginePropertiesWriter, BinaryFormWritesOneSectionPerTypeInItsOrder) {
    EngineProperties properties;
    properties.SetString(L"N", L"<");
    properties.SetInteger(L"I", 0x01020304);
    TestFiles::TempDir dir;
    EnginePropertiesWriter writer(&properties);
    ASSERT_TRUE(writer.Write(WidenString(dir.file("settings.dat"))));
    const char expected[] = "skbp"
                            "\x02\0\0\0\x01\0\0\0" "\x01\0I" "\x04\x03\x02\x01"  // integers
                            "\x01\0\0\0\0\0\0\0"                                  // flags
                            "\x03\0\0\0\0\0\0\0"                                  // doubles
                            "\0\0\0\0\x01\0\0\0" "\x01\0N" "\x04\0&lt;"          // strings, escaped
                            "\x04\0\0\0\0\0\0\0";                                 // string lists
    // The expected bytes contain zeros, so the length is taken from sizeof minus the literal's
    // terminating NUL; building from a bare char pointer would stop at the first zero.
    EXPECT_EQ(TestFiles::readFile(dir.file("settings.dat")), std::string(expected, sizeof expected - 1));
}

// The parameter is the file extension, so each round trip runs once for the XML form and once for
// the binary form (see the instantiation below).
class EnginePropertiesRoundTrip : public ::testing::TestWithParam<const char *> {};

TEST_P(EnginePropertiesRoundTrip, EveryValueReadsBackAsItWasWritten) {
    EngineProperties written;
    // The extreme integers must survive the text form's formatting. The doubles -0.5 and 1234.125
    // are exact in binary and within six decimals, so they read back equal even from
    // "1234.125000".
    written.SetInteger(L"Min", INT_MIN);
    written.SetInteger(L"Max", INT_MAX);
    written.SetInteger(L"Zero", 0);
    written.SetBoolean(L"On", true);
    written.SetBoolean(L"Off", false);
    written.SetDouble(L"Half", -0.5);
    written.SetDouble(L"Gamma", 1234.125);
    // Entity-like text such as "&lt;" must come back literally, not decoded. Runs of spaces, tabs,
    // CR/LF and the empty string must survive unchanged, so neither form may trim or normalise
    // text.
    const wchar_t *texts[] = {L"&lt;",
                              L"a < b & c > d",
                              L"\"quoted\" and 'single'",
                              L"\x416\x451\x43B\x442\x44B\x439 \x65E5\x672C \xE9t\xE9",
                              L"  two  spaces  ",
                              L"line\nbreak",
                              L"&amp;nbsp;&cr;&unknown;",
                              L"\ttabbed\t\tand\r\nreturned\r",
                              L"\t",
                              L"&#9; written as text",
                              L""};
    for (size_t i = 0; i < std::size(texts); ++i)
        written.SetString(L"Text" + std::to_wstring(i), texts[i]);
    // A key holding quotes, an ampersand and a non-ASCII character checks that keys are escaped
    // like values.
    written.SetString(L"key with \"quotes\" & \x416", L"v");
    written.SetStringVector(L"First", {L"&lt;", L"\x65E5", L"", L" x ", L"\tcolumn\r\n"});
    // An empty list between two non-empty ones checks that the reader finds where each list ends.
    written.SetStringVector(L"Second", {});
    written.SetStringVector(L"Third", {L"after two lists"});

    TestFiles::TempDir dir;
    std::wstring path = WidenString(dir.file(std::string("settings.") + GetParam()));
    EnginePropertiesWriter writer(&written);
    ASSERT_TRUE(writer.Write(path));
    EngineProperties read;
    EnginePropertiesParser parser(&read);
    ASSERT_TRUE(parser.ParsePropertiesFile(path)) << NarrowString(parser.GetErrorText());
    ExpectSameValues(read, written);

    // Writing what was read gives the same file.
    std::string first = TestFiles::readFile(NarrowString(path));
    // Writing the parsed copy must reproduce the file exactly, so the parser loses nothing the
    // writer emits and the writer's output depends only on the table contents.
    EnginePropertiesWriter again(&read);
    ASSERT_TRUE(again.Write(path));
    EXPECT_EQ(TestFiles::readFile(NarrowString(path)), first);
}

TEST_P(EnginePropertiesRoundTrip, CharactersTheFileCannotCarryCostNoOtherKey) {
    EngineProperties written;
    // The length 20 is given explicitly so the embedded NUL and everything after it are part of
    // the string.
    written.SetString(L"A", std::wstring(L"nul\0ctl\x01 pair\xD83D\xDE00 end\xFFFF", 20));
    written.SetString(L"B\xFFFE", L"kept");
    written.SetStringVector(L"C", {L"\xDC00", L"kept"});
    TestFiles::TempDir dir;
    std::wstring path = WidenString(dir.file(std::string("odd.") + GetParam()));
    EnginePropertiesWriter writer(&written);
    ASSERT_TRUE(writer.Write(path));
    EngineProperties read;
    EnginePropertiesParser parser(&read);
    ASSERT_TRUE(parser.ParsePropertiesFile(path)) << NarrowString(parser.GetErrorText());
    // The two forms differ only for NUL and other control characters. The binary form keeps them,
    // while the XML form turns each into U+FFFD.
    bool xml = GetParam() == std::string("xml");
    std::wstring control = xml ? L"\xFFFD" : std::wstring(1, L'\x01');
    std::wstring nul = xml ? L"\xFFFD" : std::wstring(1, L'\0');
    // In both forms each surrogate code unit and \xFFFF become U+FFFD, so the pair yields two
    // replacement characters, and the text around them is kept.
    EXPECT_EQ(read.GetString(L"A"), L"nul" + nul + L"ctl" + control + L" pair\xFFFD\xFFFD end\xFFFD");
    // An unrepresentable character in a key is replaced the same way, and the key's value still
    // arrives under the changed key.
    EXPECT_EQ(read.GetString(L"B\xFFFD"), L"kept");
    EXPECT_EQ(read.GetStringVector(L"C"), (std::vector<std::wstring>{L"\xFFFD", L"kept"}));
}

INSTANTIATE_TEST_SUITE_P(BothForms, EnginePropertiesRoundTrip, ::testing::Values("xml", "dat"));

// A NaN double is dropped from the XML form with a logged message. The binary form keeps it. In
// both forms the other doubles and later strings are still written and read.
TEST(EnginePropertiesWriter, ANonFiniteDoubleIsLeftOutOfTheXmlFormOnly) {
    EngineProperties written;
    written.SetDouble(L"Bad", std::nan(""));
    written.SetDouble(L"Good", 2.0);
    written.SetString(L"Later", L"kept");
    TestFiles::TempDir dir;
    for (const char *name : {"s.xml", "s.dat"}) {
        SCOPED_TRACE(name);
        EnginePropertiesWriter writer(&written);
        LogCapture log;
        ASSERT_TRUE(writer.Write(WidenString(dir.file(name))));
        EngineProperties read;
        EnginePropertiesParser parser(&read);
        ASSERT_TRUE(parser.ParsePropertiesFile(WidenString(dir.file(name))));
        EXPECT_EQ(read.GetString(L"Later"), L"kept");
        EXPECT_EQ(read.GetDouble(L"Good"), 2.0);
        bool xml = name == std::string("s.xml");
        // The binary form keeps the NaN entry, so HasDouble is true only for the .dat file.
        EXPECT_EQ(read.HasDouble(L"Bad"), !xml);
        EXPECT_EQ(log.contains("Bad Double is not finite"), xml);
    }
}

TEST(EnginePropertiesWriter, AFailedWriteLeavesTheOldFileAndIsReported) {
    TestFiles::TempDir dir;
    EngineProperties properties;
    properties.SetInteger(L"MusicVolume", 85);

    // A writer without properties fails with a fixed error text and creates no file.
    EnginePropertiesWriter nothing(nullptr);
    EXPECT_FALSE(nothing.Write(WidenString(dir.file("a.xml"))));
    EXPECT_EQ(nothing.GetErrorText(), L"Error: Cannot write NULL Properties Pointer.");
    EXPECT_FALSE(std::filesystem::exists(dir.file("a.xml")));

    // The binary form cannot hold this text; nothing may be written at all.
    TestFiles::writeFile(dir.file("old.dat"), "old contents");
    // A 70000-character string is too long for the binary form. The write must fail while old.dat
    // still holds its old contents.
    properties.SetString(L"Long", std::wstring(70000, L'x'));
    {
        EnginePropertiesWriter writer(&properties);
        LogCapture log;
        EXPECT_FALSE(writer.Write(WidenString(dir.file("old.dat"))));
        EXPECT_TRUE(writer.HasFailed());
        EXPECT_TRUE(log.contains("Vesk::EnginePropertiesWriter::Fail :Error: Text too long")) << log.text();
        EXPECT_EQ(TestFiles::readFile(dir.file("old.dat")), "old contents");
    }

    // A folder stands where the file goes: the rename over it fails and no temporary file is left.
    properties.SetString(L"Long", L"short now");
    for (const std::string name : {"taken.xml", "taken.dat"}) {
        SCOPED_TRACE(name);
        // Writing name/inside creates a folder named like the target file, with one file in it.
        TestFiles::writeFile(dir.file(name + "/inside"), "x");
        EnginePropertiesWriter writer(&properties);
        LogCapture log;
        EXPECT_FALSE(writer.Write(WidenString(dir.file(name))));
        // The log gives the target path in quotes, followed by the writer's own Fail message.
        EXPECT_TRUE(log.contains("cannot write \"" + dir.file(name) + "\"")) << log.text();
        EXPECT_TRUE(log.contains("Vesk::EnginePropertiesWriter::Fail :Error: Cannot write")) << log.text();
        EXPECT_EQ(TestFiles::readFile(dir.file(name + "/inside")), "x");
    }
    // Only the pre-made old.dat and the two folders remain, so no failed write in this test left a
    // temporary file or created a.xml.
    EXPECT_EQ(FolderEntries(dir.path()), (std::vector<std::string>{"old.dat", "taken.dat", "taken.xml"}));
}
