// Operating-system services: clock, message boxes, folders and files, user folders, clipboard,
// single instance and opening links.
#include "kit/KitMiscTools.h"

#include "kit/KitLog.h"
#include "support/TestFiles.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <map>
#include <optional>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace KitMiscToolsTests {

using TestFiles::TempDir;
using TestFiles::readFile;
using TestFiles::writeFile;

namespace {

// Sets environment variables for one test and puts the old values back afterwards.
class EnvGuard {
public:
    EnvGuard() = default;
    EnvGuard(const EnvGuard &) = delete;
    EnvGuard &operator=(const EnvGuard &) = delete;
    // Each name set through set returns to the value it had before its first set: reset if there
    // was one, removed if it was absent.
    ~EnvGuard() {
        for (const auto &[name, old] : mSaved) {
            if (old)
                setenv(name.c_str(), old->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

    // Only the first set of a name records the old value, so several sets in one test still
    // restore the value from before the test.
    void set(const char *name, const char *value) {  // null unsets
        if (!mSaved.count(name)) {
            const char *old = getenv(name);
            mSaved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }

private:
    // Keyed by variable name; nullopt marks a variable that was absent.
    std::map<std::string, std::optional<std::string>> mSaved;
};

// What `action` writes to the log.
std::string logged(const std::function<void()> &action) {
    // A fresh log in a temporary folder around action, so the returned text holds the header,
    // whatever action logged, and "End log".
    TempDir dir;
    KitLog::open(dir.file("log.txt"), "test", "1");
    action();
    KitLog::close();
    return readFile(dir.file("log.txt"));
}

bool contains(const std::string &text, const std::string &part) {
    return text.find(part) != std::string::npos;
}

// Builds a wide string from raw code units, so surrogates, paired or lone, can be put in directly.
std::wstring units(std::initializer_list<unsigned> values) {
    std::wstring text;
    for (unsigned value : values)
        text += wchar_t(value);
    return text;
}

// Gives 0 when stat fails, so a missing path has mode 0, which S_ISDIR rejects and which the
// "Saves" check relies on.
mode_t modeOf(const std::string &path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? info.st_mode : 0;
}

unsigned int fakeTime() {
    return 123456;
}

}  // namespace

// setClock makes getMilliseconds return the given function's value; nullptr goes back to SDL's
// ticks.
TEST(KitMiscToolsTest, TheClockCanBeReplaced) {
    KitMiscTools::setClock(fakeTime);
    EXPECT_EQ(KitMiscTools::getMilliseconds(), 123456u);
    KitMiscTools::setClock(nullptr);
    // The real clock must not run backwards between two reads.
    unsigned int first = KitMiscTools::getMilliseconds();
    EXPECT_GE(KitMiscTools::getMilliseconds(), first);
    EXPECT_LT(first, 123456u);  // SDL's ticks count from the first call, which was just made
}

// isHeadless is true when setHeadless(true) was called or SDL_VIDEODRIVER is "dummy"; another
// driver or no variable leaves it false, and the last case switches it on with the variable unset.
TEST(KitMiscToolsTest, HeadlessComesFromTheSwitchOrTheDummyVideoDriver) {
    struct Case {
        const char *driver;
        bool switched, headless;
    } cases[] = {{"dummy", false, true}, {nullptr, false, false}, {"x11", false, false}, {nullptr, true, true}};
    EnvGuard env;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.driver ? c.driver : "no driver");
        env.set("SDL_VIDEODRIVER", c.driver);
        KitMiscTools::setHeadless(c.switched);
        EXPECT_EQ(KitMiscTools::isHeadless(), c.headless);
    }
    // The switch is process state, so it is reset for the tests that follow.
    KitMiscTools::setHeadless(false);
}

// With the dummy driver no box is shown; each is logged as "MessageBox: title: text" in UTF-8 and
// never reported as failing to show. The wide overload turns the surrogate pair into one four-byte
// sequence and the lone 0xDC00 into a three-byte one, and null title and text log as empty
// strings.
TEST(KitMiscToolsTest, HeadlessMessageBoxesAreOnlyLoggedInUtf8) {
    EnvGuard env;
    env.set("SDL_VIDEODRIVER", "dummy");
    std::string log = logged([] {
        KitMiscTools::messageBox("Error", "MoveUserId");
        KitMiscTools::messageBox("Caf\xe9", "na\xc3\xafve");  // a Latin-1 byte; UTF-8 passes unchanged
        KitMiscTools::messageBox(std::wstring(L"Streaming error"), units({0x416, 0xD83D, 0xDE00, ' ', 0xDC00}));
        KitMiscTools::messageBox(nullptr, nullptr);
    });
    for (const char *line : {"MessageBox: Error: MoveUserId\n", "MessageBox: Caf\xc3\xa9: na\xc3\xafve\n",
                             "MessageBox: Streaming error: \xd0\x96\xf0\x9f\x98\x80 \xef\xbf\xbd\n",
                             "MessageBox: : \n"}) {
        EXPECT_TRUE(contains(log, line)) << line << " not in:\n" << log;
    }
    EXPECT_FALSE(contains(log, "cannot show"));
}

// Silencing covers the narrow messageBox alone, which then only logs; the wide one still logs and
// then tries to show the box, which fails at once without a display, so its log also holds "cannot
// show".
TEST(KitMiscToolsTest, SilencingCoversTheNarrowMessageBoxOnly) {
    // No display at all, so a box that is not silenced fails at once instead of waiting for a click.
    EnvGuard env;
    // All three are removed so that SDL finds no display of any kind.
    for (const char *name : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"})
        env.set(name, nullptr);
    KitMiscTools::setHeadless(false);
    KitMiscTools::silenceMessageBoxes(true);
    std::string narrow = logged([] { KitMiscTools::messageBox("Quiet", "text"); });
    std::string wide = logged([] { KitMiscTools::messageBox(std::wstring(L"Loud"), std::wstring(L"text")); });
    KitMiscTools::silenceMessageBoxes(false);

    EXPECT_TRUE(contains(narrow, "MessageBox: Quiet: text\n"));
    EXPECT_FALSE(contains(narrow, "cannot show"));
    EXPECT_TRUE(contains(wide, "MessageBox: Loud: text\n"));
    EXPECT_TRUE(contains(wide, "MessageBox: cannot show \"Loud\""));
}

// createFolder makes missing parents, accepts a trailing slash, treats a backslash as a separator
// and matches existing parts regardless of letter case; each folder it makes gets mode 0700, and
// it fails where a part of the path is a regular file.
TEST(KitMiscToolsTest, CreatesFoldersAndTheirParentsForTheUserAlone) {
    TempDir dir;
    ASSERT_TRUE(writeFile(dir.file("saves/keep.txt"), ""));
    ASSERT_TRUE(writeFile(dir.file("blocked"), "a file"));

    EXPECT_TRUE(KitMiscTools::createFolder(dir.file("a/b/c")));
    EXPECT_TRUE(KitMiscTools::createFolder(dir.file("a/b/c/")));
    EXPECT_TRUE(KitMiscTools::createFolder(dir.file("x\\y")));
    // The existing "saves" is used, not doubled by a "Saves".
    EXPECT_TRUE(KitMiscTools::createFolder(dir.file("Saves/Slot1")));
    // Mode 0 means stat found no "Saves" entry at all.
    EXPECT_EQ(modeOf(dir.file("Saves")), 0u);
    for (const char *made : {"a", "a/b", "a/b/c", "x", "x/y", "saves/Slot1"}) {
        SCOPED_TRACE(made);
        EXPECT_TRUE(S_ISDIR(modeOf(dir.file(made))));
        EXPECT_EQ(modeOf(dir.file(made)) & 0777, 0700u);
    }
    EXPECT_FALSE(KitMiscTools::createFolder(dir.file("blocked")));
    EXPECT_FALSE(KitMiscTools::createFolder(dir.file("blocked/inside")));
}

// listFolder clears both lists before filling them, so the "stale" entries vanish; it sorts by
// byte value, so ".hidden" and upper-case names come first, counts a link to a folder as a folder,
// and finds the folder regardless of case. A missing folder gives false and empty lists.
TEST(KitMiscToolsTest, ListsAFoldersFilesAndFoldersInNameOrder) {
    TempDir dir;
    for (const char *file : {"b.txt", "A.txt", ".hidden", "sub/inner.txt"})
        ASSERT_TRUE(writeFile(dir.file(file), "x"));
    ASSERT_TRUE(KitMiscTools::createFolder(dir.file("Folder")));
    ASSERT_EQ(symlink(dir.file("sub").c_str(), dir.file("link").c_str()), 0);

    std::vector<std::string> files = {"stale"}, folders = {"stale"};
    ASSERT_TRUE(KitMiscTools::listFolder(dir.path(), files, folders));
    EXPECT_EQ(files, (std::vector<std::string>{".hidden", "A.txt", "b.txt"}));
    EXPECT_EQ(folders, (std::vector<std::string>{"Folder", "link", "sub"}));
    ASSERT_TRUE(KitMiscTools::listFolder(dir.file("SUB"), files, folders));
    EXPECT_EQ(files, std::vector<std::string>{"inner.txt"});
    EXPECT_TRUE(folders.empty());

    EXPECT_FALSE(KitMiscTools::listFolder(dir.file("missing"), files, folders));
    EXPECT_TRUE(files.empty() && folders.empty());
}

TEST(KitMiscToolsTest, CopiesMovesAndDeletesFilesWhateverTheLetterCase) {
    TempDir dir;
    // The data holds a zero byte, so the comparisons check that all eight bytes survive and not
    // just a C string.
    ASSERT_TRUE(writeFile(dir.file("src/Data.bin"), std::string("pay\0load", 8)));
    ASSERT_TRUE(KitMiscTools::createFolder(dir.file("dst")));

    EXPECT_TRUE(KitMiscTools::copyFile(dir.file("SRC/data.bin"), dir.file("Dst/copy.bin")));
    EXPECT_EQ(readFile(dir.file("dst/copy.bin")), std::string("pay\0load", 8));
    // The target names the source itself in other letter case; the copy must succeed and leave the
    // data intact.
    EXPECT_TRUE(KitMiscTools::copyFile(dir.file("src/Data.bin"), dir.file("SRC/DATA.BIN")));
    EXPECT_EQ(readFile(dir.file("src/Data.bin")), std::string("pay\0load", 8));
    // A missing source and a missing target folder both make the copy fail.
    EXPECT_FALSE(KitMiscTools::copyFile(dir.file("src/missing.bin"), dir.file("dst/x.bin")));
    EXPECT_FALSE(KitMiscTools::copyFile(dir.file("src/Data.bin"), dir.file("nowhere/x.bin")));

    EXPECT_TRUE(KitMiscTools::moveFile(dir.file("dst/COPY.bin"), dir.file("DST/moved.bin")));
    EXPECT_FALSE(KitMiscTools::fileExists(dir.file("dst/copy.bin")));
    EXPECT_EQ(readFile(dir.file("dst/moved.bin")), std::string("pay\0load", 8));
    // The source was moved away, so moving it again fails.
    EXPECT_FALSE(KitMiscTools::moveFile(dir.file("dst/copy.bin"), dir.file("dst/again.bin")));

    struct Case {
        const char *path;
        bool file, folder;
    } cases[] = {{"SRC/data.BIN", true, false}, {"Src", false, true}, {"dst/Moved.bin", true, false},
                 {"dst/nothing", false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(KitMiscTools::fileExists(dir.file(c.path)), c.file);
        EXPECT_EQ(KitMiscTools::folderExists(dir.file(c.path)), c.folder);
    }

    EXPECT_TRUE(KitMiscTools::deleteFile(dir.file("Dst/Moved.bin")));
    EXPECT_FALSE(KitMiscTools::fileExists(dir.file("dst/moved.bin")));
    EXPECT_FALSE(KitMiscTools::deleteFile(dir.file("dst/moved.bin")));
}

// writeFileAtomic replaces the whole contents, "old contents" becoming "new" with no old bytes
// left, and the listing shows only the two real files, so no temporary stays behind.
TEST(KitMiscToolsTest, AtomicWritesReplaceWholeFilesAndLeaveNoTemporaries) {
    TempDir dir;
    const std::string path = dir.file("save.xml");
    ASSERT_TRUE(writeFile(path, "old contents"));

    const std::string fresh = "new";
    ASSERT_TRUE(KitMiscTools::writeFileAtomic(path, fresh.data(), fresh.size()));
    EXPECT_EQ(readFile(path), "new");
    ASSERT_TRUE(KitMiscTools::copyFile(path, dir.file("backup.xml")));
    EXPECT_EQ(readFile(dir.file("backup.xml")), "new");

    std::vector<std::string> files, folders;
    ASSERT_TRUE(KitMiscTools::listFolder(dir.path(), files, folders));
    EXPECT_EQ(files, (std::vector<std::string>{"backup.xml", "save.xml"}));

    // A folder that is not there: the write fails, says so, and leaves nothing behind.
    EXPECT_FALSE(KitMiscTools::writeFileAtomic(dir.file("missing/save.xml"), fresh.data(), fresh.size()));
    EXPECT_FALSE(KitMiscTools::folderExists(dir.file("missing")));
}

// Of these cases, only names made of a non-empty file name, ".kit-tmp-" and exactly six letters or
// digits count as leftovers; the call returns how many it removed, here 2.
TEST(KitMiscToolsTest, RemovesTheLeftoversOfInterruptedWritesAndNothingElse) {
    TempDir dir;
    struct Case {
        const char *name;
        bool leftover;
    } cases[] = {
        {"save.xml.kit-tmp-a1B2c3", true},
        {"x.kit-tmp-000000", true},
        {".kit-tmp-abcdef", false},            // no file it was written for
        {"save.xml.kit-tmp-abcde", false},     // five letters
        {"save.xml.kit-tmp-abcdefg", false},   // seven
        {"save.xml.kit-tmp-abc-ef", false},    // not a letter or digit
        {"save.xml.tmp-abcdef", false},
        {"save.xml", false},
    };
    for (const Case &c : cases)
        ASSERT_TRUE(writeFile(dir.file(c.name), c.name));
    ASSERT_TRUE(KitMiscTools::createFolder(dir.file("folder.kit-tmp-abcdef")));
    ASSERT_EQ(symlink(dir.file("save.xml").c_str(), dir.file("link.kit-tmp-abcdef").c_str()), 0);

    EXPECT_EQ(KitMiscTools::removeTemporaryFiles(dir.path()), 2);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KitMiscTools::fileExists(dir.file(c.name)), !c.leftover);
    }
    EXPECT_TRUE(KitMiscTools::folderExists(dir.file("folder.kit-tmp-abcdef")));
    // The link stays, and fileExists follows it to save.xml, which also stays; a folder of that
    // form is kept too.
    EXPECT_TRUE(KitMiscTools::fileExists(dir.file("link.kit-tmp-abcdef")));
    EXPECT_EQ(KitMiscTools::removeTemporaryFiles(dir.file("missing")), 0);

    // The probe of a folder leaves nothing behind.
    ASSERT_TRUE(KitMiscTools::isFolderWritable(dir.path()));
    // After the probe a second sweep finds nothing to remove.
    EXPECT_EQ(KitMiscTools::removeTemporaryFiles(dir.path()), 0);
    ASSERT_TRUE(writeFile(dir.file("blocked"), "a file"));
    // A regular file and a missing path both count as not writable.
    EXPECT_FALSE(KitMiscTools::isFolderWritable(dir.file("blocked")));
    EXPECT_FALSE(KitMiscTools::isFolderWritable(dir.file("missing")));
}

// rename cannot move a file between devices, so this checks that moveFile still moves it; the test
// runs only when /dev/shm is on another device than the temporary folder and a folder can be made
// there.
TEST(KitMiscToolsTest, MovesFilesAcrossFileSystems) {
    TempDir dir;
    char pattern[] = "/dev/shm/corvamere-test-XXXXXX";
    struct stat tmpInfo, shmInfo;
    if (stat(dir.path().c_str(), &tmpInfo) != 0 || stat("/dev/shm", &shmInfo) != 0 ||
        tmpInfo.st_dev == shmInfo.st_dev || !mkdtemp(pattern))
        GTEST_SKIP() << "no second file system at hand";
    // mkdtemp replaced the X's in pattern with the name of the folder it made.
    std::string other = std::string(pattern) + "/";
    ASSERT_TRUE(writeFile(dir.file("here.txt"), "travelling"));
    EXPECT_TRUE(KitMiscTools::moveFile(dir.file("here.txt"), other + "there.txt"));
    EXPECT_FALSE(KitMiscTools::fileExists(dir.file("here.txt")));
    EXPECT_EQ(readFile(other + "there.txt"), "travelling");
    unlink((other + "there.txt").c_str());
    rmdir(pattern);
}

TEST(KitMiscToolsTest, ReportsModificationTimes) {
    TempDir dir;
    ASSERT_TRUE(writeFile(dir.file("Dated.txt"), "x"));
    // Access and modification time are both set to a fixed count of seconds since the epoch, then
    // read back through a path in other letter case.
    timespec times[2] = {{1234567890, 0}, {1234567890, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, dir.file("Dated.txt").c_str(), times, 0), 0);
    long long seconds = 0;
    ASSERT_TRUE(KitMiscTools::fileModificationTime(dir.file("dated.TXT"), seconds));
    EXPECT_EQ(seconds, 1234567890);
    EXPECT_FALSE(KitMiscTools::fileModificationTime(dir.file("missing"), seconds));
}

TEST(KitMiscToolsTest, ReportsFileSizes) {
    TempDir dir;
    ASSERT_TRUE(writeFile(dir.file("Sized.txt"), "12345"));
    unsigned long long bytes = 0;
    ASSERT_TRUE(KitMiscTools::fileSize(dir.file("sized.TXT"), bytes));
    EXPECT_EQ(bytes, 5u);
    EXPECT_FALSE(KitMiscTools::fileSize(dir.file("missing"), bytes));
    // The temporary folder itself has no file size, so the call fails.
    EXPECT_FALSE(KitMiscTools::fileSize(dir.path(), bytes));
}

// The data folder follows XDG_DATA_HOME only when it is absolute, else "~/.local/share"; documents
// and desktop come from the environment first, then from user-dirs.dirs under XDG_CONFIG_HOME or
// "~/.config" (comment lines skipped, leading spaces allowed, $HOME expanded), else the English
// defaults.
TEST(KitMiscToolsTest, FindsTheUsersFoldersTheXdgWay) {
    TempDir home;
    // HOME is given without the trailing slash the temporary folder's path carries, so every
    // expected result ending in '/' shows that the slash is added.
    std::string homePath = home.path().substr(0, home.path().size() - 1);
    ASSERT_TRUE(writeFile(home.file(".config/user-dirs.dirs"),
                          "# written by xdg-user-dirs-update\n"
                          "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
                          "  XDG_DOCUMENTS_DIR=\"/srv/papers\"\n"));
    ASSERT_TRUE(writeFile(home.file("cfg/user-dirs.dirs"), "XDG_DOCUMENTS_DIR=\"$HOME\"\n"));
    struct Case {
        std::string dataHome, configHome, documentsDir;  // empty: unset
        std::string data, documents, desktop;            // '~' stands for the home folder
    } cases[] = {
        {"", home.file("empty"), "", "~.local/share/", "~Documents/", "~Desktop/"},
        {"/data/x", home.file("empty"), "", "/data/x/", "~Documents/", "~Desktop/"},
        {"relative/ignored", "", "", "~.local/share/", "/srv/papers/", "~Schreibtisch/"},
        {"", "", "/env/docs/", "~.local/share/", "/env/docs/", "~Schreibtisch/"},
        {"", home.file("cfg"), "", "~.local/share/", "~", "~Desktop/"},
    };
    // A leading '~' becomes the home folder with its slash, so "~" alone is the home folder
    // itself.
    auto expand = [&](const std::string &path) { return path[0] == '~' ? home.path() + path.substr(1) : path; };
    EnvGuard env;
    env.set("HOME", homePath.c_str());
    env.set("XDG_DESKTOP_DIR", nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.data + " " + c.documents);
        auto orUnset = [](const std::string &value) { return value.empty() ? nullptr : value.c_str(); };
        env.set("XDG_DATA_HOME", orUnset(c.dataHome));
        env.set("XDG_CONFIG_HOME", orUnset(c.configHome));
        env.set("XDG_DOCUMENTS_DIR", orUnset(c.documentsDir));
        EXPECT_EQ(KitMiscTools::getUserDataFolder(), expand(c.data));
        EXPECT_EQ(KitMiscTools::getFontsFolder(), expand(c.data) + "fonts/");
        EXPECT_EQ(KitMiscTools::getDocumentsFolder(), expand(c.documents));
        EXPECT_EQ(KitMiscTools::getDesktopFolder(), expand(c.desktop));
    }
}

// getProgramFolder ends in '/' and holds the running executable, named by glibc's
// program_invocation_short_name; setProgramFolder overrides it, adding the slash, and an empty
// string goes back to the detected folder.
TEST(KitMiscToolsTest, FindsTheProgramsFolder) {
    std::string folder = KitMiscTools::getProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    EXPECT_TRUE(KitMiscTools::fileExists(folder + program_invocation_short_name));

    KitMiscTools::setProgramFolder("/tmp/data-tree");
    EXPECT_EQ(KitMiscTools::getProgramFolder(), "/tmp/data-tree/");
    KitMiscTools::setProgramFolder("");
    EXPECT_EQ(KitMiscTools::getProgramFolder(), folder);
}

// catchQuitSignals makes SIGTERM and SIGINT raise the flag that isQuitSignalled reads; the child
// exits 0 only if the flag was clear before raise and set after.
TEST(KitMiscToolsTest, QuitSignalsRaiseAFlagInsteadOfEndingTheProcess) {
    // In a child, so that the handlers and the flag stay out of the other tests.
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            KitMiscTools::catchQuitSignals();
            const bool before = KitMiscTools::isQuitSignalled();
            raise(signal);
            // _exit skips the exit handlers and the stdio buffers the child copied from the test
            // process.
            _exit(!before && KitMiscTools::isQuitSignalled() ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
}

TEST(KitMiscToolsTest, DescribesTheSystem) {
    EXPECT_EQ(KitMiscTools::getSystemDescription().rfind("Linux ", 0), 0u);
}

// Without SDL's video subsystem setClipboardText gives false and getClipboardText an empty string,
// checked only when no earlier test left video running; with video on the dummy driver, UTF-8 text
// comes back byte for byte.
TEST(KitMiscToolsTest, ClipboardNeedsVideoAndRoundTripsUtf8) {
    EnvGuard env;
    env.set("SDL_VIDEODRIVER", "dummy");
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        EXPECT_FALSE(KitMiscTools::setClipboardText("nothing"));
        EXPECT_EQ(KitMiscTools::getClipboardText(), "");
    }
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    EXPECT_TRUE(KitMiscTools::setClipboardText("Caf\xc3\xa9 \xd0\x96"));
    EXPECT_EQ(KitMiscTools::getClipboardText(), "Caf\xc3\xa9 \xd0\x96");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(KitMiscToolsTest, OnlyOneProcessHoldsTheInstanceLock) {
    TempDir dir;
    // The lock is a file of mode 0600 in the given folder, named from the instance name; the
    // holding process may take it again.
    ASSERT_TRUE(KitMiscTools::acquireInstanceLock(dir.path(), "game-A"));
    EXPECT_TRUE(KitMiscTools::acquireInstanceLock(dir.path(), "game-A"));
    EXPECT_EQ(modeOf(dir.file("__kit_wclass_game-A__.lock")) & 0777, 0600u);

    // Another process cannot take a lock this one holds.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        _exit(KitMiscTools::acquireInstanceLock(dir.path(), "game-A") ? 1 : 0);
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child took the lock";

    // Nor this one a lock another process holds, until that process ends.
    int ready[2], release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        // The child drops its copy of release's write end, or its read would never see end of file
        // once the parent closes its own.
        close(release[1]);
        char got = KitMiscTools::acquireInstanceLock(dir.path(), "game-B") ? '1' : '0';
        if (write(ready[1], &got, 1) != 1 || read(release[0], &got, 1) < 0)
            _exit(2);
        _exit(0);
    }
    close(ready[1]);
    close(release[0]);
    char got = 0;
    ASSERT_EQ(read(ready[0], &got, 1), 1);
    EXPECT_EQ(got, '1');
    // While the child lives and holds "game-B", this process cannot take it.
    EXPECT_FALSE(KitMiscTools::acquireInstanceLock(dir.path(), "game-B"));
    close(release[1]);
    // Once waitpid returns the child has ended, and its lock with it, so the lock can be taken
    // here.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    close(ready[0]);
    EXPECT_TRUE(KitMiscTools::acquireInstanceLock(dir.path(), "game-B"));
}

// openURL runs the xdg-open found on PATH with the URL as one argument and no shell; the script
// reports its argument count and first argument through a FIFO, and the spaces, $( ) and backticks
// must arrive unchanged while the touch inside never runs.
TEST(KitMiscToolsTest, OpensLinksWithXdgOpenWithoutAShell) {
    TempDir dir;
    // A stand-in xdg-open that reports its arguments through a pipe.
    std::string fifo = dir.file("arguments");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_TRUE(writeFile(dir.file("bin/xdg-open"),
                          "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"$XDG_OPEN_REPORT\"\n"));
    ASSERT_EQ(chmod(dir.file("bin/xdg-open").c_str(), 0700), 0);
    EnvGuard env;
    env.set("PATH", dir.file("bin").c_str());
    env.set("XDG_OPEN_REPORT", fifo.c_str());

    // Opened without blocking, because a blocking open of a FIFO for reading waits for a writer,
    // which appears only once openURL runs the script.
    int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    std::string url = "https://example.org/a b?x=1&y=$(touch " + dir.file("shell") + ");`id`";
    ASSERT_TRUE(KitMiscTools::openURL(url));
    std::string report;
    for (;;) {
        // poll waits up to ten seconds; read returns 0 once the script has closed its end, which
        // ends the loop, and EAGAIN means no data is waiting yet.
        pollfd wait = {reader, POLLIN, 0};
        ASSERT_EQ(poll(&wait, 1, 10000), 1) << "xdg-open never reported";
        char buffer[512];
        ssize_t got = read(reader, buffer, sizeof buffer);
        if (got == 0)
            break;
        if (got > 0)
            report.append(buffer, size_t(got));
        else
            ASSERT_EQ(errno, EAGAIN);
    }
    close(reader);
    // One argument, identical to the URL passed in.
    EXPECT_EQ(report, "1|" + url);
    EXPECT_FALSE(KitMiscTools::fileExists(dir.file("shell")));
}

// Without xdg-open on PATH, openURL gives false and logs that it cannot start it, quoting the URL;
// a URL starting with "--" and an empty one give false here too.
TEST(KitMiscToolsTest, ReportsLinksItCannotOpen) {
    TempDir dir;
    EnvGuard env;
    env.set("PATH", dir.path().c_str());  // holds no xdg-open
    std::string log = logged([] {
        EXPECT_FALSE(KitMiscTools::openURL("https://example.org/"));
        EXPECT_FALSE(KitMiscTools::openURL("--manual"));
        EXPECT_FALSE(KitMiscTools::openURL(""));
    });
    EXPECT_TRUE(contains(log, "cannot start xdg-open for \"https://example.org/\""));
}

}  // namespace KitMiscToolsTests
