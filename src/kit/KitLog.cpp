// The kit's log file, shared by every thread.
#include "kit/KitLog.h"

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <string>
#include <unistd.h>

namespace {

constexpr size_t kPendingCapacity = 8192;  // bytes held for the file until it opens
constexpr size_t kMessageLength = 2047;

struct LogState {
    std::mutex mMutex;
    FILE *mFile = nullptr;
    std::string mPending;
    bool mPendingFull = false;  // once a line did not fit, later ones are dropped too, so no gaps appear
    bool mCloseAtExit = false;
    // Read by signal handlers, which cannot take the mutex.
    std::atomic<bool> mEcho = false;
    std::atomic<int> mDescriptor = -1;  // of mFile
    std::atomic<long> mUtcOffset = 0;   // seconds, of the last local time taken
};

struct ThreadMute {
    bool mMuted = false;
    int mDropped = 0;
};

thread_local ThreadMute tMute;

// Never destroyed: threads and exit handlers may still write after static destruction began.
LogState &state() {
    static LogState *log = new LogState;
    return *log;
}

void closeLocked(LogState &log) {
    if (!log.mFile)
        return;
    log.mDescriptor = -1;
    fputs("End log\n", log.mFile);
    fclose(log.mFile);
    log.mFile = nullptr;
}

// Also remembers the offset from UTC for the stamps made in a signal handler.
tm localNow(LogState &log) {
    time_t now = time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    log.mUtcOffset = local.tm_gmtoff;
    return local;
}

void emit(const char *message, size_t length) {
    if (tMute.mMuted) {
        ++tMute.mDropped;
        return;
    }
    if (length > kMessageLength)
        length = kMessageLength;
    LogState &log = state();
    tm local = localNow(log);
    char stamp[16];
    snprintf(stamp, sizeof stamp, "%02d:%02d:%02d: ", local.tm_hour, local.tm_min, local.tm_sec);
    std::string line = stamp;
    line.append(message, length);
    line += '\n';

    std::lock_guard<std::mutex> lock(log.mMutex);
    if (log.mFile) {
        fwrite(line.data(), 1, line.size(), log.mFile);
        fflush(log.mFile);  // the log must hold everything up to a crash
    } else if (!log.mPendingFull && log.mPending.size() + line.size() <= kPendingCapacity) {
        log.mPending += line;
    } else {
        log.mPendingFull = true;
    }
    if (log.mEcho)
        fwrite(line.data(), 1, line.size(), stderr);
}

void writeUnbuffered(int descriptor, const char *bytes, size_t length) {
    for (size_t written = 0; written < length;) {
        ssize_t count = ::write(descriptor, bytes + written, length - written);
        if (count <= 0)
            return;
        written += size_t(count);
    }
}

}  // namespace

bool KitLog::open(const std::string &path, const std::string &product, const std::string &version) {
    LogState &log = state();
    std::lock_guard<std::mutex> lock(log.mMutex);
    closeLocked(log);
    log.mFile = fopen(path.c_str(), "w");
    if (!log.mFile)
        return false;
    log.mDescriptor = fileno(log.mFile);
    localNow(log);
    fprintf(log.mFile, "Start log: %s %s\n", product.c_str(), version.c_str());
    fputs(log.mPending.c_str(), log.mFile);
    fflush(log.mFile);
    log.mPending.clear();
    log.mPendingFull = false;
    if (!log.mCloseAtExit) {
        log.mCloseAtExit = true;
        atexit(&KitLog::close);
    }
    return true;
}

void KitLog::close() {
    LogState &log = state();
    std::lock_guard<std::mutex> lock(log.mMutex);
    closeLocked(log);
}

bool KitLog::isOpen() {
    LogState &log = state();
    std::lock_guard<std::mutex> lock(log.mMutex);
    return log.mFile != nullptr;
}

void KitLog::write(const char *format, ...) {
    char message[kMessageLength + 1];
    va_list arguments;
    va_start(arguments, format);
    int length = vsnprintf(message, sizeof message, format, arguments);
    va_end(arguments);
    if (length < 0)
        return;
    emit(message, std::min<size_t>(size_t(length), kMessageLength));
}

void KitLog::writeLine(const std::string &message) {
    emit(message.c_str(), message.size());
}

void KitLog::writeLineFromSignal(const char *message, size_t length) {
    LogState &log = state();
    int descriptor = log.mDescriptor;
    bool echo = log.mEcho;
    if (descriptor < 0 && !echo)
        return;
    length = std::min(length, kMessageLength);
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    long secondOfDay = ((now.tv_sec + log.mUtcOffset) % 86400 + 86400) % 86400;
    int parts[3] = {int(secondOfDay / 3600), int(secondOfDay / 60 % 60), int(secondOfDay % 60)};

    // One write per line, so that a line stays whole beside other threads' writes.
    char line[kMessageLength + 11];
    size_t used = 0;
    for (int part : parts) {
        line[used++] = char('0' + part / 10);
        line[used++] = char('0' + part % 10);
        line[used++] = ':';
    }
    line[used++] = ' ';
    std::copy(message, message + length, line + used);
    used += length;
    line[used++] = '\n';
    if (descriptor >= 0)
        writeUnbuffered(descriptor, line, used);
    if (echo)
        writeUnbuffered(STDERR_FILENO, line, used);
}

void KitLog::setEcho(bool echo) {
    LogState &log = state();
    std::lock_guard<std::mutex> lock(log.mMutex);
    log.mEcho = echo;
}

void KitLog::muteThread() {
    tMute.mMuted = true;
    tMute.mDropped = 0;
}

int KitLog::unmuteThread() {
    tMute.mMuted = false;
    return tMute.mDropped;
}
