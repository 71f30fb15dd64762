#include "player/Users.h"

#include <climits>
#include <iterator>
#include <set>

#include "core/EngineProperties.h"
#include "core/Paths.h"
#include "core/Strings.h"
#include "core/XMLParser.h"
#include "kit/KitLog.h"
#include "kit/KitMiscTools.h"
#include "player/Profile.h"

namespace Vesk {

int CurrentUserId = -1;

namespace {

const wchar_t *const kLastUserIdKey = L"LastUserId";
const wchar_t *const kUserIdKey = L"KGC_UserId";

EngineProperties *gUserSettings = nullptr;
void (*gPlayerChangedHook)() = nullptr;

int ReadLastUserId() {
    return gUserSettings ? gUserSettings->GetInteger(kLastUserIdKey, -1) : -1;
}

void StoreLastUserId(int user) {
    if (gUserSettings)
        gUserSettings->SetInteger(kLastUserIdKey, user);
}

void SetCurrentUser(int user) {
    CurrentUserId = user;
    StoreLastUserId(user);
}

void TellPlayerChanged() {
    if (gPlayerChangedHook)
        gPlayerChangedHook();
}

bool PlayerFileExists(int user) {
    return KitMiscTools::fileExists(NarrowString(GetUserProfileFileName(user)));
}

// The numbers of the players that are damaged or fail their checksum, in increasing order. A player whose
// file cannot be read at all is no such player: nothing is known of it, so it is left as it is.
std::vector<int> FindFailingUsers(int count) {
    Profile &profile = Profile::Instance();
    std::vector<int> failing;
    for (int user = 0; user < count; ++user) {
        if (profile.LoadUser(user) && profile.HasValidChecksum())
            continue;
        if (profile.GetReadStatus() == Profile::ReadStatus::kUnreadable) {
            KitLog::write("Profile: player %d cannot be read (\"%s\"); it and its backup are left alone this run",
                        user, NarrowString(GetUserProfileFileName(user)).c_str());
            continue;
        }
        KitLog::write("Profile: player %d fails its integrity check (\"%s\")", user,
                    NarrowString(GetUserProfileFileName(user)).c_str());
        failing.push_back(user);
    }
    profile.SetUserId(-1);
    profile.Clear(true);
    return failing;
}

// A damaged file of a player is about to be written over or removed: a copy stays beside it.
void KeepDamaged(const std::wstring &path, int user) {
    if (!KitMiscTools::fileExists(NarrowString(path)))
        return;
    const std::wstring kept = KeepDamagedFile(path);
    if (kept.empty())
        KitLog::write("Profile: the damaged \"%s\" of player %d cannot be kept aside", NarrowString(path).c_str(),
                    user);
    else
        KitLog::write("Profile: the damaged \"%s\" of player %d is kept as \"%s\"", NarrowString(path).c_str(), user,
                    NarrowString(kept).c_str());
}

// The folders of the player files and of their backups, each ending in '/'.
std::wstring PlayerFolder() {
    return GetFileDir(GetUserProfileFileName(0), true);
}

std::wstring BackupFolder() {
    return GetFileDir(Profile::Instance().GetBackupPath(0), true);
}

// A number as the file names write it ("%i" of a number from 0 up); -1 for any other text.
int ParseNumber(const std::string &text) {
    if (text.empty() || text.size() > 10 || (text.size() > 1 && text[0] == '0'))
        return -1;
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value <= INT_MAX ? int(value) : -1;
}

// "User_<n>.xml" gives n with slot 0, "User_<n>_Slot_<s>.xml" n and s (1..4); false for other names.
bool ParsePlayerFileName(const std::string &name, int &user, int &slot) {
    const std::string prefix = "User_", suffix = ".xml", slotMark = "_Slot_";
    if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix))
        return false;
    const std::string middle = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    const size_t mark = middle.find(slotMark);
    user = ParseNumber(middle.substr(0, mark));
    slot = mark == std::string::npos ? 0 : ParseNumber(middle.substr(mark + slotMark.size()));
    return user >= 0 && slot >= 0 && slot <= Profile::kSlotFileCount && (mark == std::string::npos || slot > 0);
}

