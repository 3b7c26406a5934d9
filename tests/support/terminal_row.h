// Enough of a terminal to say what stays on the cursor's row once some text is written to it:
// whether a report written next starts on a clean row, or glued to what a status line left.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace support {

// What the cursor's row shows once `text` is written to a terminal, trailing blanks dropped,
// so that "" is a clean row. Printable bytes overwrite what is under the cursor and move it on,
// "\r" and "\b" move it back, "\n" starts an empty row, and the erasures ESC [ J and ESC [ K,
// without parameters, clear the row from the cursor on; other control bytes and escape
// sequences change nothing.
inline std::string row_left(std::string_view text) {
  std::string row;
  std::size_t column = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r') {
      column = 0;
    } else if (c == '\n') {
      row.clear();
      column = 0;
    } else if (c == '\b') {
      column -= column > 0 ? 1 : 0;
    } else if (c == '\x1b') {
      // A control sequence: ESC [, parameters and intermediates, then one final byte from @
      // to ~. A lone ESC and its next byte are skipped.
      std::size_t end = i + 1;
      if (end < text.size() && text[end] == '[') {
        ++end;
        while (end < text.size() && (text[end] < '@' || text[end] > '~')) {
          ++end;
        }
      }
      if (end == i + 2 && end < text.size() && (text[end] == 'J' || text[end] == 'K')) {
        row.resize(std::min(row.size(), column));
      }
      i = end;
    } else if (static_cast<unsigned char>(c) >= ' ' && c != '\x7f') {
      if (column >= row.size()) {
        row.resize(column, ' ');
        row += c;
      } else {
        row[column] = c;
      }
      ++column;
    }
  }
  row.erase(row.find_last_not_of(' ') + 1);
  return row;
}

}  // namespace support
