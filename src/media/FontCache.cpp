#include "media/FontCache.h"

#include "media/SexyFont.h"

namespace Sexy {

FontCache::FontCache() = default;
FontCache::~FontCache() = default;

void FontCache::GetItem(SharedItemRef<SexyFont> &handle, const std::wstring &path, const std::wstring &variant,
                        bool *created) {
    GetEntry(handle, path, variant, created, [&]() -> SexyFont * {
        return !path.empty() && path[0] == L'!' ? new SexyFont() : new SexyFont(path);
    });
}

}  // namespace Sexy
