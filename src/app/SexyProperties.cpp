/*
 * Stores typed settings in five maps keyed by wide strings: booleans, integers, doubles, strings
 * and string vectors. Most getters come in two forms. One returns the caller's default for a
 * missing key. The other logs a warning naming the key and returns a value-initialised result.
 * Setters insert or overwrite, and the Has checks look only in the map of their own type, so one
 * key can hold a value in several maps at once.
 */
#include "SexyProperties.h"

#include "Strings.h"
#include "kit/KLog.h"

namespace Sexy {

namespace {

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
    // The wide key is passed through NarrowString so that it fits the %s of the byte-string
    // message.
    KLog::write(warning, NarrowString(key).c_str());
    // Value() gives false, 0, 0.0 or an empty string or vector, the same value that each warning
    // names as its default.
    return Value();
}

}  // namespace

bool SexyProperties::GetBoolean(const std::wstring &key, bool defaultValue) const {
    return Lookup(mBooleans, key, defaultValue);
}

bool SexyProperties::GetBoolean(const std::wstring &key) const {
    return LookupOrWarn(mBooleans, key,
                        "Sexy::SexyProperties::GetBoolean :Warning: %s Boolean Variable not found. {Default = false;}");
}

int SexyProperties::GetInteger(const std::wstring &key, int defaultValue) const {
    return Lookup(mIntegers, key, defaultValue);
}

int SexyProperties::GetInteger(const std::wstring &key) const {
    return LookupOrWarn(mIntegers, key,
                        "Sexy::SexyProperties::GetInteger :Warning: %s Integer Variable not found. {Default = 0;}");
}

double SexyProperties::GetDouble(const std::wstring &key, double defaultValue) const {
    return Lookup(mDoubles, key, defaultValue);
}

double SexyProperties::GetDouble(const std::wstring &key) const {
    return LookupOrWarn(mDoubles, key,
                        "Sexy::SexyProperties::GetDouble :Warning: %s Double Variable not found. {Default = 0.0;}");
}

std::wstring SexyProperties::GetString(const std::wstring &key, const std::wstring &defaultValue) const {
    return Lookup(mStrings, key, defaultValue);
}

std::wstring SexyProperties::GetString(const std::wstring &key) const {
    return LookupOrWarn(mStrings, key,
                        "Sexy::SexyProperties::GetString :Warning: %s String Variable not found. {Default = ;}");
}

std::vector<std::wstring> SexyProperties::GetStringVector(const std::wstring &key) const {
    return LookupOrWarn(mStringVectors, key,
                        "Sexy::SexyProperties::GetStringVector :Warning: %s String Vector not found. Default = {}");
}

void SexyProperties::SetBoolean(const std::wstring &key, bool value) {
    // operator[] creates the entry or overwrites the existing value under that key.
    mBooleans[key] = value;
}

void SexyProperties::SetInteger(const std::wstring &key, int value) {
    mIntegers[key] = value;
}

void SexyProperties::SetDouble(const std::wstring &key, double value) {
    mDoubles[key] = value;
}

void SexyProperties::SetString(const std::wstring &key, const std::wstring &value) {
    mStrings[key] = value;
}

void SexyProperties::SetStringVector(const std::wstring &key, const std::vector<std::wstring> &value) {
    mStringVectors[key] = value;
}

bool SexyProperties::HasString(const std::wstring &key) const {
    // A map holds each key at most once, so count is 0 or 1 and this is a plain membership test of
    // this type's map.
    return mStrings.count(key) != 0;
}

bool SexyProperties::HasInteger(const std::wstring &key) const {
    return mIntegers.count(key) != 0;
}

bool SexyProperties::HasBoolean(const std::wstring &key) const {
    return mBooleans.count(key) != 0;
}

bool SexyProperties::HasDouble(const std::wstring &key) const {
    return mDoubles.count(key) != 0;
}

bool SexyProperties::HasStringVector(const std::wstring &key) const {
    return mStringVectors.count(key) != 0;
}

// Empties all five maps, so every Has check returns false afterwards.
void SexyProperties::Clear() {
    mStringVectors.clear();
    mBooleans.clear();
    mStrings.clear();
    mIntegers.clear();
    mDoubles.clear();
}

}  // namespace Sexy
