#include "media/FontCache.h"

#include "app/Strings.h"
#include "kit/KSysLock.h"
#include "media/SexyFont.h"

namespace Sexy {

FontCache::FontCache() : mLock(new KSysLock()) {}

FontCache::~FontCache() { Purge(true); }

void FontCache::GetItem(SharedItemRef<SexyFont> &handle, const std::wstring &path, const std::wstring &variant,
                        bool *created) {
    mLock->acquire();
    auto [entry, inserted] = mItems.try_emplace(Key(ToUpper(path), ToUpper(variant)));
    handle.SetEntry(&entry->second);
    mLock->release();
    if (created)
        *created = inserted;
    if (!inserted)
        return;
    // Made outside the lock: a bitmap font loads its pages through the image cache.
    std::unique_ptr<SexyFont> font(!path.empty() && path[0] == L'!' ? new SexyFont() : CreateFont(path));
    mLock->acquire();
    entry->second.mItem = std::move(font);
    mLock->release();
}

void FontCache::Purge(bool all) {
    mLock->acquire();
    for (auto it = mItems.begin(); it != mItems.end();) {
        if (all || it->second.mRefCount <= 0)
            it = mItems.erase(it);
        else
            ++it;
    }
    mLock->release();
}

SexyFont *FontCache::CreateFont(const std::wstring &path) { return new SexyFont(path); }

}  // namespace Sexy
