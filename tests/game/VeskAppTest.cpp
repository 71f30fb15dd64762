// What the application of this kind of game adds to the base: the line-breaking symbols from their file, the
// manifest and string table, and saving a file into the player's documents.
#include "game/application/VeskApp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "core/StringManager.h"
#include "core/Strings.h"
#include "game/frontend/screens/CopyFileToDocuments.h"
#include "kit/KitMiscTools.h"
#include "kit/PreEndSymbols.h"
#include "support/GameDriver.h"
#include "support/TestFiles.h"

namespace VeskAppTests {

using namespace Vesk;

namespace {

// Each test gets a fresh VeskApp from the driver's factory lambda. PreEndSymbols is reached only
// through static calls, so its table outlives any one app. The fixture empties it before and after
// every test so that one test's symbols cannot reach the next.
class VeskAppTest : public testing::Test {
protected:
    VeskAppTest() : mDriver([] { return std::make_unique<VeskApp>(); }) { PreEndSymbols::set(U""); }
    ~VeskAppTest() override { PreEndSymbols::set(U""); }

    // The path is relative to the driver's program folder. An ASSERT_TRUE inside a void helper
    // ends only this helper, so the calling test carries on after a failed write.
    void Write(const std::string &path, const std::string &text) {
        ASSERT_TRUE(TestFiles::writeFile(mDriver.ProgramFolder() + path, text));
    }
    VeskApp &App() { return mDriver.App<VeskApp>(); }
    // Any captured log line containing the fragment counts as a match. The tests use this where
    // only the presence of a message matters, not its whole wording.
    bool LogHas(const std::string &part) {
        for (const std::string &line : mDriver.LogLines())
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }

    GameDriver mDriver;
};

// Only the three symbols after the Part element should end up in the table, and each is checked
// below. The letter 'f' comes from the text before Part, so it is expected to be absent.
TEST_F(VeskAppTest, ThePreEndTextBecomesTheLineBreakingTable) {
    Write("Res/resdb/preEndSymbols.xml",
          "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<PreEnd>first<Part/>.)\xE3\x80\x82</PreEnd>\n");
    ASSERT_TRUE(mDriver.Start());
    App().LoadPreEndSymbols();
    EXPECT_TRUE(PreEndSymbols::isEnabled());
    // On failure, the symbol's code is streamed into the message, so the failing entry can be
    // identified.
    for (unsigned int symbol : {U'.', U')', U'\x3002'})
        EXPECT_TRUE(PreEndSymbols::contains(symbol)) << symbol;
    // The last PreEnd text wins.
    EXPECT_FALSE(PreEndSymbols::contains(U'f'));
}

// No file is written here. Loading must not stop the start: the table stays disabled and the log
// names the missing file.
TEST_F(VeskAppTest, WithoutThePreEndFileLinesBreakWithoutSymbols) {
    ASSERT_TRUE(mDriver.Start());
    App().LoadPreEndSymbols();
    EXPECT_FALSE(PreEndSymbols::isEnabled());
    EXPECT_TRUE(LogHas("preEndSymbols.xml"));
}

// The string table sits under res/resdb and a second manifest, own.xml, sits at the program-folder
// root. The string table must load whether or not a manifest does.
TEST_F(VeskAppTest, TheStringTableLoadsEvenWhenTheManifestDoesNot) {
    Write("res/resdb/strings.xml",
          "<?xml version=\"1.0\"?>\n<Stringlist lang=\"en\"><Text id=\"TT_A\">A text</Text></Stringlist>\n");
    Write("own.xml", "<ResourceManifest><Resources id=\"own\"/></ResourceManifest>\n");
    ASSERT_TRUE(mDriver.Start());
    // In the second case, an empty path with mGiven false stands for the game's own manifest,
    // which this folder lacks. LoadStrings returns false for it, yet TT_A still resolves.
    struct Case {
        const char *mName;
        std::wstring mPath;
        bool mGiven;
        bool mRead;
    } cases[] = {{"a given manifest", L"own.xml", true, true}, {"the game's manifest, missing", L"", false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mName);
        EXPECT_EQ(App().LoadStrings(c.mPath, c.mGiven), c.mRead);
        ASSERT_NE(App().GetStringManager(), nullptr);
        EXPECT_EQ(App().GetStringManager()->GetString(L"TT_A"), L"A text");
    }
    // The failed manifest is reported through this log line, not through the string table.
    EXPECT_TRUE(LogHas("Resourse.xml Error!!!"));
}

// XDG_DOCUMENTS_DIR points at a temporary folder, so the copy lands there, and an existing file of
// the same name is overwritten. Empty names, parent references and names with a separator are
// refused. A missing source is refused too and leaves no file behind.
TEST(CopyFileToDocumentsTest, CopiesOverAFileOfThatNameAndRefusesPaths) {
    TestFiles::TempDir documents, source;
    setenv("XDG_DOCUMENTS_DIR", documents.path().c_str(), 1);
    ASSERT_TRUE(TestFiles::writeFile(source.file("track.ogg"), "music"));
    ASSERT_TRUE(TestFiles::writeFile(documents.file("track.ogg"), "older"));
    EXPECT_TRUE(CopyFileToDocuments(WidenString(source.file("track.ogg")), L"track.ogg"));
    EXPECT_EQ(TestFiles::readFile(documents.file("track.ogg")), "music");
    for (const wchar_t *name : {L"", L"..", L"../track.ogg", L"sub/track.ogg"}) {
        SCOPED_TRACE(NarrowString(name));
        EXPECT_FALSE(CopyFileToDocuments(WidenString(source.file("track.ogg")), name));
    }
    EXPECT_FALSE(CopyFileToDocuments(WidenString(source.file("missing.ogg")), L"missing.ogg"));
    EXPECT_FALSE(KitMiscTools::fileExists(documents.file("missing.ogg")));
    // The environment variable is process-wide, so it is cleared again for the tests that follow.
    unsetenv("XDG_DOCUMENTS_DIR");
}

}  // namespace

}  // namespace VeskAppTests
