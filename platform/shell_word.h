// A text as one word a user can paste into a shell, for the commands that messages suggest.
#pragma once

#include <string>
#include <string_view>

#include "platform/escaped.h"

namespace platform {

// Appends `text` (which holds no NUL byte) as one shell word that a shell reads back as the
// same bytes: as it is when it holds only letters, digits and "/._-+"; in single quotes, a
// quote inside written '\'', when it holds only printable characters, those of UTF-8 shown as
// they are; otherwise in $'…' with the other bytes escaped, so that no control character or
// escape sequence reaches the terminal raw and the word stays on one line. bash, zsh, ksh93
// and the POSIX shell of 2024 read $'…'; dash does not.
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
  if (!printable(text, Shown::Utf8)) {
    out += "$'";
    escape(out, text, '\'', Shown::Utf8);
    out += '\'';
    return;
  }
  out += '\'';
  for (const char c : text) {
    if (c == '\'') {
      out += "'\\''";
    } else {
      out += c;
    }
  }
  out += '\'';
}

}  // namespace platform
