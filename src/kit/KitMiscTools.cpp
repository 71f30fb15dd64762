// Operating-system services of the kit on Linux (SDL for time, message boxes and the clipboard).
#include "kit/KitMiscTools.h"

#include "kit/KitLog.h"
#include "kit/KitResource.h"
#include "kit/TextEncoding.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <mutex>
#include <pwd.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// The process's environment, passed to posix_spawnp in openURL so that xdg-open inherits the same
// variables as this program.
extern char **environ;

namespace {

// Null unless a test installs one. While set, getMilliseconds returns its reading instead of SDL's
// tick count and sleepMilliseconds does not sleep, so time moves only when the clock says.
std::atomic<KitMiscTools::Clock> sClock{nullptr};
std::atomic<bool> sHeadless{false};
std::atomic<bool> sSilenced{false};
std::mutex sProgramFolderMutex;
std::string sProgramFolder;  // set by tests; empty: the executable's folder
// Written only by raiseQuitFlag from a signal handler and read by isQuitSignalled; a volatile
// sig_atomic_t is the type a handler may set safely.
volatile sig_atomic_t sQuitSignalled = 0;

void raiseQuitFlag(int) { sQuitSignalled = 1; }

void appendUtf8(std::string &out, unsigned int code) {
    // EncodeChar stores the number of bytes it wrote in `count`, and only those bytes are
    // appended. Four bytes hold the longest UTF-8 sequence.
    char bytes[4];
    size_t count = 0;
    EncodeChar(count, code, kEncodingUtf8, bytes);
    out.append(bytes, count);
}

// By the shape of its sequences: a lead byte followed by as many continuation bytes as it announces.
bool isUtf8(const std::string &text) {
    size_t i = 0;
    while (i < text.size()) {
        unsigned char lead = text[i];
        // Trace: a lead byte of 0xC3 gives one continuation byte, 0xE2 gives two and 0xF0 gives
        // three. A byte from 0x80 to 0xBF, or 0xF8 and above, cannot start a sequence and gives 4.
        size_t follow = lead < 0x80             ? 0
                        : (lead & 0xE0) == 0xC0 ? 1
                        : (lead & 0xF0) == 0xE0 ? 2
                        : (lead & 0xF8) == 0xF0 ? 3
                                                : 4;
        // The second test rejects a sequence cut short by the end of the text. For example, a
        // trailing lone 0xE2 at index size-1 makes i + 2 >= size.
        if (follow == 4 || i + follow >= text.size())
            return false;
        for (size_t k = 1; k <= follow; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        }
        i += follow + 1;
    }
    return true;
}

// Narrow texts hold bytes: UTF-8 when they are valid UTF-8, else one character per byte (Latin-1).
std::string utf8FromBytes(const std::string &text) {
    // Text that passes the shape test is kept unchanged. Otherwise each byte b becomes code point
    // b, so the single Latin-1 byte 0xE9 becomes the UTF-8 pair C3 A9.
    if (isUtf8(text))
        return text;
    std::string out;
    for (unsigned char byte : text)
        appendUtf8(out, byte);
    return out;
}

// Wide texts hold 16-bit units (UTF-16); a unit without its surrogate partner becomes U+FFFD.
std::string utf8FromUnits(const std::wstring &text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned int unit = static_cast<unsigned int>(text[i]);
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < text.size()) {
            unsigned int low = static_cast<unsigned int>(text[i + 1]);
            if (low >= 0xDC00 && low < 0xE000) {
                // A high unit followed by a low unit combine into one code point. For example,
                // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
        }
        // This catches a high unit without a following low unit and a low unit on its own. It also
        // catches a wide character above 0x10FFFF, which no 16-bit unit can be but which a wider
        // wchar_t can hold.
        if ((unit >= 0xD800 && unit < 0xE000) || unit > 0x10FFFF)
            unit = 0xFFFD;
        appendUtf8(out, unit);
    }
    return out;
}

void showMessageBox(const std::string &caption, const std::string &text, bool silenced) {
    // The message is logged before the silenced and headless checks, so runs that never show a box
    // still record what it would have said.
    KitLog::write("MessageBox: %s: %s", caption.c_str(), text.c_str());
    if (silenced || KitMiscTools::isHeadless())
        return;
    // The box has no parent window. A failure to show it is logged only, and the caller is not
    // told.
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, caption.c_str(), text.c_str(), nullptr) != 0)
        KitLog::write("MessageBox: cannot show \"%s\": %s", caption.c_str(), SDL_GetError());
}

