/*
 * Computes the checksum one byte per lookup. The table is built once, on the first call, and holds
 * the register change for every possible top byte.
 */
#include "core/Crc32.h"

namespace Vesk {

namespace {

const uint32_t kPolynomial = 0x04C11DB7u;

struct Crc32Table {
    uint32_t mEntries[256];

    Crc32Table() {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t entry = i << 24;
            for (int bit = 0; bit < 8; ++bit)
                entry = (entry & 0x80000000u) ? (entry << 1) ^ kPolynomial : entry << 1;
            mEntries[i] = entry;
        }
    }
};

}  // namespace

uint32_t Crc32(int count, const void *bytes) {
    static const Crc32Table table;
    uint32_t crc = kCrc32Initial;
    const unsigned char *byte = static_cast<const unsigned char *>(bytes);
    for (int i = 0; i < count; ++i)
        crc = (crc << 8) ^ table.mEntries[(crc >> 24) ^ byte[i]];
    return crc;
}

}  // namespace Vesk
