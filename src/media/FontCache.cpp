#include "media/FontCache.h"

#include "media/EngineFont.h"

namespace Vesk {

FontCache::FontCache() = default;
FontCache::~FontCache() = default;

void FontCache::GetItem(SharedItemRef<EngineFont> &handle, const std::wstring &path, const std::wstring &variant,
                        int size, bool *created) {
    // A face draws at one size, so each size is an entry of its own. The size ends the key after a separator,
    // digits only, so no other variant and size give the same key.
    const std::wstring key = size > 0 ? variant + L'|' + std::to_wstring(size) : variant;
    GetEntry(handle, path, key, created, [&]() -> EngineFont * {
        if (!path.empty() && path[0] == L'!')
            return new EngineFont();
        EngineFont *font = new EngineFont(path);
        if (size > 0)
            font->SetFaceSize(size);
        return font;
    });
}

}  // namespace Vesk
