// A typed key/value store (flags, integers, doubles, strings, string lists), as kept in settings files.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace Vesk {

class EngineProperties {
public:
    virtual ~EngineProperties() = default;

    // With a default, a missing key gives the default silently; without one, it is logged and gives
    // false, 0, 0.0, the empty string or the empty list. Gets never insert.
    virtual bool GetBoolean(const std::wstring &key, bool defaultValue) const;
    virtual bool GetBoolean(const std::wstring &key) const;
    virtual int GetInteger(const std::wstring &key, int defaultValue) const;
    virtual int GetInteger(const std::wstring &key) const;
    virtual double GetDouble(const std::wstring &key, double defaultValue) const;
    virtual double GetDouble(const std::wstring &key) const;
    virtual std::wstring GetString(const std::wstring &key, const std::wstring &defaultValue) const;
    virtual std::wstring GetString(const std::wstring &key) const;
    virtual std::vector<std::wstring> GetStringVector(const std::wstring &key) const;

    // Insert the key or overwrite its value.
    virtual void SetBoolean(const std::wstring &key, bool value);
    virtual void SetInteger(const std::wstring &key, int value);
    virtual void SetDouble(const std::wstring &key, double value);
    virtual void SetString(const std::wstring &key, const std::wstring &value);
    virtual void SetStringVector(const std::wstring &key, const std::vector<std::wstring> &value);

    virtual bool HasString(const std::wstring &key) const;
    virtual bool HasInteger(const std::wstring &key) const;
    virtual bool HasBoolean(const std::wstring &key) const;
    virtual bool HasDouble(const std::wstring &key) const;
    virtual bool HasStringVector(const std::wstring &key) const;

    virtual void Clear();

    // The tables in key order, for the writer.
    const std::map<std::wstring, std::vector<std::wstring>> &GetStringVectors() const { return mStringVectors; }
    const std::map<std::wstring, bool> &GetBooleans() const { return mBooleans; }
    const std::map<std::wstring, std::wstring> &GetStrings() const { return mStrings; }
    const std::map<std::wstring, int> &GetIntegers() const { return mIntegers; }
    const std::map<std::wstring, double> &GetDoubles() const { return mDoubles; }

private:
    std::map<std::wstring, std::vector<std::wstring>> mStringVectors;
    std::map<std::wstring, bool> mBooleans;
    std::map<std::wstring, std::wstring> mStrings;
    std::map<std::wstring, int> mIntegers;
    std::map<std::wstring, double> mDoubles;
};

}  // namespace Vesk
