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
#include "platform/escaped.h"
#include "platform/shell_word.h"
#include "platform/utf8.h"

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

// The first of the leading parts of `path` ("data", then "data/example.txt") that is a
// symbolic link to nothing, with what it points to; nothing when none is.
struct DanglingLink {
  std::string link;
  std::string target;
};
std::optional<DanglingLink> dangling_link(std::string_view path) {
  for (std::size_t end = path.find('/');; end = path.find('/', end + 1)) {
    const std::string part(path.substr(0, end));
    struct stat status {};
    if (::lstat(part.c_str(), &status) != 0) {
      return std::nullopt;  // missing itself, not through a link
    }
    if (S_ISLNK(status.st_mode) && ::stat(part.c_str(), &status) != 0 && errno == ENOENT) {
      std::array<char, 4096> target{};
      const ssize_t length = ::readlink(part.c_str(), target.data(), target.size());
      return DanglingLink{
          part, std::string(target.data(), length > 0 ? static_cast<std::size_t>(length) : 0)};
    }
    if (end == std::string_view::npos) {
      return std::nullopt;
    }
  }
}

// The message for a puzzle file that is not there, with a command that copies a sample in its
// place. The sample is the first of `samples` that is there now. The command ends the message,
// so that it can be pasted whole. A link to nothing is named as such, since a copy cannot be
// written through it: the command removes the link first.
std::string missing_puzzle(const char* path, std::span<const char* const> samples) {
  std::string message = std::string(path) + ": " + std::strerror(ENOENT);
  std::string command;
  if (const auto link = dangling_link(path)) {
    message += ": ";
    platform::shell_word(message, link->link);
    message += " is a link to ";
    platform::shell_word(message, link->target);
    message += ", which is missing";
    command = "; to put a copy of its sample in the link's place: rm ";
    platform::shell_word(command, link->link);
    command += " && ";
  } else {
    message += ". slidon reads it from the folder it runs in";
    command = "; to copy its sample there: ";
  }
  for (const char* sample : samples) {
    if (::access(sample, R_OK) == 0) {
      message += command;
      message += "mkdir -p data && cp ";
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
    platform::missing_input(missing_puzzle(path, samples));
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
  for (std::size_t i = 0; i < text.size();) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;  // most of a puzzle's text
      continue;
    }
    const std::size_t length = platform::utf8_character(text, i).length;
    if (length == 0) {
      return i;
    }
    i += length;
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
        const bool ends_line = piece.data() + piece.size() == line.data() + line.size();
        parsed.error = Malformed{*fault, line_number, column, piece, ends_line};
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
  platform::escape(message, error.piece.substr(0, quoted), '"', platform::Shown::Ascii);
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
  if (error.ends_line && error.piece.ends_with('\r')) {
    message +=
        ": the line ends in a carriage return, the Windows line end (CR LF); save the file "
        "with LF line ends alone, as this command does: sed -i 's/\\r$//' ";
    platform::shell_word(message, file);
  } else if (error.kind == Malformed::InvalidDigit &&
             error.piece.find('\t') != std::string_view::npos) {
    // Only one command can end the message, so that it can be pasted whole: a line that
    // also ends in a carriage return is told of that first.
    message +=
        ": the piece holds a tab, and cells are separated by single spaces alone; replace "
        "each tab with a space, as this command does: sed -i 's/\\t/ /g' ";
    platform::shell_word(message, file);
  }
  if (error.piece.empty()) {
    message += " (two spaces in a row, or a space at the start or end of a line)";
  }
  return message;
}

}  // namespace slidon