std::string withSlash(std::string folder) {
    // An empty folder becomes "/". For example, xdgFolder gives "/.local/share/" when homeFolder
    // finds nothing.
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

// A folder as a prefix for the names in it; the empty path is the current folder.
std::string folderPrefix(const std::string &path) {
    std::string folder = KitResource::resolvePath(path);
    return folder.empty() ? "./" : withSlash(folder);
}

bool statOf(const std::string &path, struct stat &info) {
    return stat(KitResource::resolvePath(path).c_str(), &info) == 0;
}

// Where a file is to be written: its folder resolved like any path, its name as given (unless a file of
// that name already exists in another letter case).
std::string targetPath(const std::string &path) {
    // When the file exists, or the path has no slash, resolvePath's answer is used whole.
    // Otherwise only the folder part up to and including the last slash is resolved again, and the
    // name is appended exactly as given.
    std::string resolved = KitResource::resolvePath(path);
    struct stat info;
    size_t slash = resolved.rfind('/');
    if (stat(resolved.c_str(), &info) == 0 || slash == std::string::npos)
        return resolved;
    return KitResource::resolvePath(resolved.substr(0, slash + 1)) + resolved.substr(slash + 1);
}

bool writeAll(int fd, const char *data, size_t size) {
    // Repeats after partial writes and retries when a signal interrupts the call. It returns false
    // on any other error and leaves errno for the caller's strerror.
    while (size > 0) {
        ssize_t written = write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= size_t(written);
    }
    return true;
}

std::string homeFolder() {
    // Uses $HOME when it is set and not empty, and otherwise the password entry of the real user
    // id. The result is empty when neither gives an answer, including when the entry does not fit
    // the 4096-byte buffer.
    const char *home = getenv("HOME");
    if (home && *home)
        return home;
    passwd entry;
    passwd *found = nullptr;
    char buffer[4096];
    if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return std::string();
}

// An XDG base folder: the variable when it holds an absolute path, else its default below the home folder.
std::string xdgFolder(const char *variable, const char *underHome) {
    const char *value = getenv(variable);
    // A relative value is ignored, as the XDG base directory rules require.
    if (value && value[0] == '/')
        return withSlash(value);
    return withSlash(homeFolder() + "/" + underHome);
}

// A user folder of the xdg-user-dirs convention: from the environment, else from user-dirs.dirs, whose
// lines read XDG_DOCUMENTS_DIR="$HOME/Documents" or hold an absolute path, else the usual name at home.
std::string userFolder(const std::string &key, const char *fallback) {
    const char *value = getenv(key.c_str());
    if (value && value[0] == '/')
        return withSlash(value);
    // If the file cannot be opened, getline fails at once and the fallback below is used. The
    // first line with a usable path wins.
    std::ifstream dirs(xdgFolder("XDG_CONFIG_HOME", ".config") + "user-dirs.dirs");
    std::string line;
    while (std::getline(dirs, line)) {
        size_t start = line.find_first_not_of(" \t");
        // Leading blanks are skipped, and the key must be followed directly by `="`.
        if (start == std::string::npos || line.compare(start, key.size() + 2, key + "=\"") != 0)
            continue;
        size_t open = start + key.size() + 2;
        size_t close = line.find('"', open);
        if (close == std::string::npos)
            continue;
        std::string path = line.substr(open, close - open);
        // For example, `$HOME/Docs` gives the home folder plus "/Docs/". `$HOMEX/Docs` is not
        // expanded, because the sixth character must be a slash or the end.
        if (path.compare(0, 5, "$HOME") == 0 && (path.size() == 5 || path[5] == '/'))
            return withSlash(homeFolder() + path.substr(5));
        if (!path.empty() && path[0] == '/')
            return withSlash(path);
    }
    return withSlash(homeFolder() + "/" + fallback);
}

// mOwner records the process that took the lock, so a forked child can tell that an inherited
// entry is not its own.
struct InstanceLock {
    pid_t mOwner;
    int mFd;
};

std::mutex sLockMutex;
std::map<std::string, InstanceLock> sInstanceLocks;  // lock file -> descriptor held open for the process's life

}  // namespace

