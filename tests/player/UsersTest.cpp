// The players: counting, adding, selecting, deleting with renumbering, and the start-up integrity pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>

#include "PlayerFilesTest.h"
#include "RenameFault.h"
#include "core/Strings.h"
#include "player/Profile.h"
#include "player/Users.h"
#include "support/LogCapture.h"

using namespace Vesk;
using TestFiles::readFile;
using TestFiles::writeFile;

namespace {

class UsersTest : public PlayerFilesTest {
protected:
    // Players named by the list, each saved twice so that it has a backup, none selected afterwards.
    void AddPlayers(const std::vector<std::wstring> &names) {
        // Because this helper returns void, an ASSERT failure here leaves only the helper; the
        // calling test keeps running with fewer players.
        for (const std::wstring &name : names)
            ASSERT_TRUE(AddUser(name));
        // AddUser leaves the newly added player selected. Both the loaded profile and
        // CurrentUserId are reset together, so tests start with no player in memory and no number
        // selected.
        Profile::Instance().LoadUser(-1);
        CurrentUserId = -1;
    }

    // Lists names in number order, as GetUserNames reports them, stopping at the first missing
    // file.
    std::vector<std::wstring> Names() {
        std::vector<std::wstring> names;
        GetUserNames(names);
        return names;
    }

    // Reads the name straight from the player's backup copy, so a test can check that the backup
    // moved along with its player.
    std::wstring BackupName(int user) {
        std::wstring name;
        ReadUserName(WidenString(BackupFile(user)), name);
        return name;
    }

    // The default of -99 tells a missing LastUserId apart from -1, which is stored when no player
    // is selected.
    int LastUserId() const { return mSettings.GetInteger(L"LastUserId", -99); }
};

}  // namespace

// With no player files there is nothing to count, check or select.
TEST_F(UsersTest, PlayersAreCountedUpToTheFirstGap) {
    EXPECT_EQ(GetUserCount(), 0);
    EXPECT_TRUE(Names().empty());
    EXPECT_FALSE(CheckProfiles());
    EXPECT_FALSE(SelectLastUser());

    // Players 0 and 3 carry a name, player 1 has none, and number 2 is missing.
    for (int user : {0, 3})
        ASSERT_TRUE(writeFile(PlayerFile(user), "<Profile><String id=\"UserName\" value=\"P\"/></Profile>"));
    ASSERT_TRUE(writeFile(PlayerFile(1), "<Profile></Profile>"));
    // Counting stops at the gap at number 2, so player 3 is not counted: the count is 2.
    EXPECT_EQ(GetUserCount(), 2);
    // A file without a UserName entry is still a player; its name is empty.
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"P", L""}));
}

TEST_F(UsersTest, AddingAndSelectingKeepsEachPlayersState) {
    ASSERT_TRUE(AddUser(L"Ann"));
    EXPECT_EQ(CurrentUserId, 0);
    // Ann's progress is written while she is loaded. Finding 5 again after selecting her shows
    // that adding Bob saved her before loading him.
    Profile::Instance().SetInt(L"progress", 5);
    ASSERT_TRUE(AddUser(L"Bob"));
    EXPECT_EQ(CurrentUserId, 1);
    EXPECT_EQ(LastUserId(), 1);
    EXPECT_EQ(GetCurrentUserName(), L"Bob");
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"Ann", L"Bob"}));
    EXPECT_EQ(BackupName(1), L"Bob");

    // Number 2 is past the last player, so the selection fails and Bob stays selected.
    EXPECT_FALSE(SelectUser(2));
    EXPECT_EQ(CurrentUserId, 1);
    ASSERT_TRUE(SelectUser(0));
    EXPECT_EQ(LastUserId(), 0);
    EXPECT_EQ(GetCurrentUserName(), L"Ann");
    EXPECT_EQ(Profile::Instance().GetInt(L"progress", 0), 5);
}

