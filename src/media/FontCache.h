// The fonts of the data tree, one per file, variant and face size, shared through counted handles and purged
// once nobody counts on them.
#pragma once

#include "media/SharedItemCache.h"

namespace Vesk {

class EngineFont;

class FontCache : public SharedItemCache<EngineFont> {
public:
    FontCache();  // out of line, like the destructor: the item's class is complete only there
    ~FontCache();

    // Points the handle at the entry of (path, variant, size), letter case ignored, made on first request. A
    // path beginning with "!" names an empty font; any other path is opened and its TrueType face set to
    // `size` pixels (0 for a bitmap font, which keeps its own), and the font is kept even when it could not be
    // opened. `created` tells whether this call made the entry.
    void GetItem(SharedItemRef<EngineFont> &handle, const std::wstring &path, const std::wstring &variant,
                 int size, bool *created);
};

}  // namespace Vesk
