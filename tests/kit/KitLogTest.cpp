// The log file: header, time-stamped lines, the buffer before opening, "End log".
#include "kit/KitLog.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace KitLogTests {

using TestFiles::TempDir;
using TestFiles::readFile;
using TestFiles::writeFile;

namespace {

// Splits the whole file at newlines; getline drops each '\n' and adds no empty element after a
// final newline, so the size equals the number of lines written.
std::vector<std::string> linesOf(const std::string &path) {
    std::istringstream in(readFile(path));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The message of a time-stamped line, or "<no stamp>".
std::string messageOf(const std::string &line) {
    // Matches a whole line that starts with a 24-hour "hh:mm:ss: " stamp and puts the rest in
    // group 2, so "Start log: ..." and "End log" give "<no stamp>" while an empty message still
    // matches.
    static const std::regex kStamped("([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]: (.*)");
    std::smatch match;
    return std::regex_match(line, match, kStamped) ? match[2].str() : "<no stamp>";
}

// KitLog's state belongs to the whole process, so each test starts with the log closed and nothing
// buffered, and ends with the log closed and the echo off.
class KitLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Other tests of this program may have logged before: an open and a close empty the buffer.
        ASSERT_TRUE(KitLog::open(mDir.file("earlier.txt"), "x", "y"));
        KitLog::close();
    }
    void TearDown() override {
        KitLog::setEcho(false);
        KitLog::close();
    }

    TempDir mDir;
};

}  // namespace

// Lines written while closed are kept and land after the header, in order, ahead of lines written
// once open, and close appends "End log": header, two buffered lines, one open line and the end
// make five.
TEST_F(KitLogTest, WritesHeaderBufferedLinesStampedLinesAndEnd) {
    KitLog::writeLine("before open");
    KitLog::write("also before %s", "open");
    EXPECT_FALSE(KitLog::isOpen());
    ASSERT_TRUE(KitLog::open(mDir.file("log.txt"), "Corvamere", "1.0"));
    EXPECT_TRUE(KitLog::isOpen());
    KitLog::write("value %d", 42);
    KitLog::close();
    EXPECT_FALSE(KitLog::isOpen());

    std::vector<std::string> lines = linesOf(mDir.file("log.txt"));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "Start log: Corvamere 1.0");
    EXPECT_EQ(messageOf(lines[1]), "before open");
    EXPECT_EQ(messageOf(lines[2]), "also before open");
    EXPECT_EQ(messageOf(lines[3]), "value 42");
    EXPECT_EQ(lines[4], "End log");
}

TEST_F(KitLogTest, CutsMessagesTo2047Characters) {
    std::string longText(3000, 'a');
    ASSERT_TRUE(KitLog::open(mDir.file("log.txt"), "P", "V"));
    KitLog::write("%s", longText.c_str());
    KitLog::writeLine(longText);
    KitLog::writeLine(std::string(2047, 'b'));
    KitLog::close();

    std::vector<std::string> lines = linesOf(mDir.file("log.txt"));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(messageOf(lines[1]), std::string(2047, 'a'));
    EXPECT_EQ(messageOf(lines[2]), std::string(2047, 'a'));
    EXPECT_EQ(messageOf(lines[3]), std::string(2047, 'b'));
}

// Once the buffer is full, newer lines are dropped and older ones kept: 0000 to 0080 survive, 81 ×
// 100 = 8100 bytes, and an 82nd line would make 8200.
TEST_F(KitLogTest, KeepsAtMost8192BytesBeforeOpening) {
    // Each line is 100 bytes: "hh:mm:ss: ", 89 characters and the newline. 81 fit, the 82nd would not.
    for (int i = 0; i < 100; ++i) {
        char number[8];
        snprintf(number, sizeof number, "%04d", i);
        KitLog::writeLine(number + std::string(85, '.'));
    }
    ASSERT_TRUE(KitLog::open(mDir.file("log.txt"), "P", "V"));
    KitLog::writeLine("after open");
    KitLog::close();

    std::vector<std::string> lines = linesOf(mDir.file("log.txt"));
    ASSERT_EQ(lines.size(), 1u + 81u + 2u);
    for (int i = 0; i < 81; ++i) {
        char number[8];
        snprintf(number, sizeof number, "%04d", i);
        EXPECT_EQ(messageOf(lines[1 + i]), number + std::string(85, '.'));
    }
    EXPECT_EQ(messageOf(lines[82]), "after open");
}