unsigned int KitMiscTools::getMilliseconds() {
    // The clock is loaded once, so a clock cleared by another thread in the meantime is never
    // called as null.
    Clock clock = sClock.load();
    return clock ? clock() : SDL_GetTicks();
}

void KitMiscTools::setClock(Clock clock) {
    sClock.store(clock);
}

void KitMiscTools::sleepMilliseconds(unsigned int ms) {
    if (!sClock.load())
        SDL_Delay(ms);
}

void KitMiscTools::messageBox(const char *caption, const char *text) {
    // Null pointers are shown as empty texts. Only these narrow-text boxes obey
    // silenceMessageBoxes; the wide-text overload always passes false.
    showMessageBox(utf8FromBytes(caption ? caption : ""), utf8FromBytes(text ? text : ""), sSilenced.load());
}

void KitMiscTools::messageBox(const std::wstring &caption, const std::wstring &text) {
    showMessageBox(utf8FromUnits(caption), utf8FromUnits(text), false);
}

void KitMiscTools::silenceMessageBoxes(bool silent) {
    sSilenced.store(silent);
}

void KitMiscTools::setHeadless(bool headless) {
    sHeadless.store(headless);
}

bool KitMiscTools::isHeadless() {
    if (sHeadless.load())
        return true;
    // Running with SDL's dummy video driver counts as headless even when setHeadless was never
    // called.
    const char *driver = getenv("SDL_VIDEODRIVER");
    return driver && strcmp(driver, "dummy") == 0;
}

bool KitMiscTools::fileExists(const std::string &path) {
    struct stat info;
    // Anything that stat reaches and that is not a folder counts as a file, devices and sockets
    // included.
    return statOf(path, info) && !S_ISDIR(info.st_mode);
}

bool KitMiscTools::folderExists(const std::string &path) {
    struct stat info;
    return statOf(path, info) && S_ISDIR(info.st_mode);
}

bool KitMiscTools::createFolder(const std::string &path) {
    std::string wanted = KitResource::resolvePath(path);
    if (wanted.empty())
        return false;
    if (folderExists(wanted))
        return true;
    // Folder by folder, so that parents that exist in another letter case are used rather than doubled.
    std::string made = wanted[0] == '/' ? "/" : "";
    // Trace "/a/B/c" where "/a/b" exists: made becomes "/a/", then resolvePath's name for "/a/B"
    // is used if it is an existing folder, and only "c" is made. Empty pieces from doubled slashes
    // are skipped by slash > start.
    size_t start = 0;
    while (start < wanted.size()) {
        size_t slash = wanted.find('/', start);
        if (slash == std::string::npos)
            slash = wanted.size();
        if (slash > start) {
            std::string next = made + wanted.substr(start, slash - start);
            std::string existing = KitResource::resolvePath(next);
            if (folderExists(existing)) {
                next = existing;
            } else if (mkdir(next.c_str(), 0700) != 0 && errno != EEXIST) {
                KitLog::write("KitMiscTools: cannot create folder \"%s\": %s", next.c_str(), strerror(errno));
                return false;
            }
            made = next + "/";
        }
        start = slash + 1;
    }
    // `made` ends in a slash, so stat succeeds only if the last piece really is a folder.
    if (!folderExists(made)) {
        KitLog::write("KitMiscTools: cannot create folder \"%s\": a file is in the way", path.c_str());
        return false;
    }
    return true;
}

bool KitMiscTools::listFolder(const std::string &path, std::vector<std::string> &files,
                            std::vector<std::string> &folders) {
    // Both lists are cleared first, so they are empty when the folder cannot be opened.
    files.clear();
    folders.clear();
    std::string folder = folderPrefix(path);
    DIR *dir = opendir(folder.c_str());
    if (!dir)
        return false;
    while (dirent *entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        bool isFolder = entry->d_type == DT_DIR;
        // Some file systems leave d_type unknown. A symbolic link is classed by its target through
        // stat, and a broken link counts as a file.
        if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
            struct stat info;
            isFolder = stat((folder + name).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
        }
        (isFolder ? folders : files).push_back(name);
    }
    closedir(dir);
    // The names are sorted by byte value, as std::string compares them.
    std::sort(files.begin(), files.end());
    std::sort(folders.begin(), folders.end());
    return true;
}

