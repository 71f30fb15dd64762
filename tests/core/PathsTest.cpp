/*
 * Checks the path helpers. Names, extensions and folders are split at the last '/' or '\', and the
 * slash helpers add or remove exactly one separator. CreateDirectories builds a whole chain of
 * folders and reports whether it created them.
 */
#include <gtest/gtest.h>

#include "core/Paths.h"
#include "core/Strings.h"
#include "support/TestFiles.h"

using namespace Vesk;

// The last separator of either kind splits the folder from the name, and separators inside the
// folder part are kept. An extension comes only from a dot in the name, so "a.b/c" has none. A
// trailing dot gives an empty extension and a name without the dot. "folder/" gives an empty name
// and a folder without its separator.
TEST(Paths, SplitsNamesExtensionsAndFolders) {
    struct Case {
        const char *path;
        const char *name;
        const char *nameWithoutExtension;
        const char *extension;
        const char *dir;
    } cases[] = {
        {"dir/sub.d/file.png", "file.png", "file", "png", "dir/sub.d"},
        {"a.b/c", "c", "c", "", "a.b"},
        {"a.b\\c.txt", "c.txt", "c", "txt", "a.b"},
        {"mixed\\x/y.tar.gz", "y.tar.gz", "y.tar", "gz", "mixed\\x"},
        {"name.ext", "name.ext", "name", "ext", ""},
        {"ends.", "ends.", "ends", "", ""},
        {"folder/", "", "", "", "folder"},
        {"", "", "", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(GetFileName(std::string(c.path)), c.name);
        EXPECT_EQ(GetFileName(std::string(c.path), true), c.nameWithoutExtension);
        EXPECT_EQ(GetFileExtension(std::string(c.path)), c.extension);
        std::wstring wide = WidenString(c.path);
        EXPECT_EQ(GetFileName(wide, true), WidenString(c.nameWithoutExtension));
        EXPECT_EQ(GetFileExtension(wide), WidenString(c.extension));
        EXPECT_EQ(GetFileDir(wide), WidenString(c.dir));
    }
    // With the second argument true, the folder keeps its trailing separator.
    EXPECT_EQ(GetFileDir(L"a/b\\c", true), L"a/b\\");
}

TEST(Paths, SlashHelpersChangeOnlyOneSeparator) {
    // Only one separator is removed, so "a//" becomes "a/".
    EXPECT_EQ(RemoveTrailingSlash(std::string("a//")), "a/");
    EXPECT_EQ(RemoveTrailingSlash(std::wstring(L"a\\")), L"a");
    EXPECT_EQ(RemoveTrailingSlash(std::string("a")), "a");
    EXPECT_EQ(RemoveTrailingSlash(std::string("")), "");
    // AppendSlash adds a separator even when the text already ends with one.
    EXPECT_EQ(AppendSlash("a/"), "a//");
}

TEST(Paths, CreateDirectoriesMakesTheWholePathOnce) {
    TestFiles::TempDir dir;
    std::wstring path = WidenString(dir.path() + "one/two/three");
    EXPECT_TRUE(CreateDirectories(path));
    EXPECT_TRUE(FileExists(dir.path() + "one/two/three"));
    // The result reports whether folders were created, so a path that already exists gives false.
    EXPECT_FALSE(CreateDirectories(path));  // already there
    EXPECT_FALSE(FileExists(dir.path() + "one/two/four"));
    EXPECT_FALSE(CreateDirectories(L"\x416"));
}
