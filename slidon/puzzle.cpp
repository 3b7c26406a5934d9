#include "slidon/puzzle.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <vector>

#include "formatting/console.h"
#include "formatting/forms.h"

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

}  // namespace

std::optional<std::string> read_text(const char* path) {
  const FileDescriptor file(::open(path, O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) {
    return std::nullopt;
  }
  std::string text;
  std::array<char, 65536> buffer{};
  for (;;) {
    const ssize_t got = ::read(file.get(), buffer.data(), buffer.size());
    if (got < 0) {
      if (errno == EINTR) {
        continue;
      }
      return std::nullopt;
    }
    if (got == 0) {
      break;
    }
    text.append(buffer.data(), static_cast<std::size_t>(got));
  }
  if (!valid_utf8(text)) {
    return std::nullopt;
  }
  return text;
}

bool valid_utf8(std::string_view text) {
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
        return false;
      }
      i += 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      if (!continuation(i + 1) || !continuation(i + 2)) {
        return false;
      }
      const unsigned char second = byte(i + 1);
      if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F)) {
        return false;  // overlong form, or a surrogate
      }
      i += 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      if (!continuation(i + 1) || !continuation(i + 2) || !continuation(i + 3)) {
        return false;
      }
      const unsigned char second = byte(i + 1);
      if ((lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F)) {
        return false;  // overlong form, or beyond U+10FFFF
      }
      i += 4;
    } else {
      return false;
    }
  }
  return true;
}

Parsed parse(std::string_view text) {
  Parsed parsed;
  std::vector<std::uint32_t> row_ends;
  std::vector<std::uint32_t> numbers;
  std::size_t line_number = 0;
  for_each_piece(text, '\n', [&](std::string_view line) {
    ++line_number;
    if (line.size() < 2) {
      return true;
    }
    const bool whole = for_each_piece(line, ' ', [&](std::string_view piece) {
      std::uint32_t number = 0;
      if (const auto fault = to_number(piece, number)) {
        parsed.error = Malformed{*fault, line_number, std::string(piece)};
        return false;
      }
      numbers.push_back(number);  // 0 is the hole on a board too
      return true;
    });
    if (numbers.size() > 0xFFFF'FFFFU) {
      console::out_of_memory();  // beyond what a board can index
    }
    row_ends.push_back(static_cast<std::uint32_t>(numbers.size()));
    return whole;
  });
  if (!parsed.error) {
    parsed.board = Board(row_ends, numbers);
  }
  return parsed;
}

std::string describe(const Malformed& error, std::string_view file) {
  static constexpr std::array<const char*, 3> kinds = {"empty number", "invalid digit",
                                                       "number too large"};
  std::string message(file);
  message += ':';
  formatting::plain(message, std::uint64_t{error.line});
  message += ": ";
  message += kinds[error.kind];
  message += " in \"";
  for (const char c : error.piece) {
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
  message += '"';
  return message;
}

}  // namespace slidon
