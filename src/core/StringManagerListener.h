// Rewrites a text of the string table after lookup (for instance to put in a name the player chose).
#pragma once

#include <string>

namespace Vesk {

class StringManagerListener {
public:
    virtual ~StringManagerListener() = default;
    virtual std::wstring TransformString(const std::wstring & /*key*/, const std::wstring &text) { return text; }
};

}  // namespace Vesk
