/*
 * Keeps one player's saved values in four typed maps and carries them to and from XML files under
 * the users folder. Every typed set and get builds its key through Prefixed and then Storable, and
 * every get goes through Lookup, which logs a key held under another type. Save copies the file on
 * disk to its backup only when that file reads whole and passes its checksum, then stores a fresh
 * Crc32 of Serialize's units under "zCRC32" and writes the tables. Reads empty the tables on any
 * failure and record why in mReadStatus.
 */
#include "player/Profile.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cwchar>

#include "core/Buffer.h"
#include "core/Crc32.h"
#include "core/Folders.h"
#include "core/Numbers.h"
#include "core/Paths.h"
#include "core/Strings.h"
#include "core/XMLParser.h"
#include "core/XMLWriter.h"
#include "kit/KitLog.h"
#include "kit/KitMiscTools.h"

namespace Vesk {

bool SlotKeysEnabled = false;
int CurrentSlotIndex = 0;

namespace {

// The folder is placed directly before "users/", so it must end with its path separator.
const wchar_t *const kPlayerFile = L"%susers/User_%i.xml";
const wchar_t *const kSlotFile = L"%susers/User_%i_Slot_%i.xml";
const wchar_t *const kPlayerBackup = L"%susers/bcp/User_%i.xml";
const wchar_t *const kSlotBackup = L"%susers/bcp/User_%i_Slot_%i.xml";

const wchar_t *const kChecksumKey = L"zCRC32";
const wchar_t *const kUserNameKey = L"UserName";

// Only units that the file gives back unchanged are kept, or a value would fail its own checksum once
// reloaded: the reader stops at a zero, skips byte-order marks, and has no room for surrogate halves or
// anything above 16 bits.
std::wstring Storable(std::wstring text) {
    for (wchar_t &c : text) {
        if (c == 0 || c == 0xFEFF || unsigned(c) > 0xFFFF || (c >= 0xD800 && c <= 0xDFFF))
            c = 0xFFFD;
    }
    return text;
}

// The file holds floats in single precision with six decimals.
std::string FloatText(double value) {
    // Narrowing first makes the text match a reload: 0.1 prints "0.100000", and so does that float
    // once reread.
    return FormatString("%.6f", double(NarrowToFloat(value)));
}

double ParseDouble(const std::string &text) {
    return std::strtod(text.c_str(), nullptr);
}

// Low 16 bits of the value truncated toward zero; 0 outside the 32-bit range.
uint16_t TruncatedUnit(double value) {
    double truncated = std::trunc(value);
    // The negated test also sends NaN to 0, as NaN fails both comparisons. For -3.7 the truncation
    // is -3, whose 32-bit pattern 0xFFFFFFFD keeps 0xFFFD.
    if (!(truncated >= double(INT32_MIN) && truncated <= double(INT32_MAX)))
        return 0;
    return uint16_t(uint32_t(int32_t(truncated)) & 0xFFFF);
}

// Leading white space, a sign and decimal digits, as a 32-bit long reads them.
int ParseInteger(const std::wstring &text) {
    long value = std::wcstol(text.c_str(), nullptr, 10);
    // wcstol saturates at LONG_MAX or LONG_MIN; where long is 64 bits, "3000000000" is clamped
    // here to INT_MAX. Text without digits gives 0.
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return int(value);
}

bool ParseBool(const std::wstring &text) {
    // Only these five spellings are true; "True" or any other text reads false. WriteFile itself
    // writes "1" or "0".
    return text == L"true" || text == L"TRUE" || text == L"1" || text == L"yes" || text == L"YES";
}

void AppendUnits(std::vector<uint16_t> &units, const std::wstring &text) {
    for (wchar_t c : text)
        units.push_back(uint16_t(c));
}

template <typename Map>
void EraseKeysStartingWith(Map &map, const std::wstring &prefix) {
    std::erase_if(map, [&](const auto &entry) { return entry.first.starts_with(prefix); });
}

// Types as the file names them, and values as a log line shows them.
const char *TypeName(int32_t) { return "Integer"; }
const char *TypeName(bool) { return "Bool"; }
const char *TypeName(double) { return "Float"; }
const char *TypeName(const std::wstring &) { return "String"; }

std::string ValueText(int32_t value) { return std::to_string(value); }
std::string ValueText(bool value) { return value ? "1" : "0"; }
std::string ValueText(double value) { return FloatText(value); }
std::string ValueText(const std::wstring &value) { return "\"" + NarrowString(value) + "\""; }

std::wstring Prefixed(const std::wstring &key, const wchar_t *bareKey) {
    // A null bareKey prefixes every key; otherwise only the exact bareKey stays bare: with slot 2
    // on, "zCRC32x" becomes "SLOT2_zCRC32x".
    return bareKey && key == bareKey ? key : SlotKeyPrefix() + key;
}

// A backup that is missing leaves the file as it is.
bool RestoreFile(const std::wstring &backup, const std::wstring &file) {
    if (!KitMiscTools::fileExists(NarrowString(backup)))
        return false;
    return KitMiscTools::copyFile(NarrowString(backup), NarrowString(file));
}

// A target the source cannot replace is removed, so that no file of a former owner stays behind.
void MoveOrRemove(const std::wstring &from, const std::wstring &to) {
    if (!KitMiscTools::fileExists(NarrowString(from)) || !KitMiscTools::moveFile(NarrowString(from), NarrowString(to)))
        KitMiscTools::deleteFile(NarrowString(to));
}

}  // namespace

std::wstring SlotKeyPrefix() {
    if (!SlotKeysEnabled)
        return std::wstring();
    return L"SLOT" + std::to_wstring(CurrentSlotIndex) + L"_";
}

Profile &Profile::Instance() {
    // A function-local static shared by all callers; other Profile objects can still exist, as the
    // one CopyToBackup reads into.
    static Profile profile;
    return profile;
}

void Profile::SetFolder(const std::wstring &folder) {
    mFolder = folder;
}

std::wstring Profile::GetFolder() const {
    return mFolder.empty() ? GetAppDataFolder() : mFolder;
}

std::wstring Profile::GetFilePath(int user, int slot) const {
    return UserPath(slot < 1 ? kPlayerFile : kSlotFile, user, slot);
}

std::wstring Profile::GetBackupPath(int user, int slot) const {
    return UserPath(slot < 1 ? kPlayerBackup : kSlotBackup, user, slot);
}

void Profile::SetInt(std::wstring key, int value) {
    // The slot prefix goes on before Storable, as in every get, so a set and a get of one key meet
    // on one entry.
    mIntegers[Storable(Prefixed(key, kChecksumKey))] = value;
}

int Profile::GetInt(std::wstring key, int defaultValue) const {
    return Lookup(mIntegers, Storable(Prefixed(key, kChecksumKey)), defaultValue);
}

void Profile::SetBool(std::wstring key, bool value) {
    mFlags[Storable(Prefixed(key, nullptr))] = value;
}

bool Profile::GetBool(std::wstring key, bool defaultValue) const {
    return Lookup(mFlags, Storable(Prefixed(key, nullptr)), defaultValue);
}

void Profile::SetFloat(std::wstring key, double value) {
    mFloats[Storable(Prefixed(key, nullptr))] = value;
}

double Profile::GetFloat(std::wstring key, double defaultValue) const {
    return Lookup(mFloats, Storable(Prefixed(key, nullptr)), defaultValue);
}

void Profile::SetString(std::wstring key, std::wstring value) {
    // The value passes through Storable too, so the text checksummed before a save is the text the
    // file gives back.
    mStrings[Storable(Prefixed(key, kUserNameKey))] = Storable(value);
}

std::wstring Profile::GetString(std::wstring key, std::wstring defaultValue) const {
    return Lookup(mStrings, Storable(Prefixed(key, kUserNameKey)), defaultValue);
}

bool Profile::WriteFile(const std::wstring &path) const {
    XMLWriter writer;
    writer.OpenFile(path);
    writer.StartElement(L"Profile");
    auto writeValue = [&](const wchar_t *element, const std::wstring &key, const std::wstring &value) {
        writer.StartElement(element);
        writer.WriteAttribute(L"id", key);
        writer.WriteAttribute(L"value", value);
        writer.StopElement();
    };
    for (const auto &[key, value] : mIntegers)
        writeValue(L"Integer", key, WidenString(FormatString("%d", value)));
    for (const auto &[key, value] : mFloats)
        writeValue(L"Float", key, WidenString(FloatText(value)));
    for (const auto &[key, value] : mStrings)
        writeValue(L"String", key, value);
    for (const auto &[key, value] : mFlags)
        writeValue(L"Bool", key, value ? L"1" : L"0");
    writer.StopElement();
    if (writer.CloseFile())
        return true;
    KitLog::write("Profile: cannot write \"%s\" %s", NarrowString(path).c_str(),
                NarrowString(writer.GetErrorText()).c_str());
    return false;
}

bool Profile::ReadFile(const std::wstring &path) {
    // Cleared before any check, so every early return below leaves the tables empty and the
    // mistype reports forgotten.
    ClearTables();
    unsigned long long size = 0;
    if (!KitMiscTools::fileSize(NarrowString(path), size)) {
        mReadStatus = ReadStatus::kMissing;
        KitLog::write("Profile: cannot read \"%s\"", NarrowString(path).c_str());
        return false;
    }
    // Checked before the read so that such a file is never loaded; it counts as damaged, not
    // unreadable.
    if (size > kMaxFileSize) {
        mReadStatus = ReadStatus::kDamaged;
        KitLog::write("Profile: \"%s\" is too large to be a player file (%llu bytes)", NarrowString(path).c_str(), size);
        return false;
    }
    Buffer buffer;
    if (!buffer.ReadBufferFromFile(path)) {
        mReadStatus = ReadStatus::kUnreadable;
        KitLog::write("Profile: cannot read \"%s\"; its content is unknown, so it is not taken for damaged",
                    NarrowString(path).c_str());
        return false;
    }
    return ReadBuffer(buffer, path);
}

bool Profile::ReadBuffer(const Buffer &buffer, const std::wstring &name) {
    ClearTables();
    XMLParser parser;
    mReadStatus = ReadStatus::kRead;
    if (parser.OpenBuffer(buffer, name) && !parser.HasFailed() && ParseElements(parser))
        return true;
    // Half a player is worse than none: a later save would make it the only copy.
    ClearTables();
    mReadStatus = ReadStatus::kDamaged;
    KitLog::write("Profile: \"%s\" is damaged at line %d: %s", NarrowString(name).c_str(), parser.GetCurrentLineNum(),
                parser.HasFailed() ? NarrowString(parser.GetErrorText()).c_str() : "not one whole profile");
    return false;
}

bool Profile::ParseElements(XMLParser &parser) {
    XMLElement element;
    int depth = 0;
    int roots = 0;
    bool rootIsProfile = false;
    while (parser.NextElement(element)) {
        if (element.mType == XMLElement::kTypeEnd)
            --depth;
        if (element.mType != XMLElement::kTypeStart)
            continue;
        std::wstring name = element.GetName();
        // The post-increment tests the depth before this element, so only depth-0 elements count
        // as roots; a second root makes roots 2.
        if (depth++ == 0) {
            ++roots;
            rootIsProfile = name == L"Profile";
        }
        // Elements lacking either attribute, the Profile root among them, hold no value and are
        // skipped.
        if (!HasAttribute(&element, L"id") || !HasAttribute(&element, L"value"))
            continue;
        std::wstring key = element.GetAttribute(L"id");
        std::wstring value = element.GetAttribute(L"value");
        // emplace keeps a repeated key's first value; one key may also sit in several tables, each
        // keeping its own. Unknown element names add nothing.
        if (name == L"Bool")
            mFlags.emplace(key, ParseBool(value));
        else if (name == L"String")
            mStrings.emplace(key, value);
        else if (name == L"Float")
            mFloats.emplace(key, ParseDouble(NarrowString(value)));
        else if (name == L"Integer")
            mIntegers.emplace(key, ParseInteger(value));
    }
    // Depth 0 means every start had its end, so a document cut short fails here.
    return !parser.HasFailed() && depth == 0 && roots == 1 && rootIsProfile;
}

bool Profile::HasAttribute(const XMLElement *element, const std::wstring &name) {
    return element && element->HasAttribute(name);
}

void Profile::Serialize(std::vector<uint16_t> &units) const {
    // Units follow in a fixed order, integers, flags, strings, floats, each by key, with no
    // separator between a key, its value or the next entry.
    units.clear();
    for (const auto &[key, value] : mIntegers) {
        // The stored checksum is left out, so storing it does not change the value it was computed
        // from.
        if (key == kChecksumKey)
            continue;
        AppendUnits(units, key);
        // Only the low 16 bits of an integer are covered: 65537 adds 0x0001, the same unit as 1.
        units.push_back(uint16_t(uint32_t(value) & 0xFFFF));
    }
    for (const auto &[key, value] : mFlags) {
        AppendUnits(units, key);
        units.push_back(value ? 1 : 0);
    }
    for (const auto &[key, value] : mStrings) {
        AppendUnits(units, key);
        AppendUnits(units, value);
    }
    // As the file will give the value back, or a value that rounds across an integer would fail its
    // own checksum once reloaded.
    for (const auto &[key, value] : mFloats) {
        AppendUnits(units, key);
        // For example 1.9999999 narrows to a float that prints as "2.000000", so the unit is 2,
        // where truncating the held double would give 1.
        units.push_back(TruncatedUnit(ParseDouble(FloatText(value))));
    }
}

uint32_t Profile::ComputeChecksum() const {
    std::vector<uint16_t> units;
    Serialize(units);
    // An empty profile gets the fixed kEmptyChecksum rather than a CRC of no bytes.
    if (units.empty())
        return kEmptyChecksum;
    std::vector<unsigned char> bytes;
    bytes.reserve(units.size() * 2);
    for (uint16_t unit : units) {
        bytes.push_back(static_cast<unsigned char>(unit & 0xFF));
        bytes.push_back(static_cast<unsigned char>(unit >> 8));
    }
    return Crc32(int(bytes.size()), bytes.data());
}

void Profile::StoreChecksum() {
    // Stored under the bare "zCRC32" key. The CRC is cast to int32_t: 0x80000001 is kept as
    // -2147483647 and cast back in HasValidChecksum.
    SetInt(kChecksumKey, int32_t(ComputeChecksum()));
}

bool Profile::HasValidChecksum() const {
    // Without the entry, kMissingChecksum is compared; it differs from kEmptyChecksum, so an empty
    // profile lacking its checksum fails.
    return uint32_t(GetInt(kChecksumKey, int32_t(kMissingChecksum))) == ComputeChecksum();
}

bool Profile::LoadUser(int user) {
    if (user < 0) {
        DropPlayer();
        return false;
    }
    std::wstring path = GetFilePath(user);
    if (!KitMiscTools::fileExists(NarrowString(path))) {
        KitLog::write("Profile: no player file \"%s\"", NarrowString(path).c_str());
        DropPlayer();
        mReadStatus = ReadStatus::kMissing;
        return false;
    }
    if (!ReadFile(path)) {
        DropPlayer();
        return false;
    }
    mUserId = user;
    // Read under the bare "UserName" key; a file without it gives "ErrorUserName".
    mUserName = GetString(kUserNameKey, L"ErrorUserName");
    return true;
}

bool Profile::Save() {
    if (mUserId < 0)
        return false;
    // kNoFile and kKeptOlder count as backed up: a first save has nothing to copy, and a damaged
    // file must not replace the backup.
    const bool backedUp = CopyToBackup() != BackupResult::kFailed;
    if (!backedUp)
        KitLog::write("Profile: the backup of \"%s\" failed; it stays behind this save",
                    NarrowString(GetFilePath(mUserId)).c_str());
    // Stored just before writing, so the checksum in the file covers exactly the tables written
    // with it.
    StoreChecksum();
    const bool written = WriteFile(GetFilePath(mUserId));
    return written && backedUp;
}

bool Profile::CreateUser(int user, const std::wstring &name) {
    // The name is set before Clear(true), which writes mUserName back under "UserName", so the new
    // file carries it.
    mUserId = user;
    mUserName = Storable(name);
    Clear(true);
    return Save();
}

bool Profile::DeleteUserFiles(int user) {
    KitMiscTools::deleteFile(NarrowString(GetBackupPath(user)));
    for (int slot = 1; slot <= kSlotFileCount; ++slot) {
        KitMiscTools::deleteFile(NarrowString(GetFilePath(user, slot)));
        KitMiscTools::deleteFile(NarrowString(GetBackupPath(user, slot)));
    }
    return KitMiscTools::deleteFile(NarrowString(GetFilePath(user)));
}

bool Profile::Backup() {
    return CopyToBackup() == BackupResult::kCopied;
}

bool Profile::RestoreFromBackup() {
    // Works on mUserId, so the caller sets it first. Slot files are restored whatever the player
    // file's result, their results dropped.
    bool restored = RestoreFile(GetBackupPath(mUserId), GetFilePath(mUserId));
    for (int slot = 1; slot <= kSlotFileCount; ++slot)
        RestoreFile(GetBackupPath(mUserId, slot), GetFilePath(mUserId, slot));
    return restored;
}

bool Profile::MoveUser(int from, int to) {
    // The player file goes first and alone decides: a player is never split from its backups.
    if (!KitMiscTools::moveFile(NarrowString(GetFilePath(from)), NarrowString(GetFilePath(to))))
        return false;
    MoveOrRemove(GetBackupPath(from), GetBackupPath(to));
    for (int slot = 1; slot <= kSlotFileCount; ++slot) {
        MoveOrRemove(GetFilePath(from, slot), GetFilePath(to, slot));
        MoveOrRemove(GetBackupPath(from, slot), GetBackupPath(to, slot));
    }
    // True once the player file has moved, whatever became of the other files.
    return true;
}

void Profile::Clear(bool all) {
    // Without slot keys this empties everything. With slot 1 current only keys starting "SLOT1_"
    // go: "SLOT10_x" stays, as do "zCRC32" and "UserName".
    if (SlotKeysEnabled && !all) {
        std::wstring prefix = SlotKeyPrefix();
        EraseKeysStartingWith(mFloats, prefix);
        EraseKeysStartingWith(mIntegers, prefix);
        EraseKeysStartingWith(mStrings, prefix);
        EraseKeysStartingWith(mFlags, prefix);
    } else {
        ClearTables();
    }
    SetString(kUserNameKey, mUserName);
}

Profile::BackupResult Profile::CopyToBackup() {
    std::wstring path = GetFilePath(mUserId);
    if (!KitMiscTools::fileExists(NarrowString(path)))
        return BackupResult::kNoFile;
    Profile saved;
    // A missing file was handled above; a damaged read is no failure here and falls through to the
    // next check.
    if (!saved.ReadFile(path) && saved.GetReadStatus() == ReadStatus::kUnreadable)
        return BackupResult::kFailed;
    // A file that is damaged or fails its checksum leaves the existing backup as the last good
    // copy.
    if (saved.GetReadStatus() != ReadStatus::kRead || !saved.HasValidChecksum()) {
        KitLog::write("Profile: \"%s\" is damaged; its backup is kept", NarrowString(path).c_str());
        return BackupResult::kKeptOlder;
    }
    std::wstring backup = GetBackupPath(mUserId);
    CreateDirectories(GetFileDir(backup));
    return KitMiscTools::copyFile(NarrowString(path), NarrowString(backup)) ? BackupResult::kCopied
                                                                             : BackupResult::kFailed;
}

template <typename Value>
Value Profile::Lookup(const std::map<std::wstring, Value> &table, const std::wstring &key, Value defaultValue) const {
    auto found = table.find(key);
    if (found != table.end())
        return found->second;
    // Reached only on a miss; a key held in another table is reported with that table's type.
    const char *stored = StoredTypeOf(key);
    if (stored && mMistypedReported.emplace(key, TypeName(defaultValue)).second)
        KitLog::write("Profile: \"%s\" is held as %s, not as %s; the default %s is used",
                    NarrowString(key).c_str(), stored, TypeName(defaultValue), ValueText(defaultValue).c_str());
    return defaultValue;
}

const char *Profile::StoredTypeOf(const std::wstring &key) const {
    // Tested in this order, so a key held in several tables reports Integer first, then Bool,
    // Float and String.
    if (mIntegers.count(key))
        return TypeName(int32_t());
    if (mFlags.count(key))
        return TypeName(bool());
    if (mFloats.count(key))
        return TypeName(double());
    if (mStrings.count(key))
        return TypeName(std::wstring());
    return nullptr;
}

std::wstring Profile::UserPath(const wchar_t *format, int user, int slot) const {
    return FormatWideString(format, GetFolder().c_str(), user, slot);
}

void Profile::ClearTables() {
    mMistypedReported.clear();
    mIntegers.clear();
    mFlags.clear();
    mStrings.clear();
    mFloats.clear();
}

void Profile::DropPlayer() {
    // -1 marks no player, so Save writes nothing until another is loaded or created. mReadStatus
    // is left as it is.
    mUserId = -1;
    mUserName.clear();
    ClearTables();
}

}  // namespace Vesk