TEST_F(UsersTest, SelectLastUserStaysWithinThePlayers) {
    AddPlayers({L"A", L"B", L"C"});
    // `stored` says whether LastUserId is written at all. A value above the last player is clamped
    // to the last (7 becomes 2). A missing value or -1 also ends on the last player, while
    // anything below -1 selects nobody.
    struct Case {
        const char *what;
        bool stored;
        int lastUserId;
        bool selected;
        int user;
    } cases[] = {
        {"kept", true, 1, true, 1},
        {"beyond the last", true, 7, true, 2},
        {"missing", false, 0, true, 2},
        {"none", true, -1, true, 2},
        {"below none", true, -5, false, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case begins with empty settings and nothing loaded, so the previous case's
        // selection cannot leak into it.
        mSettings.Clear();
        if (c.stored)
            mSettings.SetInteger(L"LastUserId", c.lastUserId);
        Profile::Instance().LoadUser(-1);
        CurrentUserId = -1;
        EXPECT_EQ(SelectLastUser(), c.selected);
        EXPECT_EQ(CurrentUserId, c.user);
        EXPECT_EQ(Profile::Instance().GetUserId(), c.user);
    }
}

// CurrentUserId already equals the number asked for, but no profile is loaded; the selection must
// still load player 0.
TEST_F(UsersTest, SelectingTheSelectedNumberLoadsItWhenNothingIsLoaded) {
    AddPlayers({L"A"});
    CurrentUserId = 0;
    EXPECT_TRUE(SelectUser(0));
    EXPECT_EQ(Profile::Instance().GetUserId(), 0);
    EXPECT_EQ(GetCurrentUserName(), L"A");
}

TEST_F(UsersTest, DeletingAPlayerMovesTheOnesBehindItWithTheirBackups) {
    AddPlayers({L"A", L"B", L"C", L"D"});
    ASSERT_TRUE(SelectUser(1));
    // Deleting B (1 of 4) moves C and D down to 1 and 2, backups included. Backup 3 is gone, and
    // number 1 stays selected, now holding C.
    EXPECT_TRUE(DeleteCurrentUser());
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"A", L"C", L"D"}));
    EXPECT_EQ(CurrentUserId, 1);
    EXPECT_EQ(GetCurrentUserName(), L"C");
    EXPECT_EQ(BackupName(1), L"C");
    EXPECT_EQ(BackupName(2), L"D");
    EXPECT_FALSE(std::filesystem::exists(BackupFile(3)));

    // Deleting the highest-numbered player has nothing to move into its place, so the selection
    // steps back to 1.
    ASSERT_TRUE(SelectUser(2));
    EXPECT_TRUE(DeleteCurrentUser());
    EXPECT_EQ(CurrentUserId, 1);
    EXPECT_EQ(LastUserId(), 1);
    EXPECT_EQ(GetCurrentUserName(), L"C");
    EXPECT_FALSE(std::filesystem::exists(BackupFile(2)));
}

TEST_F(UsersTest, DeletingTheOnlyPlayerLeavesNone) {
    AddPlayers({L"A"});
    ASSERT_TRUE(SelectUser(0));
    // Here the result is false, with no player left to select: the selection, LastUserId and the
    // loaded profile all become -1.
    EXPECT_FALSE(DeleteCurrentUser());
    EXPECT_EQ(CurrentUserId, -1);
    EXPECT_EQ(LastUserId(), -1);
    EXPECT_EQ(Profile::Instance().GetUserId(), -1);
    EXPECT_EQ(GetUserCount(), 0);
    EXPECT_FALSE(std::filesystem::exists(BackupFile(0)));
    // With nothing loaded, a save has no file to write and fails.
    EXPECT_FALSE(Profile::Instance().Save());
}

TEST_F(UsersTest, ARenumberingThatStopsKeepsTheOrderUntilTheNextStartClosesTheGap) {
    AddPlayers({L"A", L"B", L"C", L"D", L"E"});
    ASSERT_TRUE(SelectUser(1));
    {
        // The fault is scoped to the delete, so it is gone before F is added and before the
        // start-up pass.
        RenameFault fault("users/User_2.xml");
        EXPECT_FALSE(DeleteCurrentUser());
    }
    // The players behind the gap wait for the start-up pass; nothing of B stays in memory to be saved.
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"A"}));
    EXPECT_EQ(Profile::Instance().GetUserId(), -1);
    // A player added meanwhile comes after all of them.
    ASSERT_TRUE(AddUser(L"F"));
    // Unloads F so that the pass runs with no player in memory.
    Profile::Instance().LoadUser(-1);
    CurrentUserId = -1;

    // Only moves files here and deletes no player, so it returns false; the gap at 1 closes and C,
    // D, E and F each step down by one.
    EXPECT_FALSE(CheckProfiles());
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"A", L"C", L"D", L"E", L"F"}));
    // Each backup moved with its player.
    for (int user = 1; user < 5; ++user)
        EXPECT_EQ(BackupName(user), Names()[size_t(user)]) << user;
}

