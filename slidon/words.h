// A growable array of 32-bit words that holds up to 14 of them in place, without allocating:
// enough for a 3 by 3 board and its row ends, so that copying such a board costs no
// allocation.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace slidon {

class Words {
 public:
  static constexpr std::size_t local_capacity = 14;

  Words() = default;
  // `count` words, all `value`.
  Words(std::size_t count, std::uint32_t value) { resize(count, value); }

  std::size_t size() const { return size_; }
  std::uint32_t* data() { return heap_.empty() ? local_.data() : heap_.data(); }
  const std::uint32_t* data() const { return heap_.empty() ? local_.data() : heap_.data(); }
  std::span<std::uint32_t> span() { return {data(), size_}; }
  std::span<const std::uint32_t> span() const { return {data(), size_}; }
  std::uint32_t& operator[](std::size_t i) { return data()[i]; }
  std::uint32_t operator[](std::size_t i) const { return data()[i]; }

  // Changes the size; new words take `value`.
  void resize(std::size_t count, std::uint32_t value = 0) {
    if (count > local_capacity) {
      if (size_ <= local_capacity) {
        heap_.assign(local_.begin(), local_.begin() + static_cast<std::ptrdiff_t>(size_));
      }
      heap_.resize(count, value);
    } else {
      if (size_ > local_capacity) {
        std::copy_n(heap_.begin(), count, local_.begin());
        heap_ = {};
      } else if (count > size_) {
        std::fill(local_.begin() + static_cast<std::ptrdiff_t>(size_),
                  local_.begin() + static_cast<std::ptrdiff_t>(count), value);
      }
    }
    size_ = count;
  }

  friend bool operator==(const Words& a, const Words& b) {
    return std::ranges::equal(a.span(), b.span());
  }

 private:
  std::size_t size_ = 0;
  std::array<std::uint32_t, local_capacity> local_{};
  std::vector<std::uint32_t> heap_;  // used only beyond the local capacity
};

}  // namespace slidon
