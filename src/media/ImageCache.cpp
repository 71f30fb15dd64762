#include "media/ImageCache.h"

#include "media/ImageManager.h"
#include "media/SexyImage.h"

namespace Sexy {

ImageCache::ImageCache() = default;
ImageCache::~ImageCache() = default;

void ImageCache::GetItem(SharedItemRef<SexyImage> &out, const std::wstring &path, const std::wstring &variant,
                         bool *created, bool withMask) {
    GetEntry(out, path, variant, created, [&]() -> SexyImage * {
        return !path.empty() && path[0] == L'!' ? new SexyImage() : ImageManager::CreateImage(path, withMask);
    });
}

}  // namespace Sexy
