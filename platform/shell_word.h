// A text as one word a user can paste into a shell, for the commands that messages suggest.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Appends `text` as one shell word: as it is when it holds only letters, digits and
// "/._-+", otherwise in single quotes, a quote inside written '\''. A byte that is not
// printable ASCII is written \xNN, so that no control character or escape sequence reaches
// the terminal raw and the word stays on one line; such a word no longer pastes as the text.
inline void shell_word(std::string& out, std::string_view text) {
  auto plain = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
           c == '.' || c == '_' || c == '-' || c == '+';
  };
  bool quoted = text.empty();
  for (const char c : text) {
    quoted = quoted || !plain(c);
  }
  if (!quoted) {
    out += text;
    return;
  }
  out += '\'';
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\'') {
      out += "'\\''";
    } else if (byte >= 0x20 && byte < 0x7F) {
      out += c;
    } else {
      static constexpr char hex[] = "0123456789abcdef";
      out += "\\x";
      out += hex[byte >> 4];
      out += hex[byte & 0xF];
    }
  }
  out += '\'';
}

}  // namespace platform
