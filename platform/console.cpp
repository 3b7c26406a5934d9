#include "platform/console.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>  // and program_invocation_name, with _GNU_SOURCE
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <string>

#include "formatting/forms.h"
#include "platform/shell_word.h"

namespace platform {
namespace {

constexpr int stdout_fd = 1;
constexpr int stderr_fd = 2;

// Waits until `fd` can take more bytes: a non-blocking descriptor that is full says EAGAIN
// rather than waiting itself. Returns 0, or the errno of a failed wait.
int wait_writable(int fd) {
  pollfd target{fd, POLLOUT, 0};
  while (::poll(&target, 1, -1) < 0) {
    if (errno != EINTR) {
      return errno;
    }
  }
  return 0;
}

// Whether `fd` takes bytes at once: a stopped terminal says not.
bool writable_now(int fd) {
  pollfd target{fd, POLLOUT, 0};
  int ready = 0;
  while ((ready = ::poll(&target, 1, 0)) < 0 && errno == EINTR) {
  }
  return ready == 1 && (target.revents & POLLOUT) != 0;
}

// Writes all of `first` then all of `second` to `fd`, with as few system calls as the kernel
// allows (one, normally). A write interrupted by a signal is retried, and a short write goes
// on from where it stopped. Returns 0, or the errno of the failed write; a write that takes
// nothing is ENOSPC. Whatever the kernel took before a failure stays where it went: nothing
// is ever taken back.
int write_all(int fd, std::string_view first, std::string_view second) {
  std::array<iovec, 2> pieces{{
      {const_cast<char*>(first.data()), first.size()},
      {const_cast<char*>(second.data()), second.size()},
  }};
  iovec* next = pieces.data();
  int count = 2;
  while (count > 0) {
    if (next->iov_len == 0) {
      ++next;
      --count;
      continue;
    }
    const ssize_t wrote = ::writev(fd, next, count);
    if (wrote == 0) {
      // Nothing taken and no error: a device that takes no more, which would be asked again
      // and again for ever. It is a full device, as other tools report it.
      return ENOSPC;
    }
    if (wrote < 0) {
      if (errno == EINTR) {
        continue;
      }
      if (errno == EAGAIN || errno == EWOULDBLOCK) {
        if (const int error = wait_writable(fd); error != 0) {
          return error;
        }
        continue;
      }
      return errno;
    }
    auto done = static_cast<std::size_t>(wrote);
    while (count > 0 && done >= next->iov_len) {
      done -= next->iov_len;
      ++next;
      --count;
    }
    if (count > 0) {
      next->iov_base = static_cast<char*>(next->iov_base) + done;
      next->iov_len -= done;
    }
  }
  return 0;
}

// Standard output's buffer: holds the part of the output after the last line end.
class PendingOutput {
 public:
  static constexpr std::size_t capacity = 1024;

  std::string_view view() const { return {bytes_.data(), size_}; }
  bool fits(std::size_t more) const { return size_ + more <= capacity; }
  void append(std::string_view text) {
    std::memcpy(bytes_.data() + size_, text.data(), text.size());
    size_ += text.size();
  }
  void clear() { size_ = 0; }

 private:
  std::array<char, capacity> bytes_{};
  std::size_t size_ = 0;
};

PendingOutput pending;

// The status line on a terminal's standard error.
class StatusLine {
  // Erases from the cursor to the end of the screen.
  static constexpr std::string_view clear_to_end = "\x1b[J";
  // Erases the line and the rows below it, the cursor left at its start. The clearing starts
  // one column in, after a space written over the first one: from the screen's top left
  // corner it would be a clear of the whole screen, which tmux keeps in its history, so that
  // a status on the top row would stay there.
  static constexpr std::string_view erasure = "\r \x1b[J\r";

