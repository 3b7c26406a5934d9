/*
 * Pins the generator's exact output and the mapping from words to doubles. Scripted words stand in
 * for random ones in the uniform tests, so each expected double can be worked out by hand and
 * compared exactly.
 */
#include "platform/random.h"

#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "support/scripted_generator.h"

namespace {

using support::Scripted;

TEST(Xoshiro256, KnownSequenceFromSmallState) {
  platform::Xoshiro256 generator({1, 2, 3, 4});
  EXPECT_EQ(generator.next(), 11520U);
  // The first step leaves s_[1] as 2 ^ (3 ^ 1) = 0, and the result is a multiple of s_[1], hence
  // 0.
  EXPECT_EQ(generator.next(), 0U);
  EXPECT_EQ(generator.next(), 1509978240U);
  EXPECT_EQ(generator.next(), 1215971899390074240U);
}

TEST(Xoshiro256, SeededGeneratorsDiffer) {
  auto a = platform::Xoshiro256::from_entropy();
  auto b = platform::Xoshiro256::from_entropy();
  EXPECT_NE(a.next(), b.next());
}

TEST(Uniform, UsesTheLow52BitsOnly) {
  constexpr std::uint64_t low52 = (std::uint64_t{1} << 52) - 1;
  Scripted words{{0, ~std::uint64_t{0}, std::uint64_t{1} << 51, 0xFFF0'0000'0000'0000, 1, low52}};
  EXPECT_EQ(platform::uniform(words), 0.0);
  EXPECT_EQ(platform::uniform(words), 1.0 - 0x1p-52);
  EXPECT_EQ(platform::uniform(words), 0.5);
  EXPECT_EQ(platform::uniform(words), 0.0);  // high bits ignored
  EXPECT_EQ(platform::uniform(words), 0x1p-52);
  EXPECT_EQ(platform::uniform(words), 1.0 - 0x1p-52);
}

TEST(Uniform, RangeDrawIsUTimesWidthPlusLow) {
  const auto range = platform::Range::between(-1e10, 1e10);
  EXPECT_EQ(range.width, 2e10);
  Scripted words{{0, std::uint64_t{1} << 51, (std::uint64_t{1} << 51) | 12345}};
  EXPECT_EQ(platform::uniform(words, range), -1e10);
  EXPECT_EQ(platform::uniform(words, range), 0.0);
  // 0x3039 is 12345 and the 8 is bit 51, so these are the bits uniform() builds from the third
  // word.
  const double u = std::bit_cast<double>(0x3FF8'0000'0000'3039ULL) - 1.0;
  EXPECT_EQ(platform::uniform(words, range), u * 2e10 + -1e10);
}

}  // namespace
