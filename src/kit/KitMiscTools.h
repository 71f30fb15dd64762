// Operating-system services: time, message boxes, folders and files, user folders, opening links.
#pragma once

#include <string>
#include <vector>

class KitMiscTools {
public:
    // Milliseconds from an arbitrary start. Tests replace the source with a clock they drive.
    static unsigned int getMilliseconds();
    typedef unsigned int (*Clock)();
    static void setClock(Clock clock);  // null restores the real clock
    // Sleeps for that many milliseconds; returns at once while a test's clock is set, since no real time
    // passes on it.
    static void sleepMilliseconds(unsigned int ms);

    // A modal message box; in headless runs it is only logged and returns at once, as if confirmed.
    static void messageBox(const char *caption, const char *text);
    static void messageBox(const std::wstring &caption, const std::wstring &text);
    static void silenceMessageBoxes(bool silent);  // silenced narrow boxes are logged, never shown
    static void setHeadless(bool headless);
    static bool isHeadless();

    // Folders and files; paths resolve without regard to letter case (KitResource::resolvePath).
    static bool fileExists(const std::string &path);    // anything but a folder
    static bool folderExists(const std::string &path);
    // Makes the folder and its missing parents with the user's own permissions only (0700); true when the
    // folder exists afterwards.
    static bool createFolder(const std::string &path);
    // Replaces both lists with the folder's entry names in name order, without "." and "..".
    static bool listFolder(const std::string &path, std::vector<std::string> &files,
                           std::vector<std::string> &folders);
    // Replaces the file whole: a temporary file beside it, flushed to disk, renamed over it. A failure at any
    // step leaves the old file as it was, and is logged and reported.
    // Its temporary file is named "<file name>.kit-tmp-" and six letters or digits; a write cut short by the
    // end of the process leaves it behind.
    static bool writeFileAtomic(const std::string &path, const void *data, size_t size);
    static bool copyFile(const std::string &from, const std::string &to);  // atomic like writeFileAtomic
    // Removes the temporary files that interrupted atomic writes left in the folder, and nothing else;
    // returns how many went.
    static int removeTemporaryFiles(const std::string &folder);
    // True when a file can be made in the folder (one is made and removed again).
    static bool isFolderWritable(const std::string &folder);
    static bool moveFile(const std::string &from, const std::string &to);  // also across file systems
    static bool deleteFile(const std::string &path);
    static bool fileModificationTime(const std::string &path, long long &seconds);  // seconds since 1970
    static bool fileSize(const std::string &path, unsigned long long &bytes);  // false for a folder

    // The user's folders (XDG), each ending in '/': application data ($XDG_DATA_HOME), documents, desktop, fonts.
    static std::string getUserDataFolder();
    static std::string getDocumentsFolder();
    static std::string getDesktopFolder();
    static std::string getFontsFolder();
    // The folder of the running executable, unless a test pointed it at a data tree of its own (an empty
    // folder restores the real one).
    static std::string getProgramFolder();
    static void setProgramFolder(const std::string &folder);

    // The clipboard's text (UTF-8); empty when there is none.
    static bool setClipboardText(const std::string &text);
    static std::string getClipboardText();

    // Single instance: takes an exclusive lock file named after `key` in `folder`. False when another
    // running process holds it (the lock is released when this process ends).
    static bool acquireInstanceLock(const std::string &folder, const std::string &key);

    // Opens a link or file with the desktop's handler (xdg-open, started without a shell).
    static bool openURL(const std::string &url);

    // From now on SIGTERM and SIGINT only raise a flag that the main loop polls, so the program shuts down
    // cleanly (writing its settings) instead of dying.
    static void catchQuitSignals();
    static bool isQuitSignalled();

    // The operating system, its release and its version, as uname gives them: "Linux 6.1.0 (#1 SMP ...)".
    static std::string getSystemDescription();
};