// The numbers that have a player file, and those that have any other file of a player.
void FindPlayerFiles(std::set<int> &players, std::set<int> &others) {
    players.clear();
    others.clear();
    const std::wstring playerFolder = PlayerFolder();
    for (const std::wstring &folder : {playerFolder, BackupFolder()}) {
        std::vector<std::string> files, folders;
        KitMiscTools::listFolder(NarrowString(folder), files, folders);
        for (const std::string &file : files) {
            int user = 0, slot = 0;
            if (ParsePlayerFileName(file, user, slot))
                (slot == 0 && folder == playerFolder ? players : others).insert(user);
        }
    }
}

// Every file of a player but its player file, in one order for all players.
std::vector<std::string> CompanionFiles(int user) {
    Profile &profile = Profile::Instance();
    std::vector<std::string> files = {NarrowString(profile.GetBackupPath(user))};
    for (int slot = 1; slot <= Profile::kSlotFileCount; ++slot) {
        files.push_back(NarrowString(profile.GetFilePath(user, slot)));
        files.push_back(NarrowString(profile.GetBackupPath(user, slot)));
    }
    return files;
}

// Puts the files of a deletion or renumbering that the end of the process cut short in order. A move takes
// the player file first and the player's other files after it, one number down; a deletion takes the player
// file last. So files without a player file beside them belong to the nearest player below, and a missing
// number is a gap that the players above close one by one, keeping their order.
void RepairNumbering() {
    Profile &profile = Profile::Instance();
    std::set<int> players, others;
    FindPlayerFiles(players, others);
    for (int user : others) {
        if (players.count(user))
            continue;
        const auto above = players.lower_bound(user);
        const int owner = above == players.begin() ? -1 : *std::prev(above);
        const std::vector<std::string> left = CompanionFiles(user);
        const std::vector<std::string> owners = owner >= 0 ? CompanionFiles(owner) : std::vector<std::string>();
        for (size_t i = 0; i < left.size(); ++i) {
            if (!KitMiscTools::fileExists(left[i]))
                continue;
            if (!owners.empty() && !KitMiscTools::fileExists(owners[i])) {
                KitLog::write("Profile: \"%s\" goes back to player %d after an interrupted renumbering",
                            left[i].c_str(), owner);
                KitMiscTools::moveFile(left[i], owners[i]);
            } else {
                KitLog::write("Profile: \"%s\" belongs to no player and is removed", left[i].c_str());
                KitMiscTools::deleteFile(left[i]);
            }
        }
    }
    int next = 0;
    for (int user : players) {
        if (user != next) {
            KitLog::write("Profile: player %d becomes player %d, closing a gap in the numbers", user, next);
            if (!profile.MoveUser(user, next)) {
                KitLog::write("Profile: player %d cannot be moved; the players from it on are left out this run",
                            user);
                return;
            }
            if (ReadLastUserId() == user)
                StoreLastUserId(next);
        }
        ++next;
    }
}

// The players behind the deleted one move one number down, in order: stopped anywhere, the players keep their
// order, and the gap left is closed by the next start-up. The player now numbered `user` is loaded.
bool MoveDownAfter(int user, int count) {
    Profile &profile = Profile::Instance();
    for (int from = user + 1; from < count; ++from) {
        if (!profile.MoveUser(from, from - 1)) {
            KitMiscTools::messageBox("Error", "MoveUserId");
            // The deleted player must not stay in memory, where a save would bring it back.
            profile.LoadUser(user);
            return false;
        }
    }
    return profile.LoadUser(user);
}

}  // namespace

void SetUserSettings(EngineProperties *settings) {
    gUserSettings = settings;
}

void SetPlayerChangedHook(void (*hook)()) { gPlayerChangedHook = hook; }

int GetUserCount() {
    int count = 0;
    while (PlayerFileExists(count))
        ++count;
    return count;
}

std::wstring GetUserProfileFileName(int user) {
    return Profile::Instance().GetFilePath(user);
}

bool ReadUserName(const std::wstring &file, std::wstring &name) {
    return ReadProfileStringValue(file, L"UserName", name);
}

bool ReadProfileStringValue(const std::wstring &file, const std::wstring &key, std::wstring &value) {
    unsigned long long size = 0;
    if (!KitMiscTools::fileSize(NarrowString(file), size) || size > Profile::kMaxFileSize)
        return false;
    XMLParser parser;
    if (!parser.OpenFile(file) || parser.HasFailed())
        return false;
    XMLElement element;
    while (parser.NextElement(element)) {
        if (element.mType == XMLElement::kTypeStart && element.GetName() == L"String" &&
            element.HasAttribute(L"id") && element.HasAttribute(L"value") && element.GetAttribute(L"id") == key) {
            value = element.GetAttribute(L"value");
            return true;
        }
    }
    return false;
}