 public:
  void show(const Status& status) {
    if (!terminal()) {
      return;
    }
    // The status must never hold up the work it reports on: a terminal whose output is
    // stopped (Ctrl-S, a stalled link) would block the write, so a line the terminal cannot
    // take at once is skipped, and the next one is drawn when it can. So is a line of a job
    // in the background: it would land amid the foreground's output, and with `stty tostop`
    // the write would stop the program until it is brought back.
    if (!writable_now(stderr_fd) || in_background()) {
      return;
    }
    // A line wider than the terminal would wrap, and the next one would erase only its last
    // row; so it is laid out in one column less than the width, asked for each time, since the
    // width can change while the program runs. Without a width the line stays whole.
    winsize size{};
    std::size_t width = std::string::npos;
    if (::ioctl(stderr_fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) {
      width = std::size_t{size.ws_col} - 1;
    }
    const std::string line = fitted(status, width);
    // Back to the start of the line, the line over the old one, away with everything after
    // it, and back to its start again. The cursor waits at the start because a terminal that
    // rewraps its lines when it narrows (tmux, most emulators) keeps it there while the old
    // line spreads over the rows below; clearing to the end of the screen from there then
    // takes all of those rows, and on a terminal that does not rewrap, only this row and the
    // empty ones below it.
    if (line.empty()) {
      (void)write_all(stderr_fd, erasure, {});
    } else {
      std::string drawn = "\r";
      drawn += line;
      drawn += clear_to_end;
      drawn += '\r';
      (void)write_all(stderr_fd, drawn, {});
    }
    shown_ = true;
  }
  // Allocates nothing, so that it can come before the out-of-memory report.
  void erase() noexcept {
    if (shown_) {
      (void)write_all(stderr_fd, erasure, {});
      shown_ = false;
    }
  }

 private:
  // Whether the program is a background job on its controlling terminal, which standard
  // error is; a terminal that is not the controlling one has no jobs.
  static bool in_background() {
    const pid_t foreground = ::tcgetpgrp(stderr_fd);
    return foreground >= 0 && foreground != ::getpgrp();
  }

  static bool terminal() {
    static const bool is_terminal = ::isatty(stderr_fd) == 1;
    return is_terminal;
  }

  bool shown_ = false;
};

StatusLine status_line;

[[noreturn]] void output_fault(int error, Location where = Location::current());

// Writes the buffer followed by `text`, then empties the buffer; a failure is fatal.
void write_through(std::string_view text) {
  status_line.erase();
  const int error = write_all(stdout_fd, pending.view(), text);
  pending.clear();
  if (error != 0) {
    output_fault(error);
  }
}

}  // namespace

int run(void (*body)()) {
  // A closed pipe, and a file grown to its size limit, must show up as failed writes, not end
  // the process by a signal.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  std::set_new_handler(out_of_memory);
  try {
    body();
  } catch (const std::bad_alloc&) {
    // A container that refuses a size before asking for memory throws this without calling
    // the handler: it is the same failure, and ends the same way.
    out_of_memory();
  } catch (const std::exception& error) {
    // Named as such, so that the location below, which is this line's, is not taken for that
    // of the statement that threw.
    fatal(std::string("uncaught exception: ") + error.what());
  } catch (...) {
    fatal("uncaught exception of a type that is not std::exception");
  }
  if (!pending.view().empty()) {
    write_through({});
  }
  return 0;
}

void print(std::string_view message) {
  const std::size_t line_end = message.rfind('\n');
  const std::string_view lines =
      line_end == std::string_view::npos ? std::string_view{} : message.substr(0, line_end + 1);
  const std::string_view rest = message.substr(lines.size());
  if (!lines.empty() || !pending.fits(rest.size())) {
    write_through(lines);
  }
  if (pending.fits(rest.size())) {
    pending.append(rest);
  } else {
    write_through(rest);
  }
}

void status(const Status& status) {
  status_line.show(status);
}

namespace {

// Reports `message` at `where`, then the line `note`, writes out pending standard output and
// ends the process.
[[noreturn]] void report_and_exit(std::string_view message, Location where, std::string_view note) {
  status_line.erase();
  std::string report = "thread \"main\" stopped by a fatal error at ";
  report += where.file_name();
  report += ':';
  formatting::plain(report, std::uint32_t{where.line()});
  report += ":\n";
  report += message;
  report += "\nnote: ";
  report += note;
  report += '\n';
  (void)write_all(stderr_fd, report, {});
  // Whatever standard output still holds is written out; if that fails too, there is no
  // one left to tell.
  const std::string_view held = pending.view();
  pending.clear();
  (void)write_all(stdout_fd, held, {});
  ::_exit(fatal_status);
}

// A failed write to standard output. The fault lies where the output goes, so a stack trace
// would show only where it was written, and none is offered.
void output_fault(int error, Location where) {
  std::string message = "failed printing to stdout: ";
  message += std::strerror(error);
  report_and_exit(message, where,
                  error == EPIPE
                      ? "what read standard output stopped before its end, as `head` does; "
                        "the program is not at fault"
                      : "standard output could not take what the program wrote; the program "
                        "is not at fault");
}

}  // namespace

void fatal(std::string_view message, Location where) {
  std::string note =
      "for a stack trace, run the program under gdb: "
      "gdb -ex 'catch syscall exit_group' -ex run -ex bt --args ";
  shell_word(note, program_invocation_name);  // the program as it was started
  report_and_exit(message, where, note);
}

void input_fault(std::string_view message, Location where) {
  report_and_exit(message, where, "the input file is at fault, not the program");
}

void missing_input(std::string_view message, Location where) {
  report_and_exit(message, where, "the input file is missing; the program is not at fault");
}

void out_of_memory() noexcept {
  // The report starts on a clean line: a status line showing is erased first, which takes
  // no memory.
  status_line.erase();
  constexpr std::string_view message = "fatal runtime error: out of memory\n";
  (void)write_all(stderr_fd, message, {});
  std::abort();
}

}  // namespace platform
