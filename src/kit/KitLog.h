// The kit's log file: "Start log: <product> <version>", one time-stamped line per message, "End log".
#pragma once

#include <cstddef>
#include <string>

class KitLog {
public:
    // (Re)opens the log for writing at `path`; an open log is first closed with "End log". Messages
    // buffered before the first open (up to 8192 bytes) are written right after the header.
    static bool open(const std::string &path, const std::string &product, const std::string &version);
    static void close();
    static bool isOpen();

    // printf-style; the message is cut to 2047 characters and written as "%02d:%02d:%02d: %s\n" in local time.
    static void write(const char *format, ...) __attribute__((format(printf, 1, 2)));
    static void writeLine(const std::string &message);
    // For a signal handler: async-signal-safe, takes no lock and writes straight to the open file (and the
    // echo). Stamped with the local time's last known offset from UTC; dropped while no file is open.
    static void writeLineFromSignal(const char *message, size_t length);

    // Also echo every line to standard error (headless runs and tests).
    static void setEcho(bool echo);

    // While muted, the lines the calling thread writes are dropped and counted: for work that another thread
    // redoes, and reports, when it fails. Unmuting gives the count dropped since the mute.
    static void muteThread();
    static int unmuteThread();
};
