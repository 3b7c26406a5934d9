// The console conventions that every program follows: standard output line-buffered through
// a 1024-byte buffer, standard error unbuffered, every message written with one print, and
// one fatal path that reports, writes out pending output and exits with status 101.
#pragma once

#include <cstddef>
#include <source_location>
#include <string_view>

#include "platform/status.h"

namespace platform {

// The source location of a statement. clang 14 with this standard library lacks
// std::source_location, so the same two facts are taken from the compiler's builtins there.
#if defined(__cpp_lib_source_location)
using Location = std::source_location;
#else
class Location {
 public:
  static constexpr Location current(const char* file = __builtin_FILE(),
                                    unsigned line = __builtin_LINE()) noexcept {
    Location location;
    location.file_ = file;
    location.line_ = line;
    return location;
  }
  constexpr const char* file_name() const noexcept { return file_; }
  constexpr unsigned line() const noexcept { return line_; }

 private:
  const char* file_ = "";
  unsigned line_ = 0;
};
#endif

// The exit status of every fatal error.
inline constexpr int fatal_status = 101;

// Runs a program's body under the conventions and returns its exit status: sets up the
// handling of broken pipes and of memory exhaustion, runs `body`, then writes out what
// standard output still holds. An exception that escapes `body` is a fatal error whose
// message starts "uncaught exception: ".
int run(void (*body)());

// Prints one whole message to standard output. Complete lines are written at once; a
// failed write is the fatal error "failed printing to stdout: " and the system's reason.
void print(std::string_view message);

// Shows `status` on standard error as the program's status, drawn over the one before, when
// standard error is a terminal; anywhere else nothing at all is written. Whether it is a
// terminal is asked once. The status is erased before anything is written to standard output
// and before a fatal report, so that it never mixes with either. It is laid out by `fitted`
// to one column less than the terminal's width, asked for at each drawing.
void status(const Status& status);

// Reports `message` with the location of the failing statement on standard error, then how
// to get a stack trace, writes out pending standard output and ends the process with
// `fatal_status`. A failed write to standard output ends the same way, but says instead that
// the fault lies where the output goes.
[[noreturn]] void fatal(std::string_view message, Location where = Location::current());

// The same for a fault of the program's input file, not of the program: the report says so,
// and offers no stack trace, which would show only where the file was read.
[[noreturn]] void input_fault(std::string_view message, Location where = Location::current());

// The same for an input file that is not there: the report names it as missing.
[[noreturn]] void missing_input(std::string_view message, Location where = Location::current());

// Called when memory cannot be obtained: says so on standard error and aborts at once,
// without writing out standard output.
[[noreturn]] void out_of_memory() noexcept;

}  // namespace platform
