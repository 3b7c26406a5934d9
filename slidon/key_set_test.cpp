#include "slidon/key_set.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>

namespace {

using slidon::KeySet;

TEST(KeySet, KeysAreEqualOnlyWhenTheirBytesAre) {
  KeySet set;
  EXPECT_FALSE(set.contains(""));
  for (const char* key : {"", "1", "12", "123", "112", "12345678v", "v"}) {
    EXPECT_TRUE(set.insert(key)) << key;
    EXPECT_FALSE(set.insert(key)) << key;
  }
  EXPECT_EQ(set.size(), 7U);
  EXPECT_TRUE(set.contains(""));
  EXPECT_TRUE(set.contains("112"));
  EXPECT_FALSE(set.contains("11"));
  EXPECT_FALSE(set.contains("1234"));
  EXPECT_FALSE(set.contains(std::string("1\0", 2)));
}

TEST(KeySet, AgreesWithAStandardSetThroughManyGrowths) {
  KeySet set;
  std::unordered_set<std::string> reference;
  std::uint64_t state = 88172645463325252U;  // xorshift64
  for (int n = 0; n < 200'000; ++n) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    // Keys of many lengths, many of them repeated.
    const std::string key = std::to_string(state % 150'000) + std::string(state % 7, 'v');
    ASSERT_EQ(set.contains(key), reference.contains(key)) << key;
    ASSERT_EQ(set.insert(key), reference.insert(key).second) << key;
  }
  EXPECT_EQ(set.size(), reference.size());
  for (const std::string& key : reference) {
    ASSERT_TRUE(set.contains(key)) << key;
  }
}

}  // namespace
