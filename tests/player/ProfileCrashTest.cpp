// A save killed at any moment: the player file, or at worst its backup, still holds a whole save.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <random>

#include "PlayerFilesTest.h"
#include "ReportingChild.h"
#include "core/Strings.h"
#include "player/Profile.h"
#include "player/Users.h"

using namespace Vesk;

namespace {

const int kSaveKills = 200;

// Loads player 0 and saves it again and again, each time with the next counter, reporting every save that
// returned.
void SaveForever(const ReportingChild<int32_t>::Send &report) {
    Profile &profile = Profile::Instance();
    if (!profile.LoadUser(0))
        return;
    for (int32_t counter = profile.GetInt(L"counter", -1) + 1;; ++counter) {
        profile.SetInt(L"counter", counter);
        if (!profile.Save())
            return;
        report(counter);
    }
}

// The counter of a file that reads whole and matches its checksum; -1 otherwise.
int SavedCounter(const std::string &path) {
    Profile profile;
    if (!profile.ReadFile(WidenString(path)) || !profile.HasValidChecksum())
        return -1;
    return profile.GetInt(L"counter", -1);
}

int LeftoverFiles(const std::string &folder) {
    int leftovers = 0;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(folder))
        leftovers += entry.path().filename().string().find(".kit-tmp-") != std::string::npos;
    return leftovers;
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
    for (int kill = 0; kill < kSaveKills; ++kill) {
        SCOPED_TRACE(kill);
        ReportingChild<int32_t> child(SaveForever);
        ASSERT_TRUE(child.Started());
        // Two or three whole saves, then a kill at a random point of the next one.
        ASSERT_TRUE(child.KillAfter(random() % 2 + 2, random, [&](int32_t counter) { lastReported = counter; }))
            << "the saving child stopped by itself";

        int saved = SavedCounter(PlayerFile(0));
        ASSERT_TRUE(saved == lastReported || saved == lastReported + 1) << saved << " after " << lastReported;
        int backup = SavedCounter(BackupFile(0));
        ASSERT_TRUE(backup == saved - 1 || backup == saved) << backup << " beside " << saved;
        lastReported = saved;
    }

    // Each kill inside a write leaves its temporary file behind; without any, the test proved little.
    int insideWrites = LeftoverFiles(mDir.file("users"));
    RecordProperty("kills_inside_a_write", insideWrites);
    EXPECT_GT(insideWrites, 0);

    // The start-up pass removes them and finds the player whole.
    EXPECT_FALSE(CheckProfiles());
    EXPECT_EQ(LeftoverFiles(mDir.file("users")), 0);
    EXPECT_EQ(GetUserCount(), 1);
}
