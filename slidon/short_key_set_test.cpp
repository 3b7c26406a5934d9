#include "slidon/short_key_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

using slidon::PackedKey;
using slidon::ShortKeySet;

// The key of `length` characters that ends in the digits of `n`, "v" before them.
std::string numbered(std::uint32_t n, std::size_t length) {
  std::string key = std::to_string(n);
  key.insert(0, length - key.size(), 'v');
  return key;
}

PackedKey key_of(const std::string& text) {
  PackedKey key;
  key.assign(text);
  return key;
}

TEST(ShortKeySet, KeysOfOneLengthAreEqualOnlyWhenTheirTextsAre) {
  // Keys that differ in one character anywhere, the hole among them, at lengths that end in
  // either half of a byte, inside the first word, at its end, just past it, and up to the
  // slot's end. Each is looked up with the first key's hash too, so that its probe meets the
  // first key and must tell the two apart, whatever the hashes.
  const std::string text = "123456789v12345678901234";
  for (const std::size_t length : {1U, 9U, 16U, 17U, 22U, 23U, 24U}) {
    SCOPED_TRACE(length);
    ShortKeySet set(length);
    const PackedKey first = key_of(text.substr(0, length));
    const std::uint64_t first_hash = set.prefetch(first);
    EXPECT_TRUE(set.insert(first));
    EXPECT_FALSE(set.insert(first));
    for (std::size_t at = 0; at < length; ++at) {
      std::string other = text.substr(0, length);
      other[at] = other[at] == '0' ? 'v' : '0';
      EXPECT_FALSE(set.contains(key_of(other), first_hash)) << other;
      EXPECT_FALSE(set.contains(key_of(other))) << other;
      EXPECT_TRUE(set.insert(key_of(other))) << other;
    }
    EXPECT_EQ(set.size(), length + 1);
    EXPECT_TRUE(set.contains(first));
  }
  ShortKeySet empty_keys(0);
  EXPECT_FALSE(empty_keys.contains(key_of("")));
  EXPECT_TRUE(empty_keys.insert(key_of("")));
  EXPECT_FALSE(empty_keys.insert(key_of("")));
}

TEST(ShortKeySet, AgreesWithAStandardSetThroughManyGrowths) {
  // Keys of 9 and of 22 characters, the lengths of 3 by 3 and 4 by 4 boards, of 16 and 17,
  // either side of the first word's end, and of 23 and 24, the odd and even ends of the slot,
  // many of them repeated, through many growths of every part. Each length takes two
  // families: a number at both ends of the key, so that a fault in either word shows, and,
  // past 16 characters, keys that share their first 16 and differ in the second word alone.
  const std::string shared = "v1234567890v9876";
  for (const std::size_t length : {9U, 16U, 17U, 22U, 23U, 24U}) {
    for (const bool share_first_word : {false, true}) {
      if (share_first_word && length <= shared.size()) {
        continue;
      }
      SCOPED_TRACE(testing::Message() << length << (share_first_word ? " sharing" : ""));
      ShortKeySet set(length);
      std::unordered_set<std::string> reference;
      std::uint64_t state = 88172645463325252U;  // xorshift64
      for (int n = 0; n < 80'000; ++n) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        const std::string number = std::to_string(state % 50'000);
        std::string key;
        if (share_first_word) {
          // The number's last characters after the shared ones, "v" between.
          const std::size_t free = length - shared.size();
          const std::string tail =
              number.size() > free ? number.substr(number.size() - free) : number;
          key = shared;
          key.append(free - tail.size(), 'v');
          key += tail;
        } else {
          key = number + std::string(length - number.size(), 'v');
          if (length >= 2 * number.size()) {
            key.replace(length - number.size(), number.size(), number);
          }
        }
        const PackedKey packed = key_of(key);
        ASSERT_EQ(set.contains(packed), reference.contains(key)) << key;
        ASSERT_EQ(set.insert(packed), reference.insert(key).second) << key;
      }
      EXPECT_EQ(set.size(), reference.size());
      for (const std::string& key : reference) {
        ASSERT_TRUE(set.contains(key_of(key))) << key;
      }
    }
  }
}

}  // namespace

