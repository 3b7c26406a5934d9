// The text of a file as it is read in pieces of unknown number: one block of bytes that
// grows in place. Growing asks the allocator to extend the block, which for a large block
// moves its pages rather than copying them, so the text is never held twice; the new room is
// not filled, since the next read overwrites it.
#pragma once

#include <cstddef>
#include <string_view>

namespace slidon {

class TextBuffer {
 public:
  TextBuffer() = default;
  ~TextBuffer();
  TextBuffer(TextBuffer&& other) noexcept;
  TextBuffer& operator=(TextBuffer&& other) noexcept;
  TextBuffer(const TextBuffer&) = delete;
  TextBuffer& operator=(const TextBuffer&) = delete;

  // The text so far; valid until the buffer next grows or ends.
  std::string_view view() const { return {data_, size_}; }
  std::size_t size() const { return size_; }

  // Where the next bytes go: the free room after the text, and how much of it there is.
  char* room() { return data_ + size_; }
  std::size_t room_size() const { return capacity_ - size_; }

  // Makes the room at least `least` bytes. Memory that cannot be had is the out-of-memory end.
  void reserve_room(std::size_t least);

  // Counts the first `count` bytes of the room as text; `count` is at most `room_size()`.
  void commit(std::size_t count);

  // Frees the block: the buffer is empty again.
  void release();

 private:
  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace slidon
