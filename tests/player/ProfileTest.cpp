// The player file: key forms, the file's form, reading damaged files, the checksum, and saves that must
// never cost a good file or backup.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <unistd.h>

#include "PlayerFilesTest.h"
#include "RenameFault.h"
#include "core/Strings.h"
#include "player/Profile.h"
#include "support/LogCapture.h"

using namespace Vesk;
using TestFiles::readFile;
using TestFiles::writeFile;

namespace {

// Every file the profile writes starts with these three bytes, the UTF-8 byte order mark, so each
// expected text below begins with them; a file holding nothing but them must still read as
// damaged.
const std::string kByteOrderMark = "\xEF\xBB\xBF";

class ProfileTest : public PlayerFilesTest {
protected:
    // The file the profile writes, as text.
    std::string Written(const Profile &profile) {
        // Writes to a file outside the users folder, so neither the player file nor its backup
        // changes; a failed write is reported through EXPECT_TRUE and the test goes on with
        // whatever the path then holds.
        std::string path = mDir.file("written.xml");
        EXPECT_TRUE(profile.WriteFile(WidenString(path)));
        return readFile(path);
    }

    // A saved player 0 named "Ann" with a value of each kind in slot 0.
    std::string SaveSamplePlayer() {
        // The returned text is the good file that later tests damage or compare against. The
        // values are picked for the checksum test: 70000 lies above 65536, so adding 65536 gives
        // 135536 with the same low 16 bits, and 3.25 can move to 3.75 without crossing an integer.
        Profile &profile = Profile::Instance();
        EXPECT_TRUE(profile.CreateUser(0, L"Ann"));
        profile.SetInt(L"count", 70000);
        profile.SetFloat(L"angle", 3.25);
        profile.SetBool(L"door", true);
        profile.SetString(L"item", L"CH1-MALTESE-CROSS");
        EXPECT_TRUE(profile.Save());
        return readFile(PlayerFile(0));
    }
};

// Replaces only the first occurrence of `from`; when it is absent the test fails but the text
// comes back unchanged, so the caller still gets a file to write.
std::string Replaced(std::string text, const std::string &from, const std::string &to) {
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

// The expected text shows slot keys prefixed "SLOT3_" while zCRC32 and UserName stay bare, values
// grouped by kind (integers, floats, strings, bools), each group in key order.
TEST_F(ProfileTest, WritesSlotKeysBesideTheBareChecksumAndNameInTheFilesForm) {
    Profile &profile = Profile::Instance();
    // Set before CreateUser, so every value set below lands under the slot 3 prefix.
    CurrentSlotIndex = 3;
    profile.CreateUser(0, L"Ann");
    // The same key "X" is set as a bool, an integer and a string; each kind keeps its own value,
    // giving three SLOT3_X lines in the file.
    profile.SetBool(L"X", true);
    profile.SetInt(L"X", -5);
    profile.SetFloat(L"tenth", 0.1);
    // Comes back as 999999995904.000000, the nearest single-precision value to 1.0e12, written
    // with six decimals.
    profile.SetFloat(L"big", 1.0e12);
    // The escapes in the expected text cover <, >, & and the quote, and the second of two spaces
    // becomes &nbsp;.
    profile.SetString(L"X", L"a <b> & \"c\"  d");
    EXPECT_EQ(profile.GetInt(L"missing", 4), 4);
    EXPECT_EQ(profile.GetString(L"UserName", L""), L"Ann");
    ASSERT_TRUE(profile.Save());

    // Save stores the checksum, so the expected text takes the computed value instead of a fixed
    // number.
    std::string checksum = std::to_string(profile.GetInt(L"zCRC32", 0));
    EXPECT_EQ(readFile(PlayerFile(0)),
              kByteOrderMark +
                  "<Profile>\n"
                  "\t<Integer id=\"SLOT3_X\" value=\"-5\" />\n"
                  "\t<Integer id=\"zCRC32\" value=\"" + checksum + "\" />\n"
                  "\t<Float id=\"SLOT3_big\" value=\"999999995904.000000\" />\n"
                  "\t<Float id=\"SLOT3_tenth\" value=\"0.100000\" />\n"
                  "\t<String id=\"SLOT3_X\" value=\"a &lt;b&gt; &amp; &quot;c&quot; &nbsp;d\" />\n"
                  "\t<String id=\"UserName\" value=\"Ann\" />\n"
                  "\t<Bool id=\"SLOT3_X\" value=\"1\" />\n"
                  "</Profile>\n");

    // Another slot sees none of slot 3's values, but the same name.
    CurrentSlotIndex = 1;
    // Slot 1 finds nothing under SLOT1_X, so the defaults come back, while the bare UserName is
    // the same from any slot.
    EXPECT_FALSE(profile.GetBool(L"X", false));
    EXPECT_EQ(profile.GetInt(L"X", 0), 0);
    EXPECT_EQ(profile.GetString(L"UserName", L""), L"Ann");
}

TEST_F(ProfileTest, ClearingOneSlotKeepsTheOtherSlotsTheChecksumAndTheName) {
    Profile &profile = Profile::Instance();
    profile.CreateUser(0, L"Ann");
    for (int slot : {1, 3}) {
        CurrentSlotIndex = slot;
        profile.SetInt(L"i", slot);
        profile.SetBool(L"b", true);
        profile.SetFloat(L"f", 1.5);
        profile.SetString(L"s", L"v");
    }
    // Stored so there is a zCRC32 entry whose survival Clear(false) can be checked on.
    profile.StoreChecksum();

    // The loop ended in slot 3, so Clear(false) removes only the SLOT3_ keys and keeps slot 1, the
    // checksum and the name.
    profile.Clear(false);
    std::string text = Written(profile);
    EXPECT_EQ(text.find("SLOT3_"), std::string::npos);
    for (const char *kept : {"SLOT1_i", "SLOT1_b", "SLOT1_f", "SLOT1_s", "zCRC32", "UserName\" value=\"Ann"})
        EXPECT_NE(text.find(kept), std::string::npos) << kept;

    // Clear(true) removes every slot's values and the checksum alike; only UserName remains.
    profile.Clear(true);
    EXPECT_EQ(Written(profile), kByteOrderMark + "<Profile>\n\t<String id=\"UserName\" value=\"Ann\" />\n</Profile>\n");
}

TEST_F(ProfileTest, ReadsValuesAsTheCLibraryConvertsThemAndKeepsTheFirstOfAKey) {
    // Off, so keys are read and looked up bare and match the ids written by hand, with no SLOT0_
    // prefix.
    SlotKeysEnabled = false;
    ASSERT_TRUE(writeFile(mDir.file("p.xml"),
                          "<Profile>\n"
                          "<Integer id=\"a\" value=\"7\"/><Integer id=\"a\" value=\"8\"/>\n"
                          "<Integer id=\"spaced\" value=\"  -12abc\"/><Integer id=\"word\" value=\"x\"/>\n"
                          "<Integer id=\"huge\" value=\"99999999999\"/><Integer id=\"noValue\"/>\n"
                          "<Bool id=\"one\" value=\"1\"/><Bool id=\"mixed\" value=\"True\"/>\n"
                          "<Bool id=\"yes\" value=\"yes\"/><Float id=\"f\" value=\" 2.5e1x\"/>\n"
                          "<String id=\"s\" value=\"a&amp;b&cr;c\"/>\n"
                          "<Other id=\"o\" value=\"1\"><Integer id=\"nested\" value=\"3\"/></Other>\n"
                          "</Profile>\n"));
    // A separate Profile, not the singleton, reads the file directly, with no player loaded and
    // the player folder untouched.
    Profile profile;
    ASSERT_TRUE(profile.ReadFile(WidenString(mDir.file("p.xml"))));
    // Of the two "a" entries the first, 7, is kept. Below: leading blanks are skipped and trailing
    // junk ignored ("  -12abc" gives -12), a word gives 0 and not the default, an overflow gives
    // INT_MAX, a missing value attribute gives the default, an unknown element's id is not read
    // while an Integer nested inside it is.
    EXPECT_EQ(profile.GetInt(L"a", 0), 7);
    EXPECT_EQ(profile.GetInt(L"spaced", 0), -12);
    EXPECT_EQ(profile.GetInt(L"word", 1), 0);
    EXPECT_EQ(profile.GetInt(L"huge", 0), INT_MAX);
    EXPECT_EQ(profile.GetInt(L"noValue", 42), 42);
    EXPECT_EQ(profile.GetInt(L"o", 42), 42);
    EXPECT_EQ(profile.GetInt(L"nested", 0), 3);
    EXPECT_TRUE(profile.GetBool(L"one", false));
    EXPECT_FALSE(profile.GetBool(L"mixed", true));
    EXPECT_TRUE(profile.GetBool(L"yes", false));
    EXPECT_DOUBLE_EQ(profile.GetFloat(L"f", 0), 25.0);
    EXPECT_EQ(profile.GetString(L"s", L""), L"a&b\nc");
}

// Each case must fail to read, leave no values behind and log the file's path.
TEST_F(ProfileTest, ADamagedOrMissingFileReadsAsNoValuesAtAll) {
    const std::string whole = kByteOrderMark + "<Profile>\n\t<Integer id=\"a\" value=\"1\" />\n"
                                               "\t<Integer id=\"b\" value=\"2\" />\n</Profile>\n";
    struct Case {
        const char *what;
        std::string contents;
    } cases[] = {
        {"empty", ""},
        {"byte-order mark only", kByteOrderMark},
        {"cut inside a tag", whole.substr(0, whole.find("\"2\""))},
        {"cut between elements", whole.substr(0, whole.find("</Profile>"))},
        {"binary garbage", std::string("\x7f\x00\xff\xfe<\x01\x02>>\x00\x00<<", 14)},
        {"another root", "<Settings><Integer id=\"a\" value=\"1\"/></Settings>"},
        {"two roots", "<Profile><Integer id=\"a\" value=\"1\"/></Profile><Profile></Profile>"},
        {"mismatched end", "<Profile><Integer id=\"a\" value=\"1\"></Bool></Profile>"},
    };
    SlotKeysEnabled = false;
    Profile profile;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(writeFile(mDir.file("p.xml"), c.contents));
        // Set before each read, so the test shows a failed read dropping values the profile
        // already held, not just adding none.
        profile.SetInt(L"a", 9);
        TestFiles::LogCapture log;
        EXPECT_FALSE(profile.ReadFile(WidenString(mDir.file("p.xml"))));
        EXPECT_EQ(profile.GetInt(L"a", -1), -1);
        EXPECT_TRUE(log.contains(mDir.file("p.xml"))) << log.text();
    }

    // Missing, or larger than any player file: refused before anything is read.
    ASSERT_TRUE(writeFile(mDir.file("huge.xml"), whole));
    // Grows the file one byte past Profile::kMaxFileSize, so its size alone gets it refused.
    ASSERT_EQ(truncate(mDir.file("huge.xml").c_str(), off_t(Profile::kMaxFileSize) + 1), 0);
    for (const char *name : {"missing.xml", "huge.xml"}) {
        TestFiles::LogCapture log;
        EXPECT_FALSE(profile.ReadFile(WidenString(mDir.file(name))));
        EXPECT_TRUE(log.contains(mDir.file(name))) << log.text();
    }
}

TEST_F(ProfileTest, AwkwardValuesSurviveASaveAndStillMatchTheirChecksum) {
    Profile &profile = Profile::Instance();
    profile.CreateUser(0, L"Ann");
    std::wstring everyUnit;
    // Every UTF-16 code unit from 1 to 0xFFFF in one string.
    for (wchar_t c = 1; c <= 0xFFFF; ++c)
        everyUnit += c;
    // A key full of quotes, angle brackets, ampersands, control characters and non-ASCII units,
    // all of which must survive as an attribute.
    std::wstring oddKey = L"  key \"with\" <all> & 'sorts'\n\t\x7F\xE9\x416\xFFFF";
    profile.SetString(L"every", everyUnit);
    profile.SetString(oddKey, L"x");
    profile.SetString(L"beyond", std::wstring(1, wchar_t(0x1F600)) + std::wstring(1, wchar_t(0)) + L"end");
    // Floats that round across an integer when written with six decimals.
    const double floats[] = {0.9999999, 2.99999999, -0.9999999, 65535.9999999, 1.0e12, 1.0e300, -1.0e300, 0.1};
    for (size_t i = 0; i < std::size(floats); ++i)
        profile.SetFloat(L"f" + std::to_wstring(i), floats[i]);
    profile.SetFloat(L"nan", NAN);
    // The reload must still match its checksum although values such as 0.9999999 are written with
    // six decimals as 1.000000, across an integer, and NAN is among them.
    ASSERT_TRUE(profile.Save());
    std::wstring beyond = profile.GetString(L"beyond", L"");

    ASSERT_TRUE(profile.LoadUser(0));
    EXPECT_TRUE(profile.HasValidChecksum());
    EXPECT_EQ(profile.GetString(oddKey, L""), L"x");
    EXPECT_EQ(profile.GetString(L"beyond", L"?"), beyond);
    // Units the file cannot carry come back as U+FFFD, as they were kept in memory.
    std::wstring reread = profile.GetString(L"every", L"");
    ASSERT_EQ(reread.size(), everyUnit.size());
    for (size_t i = 0; i < reread.size(); ++i) {
        wchar_t c = everyUnit[i];
        // Surrogates 0xD800 to 0xDFFF and the byte order mark unit 0xFEFF are the only units
        // expected back as U+FFFD.
        wchar_t expected = (c >= 0xD800 && c <= 0xDFFF) || c == 0xFEFF ? 0xFFFD : c;
        if (reread[i] != expected)
            ADD_FAILURE() << "unit " << std::hex << unsigned(c) << " came back as " << unsigned(reread[i]);
    }
    EXPECT_EQ(beyond, L"\xFFFD\xFFFD" L"end");
    // The last of the floats, f7, which rounds to no integer, must read back as 0.1.
    EXPECT_DOUBLE_EQ(profile.GetFloat(L"f7", 0), 0.1);
}

// Each case edits one spot of the saved file and states whether the checksum still matches: 70000
// to 135536 keeps the low 16 bits and stays valid, 70000 to 70001 does not; 3.25 to 3.75 keeps the
// integer 3, 3.25 to 4.25 does not; any key, string or flag change breaks it.
TEST_F(ProfileTest, TheChecksumCoversKeysValuesAndTheLow16BitsOfNumbers) {
    const std::string saved = SaveSamplePlayer();
    const std::string checksum = std::to_string(Profile::Instance().GetInt(L"zCRC32", 0));
    struct Case {
        const char *what;
        std::string from, to;
        bool valid;
    } cases[] = {
        {"unchanged", "", "", true},
        {"integer by 65536", "value=\"70000\"", "value=\"135536\"", true},
        {"integer by one", "value=\"70000\"", "value=\"70001\"", false},
        {"float within its integer", "value=\"3.250000\"", "value=\"3.750000\"", true},
        {"float across an integer", "value=\"3.250000\"", "value=\"4.250000\"", false},
        {"flag", "<Bool id=\"SLOT0_door\" value=\"1\"", "<Bool id=\"SLOT0_door\" value=\"0\"", false},
        {"string", "MALTESE", "MALTEZE", false},
        {"key", "SLOT0_count", "SLOT0_Count", false},
        {"empty-profile checksum on values",
         "value=\"" + checksum + "\"", "value=\"" + std::to_string(int32_t(Profile::kEmptyChecksum)) + "\"", false},
        {"no checksum", "<Integer id=\"zCRC32\" value=\"" + checksum + "\" />", "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The "unchanged" case has an empty `from` and writes the saved text as it is.
        ASSERT_TRUE(writeFile(mDir.file("p.xml"), c.from.empty() ? saved : Replaced(saved, c.from, c.to)));
        Profile profile;
        ASSERT_TRUE(profile.ReadFile(WidenString(mDir.file("p.xml"))));
        EXPECT_EQ(profile.HasValidChecksum(), c.valid);
    }

    // Only a profile without values may carry the empty-profile value.
    Profile empty;
    // Starts non-empty to show that Serialize replaces the output instead of appending: an empty
    // profile yields no units.
    std::vector<uint16_t> units{1, 2};
    empty.Serialize(units);
    EXPECT_TRUE(units.empty());
    // With no zCRC32 stored even an empty profile fails its check; after StoreChecksum it holds
    // kEmptyChecksum and passes.
    EXPECT_FALSE(empty.HasValidChecksum());
    empty.StoreChecksum();
    EXPECT_EQ(uint32_t(empty.GetInt(L"zCRC32", 0)), Profile::kEmptyChecksum);
    EXPECT_TRUE(empty.HasValidChecksum());
}

TEST_F(ProfileTest, AFailedLoadLeavesNoPlayerSoTheNextSaveCostsNothing) {
    const std::string good = SaveSamplePlayer();
    // The second save backs up the first, so from here the backup equals the good text.
    ASSERT_TRUE(Profile::Instance().Save());  // the backup now holds the sample too
    struct Case {
        const char *what;
        std::string contents;
    } cases[] = {
        {"cut short", good.substr(0, good.size() / 2)},
        {"emptied", ""},
        {"garbage", "\x01\x02\x03 not a profile"},
    };
    Profile &profile = Profile::Instance();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(writeFile(PlayerFile(0), c.contents));
        // A failed load must leave no player, so the Save below refuses and neither the damaged
        // file nor the good backup is touched.
        EXPECT_FALSE(profile.LoadUser(0));
        EXPECT_EQ(profile.GetUserId(), -1);
        EXPECT_EQ(profile.GetUserName(), L"");
        EXPECT_FALSE(profile.Save());
        EXPECT_EQ(readFile(PlayerFile(0)), c.contents);
        EXPECT_EQ(readFile(BackupFile(0)), good);
    }
}

TEST_F(ProfileTest, AFileFailingItsChecksumIsNeverCopiedOverItsBackup) {
    const std::string good = SaveSamplePlayer();
    Profile &profile = Profile::Instance();
    ASSERT_TRUE(profile.Save());
    ASSERT_EQ(readFile(BackupFile(0)), good);

    // Damaged outside the game, yet still readable: it loads, and the next save writes a fresh file.
    ASSERT_TRUE(writeFile(PlayerFile(0), Replaced(good, "MALTESE", "MALTEZE")));
    ASSERT_TRUE(profile.LoadUser(0));
    // Backup refuses a file that fails its checksum, and the Save that follows writes a fresh file
    // while the good backup stays.
    EXPECT_FALSE(profile.Backup());
    ASSERT_TRUE(profile.Save());
    EXPECT_EQ(readFile(BackupFile(0)), good);
    ASSERT_TRUE(profile.LoadUser(0));
    EXPECT_TRUE(profile.HasValidChecksum());

    // A good file is backed up as it was before the save.
    const std::string before = readFile(PlayerFile(0));
    // With a valid file, the save first copies the file as it was into the backup.
    profile.SetInt(L"count", 1);
    ASSERT_TRUE(profile.Save());
    EXPECT_EQ(readFile(BackupFile(0)), before);
}

TEST_F(ProfileTest, AFailedWriteIsReportedAndLeavesTheOldFile) {
    const std::string good = SaveSamplePlayer();
    Profile &profile = Profile::Instance();
    profile.SetInt(L"count", 1);
    {
        // Fails any rename touching the player file, so the save cannot put its new file in place;
        // the old file must stay and no temporary file may remain.
        RenameFault fault("users/User_0.xml");
        EXPECT_FALSE(profile.Save());
    }
    EXPECT_EQ(readFile(PlayerFile(0)), good);
    for (const auto &entry : std::filesystem::directory_iterator(mDir.file("users")))
        EXPECT_EQ(entry.path().filename().string().find(".kit-tmp-"), std::string::npos) << entry.path();

    // A folder that cannot be made.
    ASSERT_TRUE(writeFile(mDir.file("plain"), "x"));
    // "plain" is a file, so a folder beneath it cannot be made and the save fails.
    profile.SetFolder(WidenString(mDir.file("plain/")));
    EXPECT_FALSE(profile.Save());
}

TEST_F(ProfileTest, ASaveWhoseBackupFailsIsWrittenAndReportedSo) {
    SaveSamplePlayer();
    Profile &profile = Profile::Instance();
    ASSERT_TRUE(profile.Save());
    const std::string backup = readFile(BackupFile(0));
    profile.SetInt(L"count", 1);
    {
        RenameFault fault("users/bcp/User_0.xml");
        TestFiles::LogCapture log;
        EXPECT_FALSE(profile.Save());
        EXPECT_TRUE(log.contains("the backup of \"" + PlayerFile(0) + "\" failed")) << log.text();
    }
    EXPECT_EQ(readFile(BackupFile(0)), backup);
    ASSERT_TRUE(profile.LoadUser(0));
    EXPECT_EQ(profile.GetInt(L"count", 0), 1);
    // The next save catches the backup up.
    EXPECT_TRUE(profile.Save());
    EXPECT_NE(readFile(BackupFile(0)), backup);
}

TEST_F(ProfileTest, AFileThatCannotBeReadIsNotTakenForDamaged) {
    SaveSamplePlayer();
    Profile &profile = Profile::Instance();
    ASSERT_TRUE(profile.Save());
    struct Case {
        const char *what;
        std::string contents;  // empty: every read fails with an I/O error
        Profile::ReadStatus status;
    } cases[] = {
        {"unreadable", "", Profile::ReadStatus::kUnreadable},
        {"damaged", "<Profile><Integer", Profile::ReadStatus::kDamaged},
        {"missing", "-", Profile::ReadStatus::kMissing},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the previous case's file, so the missing case leaves no file at all.
        std::filesystem::remove(PlayerFile(1));
        if (c.contents.empty()) {
            // A link to /proc/self/mem opens, but every read through it fails with an I/O error,
            // which must be told apart from damage and absence.
            std::filesystem::create_symlink("/proc/self/mem", PlayerFile(1));
        } else if (c.contents != "-") {
            ASSERT_TRUE(writeFile(PlayerFile(1), c.contents));
        }
        EXPECT_FALSE(profile.LoadUser(1));
        EXPECT_EQ(profile.GetReadStatus(), c.status);
    }
    // A save whose file cannot be read for its backup keeps the backup and says so.
    ASSERT_TRUE(profile.LoadUser(0));
    const std::string backup = readFile(BackupFile(0));
    std::filesystem::remove(PlayerFile(0));
    std::filesystem::create_symlink("/proc/self/mem", PlayerFile(0));
    EXPECT_FALSE(profile.Save());
    EXPECT_EQ(readFile(BackupFile(0)), backup);
    ASSERT_TRUE(profile.LoadUser(0));
    EXPECT_EQ(profile.GetReadStatus(), Profile::ReadStatus::kRead);
}

TEST_F(ProfileTest, PlayerFilesAndBackupsMoveAndGoTogether) {
    Profile &profile = Profile::Instance();
    // Paths of the per-slot files and their backups for a given player and slot.
    auto slotFile = [&](int user, int slot) { return NarrowString(profile.GetFilePath(user, slot)); };
    auto slotBackup = [&](int user, int slot) { return NarrowString(profile.GetBackupPath(user, slot)); };
    // Each file holds its own path as text, so after the moves its contents tell which file it
    // came from.
    for (const std::string &path : {PlayerFile(0), BackupFile(0), PlayerFile(1), BackupFile(1), slotFile(1, 2),
                                    slotBackup(1, 2), PlayerFile(2), slotFile(2, 4), slotBackup(2, 4)})
        ASSERT_TRUE(writeFile(path, path));

    // Player 0's files go, then players 1 and 2 each move down one number, carrying their slot
    // files and backups along.
    EXPECT_TRUE(profile.DeleteUserFiles(0));
    EXPECT_TRUE(profile.MoveUser(1, 0));
    EXPECT_TRUE(profile.MoveUser(2, 1));
    EXPECT_EQ(readFile(PlayerFile(0)), PlayerFile(1));
    EXPECT_EQ(readFile(BackupFile(0)), BackupFile(1));
    EXPECT_EQ(readFile(slotFile(0, 2)), slotFile(1, 2));
    EXPECT_EQ(readFile(slotBackup(0, 2)), slotBackup(1, 2));
    EXPECT_EQ(readFile(PlayerFile(1)), PlayerFile(2));
    EXPECT_EQ(readFile(slotFile(1, 4)), slotFile(2, 4));
    EXPECT_EQ(readFile(slotBackup(1, 4)), slotBackup(2, 4));
    // Player 2 had no backups: none of player 1's stays behind for it.
    EXPECT_FALSE(std::filesystem::exists(BackupFile(1)));
    // Player 2 had no slot 2 files, so player 1's slot 2 files must not survive the move of 2 onto
    // 1.
    EXPECT_FALSE(std::filesystem::exists(slotFile(1, 2)));
    EXPECT_FALSE(std::filesystem::exists(slotBackup(1, 2)));
    EXPECT_FALSE(std::filesystem::exists(PlayerFile(2)));

    EXPECT_TRUE(profile.DeleteUserFiles(1));
    for (const std::string &path : {PlayerFile(1), slotFile(1, 4), slotBackup(1, 4)})
        EXPECT_FALSE(std::filesystem::exists(path)) << path;
    // Deleting again, with no files left, and moving a player that has no files both return false.
    EXPECT_FALSE(profile.DeleteUserFiles(1));
    EXPECT_FALSE(profile.MoveUser(5, 6));
}