// Opening a second file while one is open ends the first with "End log" and truncates the second,
// so its leftover line is gone and each file holds exactly three lines.
TEST_F(KitLogTest, ReopeningEndsTheOldLogAndStartsTheNewOneAfresh) {
    ASSERT_TRUE(writeFile(mDir.file("second.txt"), "left over from an earlier run\n"));
    ASSERT_TRUE(KitLog::open(mDir.file("first.txt"), "P", "1"));
    KitLog::writeLine("in first");
    ASSERT_TRUE(KitLog::open(mDir.file("second.txt"), "P", "2"));
    KitLog::writeLine("in second");
    KitLog::close();

    std::vector<std::string> first = linesOf(mDir.file("first.txt"));
    std::vector<std::string> second = linesOf(mDir.file("second.txt"));
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[2], "End log");
    ASSERT_EQ(second.size(), 3u);
    EXPECT_EQ(second[0], "Start log: P 2");
    EXPECT_EQ(messageOf(second[1]), "in second");
    EXPECT_EQ(second[2], "End log");
}

// A failed open leaves the log closed, so the next line is still buffered and reaches the file
// opened afterwards.
TEST_F(KitLogTest, AnUnopenableFileKeepsBuffering) {
    EXPECT_FALSE(KitLog::open(mDir.file("no/such/folder/log.txt"), "P", "V"));
    KitLog::writeLine("kept");
    ASSERT_TRUE(KitLog::open(mDir.file("log.txt"), "P", "V"));
    KitLog::close();
    std::vector<std::string> lines = linesOf(mDir.file("log.txt"));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(messageOf(lines[1]), "kept");
}

// With echo on, a line reaches standard error even though no file is open, with the same stamp and
// a trailing newline.
TEST_F(KitLogTest, EchoesToStandardError) {
    KitLog::setEcho(true);
    testing::internal::CaptureStderr();
    KitLog::writeLine("echoed");
    std::string echoed = testing::internal::GetCapturedStderr();
    ASSERT_FALSE(echoed.empty());
    EXPECT_EQ(echoed.back(), '\n');
    EXPECT_EQ(messageOf(echoed.substr(0, echoed.size() - 1)), "echoed");
}

// writeLineFromSignal takes an explicit length and drops its line while the log is closed, before
// open and after close alike, so the file holds the header, "ordinary", the two signal lines and
// the end.
TEST_F(KitLogTest, LinesFromASignalHandlerAreStampedInLocalTimeAndDroppedWhileClosed) {
    // Half an hour off UTC, so that a stamp in UTC or off by whole hours shows.
    std::string oldZone = getenv("TZ") ? getenv("TZ") : "";
    // In POSIX TZ form this puts local time five and a half hours ahead of UTC; tzset makes the C
    // library read the new value.
    setenv("TZ", "XST-5:30", 1);
    tzset();
    std::string longText(3000, 'c');
    KitLog::writeLineFromSignal("before open", 11);
    ASSERT_TRUE(KitLog::open(mDir.file("log.txt"), "P", "V"));
    KitLog::writeLine("ordinary");
    KitLog::writeLineFromSignal("from a signal", 13);
    KitLog::writeLineFromSignal(longText.c_str(), longText.size());
    KitLog::close();
    KitLog::writeLineFromSignal("after close", 11);
    // Puts the old zone back, removing TZ if it was unset or empty, and rereads it for the tests
    // that follow.
    oldZone.empty() ? unsetenv("TZ") : setenv("TZ", oldZone.c_str(), 1);
    tzset();

    std::vector<std::string> lines = linesOf(mDir.file("log.txt"));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(messageOf(lines[2]), "from a signal");
    EXPECT_EQ(messageOf(lines[3]), std::string(2047, 'c'));
    auto secondOfDay = [](const std::string &line) {
        return std::stoi(line.substr(0, 2)) * 3600 + std::stoi(line.substr(3, 2)) * 60 + std::stoi(line.substr(6, 2));
    };
    // Adding 86400 before the modulo keeps the gap non-negative across midnight: 23:59:59 then
    // 00:00:00 gives (0 - 86399 + 86400) % 86400 = 1.
    int apart = (secondOfDay(lines[2]) - secondOfDay(lines[1]) + 86400) % 86400;
    // The ordinary line is stamped in local time, so a signal stamp within a second of it shows
    // that the signal path uses local time too.
    EXPECT_LE(apart, 1) << lines[1] << " / " << lines[2];
}