namespace {

const char kTemporaryMark[] = ".kit-tmp-";
const size_t kTemporaryMarkLength = sizeof kTemporaryMark - 1;
// The name must have at least one character before the mark, so it is longer than 9 + 6. For
// example, "save.dat.kit-tmp-a1B2c3" is a temporary name, while ".kit-tmp-a1B2c3" on its own is
// not.
const size_t kTemporaryUniqueLength = 6;  // the letters and digits mkostemp puts in place of "XXXXXX"

// Made by mkostemp from "<target>.kit-tmp-XXXXXX", which the clean-up of leftovers recognises.
int makeTemporaryFile(const std::string &target, std::string &temporary) {
    temporary = target + kTemporaryMark + std::string(kTemporaryUniqueLength, 'X');
    // mkostemp replaces the six trailing X's in place through the writable buffer from data().
    return mkostemp(temporary.data(), O_CLOEXEC);
}

bool isTemporaryName(const std::string &name) {
    if (name.size() <= kTemporaryMarkLength + kTemporaryUniqueLength)
        return false;
    const size_t mark = name.size() - kTemporaryUniqueLength - kTemporaryMarkLength;
    return name.compare(mark, kTemporaryMarkLength, kTemporaryMark) == 0 &&
           std::all_of(name.end() - kTemporaryUniqueLength, name.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
           });
}

// Writes what `fill` produces into a temporary file beside `target`, flushes it to disk and renames it over
// `target`, so a crash at any moment leaves either the old file or the new one, never a torn one.
template <typename Fill> bool writeThroughTemporary(const std::string &target, Fill fill, std::string &error) {
    size_t slash = target.rfind('/');
    // The folder is used only to fsync the directory after the rename. A bare file name uses the
    // current folder.
    std::string folder = slash == std::string::npos ? std::string(".") : target.substr(0, slash + 1);
    std::string temporary;
    int out = makeTemporaryFile(target, temporary);
    if (out < 0) {
        error = strerror(errno);
        return false;
    }
    // The new file always ends up with mode 0600. The mode of the file it replaces is not carried
    // over.
    fchmod(out, 0600);
    // The data is flushed before the rename, so the name never points at contents that are not yet
    // on disk. A failure in fill or fsync takes its message from errno.
    bool written = fill(out) && fsync(out) == 0;
    if (!written)
        error = strerror(errno);
    // A close failure is recorded only when nothing failed before it, so the first error's message
    // is kept.
    if (close(out) != 0 && written) {
        written = false;
        error = strerror(errno);
    }
    if (written && rename(temporary.c_str(), target.c_str()) != 0) {
        written = false;
        error = strerror(errno);
    }
    if (!written) {
        // The temporary file is removed on every failure, and the target is left as it was.
        unlink(temporary.c_str());
        return false;
    }
    // The rename itself must reach the disk too.
    int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return true;
}

}  // namespace

bool KitMiscTools::writeFileAtomic(const std::string &path, const void *data, size_t size) {
    std::string error;
    bool written = writeThroughTemporary(
        targetPath(path), [&](int out) { return writeAll(out, static_cast<const char *>(data), size); }, error);
    if (!written)
        KitLog::write("KitMiscTools: cannot write \"%s\": %s", path.c_str(), error.c_str());
    return written;
}

