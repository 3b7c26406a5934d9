// Text from outside the program (a file's bytes, a path, a program's name) written into a
// message so that nothing in it reaches the terminal raw: one escaper for the quoted pieces
// of a puzzle's error messages and for the $'…' words of the commands that messages suggest.
#pragma once

#include <string>
#include <string_view>

#include "platform/utf8.h"

namespace platform {

// Which characters an escaped text shows as they are: printable ASCII alone, or also every
// printable character of well-formed UTF-8.
enum class Shown { Ascii, Utf8 };

// How many bytes the printable character at byte `at` of `text` takes, or 0 when the byte
// there is not part of one. Controls (C0, DEL and C1) are not printable, nor are the format
// characters that show nothing or reorder the text around them (zero-width spaces and joiners,
// direction marks, embeddings, overrides and isolates, line and paragraph separators, the
// byte order mark, tags): a word holding one would not look like its bytes.
constexpr std::size_t printable_length(std::string_view text, std::size_t at, Shown shown) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) {
    return lead >= 0x20 && lead < 0x7F ? 1 : 0;
  }
  if (shown == Shown::Ascii) {
    return 0;
  }
  const Utf8Character c = utf8_character(text, at);
  const char32_t code = c.code;
  const bool invisible = (code >= 0x80 && code <= 0x9F) || code == 0x061C || code == 0x180E ||
                         (code >= 0x200B && code <= 0x200F) || (code >= 0x2028 && code <= 0x202E) ||
                         (code >= 0x2060 && code <= 0x206F) || code == 0xFEFF ||
                         (code >= 0xFFF9 && code <= 0xFFFB) || (code >= 0xE0000 && code <= 0xE007F);
  return invisible ? 0 : c.length;
}

// Whether every byte of `text` is part of a character that `shown` shows as it is.
constexpr bool printable(std::string_view text, Shown shown) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = printable_length(text, at, shown);
    if (length == 0) {
      return false;
    }
    at += length;
  }
  return true;
}

// Appends `text` for a place between two `quote` characters where backslash escapes are read,
// as in C, or in a shell's $'…': the quote and the backslash are written \" (or \') and \\,
// a tab, a carriage return and a line feed \t, \r and \n, every other byte that is not part of
// a character that `shown` shows as it is \xNN (two lower-case hexadecimal digits).
inline void escape(std::string& out, std::string_view text, char quote, Shown shown) {
  static constexpr char hex[] = "0123456789abcdef";
  for (std::size_t at = 0; at < text.size();) {
    const char c = text[at];
    const std::size_t length = printable_length(text, at, shown);
    if (c == quote || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else if (length > 0) {
      out += text.substr(at, length);
      at += length;
      continue;
    } else {
      const auto byte = static_cast<unsigned char>(c);
      out += "\\x";
      out += hex[byte >> 4];
      out += hex[byte & 0xF];
    }
    ++at;
  }
}

}  // namespace platform
