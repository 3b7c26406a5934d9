#include "slidon/puzzle.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "formatting/forms.h"
#include "platform/console.h"
#include "platform/shell_word.h"

namespace slidon {
namespace {

// Closes a file descriptor when it goes out of scope.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) {
      ::close(fd_);
    }
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// The number in `piece`, or the kind of fault that keeps it from being one. Digits are taken
// from left to right, so "99999999999x" is too large and "1x" holds an invalid digit.
std::optional<Malformed::Kind> to_number(std::string_view piece, std::uint32_t& number) {
  if (!piece.empty() && piece.front() == '+') {
    piece.remove_prefix(1);
  }
  if (piece.empty()) {
    return Malformed::EmptyNumber;
  }
  std::uint64_t value = 0;
  for (const char c : piece) {
    if (c < '0' || c > '9') {
      return Malformed::InvalidDigit;
    }
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
    if (value > 0xFFFF'FFFFU) {
      return Malformed::TooLarge;
    }
  }
  number = static_cast<std::uint32_t>(value);
  return std::nullopt;
}

// Calls `each` with every piece of `text` cut at `separator`, in order.
template <class Each>
bool for_each_piece(std::string_view text, char separator, Each each) {
  for (;;) {
    const std::size_t end = text.find(separator);
    if (!each(text.substr(0, end))) {
      return false;
    }
    if (end == std::string_view::npos) {
      return true;
    }
    text.remove_prefix(end + 1);
  }
}

// Calls `each(line, line_number)` with every line of `text` that makes a row: lines are cut
// at every "\n", and a line shorter than two bytes is skipped. Stops when `each` returns false.
template <class Each>
bool for_each_row(std::string_view text, Each each) {
  std::size_t line_number = 0;
  return for_each_piece(text, '\n', [&](std::string_view line) {
    ++line_number;
    return line.size() < 2 || each(line, line_number);
  });
}

// The largest text a process can hold: Linux on x86-64 gives a process 2^47 bytes of address
// space unless it asks for more, and the program and its board need some of that too. A file
// that reports this size or more cannot be read whole.
constexpr std::uintmax_t largest_text = std::uintmax_t{1} << 47;

// The message for a puzzle file that is not there, with the command that copies a sample.
std::string missing_puzzle(const char* path, std::span<const char* const> samples) {
  std::string message = std::string(path) + ": " + std::strerror(ENOENT) +
                        ". slidon reads it from the folder it runs in";
  // A sample that is there now. The command ends the message, so that it can be pasted whole.
  for (const char* sample : samples) {
    if (::access(sample, R_OK) == 0) {
      message += "; to copy its sample there: mkdir -p data && cp ";
      platform::shell_word(message, sample);
      message += " data/";
      return message;
    }
  }
  return message + ".";
}

}  // namespace

FileText read_text(const char* path) {
  FileText result;
  const FileDescriptor file(::open(path, O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) {
    result.error = errno;
    return result;
  }
  // The size a regular file reports is only a hint: files in /proc report 0 and hand out
  // their text only to a read that asks for enough of it at once. So the first read asks for
  // at least 64 KiB, or one byte more than the reported size, so that the end of a file that
  // keeps its size is seen without growing; then reads go on until one returns nothing. A
  // pipe's text has no size to go by: the room grows by an eighth of the text each time it
  // runs out, so the block is never much larger than the text.
  TextBuffer& text = result.text;
  constexpr std::size_t least_read = 65536;
  std::size_t first_read = least_read;
  struct stat status {};
  if (::fstat(file.get(), &status) == 0 && S_ISREG(status.st_mode)) {
    const auto reported = static_cast<std::uintmax_t>(status.st_size);
    if (reported >= largest_text) {
      result.error = EFBIG;
      return result;
    }
    first_read = std::max(first_read, static_cast<std::size_t>(reported) + 1);
  }
  text.reserve_room(first_read);
  for (;;) {
    if (text.room_size() == 0) {
      if (text.size() >= largest_text - least_read) {
        text.release();
        result.error = EFBIG;
        return result;
      }
      text.reserve_room(std::max(least_read, text.size() / 8));
    }
    const ssize_t got = ::read(file.get(), text.room(), text.room_size());
    if (got < 0) {
      if (errno == EINTR) {
        continue;
      }
      result.error = errno;
      text.release();
      return result;
    }
    if (got == 0) {
      break;
    }
    text.commit(static_cast<std::size_t>(got));
  }
  return result;
}

Board load_puzzle(const char* path, std::span<const char* const> samples) {
  // The file's text lives only in this function: once the board is built it is released, so
  // that a search does not carry the file along. Every fault here is the file's.
  const FileText file = read_text(path);
  if (file.error == EFBIG) {
    platform::input_fault(std::string(path) + ": too large to read");
  }
  if (file.error == ENOENT) {
    platform::input_fault(missing_puzzle(path, samples));
  }
  if (file.error != 0) {
    platform::input_fault(std::string(path) + ": " + std::strerror(file.error));
  }
  const std::string_view text = file.text.view();
  if (const auto invalid = first_invalid_utf8(text)) {
    std::string message = std::string(path) + ':';
    formatting::plain(message, std::uint64_t{line_of(text, *invalid)});
    message += ": not valid UTF-8";
    platform::input_fault(message);
  }
  Parsed parsed = parse(text);
  if (parsed.error) {
    platform::input_fault(describe(*parsed.error, path));
  }
  return std::move(parsed.board);
}

std::optional<std::size_t> first_invalid_utf8(std::string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  auto continuation = [&](std::size_t k) { return k < n && (byte(k) & 0xC0) == 0x80; };
  while (i < n) {
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
      i += 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      if (!continuation(i + 1)) {
        return i;
      }
      i += 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      if (!continuation(i + 1) || !continuation(i + 2)) {
        return i;
      }
      const unsigned char second = byte(i + 1);
      if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F)) {
        return i;  // overlong form, or a surrogate
      }
      i += 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      if (!continuation(i + 1) || !continuation(i + 2) || !continuation(i + 3)) {
        return i;
      }
      const unsigned char second = byte(i + 1);
      if ((lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F)) {
        return i;  // overlong form, or beyond U+10FFFF
      }
      i += 4;
    } else {
      return i;
    }
  }
  return std::nullopt;
}

