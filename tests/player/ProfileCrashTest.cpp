// A save killed at any moment: the player file, or at worst its backup, still holds a whole save.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

#include "PlayerFilesTest.h"
#include "core/Strings.h"
#include "player/Profile.h"
#include "player/Users.h"

using namespace Vesk;

namespace {

const int kKills = 200;

using Clock = std::chrono::steady_clock;

// A child process that loads player 0 and saves it again and again, each time with the next counter,
// reporting every save that returned. It is killed at the latest when this object goes.
class SavingChild {
public:
    SavingChild() {
        int reports[2];
        if (pipe(reports) != 0)
            return;
        mPid = fork();
        if (mPid == 0) {
            close(reports[0]);
            SaveForever(reports[1]);
        }
        close(reports[1]);
        mReports = reports[0];
    }

    ~SavingChild() {
        Kill();
        if (mReports >= 0)
            close(mReports);
    }

    bool Started() const { return mPid > 0 && mReports >= 0; }

    // Waits for the next report.
    bool NextReport(int32_t &counter) {
        return read(mReports, &counter, sizeof counter) == ssize_t(sizeof counter);
    }

    // True when the child was still saving; the reports it sent before it died are read after.
    bool Kill() {
        if (mPid <= 0)
            return false;
        kill(mPid, SIGKILL);
        int status = 0;
        bool killed = waitpid(mPid, &status, 0) == mPid && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        mPid = -1;
        return killed;
    }

private:
    [[noreturn]] static void SaveForever(int reports) {
        Profile &profile = Profile::Instance();
        if (!profile.LoadUser(0))
            _exit(2);
        for (int32_t counter = profile.GetInt(L"counter", -1) + 1;; ++counter) {
            profile.SetInt(L"counter", counter);
            if (!profile.Save() || write(reports, &counter, sizeof counter) != sizeof counter)
                _exit(3);
        }
    }

    pid_t mPid = -1;
    int mReports = -1;
};

// The counter of a file that reads whole and matches its checksum; -1 otherwise.
int SavedCounter(const std::string &path) {
    Profile profile;
    if (!profile.ReadFile(WidenString(path)) || !profile.HasValidChecksum())
        return -1;
    return profile.GetInt(L"counter", -1);
}

}  // namespace

class ProfileCrashTest : public PlayerFilesTest {};

TEST_F(ProfileCrashTest, EveryKillLeavesTheLastOrThePreviousSave) {
    Profile &profile = Profile::Instance();
    ASSERT_TRUE(profile.CreateUser(0, L"Ann"));
    profile.SetInt(L"counter", 0);
    ASSERT_TRUE(profile.Save());
    profile.LoadUser(-1);

    std::mt19937 random(1234);
    int32_t lastReported = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE(kill);
        SavingChild child;
        ASSERT_TRUE(child.Started());

        // Two or three whole saves, then a kill at a random point of the next one, timed by the child's
        // own pace. The wait spins; the moment only spreads the kills, the checks hold for any.
        Clock::time_point previous, last;
        for (unsigned wanted = random() % 2 + 2; wanted > 0; --wanted) {
            ASSERT_TRUE(child.NextReport(lastReported));
            previous = last;
            last = Clock::now();
        }
        long pace = std::chrono::duration_cast<std::chrono::nanoseconds>(last - previous).count();
        auto delay = std::chrono::nanoseconds(std::uniform_int_distribution<long>(0, pace * 6 / 5)(random));
        Clock::time_point killAt = last + delay;
        while (Clock::now() < killAt) {
        }
        ASSERT_TRUE(child.Kill()) << "the saving child stopped by itself";
        while (child.NextReport(lastReported)) {
        }

        int saved = SavedCounter(PlayerFile(0));
        ASSERT_TRUE(saved == lastReported || saved == lastReported + 1) << saved << " after " << lastReported;
        int backup = SavedCounter(BackupFile(0));
        ASSERT_TRUE(backup == saved - 1 || backup == saved) << backup << " beside " << saved;
        lastReported = saved;
    }

    // Each kill inside a write leaves its temporary file behind; without any, the test proved little.
    int insideWrites = 0;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(mDir.file("users")))
        insideWrites += entry.path().filename().string().find(".tmp-") != std::string::npos;
    RecordProperty("kills_inside_a_write", insideWrites);
    EXPECT_GT(insideWrites, 0);

    EXPECT_EQ(GetUserCount(), 1);
    EXPECT_FALSE(CheckProfiles());
}
