#include "slidon/doubling_bytes.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <utility>

namespace {

using slidon::DoublingBytes;

// The byte that the test writes at `i` of the array.
unsigned char pattern(std::size_t i) { return static_cast<unsigned char>(i * 131 + (i >> 12)); }

// From 4 KiB on the heap, through the 64 KiB from which an array is mapped, past the 2 MiB of a
// huge page, to 8 MiB: at each size the bytes written before are there, and the new half is
// zero.
TEST(DoublingBytes, KeepsItsBytesAndAddsZerosAtEverySize) {
  DoublingBytes bytes(4096);
  ASSERT_EQ(bytes.size(), 4096U);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    ASSERT_EQ(bytes.data()[i], 0) << i;
    bytes.data()[i] = pattern(i);
  }
  while (bytes.size() < (std::size_t{8} << 20)) {
    const std::size_t old = bytes.size();
    bytes.double_size();
    SCOPED_TRACE(bytes.size());
    ASSERT_EQ(bytes.size(), 2 * old);
    for (std::size_t i = 0; i < old; ++i) {
      ASSERT_EQ(bytes.data()[i], pattern(i)) << i;
    }
    for (std::size_t i = old; i < bytes.size(); ++i) {
      ASSERT_EQ(bytes.data()[i], 0) << i;
      bytes.data()[i] = pattern(i);
    }
  }
}

TEST(DoublingBytes, MovesItsBytesOver) {
  DoublingBytes from(std::size_t{128} << 10);
  from.data()[5] = 7;
  DoublingBytes to(std::move(from));
  EXPECT_EQ(to.size(), std::size_t{128} << 10);
  EXPECT_EQ(to.data()[5], 7);
  DoublingBytes other(4096);
  other = std::move(to);
  EXPECT_EQ(other.data()[5], 7);
  EXPECT_EQ(other.size(), std::size_t{128} << 10);
}

}  // namespace