TEST_F(UsersTest, TheStartUpPassFindsEveryPlayerAndClosesTheGapsInOrder) {
    AddPlayers({L"A", L"B", L"C", L"D", L"E"});
    namespace fs = std::filesystem;
    // B deleted; C moved into 1 with its backup left behind at 2 by a kill; D and E still at 3 and 4, E the
    // last selected; A far behind a gap. A backup with no player below it, and one beside a player's own
    // backup, are strays.
    fs::remove(PlayerFile(1));
    // Player 1 and its backup are removed, as a finished delete would leave them.
    fs::remove(BackupFile(1));
    // C's file moves into 1, but its backup stays at 2.
    fs::rename(PlayerFile(2), PlayerFile(1));
    // Player A and its backup move to 9, behind the gaps at 0 and 5 to 8.
    fs::rename(PlayerFile(0), mDir.file("users/User_9.xml"));
    fs::rename(BackupFile(0), mDir.file("users/bcp/User_9.xml"));
    ASSERT_TRUE(writeFile(mDir.file("users/bcp/User_10.xml"), "stray"));
    ASSERT_TRUE(writeFile(mDir.file("users/bcp/User_0.xml"), "stray"));
    // E is at 4, so after renumbering the pass must rewrite LastUserId to E's new number.
    mSettings.SetInteger(L"LastUserId", 4);

    EXPECT_FALSE(CheckProfiles());
    // Players are gathered in number order (1, 3, 4, 9) and then packed into 0 to 3.
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"C", L"D", L"E", L"A"}));
    for (int user = 0; user < 4; ++user)
        EXPECT_EQ(BackupName(user), Names()[size_t(user)]) << user;
    // E moved from 4 to 2.
    EXPECT_EQ(LastUserId(), 2);
    std::vector<std::string> left;
    // Lists every entry under users relative to the test folder, sorted because directory order is
    // not fixed. Only four players and four backups may remain, so both strays are gone.
    for (const auto &entry : fs::recursive_directory_iterator(mDir.file("users")))
        left.push_back(fs::relative(entry.path(), mDir.path()).string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"users/User_0.xml", "users/User_1.xml", "users/User_2.xml",
                                              "users/User_3.xml", "users/bcp", "users/bcp/User_0.xml",
                                              "users/bcp/User_1.xml", "users/bcp/User_2.xml",
                                              "users/bcp/User_3.xml"}));
}

TEST_F(UsersTest, TheStartUpPassRemovesLeftoversOfInterruptedWritesAndNothingElse) {
    AddPlayers({L"A"});
    // Leftovers end in .kit-tmp- followed by six letters or digits. The kept names differ by an
    // empty, shorter or dashed suffix, or by a plain .tmp- ending.
    const char *const leftovers[] = {"users/User_0.xml.kit-tmp-a1B2c3", "users/bcp/User_0.xml.kit-tmp-ZZZZZZ"};
    const char *const kept[] = {"users/notes.txt", "users/User_0.xml.kit-tmp-", "users/User_0.xml.kit-tmp-abc",
                                "users/User_0.xml.kit-tmp-abc-de", "users/bcp/User_0.xml.tmp-abcdef"};
    for (const char *file : leftovers)
        ASSERT_TRUE(writeFile(mDir.file(file), "half a save"));
    for (const char *file : kept)
        ASSERT_TRUE(writeFile(mDir.file(file), "kept"));
    // Removing leftovers counts as no deletion of a player, so the pass returns false.
    EXPECT_FALSE(CheckProfiles());
    for (const char *file : leftovers)
        EXPECT_FALSE(std::filesystem::exists(mDir.file(file))) << file;
    for (const char *file : kept)
        EXPECT_EQ(readFile(mDir.file(file)), "kept") << file;
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"A"}));
}

