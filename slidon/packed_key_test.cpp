#include "slidon/packed_key.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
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
  // Both writers, the short one up to its most characters. Numbers of one to ten characters,
  // the edges of the table of small numbers and zeros inside longer numbers among them, in
  // sequences whose keys run through every length from 0 to 40 characters: across the
  // boundaries of the 8-code words and of an odd count of codes.
  // The table's last number, 9999, and the first past it, 10000, and eight digits with a
  // ninth, which take the table twice and three times, also with zeros inside.
  const std::vector<std::uint32_t> numbers = {
      0, 9,     10,    99,       100,       4294967295, 1,         42,       4000000007,
      0, 7,     9999,  10000,    100000,    12345,      1203,      99999999, 100000000,
      3, 10001, 10203, 20000000, 100010001, 1000000000, 123456789, 70000305};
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
      if (expected.length() <= PackedKey::most_exchanged) {
        slidon::ShortKeyWriter short_writer;
        for (const std::uint32_t n : cells) {
          short_writer.put(n);
        }
        short_writer.finish(written);
        ASSERT_EQ(written.length(), expected.length()) << text_of(cells);
        ASSERT_EQ(written.bytes(), expected.bytes()) << text_of(cells);
      }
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

TEST(PackedKey, ExchangeGivesTheExchangedBoardsKey) {
  // Every pair of cells of boards whose keys run from 2 to `most_exchanged` characters, with
  // numbers of one to ten characters: the exchanged key against the key written anew. Short
  // spans take the one-word path, long ones the other. The last board's key has one
  // character more than an exchange takes, so that a larger limit is tested too.
  const std::vector<std::vector<std::uint32_t>> boards = {
      {0, 1},
      {1, 2, 3, 4, 0, 5, 6, 7, 8},
      {9, 8, 5, 11, 13, 4, 6, 15, 0, 10, 3, 12, 14, 1, 2, 7},
      {0, 123, 7, 0, 4294967295, 10, 1},
      {99, 0, 100000, 5, 12345, 0, 3, 1203},
      {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 0, 17},
      {4294967295, 0, 12345, 1, 1000000000, 1203},
      {6, 1, 2, 4, 5, 11, 7, 3, 9, 10, 13, 8, 22, 18, 21, 12, 16, 0, 17, 23, 24},
  };
  auto written = [](const std::vector<std::uint32_t>& cells, std::vector<std::size_t>* starts) {
    PackedKey key;
    KeyWriter writer(key, cells.size());
    for (const std::uint32_t n : cells) {
      if (starts != nullptr) {
        starts->push_back(writer.length());
      }
      writer.put(n);
    }
    writer.finish();
    return key;
  };
  std::bitset<PackedKey::most_exchanged + 2> lengths;
  for (const std::vector<std::uint32_t>& cells : boards) {
    std::vector<std::size_t> starts;
    const PackedKey key = written(cells, &starts);
    ASSERT_LE(key.length(), PackedKey::most_exchanged + 1) << text_of(cells);
    lengths.set(key.length());
    if (key.length() > PackedKey::most_exchanged) {
      continue;
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
      for (std::size_t j = i + 1; j < cells.size(); ++j) {
        std::vector<std::uint32_t> swapped = cells;
        std::swap(swapped[i], swapped[j]);
        PackedKey exchanged;
        exchanged.exchange(key, starts[i], KeyWriter::characters(cells[i]), starts[j],
                           KeyWriter::characters(cells[j]));
        const PackedKey expected = written(swapped, nullptr);
        ASSERT_EQ(exchanged.length(), expected.length()) << text_of(swapped);
        ASSERT_EQ(exchanged.bytes(), expected.bytes())
            << text_of(cells) << " to " << text_of(swapped);
      }
    }
  }
  EXPECT_TRUE(lengths[PackedKey::most_exchanged] && lengths[PackedKey::most_exchanged + 1])
      << "a board at the limit and one past it: " << lengths;
}

