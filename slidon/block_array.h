// A growing array kept in fixed blocks of whole huge pages, for the open list: growing adds a block
// and never moves the elements already there, so that the array never holds its elements twice, and
// its end is given back a block at a time. Each block is advised for huge pages.
#pragma once

#include <cassert>
#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "slidon/huge_page_allocator.h"

namespace slidon {

template <class T>
class BlockArray {
 public:
  static constexpr std::size_t huge_page = std::size_t{2} << 20;
  // The fewest elements that fill whole huge pages and are a power of two, so that an index
  // splits into block and place by shifting: a huge page over the largest power of two that
  // divides the element's size (2 MiB of 32-byte elements, 6 MiB of 24-byte ones).
  static constexpr std::size_t per_block = huge_page / (sizeof(T) & (~sizeof(T) + 1));

  BlockArray() = default;
  BlockArray(const BlockArray&) = delete;
  BlockArray& operator=(const BlockArray&) = delete;
  ~BlockArray() {
    for (std::size_t i = 0; i < size_; ++i) {
      (*this)[i].~T();
    }
    for (T* block : blocks_) {
      allocator().deallocate(block, per_block);
    }
  }

  std::size_t size() const { return size_; }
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
    if (size_ == blocks_.size() * per_block) {
      blocks_.push_back(allocator().allocate(per_block));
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
    }
  }

 private:
  static HugePageAllocator<T> allocator() { return {}; }

  std::vector<T*> blocks_;
  std::size_t size_ = 0;
};

}  // namespace slidon