TEST_F(UsersTest, APlayerFileThatCannotBeReadIsLeftAloneWithItsBackup) {
    AddPlayers({L"A", L"B", L"C"});
    const std::string backup = readFile(BackupFile(1));
    // Every read of it fails with an I/O error, whoever runs the test.
    std::filesystem::remove(PlayerFile(1));
    std::filesystem::create_symlink("/proc/self/mem", PlayerFile(1));

    TestFiles::LogCapture log;
    // The unreadable file is only logged. It is neither restored from its good backup nor deleted,
    // and the pass returns false.
    EXPECT_FALSE(CheckProfiles());
    EXPECT_TRUE(log.contains("cannot be read (\"" + PlayerFile(1) + "\")")) << log.text();
    EXPECT_TRUE(std::filesystem::is_symlink(PlayerFile(1)));
    EXPECT_EQ(readFile(BackupFile(1)), backup);
    // The unreadable player still counts, with an empty name, so C after it stays in the run.
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"A", L"", L"C"}));
    // Left out of the run: it cannot be selected, and nothing is saved over it.
    EXPECT_FALSE(SelectUser(1));
    // A readable player behind the unreadable one can still be selected.
    EXPECT_TRUE(SelectUser(2));
    EXPECT_TRUE(std::filesystem::is_symlink(PlayerFile(1)));
}

TEST_F(UsersTest, IntegrityPassRestoresFromGoodBackupsAndDeletesTheRestFromTheTop) {
    AddPlayers({L"A", L"B", L"C", L"D"});
    const std::string goodA = readFile(PlayerFile(0));
    const std::string goodB = readFile(PlayerFile(1));
    const std::string goodC = readFile(PlayerFile(2));
    const std::string goodD = readFile(PlayerFile(3));
    // Replaces the first character of the first value="..." with '#', keeping the length; for
    // example value="Ann" becomes value="#nn".
    auto tampered = [](std::string text) { return text.replace(text.find("value=\"") + 7, 1, "#"); };
    // A: file and backup cut short. B: a changed file, a good backup. C: both changed, the file
    // carrying the empty-profile checksum. D: untouched.
    ASSERT_TRUE(writeFile(PlayerFile(0), goodA.substr(0, goodA.size() / 2)));
    ASSERT_TRUE(writeFile(BackupFile(0), goodA.substr(0, 20)));
    ASSERT_TRUE(writeFile(PlayerFile(1), tampered(goodB)));
    // The checksum is written as the signed 32-bit decimal, the form the file stores it in.
    std::string emptyChecksum = "value=\"" + std::to_string(int32_t(Profile::kEmptyChecksum)) + "\"";
    std::string fakeC = tampered(goodC);
    // Finds the value attribute that follows zCRC32 and swaps the whole value="..." for the
    // empty-profile checksum. C's altered content must still be rejected.
    size_t checksumAt = fakeC.find("value=\"", fakeC.find("zCRC32"));
    fakeC.replace(checksumAt, fakeC.find('"', checksumAt + 7) + 1 - checksumAt, emptyChecksum);
    ASSERT_TRUE(writeFile(PlayerFile(2), fakeC));
    ASSERT_TRUE(writeFile(BackupFile(2), tampered(goodC)));
    // D is at 3, so after A and C are deleted and B and D packed into 0 and 1, LastUserId must
    // become 1.
    mSettings.SetInteger(L"LastUserId", 3);

    TestFiles::LogCapture log;
    // Returns true because A and C, whose backups were bad too, were deleted; B was restored from
    // its backup.
    EXPECT_TRUE(CheckProfiles());
    for (int user : {0, 1, 2})
        EXPECT_TRUE(log.contains(PlayerFile(user))) << log.text();
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"B", L"D"}));
    EXPECT_EQ(readFile(PlayerFile(0)), goodB);
    EXPECT_EQ(readFile(PlayerFile(1)), goodD);
    EXPECT_EQ(BackupName(0), L"B");
    EXPECT_EQ(BackupName(1), L"D");
    for (int user : {2, 3}) {
        EXPECT_FALSE(std::filesystem::exists(PlayerFile(user))) << user;
        EXPECT_FALSE(std::filesystem::exists(BackupFile(user))) << user;
    }
    // The pass leaves no player loaded and none selected.
    EXPECT_EQ(Profile::Instance().GetUserId(), -1);
    EXPECT_EQ(CurrentUserId, -1);
    EXPECT_EQ(LastUserId(), 1);

    // The survivors pass; the last player is loaded as it was saved.
    EXPECT_FALSE(CheckProfiles());
    ASSERT_TRUE(SelectLastUser());
    EXPECT_EQ(GetCurrentUserName(), L"D");
}

