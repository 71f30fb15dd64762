// Arbitrary bytes as a sound-effect table: reading must end on every input, with names that can be found again
// and values a caller can turn into volumes and tick counts.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/Strings.h"
#include "kit/KitMiscTools.h"
#include "media/SfxTable.h"

namespace {

bool Usable(float value) {
    return std::isfinite(value) && std::fabs(value) <= 3e6f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    KitMiscTools::setHeadless(true);
    Vesk::SfxTable table;
    table.Read(std::string(reinterpret_cast<const char *>(data), size));
    for (auto &[name, entry] : table.GetEntries()) {
        if (name.empty() || name.find_first_of(std::string(" \t\r\n\0", 5)) != std::string::npos)
            abort();
        if (table.Find(Vesk::ToLower(name)) != &entry || entry.mSampleId < 0 || size_t(entry.mSampleId) >= size)
            abort();
        if (!Usable(entry.mVolume) || !Usable(entry.mPan) || !Usable(entry.mDuckLevel) || !Usable(entry.mDuckTime))
            abort();
    }
    while (table.NextToPreload()) {
    }
    return 0;
}
