// Reads the cells of a texture atlas from its description: atlas XML, or the binary form beside it (".btl").
#pragma once

#include <string>
#include <vector>

#include "media/AtlasCellInfo.h"

namespace Vesk {

class BTLParser;

// Whether atlas descriptions are read in their binary form.
extern bool gBinaryAtlasDescriptions;

class AtlasParser {
public:
    // Cells are limited to what a picture can hold, in pixels.
    static constexpr float kMaxAtlasSide = 16384;

    // Appends the cells of the description to `out`; false when it cannot be read.
    bool Parse(std::wstring path, std::vector<AtlasCellInfo> &out, bool binary);
    // The cells of atlas XML text; `path` names it in messages.
    bool ParseXml(const std::string &text, const std::wstring &path, std::vector<AtlasCellInfo> &out);
    // The cells of an opened binary description.
    void ReadBinaryCells(BTLParser &parser, const std::wstring &path, std::vector<AtlasCellInfo> &out);

private:
    // Checks a cell read from either form and appends it.
    static void AddCell(AtlasCellInfo &cell, const std::wstring &path, std::vector<AtlasCellInfo> &out);
    static void ShowCantOpen(const std::wstring &path);
};

}  // namespace Vesk
