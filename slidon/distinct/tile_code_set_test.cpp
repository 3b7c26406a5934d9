#include "slidon/distinct/tile_code_set.h"

#include <gtest/gtest.h>

#include <new>

#include <cstdint>
#include <optional>
#include <random>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace slidon::test {

// The probes of the codes held: each found again from its home, by walking to it.
struct TileCodeSetProbes {
  static double mean(const TileCodeSet& set) {
    std::size_t probes = 0;
    std::size_t codes = 0;
    for (const TileCodeSet::Part& part : set.parts_) {
      const std::uint32_t* slots = part.slots();
      for (std::size_t i = 0; slots && i < TileCodeSet::slots_for(part.homes()); ++i) {
        if (const std::uint32_t slot = slots[i]; slot != 0) {
          probes += i - TileCodeSet::home(part.homes(), TileCodeSet::rest_in(slot)) + 1;
          ++codes;
        }
      }
    }
    return codes == 0 ? 0 : static_cast<double>(probes) / static_cast<double>(codes);
  }
};

}  // namespace slidon::test

namespace {

using slidon::Direction;
using slidon::TileCodeSet;
using slidon::TileKey;

constexpr std::uint64_t rest_count = std::uint64_t{1} << TileCodeSet::rest_bits;

TEST(TileCodeSet, SlotsAtTheRestsLimits) {
  // The rest 0 with the move Up would be the free slot but for the 1 added; the largest rest
  // with Right fills the slot's top bit: one bit short, it would be lost.
  TileCodeSet set;
  const std::uint64_t part = std::uint64_t{7} << TileCodeSet::rest_bits;
  const std::uint64_t cases[] = {part, part + rest_count - 1, part + 1, 0,
                                 (std::uint64_t{1} << 44) - 1};
  const Direction moves[] = {Direction::Up, Direction::Right, Direction::Left, Direction::Down,
                             Direction::Right};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_FALSE(set.contains(cases[i]));
    EXPECT_TRUE(set.insert(cases[i], moves[i]));
  }
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_TRUE(set.contains(cases[i])) << cases[i];
    EXPECT_EQ(set.direction(cases[i]), moves[i]) << cases[i];
    EXPECT_FALSE(set.insert(cases[i], Direction::Up));
  }
  EXPECT_EQ(set.size(), std::size(cases));
  // The same rest in the next part, and the next rest, are other codes.
  EXPECT_FALSE(set.contains(part + rest_count));
  EXPECT_FALSE(set.contains(part + 2));
  EXPECT_EQ(set.direction(part + rest_count - 2), std::nullopt);
}

TEST(TileCodeSet, MixIsOneToOneAndSpreadsTheParts) {
  // Consecutive codes, as a search's ranks lie, spread over every part; none collide.
  std::unordered_set<std::uint64_t> mixed;
  std::vector<std::size_t> parts(std::size_t{1} << TileCodeSet::part_bits);
  constexpr std::uint64_t count = 1 << 21;
  for (std::uint64_t code = 0; code < count; ++code) {
    const std::uint64_t m = TileCodeSet::mix(code);
    ASSERT_LT(m, std::uint64_t{1} << 44);
    ASSERT_TRUE(mixed.insert(m).second) << code;
    ++parts[m >> TileCodeSet::rest_bits];
  }
  for (const std::size_t n : parts) {
    ASSERT_GT(n, 20U);  // 64 each on average
    ASSERT_LT(n, 140U);
  }
  // The top code too.
  EXPECT_LT(TileCodeSet::mix((std::uint64_t{1} << 44) - 1), std::uint64_t{1} << 44);
}

TEST(TileCodeSet, FindsEveryCodeThroughGrowths) {
  // Codes of a search's kind, near one another, through many growths of every part; each keeps
  // its move, the slots stay near 1.25 a code, and 16 more a part (these parts hold about 45
  // codes), and a lookup's walk short.
  TileCodeSet set;
  std::mt19937_64 random(46);
  std::unordered_map<std::uint64_t, Direction> held;
  const std::uint64_t base = 5'000'000'000'000U;
  for (int i = 0; i < 1'500'000; ++i) {
    const std::uint64_t code = base + random() % 40'000'000;
    const auto move = static_cast<Direction>(random() % 4);
    const std::uint64_t m = set.prefetch(TileKey{0, code});
    const bool fresh = held.emplace(code, move).second;
    ASSERT_EQ(set.insert(m, move), fresh);
  }
  EXPECT_EQ(set.size(), held.size());
  for (const auto& [code, move] : held) {
    ASSERT_EQ(set.direction(TileCodeSet::mix(code)), move) << code;
  }
  for (int i = 0; i < 100'000; ++i) {
    const std::uint64_t code = base + 40'000'000 + random() % 1'000'000;
    ASSERT_FALSE(set.contains(TileCodeSet::mix(code)));
  }
  const double slots = static_cast<double>(set.slot_count()) / static_cast<double>(set.size());
  EXPECT_GT(slots, 1.1);
  EXPECT_LT(slots, 1.25 / 0.9 + 16.0 / 45);
  EXPECT_LT(slidon::test::TileCodeSetProbes::mean(set), 4.0);
}

}  // namespace

namespace {

TEST(TileCodeSet, PartHoldsItsMostCodesAndNoMore) {
  // One part takes codes up to 9/10 of its 65,535 homes, its most, through all its growths;
  // one more is past what the set can hold, as memory that cannot be had is.
  TileCodeSet set;
  const std::size_t most = TileCodeSet::most_in_part;
  EXPECT_EQ(most, 58'981U);
  const std::uint64_t part = std::uint64_t{3} << TileCodeSet::rest_bits;
  const std::uint64_t step = rest_count / (most + 1);
  for (std::size_t i = 0; i < most; ++i) {
    ASSERT_TRUE(set.insert(part + i * step, Direction::Left)) << i;
  }
  EXPECT_EQ(set.size(), most);
  EXPECT_EQ(set.direction(part + (most - 1) * step), Direction::Left);
  EXPECT_THROW(set.insert(part + most * step, Direction::Up), std::bad_alloc);
  // The other parts are not touched.
  EXPECT_TRUE(set.insert(0, Direction::Up));
}

}  // namespace
