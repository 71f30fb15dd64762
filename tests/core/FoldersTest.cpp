/*
 * Checks the folder helpers. The per-user data folder is built under XDG_DATA_HOME as
 * VeskGames/<global folder name>/, created with owner-only permissions and owned by the running
 * user. The first result is kept for the rest of the run. MakePathWritableForAll leaves an
 * existing folder's permission bits unchanged and succeeds for a path that does not exist yet.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include "core/Folders.h"
#include "core/Strings.h"
#include "support/TestFiles.h"

using namespace Vesk;

TEST(Folders, AppDataFolderIsTheUsersAloneAndKeptForTheRun) {
    TestFiles::TempDir dir;
    // The variable is set before the first GetAppDataFolder, because the folder found then is kept
    // for the rest of the process.
    setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
    EXPECT_EQ(GetGlobalFolderName(), L"EmptyProject");
    SetGlobalFolderName(L"Corvamere");

    std::wstring folder = GetAppDataFolder();
    // dir.path() ends with a separator, so the expected path is a plain concatenation.
    EXPECT_EQ(folder, WidenString(dir.path()) + L"VeskGames/Corvamere/");
    struct stat info;
    ASSERT_EQ(stat((dir.path() + "VeskGames/Corvamere").c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u);  // nobody else may read or change the player's files
    EXPECT_EQ(info.st_uid, getuid());

    SetGlobalFolderName(L"Other");
    // The folder name changed, but the first result is returned again, so the folder is fixed once
    // it has been asked for.
    EXPECT_EQ(GetAppDataFolder(), folder);
}

TEST(Folders, MakePathWritableForAllKeepsTheOwnersPermissions) {
    TestFiles::TempDir dir;
    std::string path = dir.path() + "mine";
    ASSERT_EQ(mkdir(path.c_str(), 0750), 0);
    EXPECT_TRUE(MakePathWritableForAll(WidenString(path)));
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0750u);
    // The path "new" does not exist, and the call still reports success.
    EXPECT_TRUE(MakePathWritableForAll(WidenString(dir.path() + "new")));
}
