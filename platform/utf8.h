// Well-formed UTF-8, read one character at a time: the one decoder of the programs, for the
// check of a puzzle's text and for the escaping of what messages quote.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

// A character of a UTF-8 text: its code point and how many bytes it takes, 0 when the bytes
// at that place are not well-formed UTF-8 (a stray or missing continuation byte, an overlong
// form, a surrogate, or a code point beyond U+10FFFF).
struct Utf8Character {
  char32_t code = 0;
  std::size_t length = 0;
};

// The character that starts at byte `at` of `text` (at < text.size()).
constexpr Utf8Character utf8_character(std::string_view text, std::size_t at) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) {
    return {lead, 1};
  }
  std::size_t length = 0;
  char32_t least = 0;  // the smallest code point that needs this many bytes
  char32_t code = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    least = 0x80;
    code = lead & 0x1FU;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    least = 0x800;
    code = lead & 0x0FU;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    least = 0x10000;
    code = lead & 0x07U;
  } else {
    return {};
  }
  if (text.size() - at < length) {
    return {};
  }
  for (std::size_t k = at + 1; k < at + length; ++k) {
    if ((byte(k) & 0xC0U) != 0x80) {
      return {};
    }
    code = (code << 6) | (byte(k) & 0x3FU);
  }
  if (code < least || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
    return {};
  }
  return {code, length};
}

}  // namespace platform