TEST_F(UsersTest, IntegrityPassKeepsTheDamagedFilesAsideWithTheirBytes) {
    using Damage = std::function<std::string(const std::string &)>;
    const Damage cut = [](const std::string &text) { return text.substr(0, text.size() / 2); };
    const Damage changed = [](std::string text) { return text.replace(text.find("value=\"") + 7, 1, "#"); };
    struct Case {
        const char *what;
        Damage file;
        Damage backup;  // null: the backup stays good
        bool noBackup;
        bool olderCopies;  // copies kept at an earlier start-up are there
    };
    const Case cases[] = {
        {"a changed file, a good backup", changed, nullptr, false, false},
        {"a file cut short, a changed backup", cut, changed, false, false},
        {"a changed file without a backup", changed, nullptr, true, false},
        {"a later damage replaces the copies kept before", cut, cut, false, true},
    };
    // Damaged copies are kept beside the originals under a .bad suffix.
    const std::string keptFile = PlayerFile(0) + ".bad", keptBackup = BackupFile(0) + ".bad";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty users folder, so files from the previous case cannot
        // count.
        std::filesystem::remove_all(mDir.file("users"));
        AddPlayers({L"A", L"B"});
        const std::string goodA = readFile(PlayerFile(0)), goodB = readFile(PlayerFile(1));
        const std::string damagedFile = c.file(goodA);
        // A null backup damage leaves the backup as the good copy of A.
        const std::string damagedBackup = c.backup ? c.backup(goodA) : goodA;
        ASSERT_TRUE(writeFile(PlayerFile(0), damagedFile));
        ASSERT_TRUE(writeFile(BackupFile(0), damagedBackup));
        if (c.noBackup)
            std::filesystem::remove(BackupFile(0));
        if (c.olderCopies) {
            ASSERT_TRUE(writeFile(keptFile, "an older damaged copy"));
            ASSERT_TRUE(writeFile(keptBackup, "an older damaged copy"));
        }
        // A is deleted when its backup is damaged or missing; only a good backup restores it.
        const bool deleted = c.backup || c.noBackup;

        TestFiles::LogCapture log;
        EXPECT_EQ(CheckProfiles(), deleted);
        // In the last case this also shows that the older .bad copy was overwritten with the new
        // damaged bytes.
        EXPECT_EQ(readFile(keptFile), damagedFile);
        EXPECT_TRUE(log.contains("is kept as \"" + keptFile + "\"")) << log.text();
        // A good backup that was used for the restore is not copied aside.
        if (c.backup) {
            EXPECT_EQ(readFile(keptBackup), damagedBackup);
            EXPECT_TRUE(log.contains("is kept as \"" + keptBackup + "\"")) << log.text();
        } else {
            EXPECT_FALSE(std::filesystem::exists(keptBackup));
        }
        // What the player sees is as without the copies.
        const std::vector<std::wstring> names =
            deleted ? std::vector<std::wstring>{L"B"} : std::vector<std::wstring>{L"A", L"B"};
        EXPECT_EQ(Names(), names);
        // After A is deleted, B moves into number 0.
        EXPECT_EQ(readFile(PlayerFile(0)), deleted ? goodB : goodA);
        // A second pass finds nothing to do, so the .bad copies are not taken for players.
        EXPECT_FALSE(CheckProfiles());
    }
}

