// The selected player's saved state: four typed tables keyed by wide strings, read from and written to the
// player's XML file with a backup beside it and an integrity checksum inside it.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Vesk {

class Buffer;
class XMLElement;
class XMLParser;

// Every save slot lives in the player's own file under keys prefixed "SLOT<n>_".
extern bool SlotKeysEnabled;
extern int CurrentSlotIndex;  // the slot whose keys are used while slot keys are on

// "SLOT<CurrentSlotIndex>_" while slot keys are on, else empty.
std::wstring SlotKeyPrefix();

class Profile {
public:
    // Stored as the checksum of a profile without values, and accepted only for one.
    static constexpr uint32_t kEmptyChecksum = 0x454D5054u;
    // Compared when a profile has no checksum entry at all.
    static constexpr uint32_t kMissingChecksum = 0x4E4F4E45u;
    // Larger files are not player files; reading them would only exhaust memory.
    static constexpr unsigned long long kMaxFileSize = 16ull * 1024 * 1024;
    // Slot files 1..4 beside each player file.
    static constexpr int kSlotFileCount = 4;

    // What the last ReadFile or LoadUser met. A file that cannot be read (permissions, an I/O error) is not
    // damaged: nothing of its content is known.
    enum class ReadStatus { kRead, kMissing, kUnreadable, kDamaged };

    static Profile &Instance();

    // The folder holding "users/"; the application-data folder unless set.
    void SetFolder(const std::wstring &folder);
    std::wstring GetFolder() const;

    // The player's own file (slot 0) or one of its slot files (1..4), and their backups.
    std::wstring GetFilePath(int user, int slot = 0) const;
    std::wstring GetBackupPath(int user, int slot = 0) const;

    // Keys get the slot prefix, except the integer "zCRC32" and the string "UserName". Gets never insert. A key
    // held with another type reads as missing; that is logged once per key until the tables are next replaced.
    void SetInt(std::wstring key, int value);
    int GetInt(std::wstring key, int defaultValue) const;
    void SetBool(std::wstring key, bool value);
    bool GetBool(std::wstring key, bool defaultValue) const;
    void SetFloat(std::wstring key, double value);
    double GetFloat(std::wstring key, double defaultValue) const;
    void SetString(std::wstring key, std::wstring value);
    std::wstring GetString(std::wstring key, std::wstring defaultValue) const;

    // Replaces the file through a temporary file; false, with the old file intact, when that fails.
    bool WriteFile(const std::wstring &path) const;
    // Replaces the tables by the file's values. A file that is missing, unreadable, too large, damaged or cut
    // short leaves the tables empty and gives false; GetReadStatus tells which.
    bool ReadFile(const std::wstring &path);
    bool ReadBuffer(const Buffer &buffer, const std::wstring &name);
    ReadStatus GetReadStatus() const { return mReadStatus; }
    // Reads value elements into the tables, a repeated key keeping its first value; true when the reader
    // reached the end of one whole "Profile" document without an error.
    bool ParseElements(XMLParser &parser);
    static bool HasAttribute(const XMLElement *element, const std::wstring &name);

    // The checksum's input: keys and values as 16-bit units, as the file will give them back.
    void Serialize(std::vector<uint16_t> &units) const;
    uint32_t ComputeChecksum() const;
    void StoreChecksum();
    bool HasValidChecksum() const;

    // False, with no player loaded, when the file cannot be read whole.
    bool LoadUser(int user);
    // Backs up the file as it was, then writes the tables with a fresh checksum. False when the file could not
    // be written, and also when only its backup could not: the save is then written all the same, but the
    // backup lags behind (logged).
    bool Save();
    bool CreateUser(int user, const std::wstring &name);
    // Slot files and all backups first, the player file last: a deletion cut short leaves the player whole
    // (perhaps without backups), never backups without their player. True when the player file went.
    bool DeleteUserFiles(int user);
    // Copies the current file over its backup, unless the file fails its checksum.
    bool Backup();
    bool RestoreFromBackup();
    // Renumbers the player file, then its slot files and all backups; false, moving nothing, when the player
    // file cannot be moved. Cut short, it leaves the rest at `from`, behind a number without a player file.
    bool MoveUser(int from, int to);

    void SetUserId(int user) { mUserId = user; }
    int GetUserId() const { return mUserId; }
    std::wstring GetUserName() const { return mUserName; }
    // all = false with slot keys on: only the current slot's keys go. The player's name always stays.
    void Clear(bool all);

private:
    enum class BackupResult { kCopied, kNoFile, kKeptOlder, kFailed };

    BackupResult CopyToBackup();
    // Every typed get passes here.
    template <typename Value>
    Value Lookup(const std::map<std::wstring, Value> &table, const std::wstring &key, Value defaultValue) const;
    // The file's element name of the table that holds the key; null when none does.
    const char *StoredTypeOf(const std::wstring &key) const;
    std::wstring UserPath(const wchar_t *format, int user, int slot) const;
    void ClearTables();
    void DropPlayer();

    int mUserId = -1;
    std::wstring mUserName;
    std::map<std::wstring, int32_t> mIntegers;
    std::map<std::wstring, bool> mFlags;
    std::map<std::wstring, std::wstring> mStrings;
    std::map<std::wstring, double> mFloats;
    std::wstring mFolder;  // empty: the application-data folder
    ReadStatus mReadStatus = ReadStatus::kMissing;
    // Keys read with another type than they hold, and the type read, each reported once: the game reads its
    // keys every frame.
    mutable std::set<std::pair<std::wstring, const char *>> mMistypedReported;
};

}  // namespace Vesk
