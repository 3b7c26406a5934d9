// An array of 32-bit words, sized when made, that holds up to 14 of them in place without
// allocating: enough for a 3 by 3 board and its row ends, so that copying such a board costs no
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
  // `count` words, all `value`; beyond the local capacity they are allocated.
  Words(std::size_t count, std::uint32_t value) : size_(count) {
    if (count > local_capacity) {
      heap_.assign(count, value);
    } else {
      std::fill_n(local_.begin(), count, value);
    }
  }

  std::size_t size() const { return size_; }
  std::uint32_t* data() { return heap_.empty() ? local_.data() : heap_.data(); }
  const std::uint32_t* data() const { return heap_.empty() ? local_.data() : heap_.data(); }
  std::span<std::uint32_t> span() { return {data(), size_}; }
  std::span<const std::uint32_t> span() const { return {data(), size_}; }
  std::uint32_t& operator[](std::size_t i) { return data()[i]; }
  std::uint32_t operator[](std::size_t i) const { return data()[i]; }

  friend bool operator==(const Words& a, const Words& b) {
    return std::ranges::equal(a.span(), b.span());
  }

 private:
  std::size_t size_ = 0;
  std::array<std::uint32_t, local_capacity> local_{};
  std::vector<std::uint32_t> heap_;  // used only beyond the local capacity
};

}  // namespace slidon