void GetUserNames(std::vector<std::wstring> &names) {
    names.clear();
    int count = GetUserCount();
    for (int user = 0; user < count; ++user) {
        std::wstring name;
        ReadUserName(GetUserProfileFileName(user), name);
        names.push_back(name);
    }
}

std::wstring GetCurrentUserName() {
    return Profile::Instance().GetUserName();
}

bool AddUser(const std::wstring &name) {
    Profile &profile = Profile::Instance();
    profile.Save();
    // After every player file there is: in a gap the new player would come before older ones.
    std::set<int> players, others;
    FindPlayerFiles(players, others);
    int user = players.empty() ? 0 : *players.rbegin() + 1;
    bool created = profile.CreateUser(user, name);
    // Saved twice so that the new player starts with a backup.
    bool saved = profile.Save();
    if (created && saved) {
        SetCurrentUser(user);
        TellPlayerChanged();
        return true;
    }
    KitLog::write("Profile: cannot create player %d", user);
    // The selection stays, and so must the player in memory.
    profile.LoadUser(CurrentUserId);
    return false;
}

bool SelectUser(int user) {
    Profile &profile = Profile::Instance();
    if (user == CurrentUserId && profile.GetUserId() == user)
        return true;
    if (user < 0 || !PlayerFileExists(user))
        return false;
    CurrentUserId = user;
    profile.Save();
    bool loaded = profile.LoadUser(user);
    StoreLastUserId(user);
    TellPlayerChanged();
    return loaded;
}

bool SelectLastUser() {
    int user = ReadLastUserId();
    int count = GetUserCount();
    if (user >= count)
        user = count - 1;
    if (user == -1) {
        if (count == 0)
            return false;
        user = count - 1;
    }
    return SelectUser(user);
}

bool DeleteCurrentUser() {
    Profile &profile = Profile::Instance();
    int user = CurrentUserId;
    int count = GetUserCount();
    if (!profile.DeleteUserFiles(user))
        return false;
    bool done = false;
    if (user >= count - 1) {
        SetCurrentUser(user - 1);
        done = profile.LoadUser(user - 1);
    } else {
        done = MoveDownAfter(user, count);
    }
    TellPlayerChanged();
    return done;
}

bool CheckProfiles() {
    Profile &profile = Profile::Instance();
    for (const std::wstring &folder : {PlayerFolder(), BackupFolder()})
        KitMiscTools::removeTemporaryFiles(NarrowString(folder));
    RepairNumbering();
    int count = GetUserCount();
    if (count == 0)
        return false;
    std::vector<int> failing = FindFailingUsers(count);
    if (failing.empty())
        return false;
    for (int user : failing) {
        KeepDamaged(profile.GetFilePath(user), user);
        profile.SetUserId(user);
        if (profile.RestoreFromBackup())
            KitLog::write("Profile: player %d restored from its backup", user);
    }
    profile.SetUserId(-1);
    failing = FindFailingUsers(count);
    if (failing.empty())
        return false;
    // From the highest number down: each deletion renumbers the players behind it.
    // Selected without a save: the player loaded last may be a damaged one.
    // The player file is kept already: it now holds the backup's bytes, or its own where nothing was restored.
    for (auto user = failing.rbegin(); user != failing.rend(); ++user) {
        KeepDamaged(profile.GetBackupPath(*user), *user);
        KitLog::write("Profile: player %d deleted: it and its backup are damaged", *user);
        CurrentUserId = *user;
        DeleteCurrentUser();
    }
    profile.SetUserId(-1);
    profile.Clear(true);
    // Nothing is loaded, so nothing may count as selected.
    CurrentUserId = -1;
    StoreLastUserId(GetUserCount() - 1);
    return true;
}

void ResetCurrentSlotProgress() {
    std::wstring keep = GetProfileUserId();
    Profile::Instance().Clear(false);
    SetProfileUserId(keep);
    Profile::Instance().Save();
}

void SetProfileUserId(const std::wstring &id) {
    Profile::Instance().SetString(kUserIdKey, id);
}

std::wstring GetProfileUserId() {
    return Profile::Instance().GetString(kUserIdKey, L"ERROR_ID");
}

void SetCurrentSlot(int slot) {
    CurrentSlotIndex = slot;
}

int GetCurrentSlot() {
    return CurrentSlotIndex;
}

}  // namespace Vesk
