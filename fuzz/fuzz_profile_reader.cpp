// Arbitrary bytes as a player file: the reader must end every input, whole or refused, without crashing,
// and a refused file must leave no values behind.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/Buffer.h"
#include "player/Profile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    Vesk::Buffer buffer;
    buffer.SetData(data, size);
    Vesk::Profile profile;
    profile.SetInt(L"stale", 1);
    bool read = profile.ReadBuffer(buffer, L"fuzz.xml");
    std::vector<uint16_t> units;
    profile.Serialize(units);
    if (!read && (!units.empty() || profile.GetInt(L"stale", 0) != 0))
        abort();
    profile.HasValidChecksum();
    profile.GetString(L"UserName", L"ErrorUserName");
    return 0;
}