bool KitMiscTools::copyFile(const std::string &from, const std::string &to) {
    std::string source = KitResource::resolvePath(from);
    std::string target = targetPath(to);
    int in = open(source.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat sourceInfo, targetInfo;
    if (in < 0 || fstat(in, &sourceInfo) != 0 || S_ISDIR(sourceInfo.st_mode)) {
        // A directory is rejected after it is opened, and its descriptor is closed before
        // returning.
        KitLog::write("KitMiscTools: cannot copy \"%s\": %s", from.c_str(), in < 0 ? strerror(errno) : "not a file");
        if (in >= 0)
            close(in);
        return false;
    }
    // Copying a file onto itself would truncate it before reading.
    if (stat(target.c_str(), &targetInfo) == 0 && targetInfo.st_dev == sourceInfo.st_dev &&
        targetInfo.st_ino == sourceInfo.st_ino) {
        close(in);
        return true;
    }
    std::string error;
    bool copied = writeThroughTemporary(
        target,
        [&](int out) {
            // The loop reads until read returns 0. Short reads are written as they come, and an
            // interrupted read is retried.
            char buffer[64 * 1024];
            for (;;) {
                ssize_t got = read(in, buffer, sizeof buffer);
                if (got == 0)
                    return true;
                if (got < 0 && errno == EINTR)
                    continue;
                if (got < 0 || !writeAll(out, buffer, size_t(got)))
                    return false;
            }
        },
        error);
    // The source is closed once the copy ends, whether it succeeded or failed.
    close(in);
    if (!copied)
        KitLog::write("KitMiscTools: cannot copy \"%s\" to \"%s\": %s", from.c_str(), to.c_str(), error.c_str());
    return copied;
}

int KitMiscTools::removeTemporaryFiles(const std::string &folder) {
    std::vector<std::string> files, folders;
    if (!listFolder(folder, files, folders))
        return 0;
    const std::string prefix = folderPrefix(folder);
    int removed = 0;
    for (const std::string &name : files) {
        struct stat info;
        const std::string path = prefix + name;
        // lstat does not follow symbolic links, so a link named like a leftover is skipped rather
        // than its target judged.
        if (!isTemporaryName(name) || lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
            continue;
        if (unlink(path.c_str()) == 0)
            ++removed;
        else
            KitLog::write("KitMiscTools: cannot remove the leftover \"%s\": %s", path.c_str(), strerror(errno));
    }
    if (removed > 0)
        KitLog::write("KitMiscTools: removed %d leftover temporary files of interrupted writes in \"%s\"", removed,
                      prefix.c_str());
    return removed;
}

bool KitMiscTools::isFolderWritable(const std::string &folder) {
    std::string probe;
    // The probe is named "write-test.kit-tmp-XXXXXX". If its unlink fails, the leftover still
    // matches isTemporaryName, so removeTemporaryFiles clears it later.
    int fd = makeTemporaryFile(folderPrefix(folder) + "write-test", probe);
    if (fd < 0)
        return false;
    close(fd);
    unlink(probe.c_str());
    return true;
}

bool KitMiscTools::moveFile(const std::string &from, const std::string &to) {
    std::string source = KitResource::resolvePath(from);
    std::string target = targetPath(to);
    if (rename(source.c_str(), target.c_str()) == 0)
        return true;
    // EXDEV means the two paths are on different file systems, where rename cannot work. Every
    // other error is final.
    if (errno != EXDEV) {
        KitLog::write("KitMiscTools: cannot move \"%s\" to \"%s\": %s", from.c_str(), to.c_str(), strerror(errno));
        return false;
    }
    if (!copyFile(source, target))
        return false;
    // If the source cannot be removed, the copy stays at the target and the move still reports
    // failure.
    if (unlink(source.c_str()) != 0) {
        KitLog::write("KitMiscTools: moved \"%s\" by copying but cannot remove it: %s", from.c_str(), strerror(errno));
        return false;
    }
    return true;
}

bool KitMiscTools::deleteFile(const std::string &path) {
    if (unlink(KitResource::resolvePath(path).c_str()) == 0)
        return true;
    // Callers delete files that may never have been written; only real failures are worth a line.
    if (errno != ENOENT)
        KitLog::write("KitMiscTools: cannot delete \"%s\": %s", path.c_str(), strerror(errno));
    return false;
}

bool KitMiscTools::fileModificationTime(const std::string &path, long long &seconds) {
    struct stat info;
    if (!statOf(path, info))
        return false;
    // The value is in whole seconds. `seconds` is left untouched when stat fails.
    seconds = static_cast<long long>(info.st_mtime);
    return true;
}

bool KitMiscTools::fileSize(const std::string &path, unsigned long long &bytes) {
    struct stat info;
    if (!statOf(path, info) || S_ISDIR(info.st_mode))
        return false;
    bytes = static_cast<unsigned long long>(info.st_size);
    return true;
}

std::string KitMiscTools::getUserDataFolder() {
    return xdgFolder("XDG_DATA_HOME", ".local/share");
}

std::string KitMiscTools::getDocumentsFolder() {
    return userFolder("XDG_DOCUMENTS_DIR", "Documents");
}

std::string KitMiscTools::getDesktopFolder() {
    return userFolder("XDG_DESKTOP_DIR", "Desktop");
}

std::string KitMiscTools::getFontsFolder() {
    return getUserDataFolder() + "fonts/";
}

std::string KitMiscTools::getProgramFolder() {
    {
        std::lock_guard<std::mutex> lock(sProgramFolderMutex);
        // The lock is held only while the test override is read; the executable's path is looked
        // up without it.
        if (!sProgramFolder.empty())
            return sProgramFolder;
    }
    std::string path(256, '\0');
    for (;;) {
        // readlink does not say when it truncates a result, so a result that fills the buffer is
        // tried again at double the size (256, then 512, and so on).
        ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
        if (length < 0)
            return std::string();
        if (size_t(length) < path.size()) {
            path.resize(size_t(length));
            break;
        }
        path.resize(path.size() * 2);
    }
    // The result keeps the trailing slash. If readlink fails, the result is an empty string.
    return path.substr(0, path.rfind('/') + 1);
}

void KitMiscTools::setProgramFolder(const std::string &folder) {
    std::lock_guard<std::mutex> lock(sProgramFolderMutex);
    // Adds a trailing slash when one is missing. An empty folder clears the override.
    sProgramFolder = folder.empty() || folder.back() == '/' ? folder : folder + '/';
}

bool KitMiscTools::setClipboardText(const std::string &text) {
    return SDL_SetClipboardText(text.c_str()) == 0;
}

std::string KitMiscTools::getClipboardText() {
    // SDL's copy is copied into a std::string and freed with SDL_free. The result is empty when
    // SDL returns null.
    char *text = SDL_GetClipboardText();
    if (!text)
        return std::string();
    std::string copy = text;
    SDL_free(text);
    return copy;
}

bool KitMiscTools::acquireInstanceLock(const std::string &folder, const std::string &key) {
    // Named like the window class a running instance would register: "__kit_wclass_<key>__".
    std::string path = folderPrefix(folder) + "__kit_wclass_" + key + "__.lock";
    // The map is keyed by lock path, so a repeated call from the same process returns true without
    // opening the file again.
    std::lock_guard<std::mutex> lock(sLockMutex);
    auto held = sInstanceLocks.find(path);
    if (held != sInstanceLocks.end()) {
        // A forked child inherits the entry but is another instance: it must win the lock for itself.
        if (held->second.mOwner == getpid())
            return true;
        // The inherited descriptor shares the parent's open file and therefore its lock. Closing
        // this copy does not free the lock while the parent keeps its own, so the new open below
        // can lock only once the parent lets go.
        close(held->second.mFd);
        sInstanceLocks.erase(held);
    }
    // Close-on-exec: programs started from here (xdg-open and what it opens) must not keep the lock.
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        KitLog::write("KitMiscTools: cannot open lock file \"%s\": %s", path.c_str(), strerror(errno));
        return false;
    }
    // The lock is non-blocking, so the call returns false at once when another process holds it.
    // The lock lasts until the descriptor is closed, at the latest when the process exits.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return false;
    }
    sInstanceLocks[path] = InstanceLock{getpid(), fd};
    return true;
}

