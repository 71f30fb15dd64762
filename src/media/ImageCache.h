// The images of the data tree, one per file and variant, shared through counted handles and purged once
// nobody counts on them.
#pragma once

#include "media/SharedItemCache.h"

namespace Vesk {

class EngineImage;

class ImageCache : public SharedItemCache<EngineImage> {
public:
    ImageCache();  // out of line, like the destructor: the item's class is complete only there
    ~ImageCache();

    // Points the handle at the entry of (path, variant), letter case ignored, made on first request. A path
    // beginning with "!" names an empty image the program fills. The handle's Get is null when no file was
    // found. `created` tells whether this call made the entry.
    void GetItem(SharedItemRef<EngineImage> &out, const std::wstring &path, const std::wstring &variant,
                 bool *created, bool withMask);
};

}  // namespace Vesk
