/*
 * Supplies the factory that fills image cache entries: empty images for "!" paths, otherwise
 * images loaded from file.
 */
#include "media/ImageCache.h"

#include "media/EngineImage.h"
#include "media/ImageManager.h"

namespace Vesk {

ImageCache::ImageCache() = default;
ImageCache::~ImageCache() = default;

void ImageCache::GetItem(SharedItemRef<EngineImage> &out, const std::wstring &path, const std::wstring &variant,
                         bool *created, bool withMask) {
    GetEntry(out, path, variant, created, [&]() -> EngineImage * {
        // CreateImage returns null when no file is found, and that null becomes the entry's value.
        return !path.empty() && path[0] == L'!' ? new EngineImage() : ImageManager::CreateImage(path, withMask);
    });
}

}  // namespace Vesk
