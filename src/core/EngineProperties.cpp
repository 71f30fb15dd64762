/*
 * Keeps five separate typed tables, so one key can hold a boolean, an integer and a string at once
 * without clashing, and each getter, setter and Has test touches only its own table. Getters go
 * through two helpers: one falls back silently to the caller's default, the other logs and falls
 * back to a value-initialised result.
 */
#include "core/EngineProperties.h"

#include "core/Strings.h"
#include "kit/KitLog.h"

namespace Vesk {

namespace {

// Returns a copy of the stored value, or of defaultValue when the key is absent; find leaves the
// table unchanged, where operator[] would insert.
template <typename Value>
Value Lookup(const std::map<std::wstring, Value> &table, const std::wstring &key, const Value &defaultValue) {
    auto found = table.find(key);
    return found == table.end() ? defaultValue : found->second;
}

// `warning` takes the key narrowed to bytes.
template <typename Value>
Value LookupOrWarn(const std::map<std::wstring, Value> &table, const std::wstring &key, const char *warning) {
    auto found = table.find(key);
    if (found != table.end())
        return found->second;
    // A key holding a unit above 255 narrows to an empty string, so the log line then shows no
    // name.
    KitLog::write(warning, NarrowString(key).c_str());
    return Value();
}

}  // namespace

bool EngineProperties::GetBoolean(const std::wstring &key, bool defaultValue) const {
    return Lookup(mBooleans, key, defaultValue);
}

bool EngineProperties::GetBoolean(const std::wstring &key) const {
    return LookupOrWarn(mBooleans, key,
                        "Vesk::EngineProperties::GetBoolean :Warning: %s Boolean Variable not found. {Default = false;}");
}

int EngineProperties::GetInteger(const std::wstring &key, int defaultValue) const {
    return Lookup(mIntegers, key, defaultValue);
}

int EngineProperties::GetInteger(const std::wstring &key) const {
    return LookupOrWarn(mIntegers, key,
                        "Vesk::EngineProperties::GetInteger :Warning: %s Integer Variable not found. {Default = 0;}");
}

double EngineProperties::GetDouble(const std::wstring &key, double defaultValue) const {
    return Lookup(mDoubles, key, defaultValue);
}

double EngineProperties::GetDouble(const std::wstring &key) const {
    return LookupOrWarn(mDoubles, key,
                        "Vesk::EngineProperties::GetDouble :Warning: %s Double Variable not found. {Default = 0.0;}");
}

std::wstring EngineProperties::GetString(const std::wstring &key, const std::wstring &defaultValue) const {
    return Lookup(mStrings, key, defaultValue);
}

std::wstring EngineProperties::GetString(const std::wstring &key) const {
    return LookupOrWarn(mStrings, key,
                        "Vesk::EngineProperties::GetString :Warning: %s String Variable not found. {Default = ;}");
}

std::vector<std::wstring> EngineProperties::GetStringVector(const std::wstring &key) const {
    return LookupOrWarn(mStringVectors, key,
                        "Vesk::EngineProperties::GetStringVector :Warning: %s String Vector not found. Default = {}");
}

void EngineProperties::SetBoolean(const std::wstring &key, bool value) {
    // operator[] inserts the key when it is absent and overwrites it when present, so setting a
    // key twice keeps the last value.
    mBooleans[key] = value;
}

void EngineProperties::SetInteger(const std::wstring &key, int value) {
    mIntegers[key] = value;
}

void EngineProperties::SetDouble(const std::wstring &key, double value) {
    mDoubles[key] = value;
}

void EngineProperties::SetString(const std::wstring &key, const std::wstring &value) {
    mStrings[key] = value;
}

void EngineProperties::SetStringVector(const std::wstring &key, const std::vector<std::wstring> &value) {
    mStringVectors[key] = value;
}

bool EngineProperties::HasString(const std::wstring &key) const {
    // In a std::map count is only ever 0 or 1, so this is a plain presence test.
    return mStrings.count(key) != 0;
}

bool EngineProperties::HasInteger(const std::wstring &key) const {
    return mIntegers.count(key) != 0;
}

bool EngineProperties::HasBoolean(const std::wstring &key) const {
    return mBooleans.count(key) != 0;
}

bool EngineProperties::HasDouble(const std::wstring &key) const {
    return mDoubles.count(key) != 0;
}

bool EngineProperties::HasStringVector(const std::wstring &key) const {
    return mStringVectors.count(key) != 0;
}

void EngineProperties::Clear() {
    // Empties all five tables; the store stays usable and can be refilled by a parser.
    mStringVectors.clear();
    mBooleans.clear();
    mStrings.clear();
    mIntegers.clear();
    mDoubles.clear();
}

}  // namespace Vesk
