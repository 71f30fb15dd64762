// The fonts of the data tree, one per file and variant, shared through counted handles and purged once nobody
// counts on them.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "media/SharedItem.h"
#include "media/SharedItemRef.h"

class KSysLock;

namespace Sexy {

class SexyFont;

class FontCache {
public:
    FontCache();
    ~FontCache();
    FontCache(const FontCache &) = delete;
    FontCache &operator=(const FontCache &) = delete;

    // Points the handle at the entry of (path, variant), letter case ignored, made on first request. A path
    // beginning with "!" names an empty font; any other path is opened, and the font is kept even when it
    // could not be opened. `created` tells whether this call made the entry.
    void GetItem(SharedItemRef<SexyFont> &handle, const std::wstring &path, const std::wstring &variant,
                 bool *created);
    // Deletes the fonts no handle counts on; with `all`, every font (no handle may be left then).
    void Purge(bool all);

private:
    using Key = std::pair<std::wstring, std::wstring>;  // upper-cased path and variant

    static SexyFont *CreateFont(const std::wstring &path);

    std::map<Key, SharedItem<SexyFont>> mItems;
    std::unique_ptr<KSysLock> mLock;
};

}  // namespace Sexy
