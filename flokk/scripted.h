// Test doubles for a swarm run: a generator that hands out chosen words, and a stopwatch that
// lets an exact number of sweeps run.
#pragma once

#include <cstdint>
#include <vector>

namespace flokk::testing {

// The word whose uniform double is u, for u = k / 2^52.
constexpr std::uint64_t word_for(double u) {
  return static_cast<std::uint64_t>(u * 4503599627370496.0);
}

// Hands out `words` in order, then `rest` forever, and counts every draw.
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

// Reports 0 seconds for the first `sweeps` tests, then 1.
struct SweepLimit {
  long sweeps = 0;
  long* tests = nullptr;  // counts the tests, when set

  void start() {}
  long seconds() {
    if (tests != nullptr) {
      ++*tests;
    }
    return sweeps-- > 0 ? 0 : 1;
  }
};

}  // namespace flokk::testing
