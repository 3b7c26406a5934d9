// A board key packed four bits a character. A key is made of the ten digits and the letter
// "v" (the hole): a digit is stored as its value and "v" as 10, two characters a byte, the
// first in the low half. The count of characters is kept beside the bytes, so two packed keys
// are equal exactly when the texts they pack are.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace slidon {

class PackedKey {
 public:
  static constexpr unsigned hole_code = 10;  // the code of "v"

  // Empties the key and makes room for `most` characters, so that `push` need not check.
  void clear(std::size_t most = 0) {
    length_ = 0;
    if (bytes_.size() < (most + 1) / 2) {
      bytes_.resize((most + 1) / 2);
    }
  }
  // Appends the character of code `code`: a digit's value, or `hole_code`. There is room for
  // it: `clear` was given a count of at least this many characters.
  void push(unsigned code) {
    assert(code <= hole_code && length_ / 2 < bytes_.size());
    char& byte = bytes_[length_ / 2];
    byte = static_cast<char>(length_ % 2 == 0 ? code
                                              : (static_cast<unsigned char>(byte) | (code << 4)));
    ++length_;
  }
  // The key of `text`, made of digits and "v".
  void assign(std::string_view text) {
    clear(text.size());
    for (const char c : text) {
      assert((c >= '0' && c <= '9') || c == 'v');
      push(c == 'v' ? hole_code : static_cast<unsigned>(c - '0'));
    }
  }

  // Room for a key of at most `most` characters packed by the caller, who writes its bytes
  // (the last one's high half 0 when the count is odd) and then calls `finish`.
  char* prepare(std::size_t most) {
    clear(most);
    return bytes_.data();
  }
  void finish(std::size_t length) {
    assert((length + 1) / 2 <= bytes_.size());
    length_ = length;
  }

  // The packed bytes: half the count of characters, rounded up.
  std::string_view bytes() const { return {bytes_.data(), (length_ + 1) / 2}; }
  // The count of characters.
  std::size_t length() const { return length_; }

 private:
  std::string bytes_;  // at least as many as the key needs; those past it are stale
  std::size_t length_ = 0;
};

}  // namespace slidon
