// A zeroed array of bytes that doubles in place, for the visited set's parts: doubling keeps
// the bytes there and adds as many zero bytes after them.
//
// An array of 64 KiB or more is mapped on its own (`HugePageAllocator`) and doubles by having
// the system move its pages into the first half of a new mapping of twice its size: nothing
// is copied, no page is zeroed twice and the bytes are never held twice, so a doubling adds
// only the new half to the memory in use. Should the system refuse, the bytes are copied into
// a new mapping instead, as a smaller array's always are, and as they are once when they
// reach the size of a huge page, so that from then on they lie in whole huge pages.
#pragma once

#include <cstddef>

#include "slidon/huge_page_allocator.h"

namespace slidon {

class DoublingBytes {
 public:
  DoublingBytes() = default;
  // `size` zero bytes.
  explicit DoublingBytes(std::size_t size);
  DoublingBytes(const DoublingBytes&) = delete;
  DoublingBytes& operator=(const DoublingBytes&) = delete;
  DoublingBytes(DoublingBytes&& other) noexcept;
  DoublingBytes& operator=(DoublingBytes&& other) noexcept;
  ~DoublingBytes();

  unsigned char* data() { return data_; }
  const unsigned char* data() const { return data_; }
  std::size_t size() const { return size_; }

  // Twice the bytes: these first, zeros after them. The data may move.
  void double_size();

 private:
  using Allocator = HugePageAllocator<unsigned char>;

  // `size` bytes, of which those from `zero_from` on are zeroed.
  static unsigned char* allocate(std::size_t size, std::size_t zero_from);
  // Whether these bytes, mapped, were moved into the first half of `doubled`, a mapping of
  // twice their size: false for bytes on the heap, or when the system refuses the move.
  bool moved_into(unsigned char* doubled) const;

  unsigned char* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace slidon
