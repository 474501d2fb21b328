// SHA-256 (FIPS 180-4, computed by the nettle library) of a byte string, as 64
// lowercase hex digits: the fingerprint the service record keeps of each data image.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace journal {

std::string sha256_hex(std::span<const uint8_t> bytes);

}  // namespace journal
