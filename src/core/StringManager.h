// The localised string table: every text the player reads, looked up by key.
#pragma once

#include <list>
#include <map>
#include <string>

namespace Vesk {

class StringManagerListener;

class StringManager {
public:
    // Loads the file at once, reporting keys defined twice.
    StringManager(const std::wstring &path, const std::wstring &language);

    // Adds the file's texts; a key already known keeps its first text. A missing file changes nothing.
    void LoadFile(const std::wstring &path, bool reportDuplicates);

    // The key's text, passed through the listener; a missing key is reported and gives the empty text. The
    // language takes no part in the lookup.
    std::wstring GetString(const std::wstring &key) const;
    std::wstring GetString(const std::wstring &key, const std::wstring &language) const;

    void SetListener(StringManagerListener *listener) { mListener = listener; }
    std::wstring GetFilePath() const { return mFilePath; }
    std::wstring GetLanguage() const { return mLanguage; }
    std::wstring GetFileLanguage() const { return mFileLanguage; }
    const std::list<std::wstring> &GetKeyOrder() const { return mKeyOrder; }

private:
    std::map<std::wstring, std::wstring> mTexts;
    std::list<std::wstring> mKeyOrder;  // as first read
    std::wstring mFilePath;
    std::wstring mLanguage;  // as given, else the file's
    std::wstring mFileLanguage;
    StringManagerListener *mListener = nullptr;  // not owned
};

}  // namespace Vesk