bool KitMiscTools::openURL(const std::string &url) {
    // xdg-open would take a leading '-' for one of its options.
    if (url.empty() || url[0] == '-') {
        KitLog::write("KitMiscTools: refusing to open \"%s\"", url.c_str());
        return false;
    }
    // posix_spawnp takes non-const argument strings, so the program name and the URL are both held
    // in writable buffers.
    char program[] = "xdg-open";
    std::string argument = url;
    char *arguments[] = {program, argument.data(), nullptr};
    pid_t child;
    // posix_spawnp searches PATH and returns an error number instead of setting errno, which is
    // why strerror is given `error`.
    int error = posix_spawnp(&child, program, nullptr, nullptr, arguments, environ);
    if (error != 0) {
        KitLog::write("KitMiscTools: cannot start xdg-open for \"%s\": %s", url.c_str(), strerror(error));
        return false;
    }
    // Reaped in the background so that no zombie is left and the caller never waits for the desktop.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    return true;
}

void KitMiscTools::catchQuitSignals() {
    struct sigaction action {};
    // sa_flags is left at zero, so these signals interrupt blocking calls with EINTR, which
    // writeAll and the copy loop retry. The flag is set here and polled by isQuitSignalled.
    action.sa_handler = &raiseQuitFlag;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool KitMiscTools::isQuitSignalled() { return sQuitSignalled != 0; }

std::string KitMiscTools::getSystemDescription() {
    utsname names{};
    if (uname(&names) != 0)
        return "unknown system";
    // Formats as "<sysname> <release> (<version>)" from uname's fields.
    return std::string(names.sysname) + " " + names.release + " (" + names.version + ")";
}