// Each round writes 80 lines of 27 bytes, 2160 in all, so nothing is dropped before the open; each
// of the 160 lines between header and end must match the pattern whole, which fails if two
// threads' text mixes within a line.
TEST_F(KitLogTest, LinesFromSeveralThreadsStayWhole) {
    const int kThreads = 4, kLines = 20;  // before and after the open, within the buffer's size
    auto writeSome = [](int thread) {
        for (int i = 0; i < kLines; ++i)
            KitLog::write("thread %d line %02d", thread, i);
    };
    auto writeAll = [&] {
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back(writeSome, t);
        for (std::thread &thread : threads)
            thread.join();
    };
    writeAll();
    ASSERT_TRUE(KitLog::open(mDir.file("log.txt"), "P", "V"));
    writeAll();
    KitLog::close();

    std::vector<std::string> lines = linesOf(mDir.file("log.txt"));
    ASSERT_EQ(lines.size(), 2u + 2u * kThreads * kLines);
    static const std::regex kWhole("thread [0-3] line [0-1][0-9]");
    for (size_t i = 1; i + 1 < lines.size(); ++i)
        EXPECT_TRUE(std::regex_match(messageOf(lines[i]), kWhole)) << lines[i];
}

// Muting applies to the calling thread alone: the worker's two muted lines are dropped and
// counted, the main thread's brief mute drops nothing, and unmuteThread returns how many lines
// were dropped since muteThread. Sorted, the messages are header and end as "<no stamp>" plus the
// two unmuted lines.
TEST_F(KitLogTest, AMutedThreadsLinesAreDroppedAndCountedWhileOthersAreWritten) {
    ASSERT_TRUE(KitLog::open(mDir.file("log.txt"), "P", "V"));
    int dropped = -1, droppedAgain = -1;
    std::thread worker([&] {
        KitLog::muteThread();
        KitLog::writeLine("muted line");
        KitLog::write("muted %s", "format");
        dropped = KitLog::unmuteThread();
        KitLog::writeLine("worker unmuted");
        KitLog::muteThread();
        droppedAgain = KitLog::unmuteThread();
    });
    KitLog::muteThread();
    KitLog::unmuteThread();
    KitLog::writeLine("main thread");
    worker.join();
    KitLog::close();

    EXPECT_EQ(dropped, 2);
    EXPECT_EQ(droppedAgain, 0);  // each mute counts afresh
    std::vector<std::string> messages;
    for (const std::string &line : linesOf(mDir.file("log.txt")))
        messages.push_back(messageOf(line));
    std::sort(messages.begin(), messages.end());
    EXPECT_EQ(messages, (std::vector<std::string>{"<no stamp>", "<no stamp>", "main thread", "worker unmuted"}));
}

}  // namespace KitLogTests
