// The 32-bit checksum of the player files' integrity entry: CRC-32 polynomial, most significant bit first,
// no reflection and no final XOR.
#pragma once

#include <cstdint>

namespace Vesk {

// The register's start value: what the checksum of no bytes gives.
const uint32_t kCrc32Initial = 0xFFFFFFFFu;

uint32_t Crc32(int count, const void *bytes);

}  // namespace Vesk
