// The random source of the optimisers: xoshiro256**, a small fast generator of uniformly
// distributed 64-bit words, seeded from the operating system's entropy, and the uniform
// doubles drawn from it.
#pragma once

#include <array>
#include <bit>
#include <cassert>
#include <cstdint>

namespace platform {

// xoshiro256** (Blackman and Vigna): 256 bits of state, period 2^256 - 1.
class Xoshiro256 {
 public:
  // Starts from `state`, which must not be all zero.
  explicit Xoshiro256(const std::array<std::uint64_t, 4>& state) : s_(state) {
    assert((state[0] | state[1] | state[2] | state[3]) != 0 && "an all-zero state stays zero");
  }

  // A generator seeded from getrandom(); no seed from the system, or a call that gives no
  // bytes, is the fatal "IO error".
  static Xoshiro256 from_entropy();

  // The next uniformly distributed 64-bit word.
  std::uint64_t next() {
    const std::uint64_t result = std::rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = std::rotl(s_[3], 45);
    return result;
  }

 private:
  std::array<std::uint64_t, 4> s_;
};

// A uniform double in [0, 1) from one word: its low 52 bits become the fraction of a double
// in [1, 2), from which 1.0 is subtracted.
template <class Generator>
double uniform(Generator& generator) {
  constexpr std::uint64_t fraction_bits = (std::uint64_t{1} << 52) - 1;
  constexpr std::uint64_t one = 0x3FF0'0000'0000'0000;
  return std::bit_cast<double>((generator.next() & fraction_bits) | one) - 1.0;
}

// The range [low, high) of a draw, with its width formed once.
struct Range {
  double low;
  double width;
  static constexpr Range between(double low, double high) { return {low, high - low}; }
};

// A uniform draw from `range`: u · width + low.
template <class Generator>
double uniform(Generator& generator, const Range& range) {
  return uniform(generator) * range.width + range.low;
}

}  // namespace platform