TEST_F(UsersTest, IntegrityPassThatRestoresEveryoneDeletesNobody) {
    AddPlayers({L"A", L"B"});
    const std::string goodB = readFile(PlayerFile(1));
    // An empty file fails the check like any other damage.
    ASSERT_TRUE(writeFile(PlayerFile(1), ""));
    // A restore alone is not reported; only a deletion makes the pass return true.
    EXPECT_FALSE(CheckProfiles());
    EXPECT_EQ(readFile(PlayerFile(1)), goodB);
    EXPECT_EQ(Profile::Instance().GetUserId(), -1);
}

TEST_F(UsersTest, ResettingASlotKeepsEverythingButThatSlotsProgress) {
    ASSERT_TRUE(AddUser(L"Ann"));
    // Progress is stored per slot: slot 0 gets 3 and slot 1 gets 4, and the profile user id is set
    // while slot 1 is current.
    SetCurrentSlot(0);
    Profile &profile = Profile::Instance();
    profile.SetInt(L"progress", 3);
    SetCurrentSlot(1);
    profile.SetInt(L"progress", 4);
    SetProfileUserId(L"kgc-1");

    // Clears only slot 1's progress, keeps the current slot and the id, and saves. Reloading from
    // disk shows the same values with a valid checksum.
    ResetCurrentSlotProgress();
    EXPECT_EQ(GetCurrentSlot(), 1);
    EXPECT_EQ(profile.GetInt(L"progress", 0), 0);
    EXPECT_EQ(GetProfileUserId(), L"kgc-1");
    ASSERT_TRUE(profile.LoadUser(0));
    EXPECT_EQ(profile.GetInt(L"progress", 0), 0);
    EXPECT_EQ(GetProfileUserId(), L"kgc-1");
    EXPECT_TRUE(profile.HasValidChecksum());
    EXPECT_EQ(GetCurrentUserName(), L"Ann");
    SetCurrentSlot(0);
    // Slot 0's progress is untouched by the reset.
    EXPECT_EQ(profile.GetInt(L"progress", 0), 3);

    // A slot without an id gets the placeholder written back.
    SetCurrentSlot(2);
    ResetCurrentSlotProgress();
    EXPECT_EQ(profile.GetString(L"KGC_UserId", L""), L"ERROR_ID");
}

namespace {

// The names of the players loaded each time the hook was called.
std::vector<std::wstring> gToldWith;
// Records the name of the player loaded at the moment the hook is called.
void RecordPlayerChange() { gToldWith.push_back(Profile::Instance().GetUserName()); }

}  // namespace

TEST_F(UsersTest, ThePlayerChangedHookHearsOfEveryOtherPlayerInMemoryAndOfNothingElse) {
    struct Case {
        const char *name;
        std::function<void()> act;
        std::vector<std::wstring> told;  // the player loaded at each call
    };
    // Selecting the current player or a missing number, and saving or resetting a slot, never call
    // the hook. Deleting the last player (2) reloads B at 1, and deleting 1 moves C into it and
    // loads C.
    const Case cases[] = {
        {"adding", [] { AddUser(L"D"); }, {L"D"}},
        {"selecting another", [] { SelectUser(0); }, {L"A"}},
        {"selecting the selected", [] { SelectUser(1); }, {}},
        {"selecting a number without a player", [] { SelectUser(7); }, {}},
        {"deleting the last player", [] { SelectUser(2); gToldWith.clear(); DeleteCurrentUser(); }, {L"B"}},
        {"deleting one with players behind it", [] { DeleteCurrentUser(); }, {L"C"}},
        {"saving and resetting a slot", [] { Profile::Instance().Save(); ResetCurrentSlotProgress(); }, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case rebuilds A, B and C because the cleanup below deletes every player.
        AddPlayers({L"A", L"B", L"C"});
        ASSERT_TRUE(SelectUser(1));
        gToldWith.clear();
        SetPlayerChangedHook(&RecordPlayerChange);
        c.act();
        // The hook is removed before the cleanup, so the cleanup's selections are not recorded.
        SetPlayerChangedHook(nullptr);
        EXPECT_EQ(gToldWith, c.told);
        // Deleting from the highest number down avoids renumbering, so each SelectUser(user) finds
        // the player it expects.
        for (int user = GetUserCount() - 1; user >= 0; --user) {
            ASSERT_TRUE(SelectUser(user));
            DeleteCurrentUser();
        }
        CurrentUserId = -1;
    }
}