namespace slidon::test {

// The probes of a set's keys, each found again from the slot its hash chooses, against what
// linear probing with hashes spread at random takes at each part's fill.
struct ShortKeySetProbes {
  struct Means {
    double found;           // the mean probes, a probe a slot read, over the keys held
    double expected;        // (1 + 1 / (1 - a)) / 2 for a part of fill a, over the same keys
    std::size_t misplaced;  // keys held in another part than their hash's
  };
  static Means of(const ShortKeySet& set) {
    double probes = 0;
    double expected = 0;
    std::size_t misplaced = 0;
    for (const ShortKeySet::Part& part : set.parts_) {
      for (std::size_t i = 0; i < part.slots; ++i) {
        const unsigned char* held = set.slot(part, i);
        if (*held == ShortKeySet::free_byte) {
          continue;
        }
        const std::uint64_t hash = ShortKeySet::hash_of(set.word_in(held));
        if (&set.part_of(hash) != &part) {
          ++misplaced;
        }
        probes +=
            static_cast<double>(i - ShortKeySet::home(part.homes, ShortKeySet::order_of(hash)) + 1);
      }
      const double fill = static_cast<double>(part.size) / static_cast<double>(part.homes);
      expected += static_cast<double>(part.size) * (1 + 1 / (1 - fill)) / 2;
    }
    const auto size = static_cast<double>(set.size());
    return {probes / size, expected / size, misplaced};
  }

  // The first place where a part breaks the layout that lookups rely on, "" if none: each key
  // at its home or after it, with no free slot between, and in the order of the hashes; the
  // last slot free; the size within the fill.
  static std::string broken_layout(const ShortKeySet& set) {
    for (std::size_t p = 0; p < ShortKeySet::part_count; ++p) {
      const ShortKeySet::Part& part = set.parts_[p];
      const std::string where = "part " + std::to_string(p) + ", slot ";
      std::size_t held = 0;
      std::size_t run_start = 0;  // the first slot of the run of keys that slot i ends
      std::uint32_t previous = 0;
      for (std::size_t i = 0; i < part.slots; ++i) {
        if (*set.slot(part, i) == ShortKeySet::free_byte) {
          run_start = i + 1;
          continue;
        }
        ++held;
        const std::uint32_t order =
            ShortKeySet::order_of(ShortKeySet::hash_of(set.word_in(set.slot(part, i))));
        const std::size_t home = ShortKeySet::home(part.homes, order);
        if (home > i || home < run_start) {
          return where + std::to_string(i) + ": not in the run from its home";
        }
        if (held > 1 && order < previous) {
          return where + std::to_string(i) + ": out of order";
        }
        previous = order;
      }
      if (*set.slot(part, part.slots - 1) != ShortKeySet::free_byte) {
        return where + "last: not free";
      }
      if (held != part.size || part.size * 10 > part.homes * ShortKeySet::full_tenths) {
        return "part " + std::to_string(p) + ": holds " + std::to_string(held) + " of " +
               std::to_string(part.homes) + " homes, counts " + std::to_string(part.size);
      }
    }
    return "";
  }

  // How the homes of `count` keys of 22 characters that fall in part 0 spread over its homes
  // as it starts: the fewest and the most of them in each eighth of the homes.
  static std::pair<std::size_t, std::size_t> spread_over_homes(std::size_t count) {
    const ShortKeySet set(22);
    const ShortKeySet::Part& part = set.parts_[0];
    std::array<std::size_t, 8> eighths{};
    std::size_t found = 0;
    for (std::uint32_t n = 0; found < count; ++n) {
      const std::string key = numbered(n, 22);
      const std::uint64_t hash = set.prefetch(key_of(key));
      if (&set.part_of(hash) == &part) {
        ++eighths[ShortKeySet::home(part.homes, ShortKeySet::order_of(hash)) * 8 / part.homes];
        ++found;
      }
    }
    return {*std::ranges::min_element(eighths), *std::ranges::max_element(eighths)};
  }

  // Keys of `length` characters, about `count` of them, each a number, whose hashes give them
  // homes among the last few of a part as it starts, all of one part: they crowd its end.
  static std::vector<std::string> crowding_the_end(std::size_t length, std::size_t count) {
    const ShortKeySet set(length);
    const ShortKeySet::Part& part = set.parts_[0];
    std::vector<std::string> keys;
    for (std::uint32_t n = 0; keys.size() < count; ++n) {
      const std::string key = numbered(n, length);
      const std::uint64_t hash = set.prefetch(key_of(key));
      if (&set.part_of(hash) == &part &&
          ShortKeySet::home(part.homes, ShortKeySet::order_of(hash)) + 4 >= part.homes) {
        keys.push_back(key);
      }
    }
    return keys;
  }

