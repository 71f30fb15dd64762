#include "media/FontCache.h"

#include "media/EngineFont.h"

namespace Vesk {

FontCache::FontCache() = default;
FontCache::~FontCache() = default;

void FontCache::GetItem(SharedItemRef<EngineFont> &handle, const std::wstring &path, const std::wstring &variant,
                        bool *created) {
    GetEntry(handle, path, variant, created, [&]() -> EngineFont * {
        return !path.empty() && path[0] == L'!' ? new EngineFont() : new EngineFont(path);
    });
}

}  // namespace Vesk
