// What the kit's log receives while a capture lives, for tests that check what was reported.
#pragma once

#include <string>

#include "TestFiles.h"
#include "kit/KitLog.h"

namespace TestFiles {

class LogCapture {
public:
    LogCapture() {
        KitLog::open(mDir.file("log.txt"), "test", "1");
        // Lines logged between tests land at the top of a newly opened log; they are not ours.
        mStart = readFile(mDir.file("log.txt")).size();
    }
    ~LogCapture() { KitLog::close(); }
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    std::string text() const { return readFile(mDir.file("log.txt")).substr(mStart); }
    bool contains(const std::string &part) const { return text().find(part) != std::string::npos; }

private:
    TempDir mDir;
    size_t mStart = 0;
};

}  // namespace TestFiles
