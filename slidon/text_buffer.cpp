#include "slidon/text_buffer.h"

#include <cassert>
#include <cstdlib>
#include <utility>

#include "platform/console.h"

namespace slidon {

TextBuffer::~TextBuffer() {
  std::free(data_);
}

TextBuffer::TextBuffer(TextBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

TextBuffer& TextBuffer::operator=(TextBuffer&& other) noexcept {
  if (this != &other) {
    std::free(data_);
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
  }
  return *this;
}

void TextBuffer::reserve_room(std::size_t least) {
  if (room_size() >= least) {
    return;
  }
  if (least > static_cast<std::size_t>(-1) - size_) {
    platform::out_of_memory();
  }
  // realloc, unlike a container's growth, neither fills the new room nor, for a block large
  // enough to be mapped on its own, copies the old bytes: the kernel moves their pages.
  const std::size_t capacity = size_ + least;
  void* grown = std::realloc(data_, capacity);
  if (grown == nullptr) {
    platform::out_of_memory();
  }
  data_ = static_cast<char*>(grown);
  capacity_ = capacity;
}

void TextBuffer::commit(std::size_t count) {
  assert(count <= room_size());
  size_ += count;
}

void TextBuffer::release() {
  std::free(std::exchange(data_, nullptr));
  size_ = 0;
  capacity_ = 0;
}

}  // namespace slidon
