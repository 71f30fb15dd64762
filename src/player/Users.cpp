#include "player/Users.h"

#include <set>

#include "core/EngineProperties.h"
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

bool PlayerFileExists(int user) {
    return KitMiscTools::fileExists(NarrowString(GetUserProfileFileName(user)));
}

// The numbers of the players that cannot be loaded or fail their checksum, in increasing order.
std::vector<int> FindFailingUsers(int count) {
    Profile &profile = Profile::Instance();
    std::vector<int> failing;
    for (int user = 0; user < count; ++user) {
        if (profile.LoadUser(user) && profile.HasValidChecksum())
            continue;
        KitLog::write("Profile: player %d fails its integrity check (\"%s\")", user,
                    NarrowString(GetUserProfileFileName(user)).c_str());
        failing.push_back(user);
    }
    profile.SetUserId(-1);
    profile.Clear(true);
    return failing;
}

}  // namespace

void SetUserSettings(EngineProperties *settings) {
    gUserSettings = settings;
}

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
    int user = GetUserCount();
    bool created = profile.CreateUser(user, name);
    // Saved twice so that the new player starts with a backup.
    bool saved = profile.Save();
    if (created && saved) {
        SetCurrentUser(user);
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
    if (user >= count - 1) {
        SetCurrentUser(user - 1);
        return profile.LoadUser(user - 1);
    }
    // Each player moves into the lowest free number. One that cannot move keeps its own, and the
    // players behind it still close the gaps, so none is hidden behind a missing number.
    std::set<int> free = {user};
    bool allMoved = true;
    for (int from = user + 1; from < count; ++from) {
        int to = *free.begin();
        if (profile.MoveUser(from, to)) {
            free.erase(to);
            free.insert(from);
        } else {
            allMoved = false;
        }
    }
    if (!allMoved)
        KitMiscTools::messageBox("Error", "MoveUserId");
    bool loaded = profile.LoadUser(user);
    return allMoved && loaded;
}

bool CheckProfiles() {
    Profile &profile = Profile::Instance();
    int count = GetUserCount();
    if (count == 0)
        return false;
    std::vector<int> failing = FindFailingUsers(count);
    if (failing.empty())
        return false;
    for (int user : failing) {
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
    for (auto user = failing.rbegin(); user != failing.rend(); ++user) {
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
