// The final mix of a 64-bit MurmurHash3, which the visited sets apply to what they gather of
// a key, so that every bit of the key moves every bit of the hash.
#pragma once

#include <cstdint>

namespace slidon {

inline std::uint64_t mixed(std::uint64_t h) {
  h ^= h >> 33;
  h *= 0xFF51'AFD7'ED55'8CCDU;
  h ^= h >> 33;
  h *= 0xC4CE'B9FE'1A85'EC53U;
  h ^= h >> 33;
  return h;
}

}  // namespace slidon