// `cells` written into a key whose room held `longer`, whose codes are still there past them:
// by `CodeWriter` when every number has one character, else by `KeyWriter`, which also gives
// where each cell's characters start.
PackedKey written_over(const std::string& longer, const std::vector<std::uint32_t>& cells,
                       std::vector<std::size_t>& starts) {
  PackedKey key;
  key.assign(longer);
  if (std::ranges::all_of(cells, [](std::uint32_t n) { return n < 10; })) {
    slidon::CodeWriter writer;
    for (const std::uint32_t n : cells) {
      starts.push_back(starts.size());
      writer.put(n);
    }
    writer.finish(key);
    return key;
  }
  KeyWriter writer(key, cells.size());
  for (const std::uint32_t n : cells) {
    starts.push_back(writer.length());
    writer.put(n);
  }
  writer.finish();
  return key;
}

// The codes in `key`'s room from its last character to the end of the first `bytes` bytes.
std::string codes_past(const PackedKey& key, std::size_t bytes) {
  std::string past(key.room(), bytes);
  past.erase(0, key.length() / 2);
  if (key.length() % 2 == 1) {
    past[0] = static_cast<char>(static_cast<unsigned char>(past[0]) & 0xF0U);
  }
  return past;
}

TEST(PackedKey, AnExchangeLeavesNoStaleCodesPastTheKey) {
  // Keys written into room that held longer keys. An exchange of characters that shift reads
  // the whole room, masks the key's codes and leaves zeros after them in all of it; one of
  // single characters swaps two codes of the first word, which its writer filled whole, and
  // leaves zeros after the key there. Either way a reader that loads the room whole, masked to
  // the key's bytes, and a later exchange from this key see no stale codes.
  struct Case {
    std::string longer;  // what the room held before
    std::vector<std::uint32_t> cells;
    std::size_t i;  // the cells exchanged
    std::size_t j;
  };
  const std::string most = "1234567891234567891234567891234";
  const std::vector<Case> cases = {
      {most, {1, 12, 0, 3, 45}, 0, 2},
      {most, {15, 0, 7}, 1, 2},
      {most, {10, 0}, 0, 1},
      {most, {1, 2, 0}, 0, 1},
      {most, {7, 0, 5, 3, 8, 1, 2, 6, 4}, 1, 4},
      {"9999999999999999", {0, 1}, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(text_of(c.cells));
    std::vector<std::size_t> starts;
    const PackedKey from = written_over(c.longer, c.cells, starts);
    std::vector<std::uint32_t> swapped = c.cells;
    std::swap(swapped[c.i], swapped[c.j]);
    PackedKey expected;
    expected.assign(text_of(swapped));
    PackedKey exchanged;
    exchanged.assign(c.longer);
    std::size_t clean = PackedKey::least_room;  // the bytes with no stale codes past the key
    if (starts.size() == from.length()) {
      exchanged.exchange_codes(from, c.i, c.j);
      clean = sizeof(std::uint64_t);
    } else {
      exchanged.exchange(from, starts[c.i], KeyWriter::characters(c.cells[c.i]), starts[c.j],
                         KeyWriter::characters(c.cells[c.j]));
    }
    ASSERT_EQ(exchanged.length(), expected.length());
    EXPECT_EQ(exchanged.bytes(), expected.bytes());
    const std::string past = codes_past(exchanged, clean);
    EXPECT_EQ(past, std::string(past.size(), '\0')) << "stale codes past the key";
  }
}

TEST(PackedKeyDeathTest, CodesExchangeChecksForStaleCodes) {
  // A key of single characters written a number at a time over a longer one keeps the longer
  // key's codes in its first word: debug builds stop the exchange that would copy them.
  PackedKey from;
  from.assign("1234567891234567");
  KeyWriter writer(from, 3);
  for (const std::uint32_t n : {1U, 2U, 0U}) {
    writer.put(n);
  }
  writer.finish();
  PackedKey exchanged;
  EXPECT_DEBUG_DEATH(exchanged.exchange_codes(from, 0, 1), "no stale codes");
}

TEST(KeyWriter, CountsTheCharactersOfEveryNumber) {
  for (const std::uint32_t n :
       {0U, 1U, 9U, 10U, 99U, 100U, 999U, 1000U, 9999U, 10000U, 65535U, 100000U, 99999999U,
        100000000U, 999999999U, 1000000000U, 4294967295U}) {
    EXPECT_EQ(KeyWriter::characters(n), text_of({n}).size()) << n;
  }
}