std::size_t line_of(std::string_view text, std::size_t offset) {
  const std::string_view before = text.substr(0, offset);
  return 1 + static_cast<std::size_t>(std::ranges::count(before, '\n'));
}

Parsed parse(std::string_view text) {
  // Two passes over the text: the first checks every piece and counts the rows and cells,
  // the second fills arrays of exactly that size.
  Parsed parsed;
  std::size_t rows = 0;
  std::size_t cells = 0;
  const bool whole = for_each_row(text, [&](std::string_view line, std::size_t line_number) {
    ++rows;
    return for_each_piece(line, ' ', [&](std::string_view piece) {
      std::uint32_t number = 0;
      if (const auto fault = to_number(piece, number)) {
        const auto column = static_cast<std::size_t>(piece.data() - line.data()) + 1;
        parsed.error = Malformed{*fault, line_number, column, piece};
        return false;
      }
      ++cells;
      return true;
    });
  });
  if (!whole) {
    return parsed;
  }
  if (cells > 0xFFFF'FFFFU) {
    std::string message = "the puzzle holds ";
    formatting::plain(message, std::uint64_t{cells});
    message += " cells, more than a board can index (4294967295)";
    platform::input_fault(message);
  }

  std::vector<std::uint32_t> row_ends;
  std::vector<Cell> board_cells;
  row_ends.reserve(rows);
  board_cells.reserve(cells);
  for_each_row(text, [&](std::string_view line, std::size_t) {
    for_each_piece(line, ' ', [&](std::string_view piece) {
      std::uint32_t number = 0;
      (void)to_number(piece, number);
      board_cells.push_back(Cell::from_number(number));  // 0 is the hole
      return true;
    });
    row_ends.push_back(static_cast<std::uint32_t>(board_cells.size()));
    return true;
  });
  parsed.board = Board(std::move(row_ends), std::move(board_cells));
  return parsed;
}

std::string describe(const Malformed& error, std::string_view file) {
  static constexpr std::array<const char*, 3> kinds = {"empty number", "invalid digit",
                                                       "number too large"};
  static constexpr std::size_t quoted = 32;
  std::string message(file);
  message += ':';
  formatting::plain(message, std::uint64_t{error.line});
  message += ':';
  formatting::plain(message, std::uint64_t{error.column});
  message += ": ";
  message += kinds[error.kind];
  message += " in \"";
  for (const char c : error.piece.substr(0, quoted)) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\r') {
      message += "\\r";
    } else if (c == '\t') {
      message += "\\t";
    } else if (c == '"' || c == '\\') {
      message += '\\';
      message += c;
    } else if (byte >= 0x20 && byte < 0x7F) {
      message += c;
    } else {
      static constexpr char hex[] = "0123456789abcdef";
      message += "\\x";
      message += hex[byte >> 4];
      message += hex[byte & 0xF];
    }
  }
  if (error.piece.size() > quoted) {
    message += "\xE2\x80\xA6";  // an ellipsis
    message += "\" (";
    formatting::plain(message, std::uint64_t{error.piece.size()});
    message += " bytes)";
  } else {
    message += '"';
  }
  if (error.line == 1 && error.column == 1 && error.piece.starts_with("\xEF\xBB\xBF")) {
    message +=
        ": the file starts with a UTF-8 byte order mark, which no number may hold; save "
        "it without one";
  }
  if (error.piece.empty()) {
    message += " (two spaces in a row, or a space at the start or end of a line)";
  }
  return message;
}

}  // namespace slidon
