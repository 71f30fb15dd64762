// The images of the data tree, one per file and variant, shared through counted handles and purged once
// nobody counts on them.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "media/SharedItem.h"
#include "media/SharedItemRef.h"

class KSysLock;

namespace Sexy {

class SexyImage;

class ImageCache {
public:
    ImageCache();
    ~ImageCache();
    ImageCache(const ImageCache &) = delete;
    ImageCache &operator=(const ImageCache &) = delete;

    // Points the handle at the entry of (path, variant), letter case ignored, made on first request. A path
    // beginning with "!" names an empty image the program fills. The handle's Get is null when no file was
    // found. `created` tells whether this call made the entry.
    void GetItem(SharedItemRef<SexyImage> &out, const std::wstring &path, const std::wstring &variant,
                 bool *created, bool withMask);
    // Deletes the images no handle counts on; with `all`, every image (no handle may be left then).
    void Purge(bool all);

private:
    using Key = std::pair<std::wstring, std::wstring>;  // upper-cased path and variant

    std::map<Key, SharedItem<SexyImage>> mItems;
    std::unique_ptr<KSysLock> mLock;
};

}  // namespace Sexy
