// Players added, deleted and renumbered with the process killed at any moment: the start-up pass finds every
// player that was not being deleted, in the same order, with whole files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "PlayerFilesTest.h"
#include "ReportingChild.h"
#include "core/Strings.h"
#include "player/Profile.h"
#include "player/Users.h"

using namespace Vesk;

namespace {

// Number of children killed; each child keeps between kFewestPlayers and kMostPlayers players.
const int kKills = 250;
const size_t kFewestPlayers = 3;
const size_t kMostPlayers = 7;

// Matches a player file's name and captures its number.
const std::regex kPlayerFile("User_(\\d+)\\.xml");

// Each add and delete is reported before and after, so the parent knows which one, if any, was
// under way when the kill came.
enum Step : int32_t { kAdding, kAdded, kDeleting, kDeleted };

// Sent as raw bytes through the pipe, so it holds only fixed-size integers.
struct Report {
    int32_t mStep;
    int32_t mId;  // players are named "P<id>"
};

// The name carries the id, so the order the start-up pass finds can be checked against the
// reports.
std::wstring NameOf(int id) {
    return L"P" + std::to_wstring(id);
}

// -1 for a name not of the form "P<digits>".
int IdOf(const std::wstring &name) {
    return name.size() > 1 && name[0] == L'P' ? std::stoi(name.substr(1)) : -1;
}

// Ids of the players in the order GetUserNames gives them, which is their player number order.
std::vector<int> PlayerIds() {
    std::vector<std::wstring> names;
    GetUserNames(names);
    std::vector<int> ids;
    for (const std::wstring &name : names)
        ids.push_back(IdOf(name));
    return ids;
}

// Adds players named from `firstId` on and deletes players chosen at random, the selected one saved each time
// another is selected, for ever.
void AddAndDeleteForever(unsigned seed, int firstId, const ReportingChild<Report>::Send &report) {
    std::mt19937 random(seed);
    for (int nextId = firstId;;) {
        const std::vector<int> ids = PlayerIds();
        // Below three players the child always adds, at seven or more it always deletes, in
        // between a coin toss decides.
        if (ids.size() < kFewestPlayers || (ids.size() < kMostPlayers && random() % 2)) {
            report({kAdding, nextId});
            // Returning ends the child with _exit(2), which KillAfter reports as a child that
            // stopped by itself.
            if (!AddUser(NameOf(nextId)))
                return;
            report({kAdded, nextId++});
            continue;
        }
        // The victim is a position, as SelectUser takes one; the report names its id.
        const int victim = int(random() % ids.size());
        if (!SelectUser(victim))
            return;
        report({kDeleting, ids[size_t(victim)]});
        if (!DeleteCurrentUser())
            return;
        report({kDeleted, ids[size_t(victim)]});
    }
}

std::vector<int> Without(std::vector<int> ids, int id) {
    std::erase(ids, id);
    return ids;
}

std::vector<int> With(std::vector<int> ids, int id) {
    ids.push_back(id);
    return ids;
}

}  // namespace

class UsersCrashTest : public PlayerFilesTest {
protected:
    // Player numbers with a file, in the player folder and in the backup folder, and leftovers of writes.
    void CountFiles(int &highestPlayer, int &playerFiles, int &leftovers) {
        // Only files directly in "users" count as players, not those in the backup folder;
        // leftovers are counted anywhere beneath it.
        highestPlayer = -1;
        playerFiles = leftovers = 0;
        for (const auto &entry : std::filesystem::recursive_directory_iterator(mDir.file("users"))) {
            const std::string name = entry.path().filename().string();
            leftovers += name.find(".kit-tmp-") != std::string::npos;
            std::smatch player;
            if (entry.path().parent_path().filename() == "users" && std::regex_match(name, player, kPlayerFile)) {
                ++playerFiles;
                highestPlayer = std::max(highestPlayer, std::stoi(player[1]));
            }
        }
    }

