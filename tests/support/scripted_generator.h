// A random source for tests: hands out chosen 64-bit words, then one word forever, and counts
// every draw.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace support {

// The word whose uniform double is u, for u = k / 2^52.
constexpr std::uint64_t word_for(double u) {
  return static_cast<std::uint64_t>(u * 4503599627370496.0);
}

// Hands out `words` in order, then `rest` forever.
struct Scripted {
  std::vector<std::uint64_t> words;
  std::uint64_t rest = 0;
  std::size_t draws = 0;

  std::uint64_t next() {
    const std::uint64_t word = draws < words.size() ? words[draws] : rest;
    ++draws;
    return word;
  }
};

}  // namespace support
