#include "media/ImageCache.h"

#include "app/Strings.h"
#include "kit/KSysLock.h"
#include "media/ImageManager.h"
#include "media/SexyImage.h"

namespace Sexy {

ImageCache::ImageCache() : mLock(new KSysLock()) {}

ImageCache::~ImageCache() { Purge(true); }

void ImageCache::GetItem(SharedItemRef<SexyImage> &out, const std::wstring &path, const std::wstring &variant,
                         bool *created, bool withMask) {
    mLock->acquire();
    auto [entry, inserted] = mItems.try_emplace(Key(ToUpper(path), ToUpper(variant)));
    out.SetEntry(&entry->second);
    mLock->release();
    if (created)
        *created = inserted;
    if (!inserted)
        return;
    // Made outside the lock: decoding takes long, and the entry already counts the handle.
    std::unique_ptr<SexyImage> image(!path.empty() && path[0] == L'!' ? new SexyImage()
                                                                      : ImageManager::CreateImage(path, withMask));
    mLock->acquire();
    entry->second.mItem = std::move(image);
    mLock->release();
}

void ImageCache::Purge(bool all) {
    mLock->acquire();
    for (auto it = mItems.begin(); it != mItems.end();) {
        if (all || it->second.mRefCount <= 0)
            it = mItems.erase(it);
        else
            ++it;
    }
    mLock->release();
}

}  // namespace Sexy