    // Every player loads, matches its checksum and carries its name; a backup, where there is one, too.
    void ExpectWholePlayers(const std::vector<int> &ids) {
        Profile &profile = Profile::Instance();
        for (size_t user = 0; user < ids.size(); ++user) {
            SCOPED_TRACE(user);
            ASSERT_TRUE(profile.LoadUser(int(user)));
            EXPECT_TRUE(profile.HasValidChecksum());
            EXPECT_EQ(profile.GetUserName(), NameOf(ids[user]));
            if (!std::filesystem::exists(BackupFile(int(user))))
                continue;
            Profile backup;
            ASSERT_TRUE(backup.ReadFile(WidenString(BackupFile(int(user)))));
            EXPECT_TRUE(backup.HasValidChecksum());
            EXPECT_EQ(backup.GetString(L"UserName", L""), NameOf(ids[user]));
        }
        // The next child is forked from this process and inherits its profile state, so no player
        // may stay loaded.
        profile.LoadUser(-1);
        CurrentUserId = -1;
    }
};

TEST_F(UsersCrashTest, NoKillDuringDeletionsLosesOrReordersAPlayer) {
    std::mt19937 random(4321);
    std::vector<int> ids;  // the players in their order, as the start-up pass must find them
    int nextId = 0;
    int insideDeletions = 0, gapsClosed = 0, leftoversRemoved = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE(kill);
        // Set while an add or delete is under way, cleared when it completes; what is still set at
        // the kill decides which outcomes are allowed.
        std::optional<int> adding, deleting;
        const auto seen = [&](const Report &report) {
            switch (report.mStep) {
            // nextId moves on at kAdding, so an add cut short never has its id reused for a later
            // player.
            case kAdding: adding = report.mId, nextId = report.mId + 1; break;
            case kAdded: ids.push_back(report.mId), adding.reset(); break;
            case kDeleting: deleting = report.mId; break;
            case kDeleted: std::erase(ids, report.mId), deleting.reset(); break;
            }
        };
        // The child takes the seed and the next id at construction; with kill as the seed each run
        // repeats the same choices.
        ReportingChild<Report> child([kill, nextId](const ReportingChild<Report>::Send &report) {
            AddAndDeleteForever(unsigned(kill), nextId, report);
        });
        ASSERT_TRUE(child.Started());
        ASSERT_TRUE(child.KillAfter(random() % 6 + 2, random, seen)) << "the child stopped by itself";

        int highestPlayer = 0, playerFiles = 0, leftovers = 0;
        CountFiles(highestPlayer, playerFiles, leftovers);
        insideDeletions += deleting.has_value();
        gapsClosed += highestPlayer + 1 > playerFiles;
        leftoversRemoved += leftovers;

        ASSERT_FALSE(CheckProfiles()) << "no player may fail its check";
        const std::vector<int> found = PlayerIds();
        // Allowed: the players unchanged, without the one being deleted, and each of those with
        // the one being added at the end. E.g. ids {0,1,2} while adding 5 allows {0,1,2} or
        // {0,1,2,5}.
        std::vector<std::vector<int>> allowed = {ids};
        if (deleting)
            allowed.push_back(Without(ids, *deleting));
        if (adding) {
            for (size_t i = 0, count = allowed.size(); i < count; ++i)
                allowed.push_back(With(allowed[i], *adding));
        }
        ASSERT_NE(std::find(allowed.begin(), allowed.end(), found), allowed.end())
            << ::testing::PrintToString(found) << " after " << ::testing::PrintToString(ids);
        // The next round starts from what is on disk, not from the reports.
        ids = found;
        ExpectWholePlayers(ids);
        CountFiles(highestPlayer, playerFiles, leftovers);
        ASSERT_EQ(leftovers, 0);
        ASSERT_EQ(highestPlayer + 1, playerFiles);
        // ASSERTs inside ExpectWholePlayers only leave that helper, so a fatal failure there is
        // caught here.
        if (HasFatalFailure())
            return;
    }
    // Without kills inside the deletions and renumberings the test proved little.
    RecordProperty("kills_inside_a_deletion", insideDeletions);
    RecordProperty("gaps_closed", gapsClosed);
    RecordProperty("leftovers_removed", leftoversRemoved);
    EXPECT_GT(insideDeletions, 0);
    EXPECT_GT(gapsClosed, 0);
}
