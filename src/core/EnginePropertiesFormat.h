// What EnginePropertiesParser and EnginePropertiesWriter agree on about the two file forms.
#pragma once

#include <string>

#include "core/Paths.h"
#include "core/Strings.h"

namespace Vesk::EnginePropertiesFormat {

// The binary form: this header, then sections of (int32 type, int32 count, entries), little-endian.
inline constexpr unsigned char kBinaryHeader[4] = {'s', 'k', 'b', 'p'};

enum BinaryType {
    kBinaryString = 0,
    kBinaryBoolean = 1,
    kBinaryInteger = 2,
    kBinaryDouble = 3,
    kBinaryStringList = 4,
};

// Every other name is the binary form.
inline bool IsXmlPath(const std::wstring &path) {
    return ToLower(GetFileExtension(path)) == L"xml";
}

}  // namespace Vesk::EnginePropertiesFormat
