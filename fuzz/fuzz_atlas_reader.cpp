// Arbitrary bytes as an atlas description (XML and binary) and as a collision mask: every reader must end
// without crashing, reading nothing beyond the data, and give cells and masks their users can index.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "kit/KitMiscTools.h"
#include "media/AtlasParser.h"
#include "media/BTLParser.h"
#include "media/ResourceManager.h"

namespace {

void CheckCells(const std::vector<Vesk::AtlasCellInfo> &cells) {
    for (const Vesk::AtlasCellInfo &cell : cells)
        for (float value : {cell.mX, cell.mY, cell.mWidth, cell.mHeight})
            if (!(value >= 0 && value <= Vesk::AtlasParser::kMaxAtlasSide))
                abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    KitMiscTools::setHeadless(true);
    KitMiscTools::silenceMessageBoxes(true);
    Vesk::AtlasParser atlas;
    std::vector<Vesk::AtlasCellInfo> cells;
    atlas.ParseXml(std::string(reinterpret_cast<const char *>(data), size), L"fuzz.xml", cells);
    CheckCells(cells);

    cells.clear();
    Vesk::BTLParser binary;
    if (binary.OpenData(data, size, "fuzz.btl"))
        atlas.ReadBinaryCells(binary, L"fuzz.btl", cells);
    CheckCells(cells);

    Vesk::ResourceManager::CollisionMask mask;
    if (Vesk::ResourceManager::ParseCollisionMask(data, size, mask) &&
        (mask.mWidth <= 0 || mask.mHeight <= 0 || mask.mBytes.size() != size_t(mask.mWidth) * size_t(mask.mHeight)))
        abort();
    return 0;
}
