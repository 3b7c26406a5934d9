// A growing array kept in fixed blocks of whole huge pages, for the open list: past its first
// block, growing adds a block and never moves the elements already there, so that the array never
// holds its elements twice, and its end is given back a block at a time. Each block is advised for
// huge pages. The first block starts small, so that a small search takes the memory of the nodes
// it holds rather than a whole block of huge pages.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "slidon/huge_page_allocator.h"

namespace slidon {

// `Allocator` gives the blocks; the tests count its calls.
template <class T, class Allocator = HugePageAllocator<T>>
class BlockArray {
 public:
  static constexpr std::size_t huge_page = std::size_t{2} << 20;
  // The fewest elements that fill whole huge pages and are a power of two, so that an index
  // splits into block and place by shifting: a huge page over the largest power of two that
  // divides the element's size (2 MiB of 32-byte elements, 6 MiB of 24-byte ones, 10 MiB of
  // 20-byte ones).
  static constexpr std::size_t per_block = huge_page / (sizeof(T) & (~sizeof(T) + 1));
  // The elements of the first block as it starts: a 64th of a whole block (96 KiB of 24-byte
  // elements), which holds the nodes of a small search. Once it is full, a whole block takes
  // its place: a large search pays for one copy of it, and for the pages of no block between.
  static constexpr std::size_t first_capacity = per_block / 64;
  static_assert(first_capacity > 0, "the first block holds elements");

  BlockArray() = default;
  BlockArray(const BlockArray&) = delete;
  BlockArray& operator=(const BlockArray&) = delete;
  ~BlockArray() {
    for (std::size_t i = 0; i < size_; ++i) {
      (*this)[i].~T();
    }
    for (std::size_t b = 0; b < blocks_.size(); ++b) {
      allocator().deallocate(blocks_[b], b == 0 ? first_block_capacity() : per_block);
    }
  }

  std::size_t size() const { return size_; }
  // The elements the array holds room for: its blocks', the first one's as it is now.
  std::size_t capacity() const { return capacity_; }
  bool empty() const { return size_ == 0; }
  T& operator[](std::size_t i) {
    assert(i < size_);
    return blocks_[i / per_block][i % per_block];
  }
  const T& operator[](std::size_t i) const {
    assert(i < size_);
    return blocks_[i / per_block][i % per_block];
  }
  // The first block's elements, the first `per_block` of the array, side by side; the array
  // is not empty.
  T* first_block() {
    assert(size_ > 0);
    return blocks_[0];
  }
  T& back() { return (*this)[size_ - 1]; }
  // The element after element `i`, which is at `at`: beside it, unless a block ends there.
  T& after(std::size_t i, T& at) {
    assert(&at == &(*this)[i]);
    return (i + 1) % per_block != 0 ? *(&at + 1) : (*this)[i + 1];
  }

  void push_back(T value) {
    if (size_ == capacity_) {
      grow();
    }
    new (&blocks_[size_ / per_block][size_ % per_block]) T(std::move(value));
    ++size_;
  }
  void pop_back() {
    assert(size_ > 0);
    --size_;
    blocks_[size_ / per_block][size_ % per_block].~T();
    // A block is given back once the one before it has room to spare, so that pushing and
    // popping at a block's edge does not map and unmap it every time.
    if (blocks_.size() >= 2 && size_ + per_block / 2 < (blocks_.size() - 1) * per_block) {
      allocator().deallocate(blocks_.back(), per_block);
      blocks_.pop_back();
      capacity_ -= per_block;
    }
  }

 private:
  static Allocator allocator() { return {}; }

  // The first block's elements: all of the room while it is the only block.
  std::size_t first_block_capacity() const { return blocks_.size() == 1 ? capacity_ : per_block; }

  // Room for one more element: the small first block, a whole one in its place, or one more
  // block. Kept out of line, so that a push stays small enough to be inlined where it is made.
  [[gnu::noinline]] void grow() {
    if (blocks_.empty()) {
      blocks_.push_back(allocator().allocate(first_capacity));
      capacity_ = first_capacity;
    } else if (capacity_ < per_block) {
      // The elements move to a whole block, and the small one is given back.
      T* const whole = allocator().allocate(per_block);
      T* const first = blocks_[0];
      if constexpr (std::is_trivially_copyable_v<T>) {
        std::memcpy(static_cast<void*>(whole), first, size_ * sizeof(T));
      } else {
        for (std::size_t i = 0; i < size_; ++i) {
          new (&whole[i]) T(std::move(first[i]));
          first[i].~T();
        }
      }
      allocator().deallocate(first, capacity_);
      blocks_[0] = whole;
      capacity_ = per_block;
    } else {
      blocks_.push_back(allocator().allocate(per_block));
      capacity_ += per_block;
    }
  }

  std::vector<T*> blocks_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;  // `first_capacity`, or whole blocks
};

}  // namespace slidon