  // Keys of 16 characters, `count` of them, whose hashes all have the order `order` and fall
  // in part 0: made backwards from chosen hashes, by undoing the hash's steps. Chance never puts
  // two keys of one order in one part of a test-sized set; a search of millions of boards
  // holds hundreds of such pairs.
  static std::vector<std::string> of_one_order(std::uint32_t order, std::size_t count) {
    // A 16-character key fills the first word and leaves the second empty, so its hash is the
    // first word's, through steps that can each be undone.
    const ShortKeySet set(16);
    auto inverse = [](std::uint64_t odd) {  // modulo 2^64, by Newton's iteration
      std::uint64_t x = odd;
      for (int i = 0; i < 5; ++i) {
        x *= 2 - odd * x;
      }
      return x;
    };
    auto unmixed = [&](std::uint64_t h) {
      h ^= h >> 33;
      h *= inverse(0xC4CE'B9FE'1A85'EC53U);
      h ^= h >> 33;
      h *= inverse(0xFF51'AFD7'ED55'8CCDU);
      h ^= h >> 33;
      return h;
    };
    std::vector<std::string> keys;
    for (std::uint64_t middle = 0; keys.size() < count; ++middle) {
      const std::uint64_t hash = middle << 32 | order;  // top bits 0: part 0
      std::uint64_t h = unmixed(hash);
      h ^= h >> 31 ^ h >> 62;
      const std::uint64_t low = (h * inverse(0xBF58'476D'1CE4'E5B9U)) ^ 0x9E37'79B9'7F4A'7C15U;
      std::string key;
      for (std::size_t c = 0; c < 16; ++c) {
        const auto code = static_cast<unsigned>(low >> (4 * c) & 0xF);
        if (code > slidon::PackedKey::hole_code) {
          break;
        }
        key += code == slidon::PackedKey::hole_code ? 'v' : static_cast<char>('0' + code);
      }
      if (key.size() == 16) {
        const std::uint64_t made = set.prefetch(key_of(key));
        if (made != hash || &set.part_of(made) != &set.parts_[0]) {
          return {};  // the steps undone are not those of the hash
        }
        keys.push_back(key);
      }
    }
    return keys;
  }

  // Keys of 16 characters that fall in part 0, each a number, `count` of them.
  static std::vector<std::string> in_first_part(std::size_t count) {
    const ShortKeySet set(16);
    std::vector<std::string> keys;
    for (std::uint32_t n = 0; keys.size() < count; ++n) {
      const std::string key = numbered(n, 16);
      if (&set.part_of(set.prefetch(key_of(key))) == &set.parts_[0]) {
        keys.push_back(key);
      }
    }
    return keys;
  }

  // The slots of part 0.
  static std::size_t first_part_slots(const ShortKeySet& set) { return set.parts_[0].slots; }
};

}  // namespace slidon::test

namespace {

TEST(ShortKeySet, KeepsEachPartsKeysInTheOrderOfTheirHashes) {
  // Every lookup stops at a free slot or at a key of greater order, so an insert that leaves
  // a key out of order, or a growth that moves one wrong, hides keys from later lookups.
  for (const std::size_t length : {9U, 22U}) {
    SCOPED_TRACE(length);
    ShortKeySet set(length);
    for (std::uint32_t n = 0; n < 60'000; ++n) {
      const std::string key = numbered(n * 7919U % 100'000U, length);
      set.insert(key_of(key));
      if (n % 20'000 == 0 || n == 59'999) {
        ASSERT_EQ(slidon::test::ShortKeySetProbes::broken_layout(set), "") << n;
      }
    }
  }
}

TEST(ShortKeySet, FindsEveryKeyOfOneOrder) {
  // Keys whose hashes share the bits that order them lie side by side in one run: a lookup
  // must walk past those of its own order and stop only at a greater one, or a key stored
  // after another of its order is never found again, and its board is expanded twice. Some are
  // stored before the part grows, some after, each growth moving them as one run.
  using Probes = slidon::test::ShortKeySetProbes;
  for (const std::uint32_t order : {0U, 0x8000'0000U, 0xFFFF'FFFFU}) {
    SCOPED_TRACE(order);
    const std::vector<std::string> tied = Probes::of_one_order(order, 6);
    ASSERT_EQ(tied.size(), 6U) << "the hash's steps were not undone";
    const std::vector<std::string> others = Probes::in_first_part(1500);
    ShortKeySet set(16);
    const std::size_t slots = Probes::first_part_slots(set);
    for (std::size_t k = 0; k < others.size(); ++k) {
      if (k % 250 == 0) {
        const std::string& key = tied[k / 250];
        ASSERT_TRUE(set.insert(key_of(key))) << key;
      }
      ASSERT_TRUE(set.insert(key_of(others[k]))) << others[k];
      for (std::size_t t = 0; t <= k / 250; ++t) {
        ASSERT_TRUE(set.contains(key_of(tied[t]))) << tied[t] << " after " << k;
        ASSERT_FALSE(set.insert(key_of(tied[t]))) << tied[t] << " after " << k;
      }
    }
    EXPECT_GE(Probes::first_part_slots(set), 4 * slots) << "the part grew twice or more";
    EXPECT_EQ(Probes::broken_layout(set), "");
    EXPECT_EQ(set.size(), tied.size() + others.size());
  }
}

TEST(ShortKeySet, GrowsAPartWhoseLastRunWouldReachItsLastSlot) {
  // Keys whose homes are all among a part's last few: their run spills into the slots past
  // the homes, and the part grows before it fills its last slot, though its homes are nowhere
  // near full. A set that let the run reach the end would write past the part.
  const std::vector<std::string> keys = slidon::test::ShortKeySetProbes::crowding_the_end(22, 40);
  ShortKeySet set(22);
  const std::size_t slots = set.slot_count();
  for (const std::string& key : keys) {
    ASSERT_TRUE(set.insert(key_of(key))) << key;
    ASSERT_EQ(slidon::test::ShortKeySetProbes::broken_layout(set), "") << key;
  }
  EXPECT_GT(set.slot_count(), slots);
  for (const std::string& key : keys) {
    EXPECT_TRUE(set.contains(key_of(key))) << key;
  }
}

TEST(ShortKeySet, SpreadsAPartsKeysOverAllItsHomes) {
  // The bits that choose a part and those that choose a home are apart: a part chosen by the
  // home's bits would crowd its keys into a few of its homes, and every lookup would walk a
  // run of thousands.
  const auto [fewest, most] = slidon::test::ShortKeySetProbes::spread_over_homes(8000);
  EXPECT_GE(fewest, 800U);
  EXPECT_LE(most, 1200U);
}

TEST(ShortKeySet, ProbesAsFewSlotsAsLinearProbingAtItsFill) {
  // Keys of 3 by 3 and 4 by 4 boards' lengths, a few hundred thousand: their mean probe stays
  // near what hashes spread at random give, at each part's fill. A part chosen by the bits
  // that also choose the slot would give the same answers, only many times slower.
  for (const std::size_t length : {9U, 22U}) {
    SCOPED_TRACE(length);
    ShortKeySet set(length);
    for (std::uint32_t n = 0; n < 300'000; ++n) {
      const std::string key = numbered(n, length);
      set.insert(key_of(key));
    }
    const slidon::test::ShortKeySetProbes::Means means = slidon::test::ShortKeySetProbes::of(set);
    EXPECT_EQ(means.misplaced, 0U);
    EXPECT_LE(means.found, 1.25 * means.expected) << "linear probing's mean: " << means.expected;
  }
}

}  // namespace

TEST(ShortKeySet, HoldsAboutOnePointSixSlotsAKeyAtAnySize) {
  // The parts double one at a time, so the slots per key never swing with the size.
  ShortKeySet set(22);
  double least = 10;
  double most = 0;
  for (std::uint32_t n = 0; n < 400'000; ++n) {
    const std::string key = numbered(n, 22);
    set.insert(key_of(key));
    if (n >= 20'000 && n % 1000 == 0) {
      const double ratio = static_cast<double>(set.slot_count()) / static_cast<double>(set.size());
      least = std::min(least, ratio);
      most = std::max(most, ratio);
    }
  }
  // Near 1.6, the mean over a doubling; parts of one share would range from 1.11 to 2.22.
  EXPECT_GE(least, 1.5);
  EXPECT_LE(most, 1.8);
}
