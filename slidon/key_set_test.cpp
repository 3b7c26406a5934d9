#include "slidon/key_set.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>

namespace {

using slidon::KeySet;
using slidon::PackedKey;

// The set's answers for the key of `text`, made of digits and "v".
bool insert(KeySet& set, std::string_view text) {
  PackedKey key;
  key.assign(text);
  return set.insert(key);
}
bool contains(const KeySet& set, std::string_view text) {
  PackedKey key;
  key.assign(text);
  return set.contains(key);
}

TEST(KeySet, KeysAreEqualOnlyWhenTheirTextsAre) {
  // Keys that pack to the same bytes but for their count of characters ("1" and "10", "" and
  // "0"), and keys kept in their slot and outside it (more than 24 characters).
  const std::string long_key = "1011121314151617181920212223v";
  KeySet set;
  EXPECT_FALSE(contains(set, ""));
  for (const std::string& key :
       {std::string(), std::string("0"), std::string("00"), std::string("1"), std::string("10"),
        std::string("01"), std::string("112"), std::string("12345678v"), std::string("v"), long_key,
        long_key + "0"}) {
    EXPECT_TRUE(insert(set, key)) << key;
    EXPECT_FALSE(insert(set, key)) << key;
  }
  EXPECT_EQ(set.size(), 11U);
  EXPECT_TRUE(contains(set, ""));
  EXPECT_TRUE(contains(set, "112"));
  EXPECT_TRUE(contains(set, long_key));
  EXPECT_FALSE(contains(set, "11"));
  EXPECT_FALSE(contains(set, "1234"));
  EXPECT_FALSE(contains(set, "000"));
  EXPECT_FALSE(contains(set, long_key.substr(1)));
}

TEST(KeySet, AgreesWithAStandardSetThroughManyGrowths) {
  KeySet set;
  std::unordered_set<std::string> reference;
  std::uint64_t state = 88172645463325252U;  // xorshift64
  for (int n = 0; n < 200'000; ++n) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    // Keys of 1 to 40 characters, many of them repeated: both those kept in their slot (up
    // to 24 characters) and those kept outside it cross many growths of the table.
    const std::string key = std::to_string(state % 20'000) + std::string((state >> 20) % 36, 'v');
    ASSERT_EQ(contains(set, key), reference.contains(key)) << key;
    ASSERT_EQ(insert(set, key), reference.insert(key).second) << key;
  }
  EXPECT_EQ(set.size(), reference.size());
  for (const std::string& key : reference) {
    ASSERT_TRUE(contains(set, key)) << key;
  }
}

}  // namespace
