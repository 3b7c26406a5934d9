#include "slidon/doubling_bytes.h"

#include <sys/mman.h>

#include <cstring>
#include <utility>

namespace slidon {

DoublingBytes::DoublingBytes(std::size_t size) : data_(allocate(size, 0)), size_(size) {}

DoublingBytes::DoublingBytes(DoublingBytes&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

DoublingBytes& DoublingBytes::operator=(DoublingBytes&& other) noexcept {
  if (this != &other) {
    if (data_ != nullptr) {
      Allocator{}.deallocate(data_, size_);
    }
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

DoublingBytes::~DoublingBytes() {
  if (data_ != nullptr) {
    Allocator{}.deallocate(data_, size_);
  }
}

unsigned char* DoublingBytes::allocate(std::size_t size, std::size_t zero_from) {
  unsigned char* const bytes = Allocator{}.allocate(size);
  if (!Allocator::mapped(size)) {
    std::memset(bytes + zero_from, 0, size - zero_from);
  }
  return bytes;
}

bool DoublingBytes::moved_into(unsigned char* doubled) const {
  // Bytes that reach the size of a huge page are copied, once: moved, they would keep their
  // small pages, and a huge page cannot span the piece of the mapping they were moved into and
  // the rest.
  constexpr std::size_t huge_page = Allocator::huge_page;
  if (!Allocator::mapped(size_) || (size_ < huge_page && 2 * size_ >= huge_page)) {
    return false;
  }
  // The pages are moved into the first half of the new mapping, in place of its own, which
  // were never touched. Huge pages move whole, since both mappings start on a huge page, and
  // take the new mapping's advice. A refused move leaves the bytes where they were.
  if (::mremap(data_, size_, size_, MREMAP_MAYMOVE | MREMAP_FIXED, doubled) == MAP_FAILED) {
    return false;
  }
  Allocator::advise(doubled, 2 * size_);
  return true;
}

void DoublingBytes::double_size() {
  unsigned char* doubled = allocate(2 * size_, size_);
  if (!moved_into(doubled)) {
    if (Allocator::mapped(size_)) {
      // The refused move may have given back the first half of the new mapping: a fresh one
      // takes its place.
      Allocator{}.deallocate(doubled, 2 * size_);
      doubled = allocate(2 * size_, size_);
    }
    std::memcpy(doubled, data_, size_);
    Allocator{}.deallocate(data_, size_);
  }
  data_ = doubled;
  size_ *= 2;
}

}  // namespace slidon
