/*
 * Checks the generator against known outputs, and the mapping from 64-bit words to doubles against
 * scripted words, whose exact results can be worked out by hand.
 */
#include "formatting/random.h"

#include <gtest/gtest.h>

#include <bit>
#include <vector>

namespace {

// Hands out a fixed list of words, in order.
struct Scripted {
  std::vector<std::uint64_t> words;
  std::size_t next_index = 0;
  // `at` throws when a test draws more words than it listed, rather than reading past the end.
  std::uint64_t next() { return words.at(next_index++); }
};

TEST(Xoshiro256, KnownSequenceFromSmallState) {
  random_source::Xoshiro256 generator({1, 2, 3, 4});
  // The first output is 2 × 5 rotated left by 7, times 9: 1280 × 9 = 11520. The step then turns
  // the second state word into 2 ^ 3 ^ 1 = 0, which makes the next output 0.
  EXPECT_EQ(generator.next(), 11520U);
  EXPECT_EQ(generator.next(), 0U);
  EXPECT_EQ(generator.next(), 1509978240U);
  EXPECT_EQ(generator.next(), 1215971899390074240U);
}

TEST(Xoshiro256, SeededGeneratorsDiffer) {
  auto a = random_source::Xoshiro256::from_entropy();
  auto b = random_source::Xoshiro256::from_entropy();
  EXPECT_NE(a.next(), b.next());
}

TEST(Uniform, UsesTheLow52BitsOnly) {
  constexpr std::uint64_t low52 = (std::uint64_t{1} << 52) - 1;
  // A draw is the low 52 bits over 2^52, so bit 51 alone gives 0.5 and all ones stay just below 1.
  Scripted words{{0, ~std::uint64_t{0}, std::uint64_t{1} << 51, 0xFFF0'0000'0000'0000, 1, low52}};
  EXPECT_EQ(random_source::uniform(words), 0.0);
  EXPECT_EQ(random_source::uniform(words), 1.0 - 0x1p-52);
  EXPECT_EQ(random_source::uniform(words), 0.5);
  EXPECT_EQ(random_source::uniform(words), 0.0);  // high bits ignored
  EXPECT_EQ(random_source::uniform(words), 0x1p-52);
  EXPECT_EQ(random_source::uniform(words), 1.0 - 0x1p-52);
}

TEST(Uniform, RangeDrawIsUTimesWidthPlusLow) {
  const auto range = random_source::Range::between(-1e10, 1e10);
  EXPECT_EQ(range.width, 2e10);
  Scripted words{{0, std::uint64_t{1} << 51, (std::uint64_t{1} << 51) | 12345}};
  EXPECT_EQ(random_source::uniform(words, range), -1e10);
  EXPECT_EQ(random_source::uniform(words, range), 0.0);
  // These bits are 1.5 + 12345 × 2^-52, the scripted word's low bits under the exponent of 1.0.
  const double u = std::bit_cast<double>(0x3FF8'0000'0000'3039ULL) - 1.0;
  EXPECT_EQ(random_source::uniform(words, range), u * 2e10 + -1e10);
}

}  // namespace
