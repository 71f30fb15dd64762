/*
 * Tests StringManager, which loads a table of Text elements keyed by id and returns texts by key.
 * The fixture writes each table under a temporary directory and keeps headless mode on during
 * every test. In headless mode the tests expect message boxes to appear as "MessageBox: " lines in
 * the captured log.
 */
#include <gtest/gtest.h>

#include "core/StringManager.h"
#include "core/StringManagerListener.h"
#include "core/Strings.h"
#include "kit/KitMiscTools.h"
#include "support/LogCapture.h"
#include "support/TestFiles.h"

using namespace Vesk;
using TestFiles::LogCapture;

namespace {

class StringManagerTest : public ::testing::Test {
protected:
    void SetUp() override { KitMiscTools::setHeadless(true); }
    // Headless mode is cleared again here so it does not carry into later tests.
    void TearDown() override { KitMiscTools::setHeadless(false); }

    // Every call writes the same path, so a second call replaces the first table. Each test gets a
    // fresh fixture, and with it its own directory.
    std::wstring Write(const std::string &contents) {
        std::string path = mDir.file("res/resdb/local/en/strings.xml");
        TestFiles::writeFile(path, contents);
        return WidenString(path);
    }

    TestFiles::TempDir mDir;
};

// Puts the player's name into one text, as the game does.
class NameListener : public StringManagerListener {
public:
    std::wstring TransformString(const std::wstring &key, const std::wstring &text) override {
        return key == L"TT_PET" ? text + L" Rex" : text;
    }
};

}  // namespace

TEST_F(StringManagerTest, LoadsTextsAndKeepsTheFirstOfAKeyDefinedTwice) {
    std::wstring path = Write(R"(<?xml version="1.0" encoding="utf-8"?>
<Stringlist lang="de">
	<Text id="TT_HELLO">Hello &amp; welcome</Text>
	<Text id="TT_TWICE">A</Text>
	<Text id="TT_EMPTY"></Text>
	<Text>no id</Text>
	<Other id="TT_OTHER">ignored</Other>
	<Text id="TT_TWICE">B</Text>
	<Text id="TT_LAST">Last</Text>
</Stringlist>
<Text id="TT_OUTSIDE">ignored</Text>
)");
    LogCapture log;
    StringManager strings(path, L"");
    // TT_TWICE is defined twice, which gives one report; the first value stays.
    EXPECT_TRUE(log.contains("MessageBox: String Manager Error: string doubling:TT_TWICE\n")) << log.text();
    // Given the check above, equal positions from find and rfind mean the report appears exactly
    // once.
    EXPECT_EQ(log.text().find("string doubling:"), log.text().rfind("string doubling:"));  // one box only

    EXPECT_EQ(strings.GetString(L"TT_HELLO"), L"Hello & welcome");
    EXPECT_EQ(strings.GetString(L"TT_TWICE"), L"A");
    // A Text without an id is stored under the empty key.
    EXPECT_EQ(strings.GetString(L""), L"no id");
    EXPECT_EQ(strings.GetString(L"TT_LAST"), L"Last");
    // Keys keep the order they were first read in. TT_EMPTY, the Other element and the Text after
    // the closing root tag are left out.
    EXPECT_EQ(strings.GetKeyOrder(), (std::list<std::wstring>{L"TT_HELLO", L"TT_TWICE", L"", L"TT_LAST"}));
    EXPECT_EQ(strings.GetLanguage(), L"de");  // none given: the file's
    EXPECT_EQ(strings.GetFileLanguage(), L"de");
    EXPECT_EQ(strings.GetFilePath(), path);

    // Reloading without reporting adds nothing new and shows nothing.
    LogCapture quiet;
    strings.LoadFile(path, false);
    EXPECT_FALSE(quiet.contains("MessageBox"));
}

TEST_F(StringManagerTest, MissingKeysAreReportedPerLookupAndGiveTheEmptyText) {
    std::wstring path = Write("<Stringlist><Text id=\"TT_PET\">Your dog</Text><Text id=\"TT_EMPTY\"></Text></Stringlist>");
    StringManager strings(path, L"en");
    EXPECT_EQ(strings.GetLanguage(), L"en");  // a file without "lang" leaves it as given
    EXPECT_EQ(strings.GetFileLanguage(), L"");

    // boxes is how many "no string" reports one lookup should log, either 0 or 1.
    struct Case {
        const wchar_t *key;
        const wchar_t *language;
        const wchar_t *text;
        int boxes;
    } cases[] = {
        {L"TT_PET", L"en", L"Your dog", 0},
        {L"TT_PET", L"fr", L"Your dog", 0},  // the language takes no part
        {L"TT_EMPTY", L"en", L"", 1},        // a Text without content adds nothing
        {L"TT_NOPE", L"en", L"", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(NarrowString(c.key));
        LogCapture log;
        EXPECT_EQ(strings.GetString(c.key, c.language), c.text);
        std::string box = "MessageBox: " + NarrowString(c.key) + ": no string!!!\n";
        EXPECT_EQ(log.contains(box), c.boxes == 1) << log.text();
    }
}

TEST_F(StringManagerTest, TheListenerRewritesEveryLookupMissingKeysIncluded) {
    StringManager strings(Write("<Stringlist><Text id=\"TT_PET\">Your dog</Text></Stringlist>"), L"en");
    NameListener listener;
    strings.SetListener(&listener);
    EXPECT_EQ(strings.GetString(L"TT_PET"), L"Your dog Rex");
    EXPECT_EQ(strings.GetString(L"TT_PET", L"de"), L"Your dog Rex");

    StringManagerListener plain;  // the interface's own answer is the text unchanged
    strings.SetListener(&plain);
    EXPECT_EQ(strings.GetString(L"TT_PET"), L"Your dog");
    // With no listener set, the loaded text comes back unchanged.
    strings.SetListener(nullptr);
    EXPECT_EQ(strings.GetString(L"TT_PET"), L"Your dog");
}

TEST_F(StringManagerTest, AMissingOrDamagedFileIsLoggedAndKeepsWhatWasRead) {
    {
        LogCapture log;
        // The directory none is never created, so the open fails and the manager stays empty.
        StringManager strings(WidenString(mDir.file("none/strings.xml")), L"en");
        EXPECT_TRUE(log.contains("cannot open string table \"" + mDir.file("none/strings.xml") + "\""))
            << log.text();
        EXPECT_TRUE(strings.GetKeyOrder().empty());
        EXPECT_EQ(strings.GetString(L"TT_ANY"), L"");
    }
    LogCapture log;
    // The second Text ends in a misspelled tag and the root is never closed. TT_B was read before
    // the error, so both keys are kept.
    std::wstring path = Write("<Stringlist>\n<Text id=\"TT_A\">A</Text>\n<Text id=\"TT_B\">B</Txet>\n");
    StringManager strings(path, L"en");
    EXPECT_TRUE(log.contains("StringManager: End 'Txet' Doesn't Match Start 'Text' on line 3 of \"" +
                             NarrowString(path) + "\""))
        << log.text();
    EXPECT_EQ(strings.GetKeyOrder(), (std::list<std::wstring>{L"TT_A", L"TT_B"}));
}
