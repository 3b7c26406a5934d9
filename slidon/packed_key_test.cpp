#include "slidon/packed_key.h"

#include <gtest/gtest.h>

#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using slidon::KeyWriter;
using slidon::PackedKey;

// The key's text as the format defines it: "v" for the hole, else the number in decimal.
std::string text_of(const std::vector<std::uint32_t>& numbers) {
  std::string text;
  for (const std::uint32_t n : numbers) {
    text += n == 0 ? std::string("v") : std::to_string(n);
  }
  return text;
}

TEST(KeyWriter, WritesTheBytesThatTheKeysTextPacksTo) {
  // Numbers of one to ten characters, the edges of the table of small numbers and zeros
  // inside longer numbers among them,
  // in sequences whose keys run through every length from 0 to 40 characters: across the
  // boundaries of the 8-code words and of an odd count of codes.
  const std::vector<std::uint32_t> numbers = {0,  9,          10, 99, 100,    4294967295, 1,
                                              42, 4000000007, 0,  7,  100000, 12345,      1203};
  std::bitset<41> lengths;
  for (std::size_t first = 0; first < numbers.size(); ++first) {
    std::vector<std::uint32_t> cells;
    for (std::size_t k = first; text_of(cells).size() <= 40; k = (k + 1) % numbers.size()) {
      PackedKey written;
      KeyWriter writer(written, cells.size());
      for (const std::uint32_t n : cells) {
        writer.put(n);
      }
      writer.finish();
      PackedKey expected;
      expected.assign(text_of(cells));
      ASSERT_EQ(written.length(), expected.length()) << text_of(cells);
      ASSERT_EQ(written.bytes(), expected.bytes()) << text_of(cells);
      lengths.set(expected.length());
      cells.push_back(numbers[k]);
    }
  }
  EXPECT_TRUE(lengths.all()) << lengths;
}

TEST(KeyWriter, LeavesNothingOfALongerKeyBefore) {
  // A key reused for a shorter one: the bytes and the length are the shorter key's alone.
  PackedKey key;
  for (const std::vector<std::uint32_t>& cells :
       {std::vector<std::uint32_t>{4294967295, 4294967295, 12}, std::vector<std::uint32_t>{5}}) {
    KeyWriter writer(key, cells.size());
    for (const std::uint32_t n : cells) {
      writer.put(n);
    }
    writer.finish();
  }
  PackedKey expected;
  expected.assign("5");
  EXPECT_EQ(key.length(), 1U);
  EXPECT_EQ(key.bytes(), expected.bytes());
}

}  // namespace
