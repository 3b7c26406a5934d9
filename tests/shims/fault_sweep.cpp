// Preloaded by the fault sweep: counts the program's calls of each kind of system call, and
// fails one of them.
//
//   FAULT_SWEEP_COUNTS=PATH   at a normal exit, writes a line "KIND COUNT" for each kind to PATH
//   FAULT_SWEEP_FAULT=KIND:N:FAULT
//                             call N (counted from 1) of KIND fails with FAULT: the name of an
//                             errno value (EIO, ...), and the call is not made; "short", and the
//                             call moves one byte of those asked for; or "zero", and this call
//                             and every later one of KIND on the same descriptor return 0 and
//                             move nothing, as a device that takes or gives no more
//   FAULT_SWEEP_LOG=PATH      each call that fails of itself appends "KIND N ERRNO-NAME" there,
//                             so that a run that goes wrong without a fault names its call
//
// The kinds are the program's own calls into the C library: read, write, writev, openat (open
// and openat), fstat, close, poll, ioctl (ioctl, and the ioctls of isatty and tcgetpgrp),
// getrandom, clock_gettime, mmap, madvise, munmap, and malloc: every allocation from the heap
// (malloc, calloc, realloc, aligned_alloc, posix_memalign and memalign, which operator new
// calls), failed with ENOMEM alone. getrandom's bytes are replaced by a fixed sequence, so that
// a program seeded from it prints the same in every run.
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

enum Kind : std::size_t {
  Read,
  Write,
  Writev,
  Openat,
  Fstat,
  Close,
  Poll,
  Ioctl,
  Getrandom,
  ClockGettime,
  Mmap,
  Madvise,
  Munmap,
  Malloc,
  kind_count
};
constexpr std::array<const char*, kind_count> kind_names = {
    "read",  "write",     "writev",        "openat", "fstat",   "close",  "poll",
    "ioctl", "getrandom", "clock_gettime", "mmap",   "madvise", "munmap", "malloc"};

struct Errno {
  const char* name;
  int value;
};
constexpr std::array<Errno, 9> errnos = {{{"EINTR", EINTR},
                                          {"EAGAIN", EAGAIN},
                                          {"EIO", EIO},
                                          {"ENOSPC", ENOSPC},
                                          {"EFBIG", EFBIG},
                                          {"ENOMEM", ENOMEM},
                                          {"EBADF", EBADF},
                                          {"EINVAL", EINVAL},
                                          {"ENOTTY", ENOTTY}}};

enum class How { None, Error, Short, Zero };

// What to do with a call: make it, fail it with `error`, shorten it or give 0.
struct Action {
  How how = How::None;
  int error = 0;
};

struct Fault {
  std::size_t kind = kind_count;  // none
  unsigned long call = 0;
  How how = How::None;
  int error = 0;
};

Fault parsed_fault() {
  Fault fault;
  const char* setting = std::getenv("FAULT_SWEEP_FAULT");
  if (setting == nullptr) {
    return fault;
  }
  const std::string_view text = setting;
  const std::size_t first = text.find(':');
  const std::size_t second = text.find(':', first + 1);
  if (first == std::string_view::npos || second == std::string_view::npos) {
    std::_Exit(125);
  }
  const std::string_view kind = text.substr(0, first);
  const std::string_view how = text.substr(second + 1);
  for (std::size_t k = 0; k < kind_count; ++k) {
    if (kind == kind_names[k]) {
      fault.kind = k;
    }
  }
  fault.call = std::strtoul(setting + first + 1, nullptr, 10);
  if (how == "short") {
    fault.how = How::Short;
  } else if (how == "zero") {
    fault.how = How::Zero;
  } else {
    for (const Errno& e : errnos) {
      if (how == e.name) {
        fault.how = How::Error;
        fault.error = e.value;
      }
    }
  }
  if (fault.kind == kind_count || fault.call == 0 || fault.how == How::None) {
    std::_Exit(125);  // a sweep that asks for what is not there sweeps nothing
  }
  return fault;
}

struct State {
  std::array<unsigned long, kind_count> counts{};
  Fault fault;
  // The fault is read from the environment once the C library has set it up. A sanitizer's
  // runtime starts before that, and its calls come first: a fault read then would be none.
  bool fault_read = false;
  int zero_fd = -2;  // the descriptor that gives 0 from now on; -1 for getrandom's
  bool zero = false;
  std::uint64_t entropy = 0x5EED'0F0F'1234'5678U;  // the fixed sequence's state
};

State& state() {
  static State s;
  return s;
}

// Writes `text` to the file named by the setting `variable`, appending or replacing, with
// raw system calls: through the C library they would count themselves.
void put(const char* variable, const char* text, std::size_t length, bool append) {
  const char* path = std::getenv(variable);
  if (path == nullptr) {
    return;
  }
  const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : O_TRUNC);
  const long fd = ::syscall(SYS_openat, AT_FDCWD, path, flags, 0644);
  if (fd < 0) {
    return;
  }
  (void)::syscall(SYS_write, fd, text, length);
  (void)::syscall(SYS_close, fd);
}

const char* errno_name(int error) {
  for (const Errno& e : errnos) {
    if (e.value == error) {
      return e.name;
    }
  }
  return "another error";
}

// Counts a call of `kind` on `fd` (-1 where the call has none) and says what to do with it.
Action next(Kind kind, int fd) {
  State& s = state();
  const unsigned long call = ++s.counts[kind];
  if (!s.fault_read && environ != nullptr) {
    s.fault = parsed_fault();
    s.fault_read = true;
  }
  if (s.fault.kind != kind) {
    return {};
  }
  if (s.zero && fd == s.zero_fd) {
    return {How::Zero, 0};
  }
  if (call != s.fault.call) {
    return {};
  }
  if (s.fault.how == How::Zero) {
    s.zero = true;
    s.zero_fd = fd;
  }
  return {s.fault.how, s.fault.error};
}

// Notes a call that failed of itself, with errno as it left it.
void failed(Kind kind) {
  const int error = errno;
  std::array<char, 96> line{};
  const int length = std::snprintf(line.data(), line.size(), "%s %lu %s\n", kind_names[kind],
                                   state().counts[kind], errno_name(error));
  put("FAULT_SWEEP_LOG", line.data(), static_cast<std::size_t>(length), true);
  errno = error;
}

template <class Function>
Function real(const char* name) {
  return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

// The result of a call made: noted when it failed.
template <class Result>
Result made(Kind kind, Result result, Result failure) {
  if (result == failure) {
    failed(kind);
  }
  return result;
}

__attribute__((destructor)) void write_counts() {
  std::array<char, 1024> text{};
  std::size_t length = 0;
  for (std::size_t k = 0; k < kind_count; ++k) {
    length += static_cast<std::size_t>(std::snprintf(text.data() + length, text.size() - length,
                                                     "%s %lu\n", kind_names[k], state().counts[k]));
  }
  put("FAULT_SWEEP_COUNTS", text.data(), length, false);
}

using ReadFunction = ssize_t (*)(int, void*, std::size_t);
using WriteFunction = ssize_t (*)(int, const void*, std::size_t);
using WritevFunction = ssize_t (*)(int, const iovec*, int);
using OpenatFunction = int (*)(int, const char*, int, ...);

// The mode argument of an open that creates its file.
mode_t mode_of(int flags, va_list arguments) {
  return (flags & (O_CREAT | O_TMPFILE)) != 0 ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
}

// Every open, as the C library makes it: an openat.
int open_at(int dirfd, const char* path, int flags, mode_t mode) {
  static const auto function = real<OpenatFunction>("openat");
  if (const Action action = next(Openat, -1); action.how == How::Error) {
    errno = action.error;
    return -1;
  }
  return made(Openat, function(dirfd, path, flags, mode), -1);
}

// A read or a write of `length` bytes on `fd`, made by `call` with the bytes to move: failed,
// given nothing, or cut to one byte where the sweep says so.
template <class Call>
ssize_t transferred(Kind kind, int fd, std::size_t length, Call call) {
  const Action action = next(kind, fd);
  switch (action.how) {
    case How::Error:
      errno = action.error;
      return -1;
    case How::Zero:
      return 0;
    case How::Short:
      return made<ssize_t>(kind, call(length < 1 ? length : 1), -1);
    case How::None:
      break;
  }
  return made<ssize_t>(kind, call(length), -1);
}

}  // namespace

// NOLINTBEGIN(readability-inconsistent-declaration-parameter-name): the C library's names

extern "C" ssize_t read(int fd, void* buffer, std::size_t length) {
  static const auto function = real<ReadFunction>("read");
  return transferred(Read, fd, length,
                     [&](std::size_t bytes) { return function(fd, buffer, bytes); });
}

extern "C" ssize_t write(int fd, const void* buffer, std::size_t length) {
  static const auto function = real<WriteFunction>("write");
  return transferred(Write, fd, length,
                     [&](std::size_t bytes) { return function(fd, buffer, bytes); });
}

extern "C" ssize_t writev(int fd, const iovec* pieces, int count) {
  static const auto function = real<WritevFunction>("writev");
  const Action action = next(Writev, fd);
  switch (action.how) {
    case How::Error:
      errno = action.error;
      return -1;
    case How::Zero:
      return 0;
    case How::Short:
      // The first byte of the first piece that holds any.
      for (int i = 0; i < count; ++i) {
        if (pieces[i].iov_len > 0) {
          const iovec first{pieces[i].iov_base, 1};
          return made<ssize_t>(Writev, function(fd, &first, 1), -1);
        }
      }
      break;
    case How::None:
      break;
  }
  return made<ssize_t>(Writev, function(fd, pieces, count), -1);
}

extern "C" int open(const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = mode_of(flags, arguments);
  va_end(arguments);
  return open_at(AT_FDCWD, path, flags, mode);
}

extern "C" int open64(const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = mode_of(flags, arguments);
  va_end(arguments);
  return open_at(AT_FDCWD, path, flags, mode);
}

extern "C" int openat(int dirfd, const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = mode_of(flags, arguments);
  va_end(arguments);
  return open_at(dirfd, path, flags, mode);
}

extern "C" int openat64(int dirfd, const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = mode_of(flags, arguments);
  va_end(arguments);
  return open_at(dirfd, path, flags, mode);
}

namespace {

template <class Stat>
int fstat_of(const char* name, int fd, Stat* status) {
  using Function = int (*)(int, Stat*);
  static const auto function = real<Function>(name);
  if (const Action action = next(Fstat, fd); action.how == How::Error) {
    errno = action.error;
    return -1;
  }
  return made(Fstat, function(fd, status), -1);
}

}  // namespace

extern "C" int fstat(int fd, struct stat* status) {
  return fstat_of("fstat", fd, status);
}

extern "C" int fstat64(int fd, struct stat64* status) {
  return fstat_of("fstat64", fd, status);
}

extern "C" int close(int fd) {
  static const auto function = real<int (*)(int)>("close");
  if (const Action action = next(Close, fd); action.how == How::Error) {
    errno = action.error;
    return -1;
  }
  return made(Close, function(fd), -1);
}

extern "C" int poll(pollfd* fds, nfds_t count, int timeout) {
  static const auto function = real<int (*)(pollfd*, nfds_t, int)>("poll");
  if (const Action action = next(Poll, -1); action.how == How::Error) {
    errno = action.error;
    return -1;
  }
  return made(Poll, function(fds, count, timeout), -1);
}

extern "C" int ioctl(int fd, unsigned long request, ...) {
  static const auto function = real<int (*)(int, unsigned long, void*)>("ioctl");
  va_list arguments;
  va_start(arguments, request);
  void* argument = va_arg(arguments, void*);
  va_end(arguments);
  if (const Action action = next(Ioctl, fd); action.how == How::Error) {
    errno = action.error;
    return -1;
  }
  return made(Ioctl, function(fd, request, argument), -1);
}

extern "C" int isatty(int fd) {
  static const auto function = real<int (*)(int)>("isatty");
  if (const Action action = next(Ioctl, fd); action.how == How::Error) {
    errno = action.error;
    return 0;
  }
  const int result = function(fd);
  if (result == 0 && errno != ENOTTY && errno != EINVAL) {
    failed(Ioctl);
  }
  return result;
}

extern "C" pid_t tcgetpgrp(int fd) {
  static const auto function = real<pid_t (*)(int)>("tcgetpgrp");
  if (const Action action = next(Ioctl, fd); action.how == How::Error) {
    errno = action.error;
    return -1;
  }
  return function(fd);  // fails on any terminal but the controlling one: nothing to note
}

extern "C" ssize_t getrandom(void* buffer, std::size_t length, unsigned int flags) {
  static const auto function = real<ssize_t (*)(void*, std::size_t, unsigned int)>("getrandom");
  const Action action = next(Getrandom, -1);
  if (action.how == How::Error) {
    errno = action.error;
    return -1;
  }
  if (action.how == How::Zero) {
    return 0;
  }
  const ssize_t got = made<ssize_t>(
      Getrandom, function(buffer, action.how == How::Short && length > 1 ? 1 : length, flags), -1);
  // What the system gave, replaced by the next bytes of a fixed sequence (splitmix64).
  auto* bytes = static_cast<unsigned char*>(buffer);
  for (ssize_t i = 0; i < got; ++i) {
    std::uint64_t z = (state().entropy += 0x9E37'79B9'7F4A'7C15U);
    z = (z ^ (z >> 30)) * 0xBF58'476D'1CE4'E5B9U;
    z = (z ^ (z >> 27)) * 0x94D0'49BB'1331'11EBU;
    bytes[i] = static_cast<unsigned char>(z ^ (z >> 31));
  }
  return got;
}

extern "C" int clock_gettime(clockid_t clock, timespec* reading) noexcept {
  static const auto function = real<int (*)(clockid_t, timespec*)>("clock_gettime");
  if (const Action action = next(ClockGettime, -1); action.how == How::Error) {
    errno = action.error;
    return -1;
  }
  return made(ClockGettime, function(clock, reading), -1);
}

namespace {

void* mapped(const char* name, void* address, std::size_t length, int protection, int flags, int fd,
             off_t offset) {
  using Function = void* (*)(void*, std::size_t, int, int, int, off_t);
  static const auto function = real<Function>(name);
  if (const Action action = next(Mmap, fd); action.how == How::Error) {
    errno = action.error;
    return MAP_FAILED;
  }
  return made(Mmap, function(address, length, protection, flags, fd, offset), MAP_FAILED);
}

}  // namespace

extern "C" void* mmap(void* address, std::size_t length, int protection, int flags, int fd,
                      off_t offset) {
  return mapped("mmap", address, length, protection, flags, fd, offset);
}

extern "C" void* mmap64(void* address, std::size_t length, int protection, int flags, int fd,
                        off_t offset) {
  return mapped("mmap64", address, length, protection, flags, fd, offset);
}

extern "C" int madvise(void* address, std::size_t length, int advice) {
  static const auto function = real<int (*)(void*, std::size_t, int)>("madvise");
  if (const Action action = next(Madvise, -1); action.how == How::Error) {
    errno = action.error;
    return -1;
  }
  return made(Madvise, function(address, length, advice), -1);
}

extern "C" int munmap(void* address, std::size_t length) {
  static const auto function = real<int (*)(void*, std::size_t)>("munmap");
  if (const Action action = next(Munmap, -1); action.how == How::Error) {
    errno = action.error;
    return -1;
  }
  return made(Munmap, function(address, length), -1);
}

// The heap. Looking up the C library's functions could allocate, which would come back here
// before there is a function to call: an allocation while a lookup is on fails. The lookup of
// a function that is there allocates nothing (the C library allocates for the message of a
// failed one), so that none fails in fact.

namespace {

bool looking_up = false;

template <class Function>
Function heap_function(const char* name) {
  looking_up = true;
  const auto function = real<Function>(name);
  looking_up = false;
  return function;
}

// An allocation of the heap, made by `call` unless the sweep fails it.
template <class Call>
void* allocated(Call call) {
  if (const Action action = next(Malloc, -1); action.how == How::Error) {
    errno = action.error;
    return nullptr;
  }
  return made<void*>(Malloc, call(), nullptr);
}

void* refused() {
  errno = ENOMEM;
  return nullptr;
}

}  // namespace

extern "C" void* malloc(std::size_t size) {
  if (looking_up) {
    return refused();
  }
  static const auto function = heap_function<void* (*)(std::size_t)>("malloc");
  return allocated([&] { return function(size); });
}

extern "C" void* calloc(std::size_t count, std::size_t size) {
  if (looking_up) {
    return refused();
  }
  static const auto function = heap_function<void* (*)(std::size_t, std::size_t)>("calloc");
  return allocated([&] { return function(count, size); });
}

extern "C" void* realloc(void* pointer, std::size_t size) {
  if (looking_up) {
    return refused();
  }
  static const auto function = heap_function<void* (*)(void*, std::size_t)>("realloc");
  return allocated([&] { return function(pointer, size); });
}

extern "C" void* aligned_alloc(std::size_t alignment, std::size_t size) {
  if (looking_up) {
    return refused();
  }
  static const auto function = heap_function<void* (*)(std::size_t, std::size_t)>("aligned_alloc");
  return allocated([&] { return function(alignment, size); });
}

extern "C" void* memalign(std::size_t alignment, std::size_t size) {
  if (looking_up) {
    return refused();
  }
  static const auto function = heap_function<void* (*)(std::size_t, std::size_t)>("memalign");
  return allocated([&] { return function(alignment, size); });
}

extern "C" int posix_memalign(void** result, std::size_t alignment, std::size_t size) {
  if (looking_up) {
    return ENOMEM;
  }
  static const auto function =
      heap_function<int (*)(void**, std::size_t, std::size_t)>("posix_memalign");
  if (const Action action = next(Malloc, -1); action.how == How::Error) {
    return action.error;  // it returns its error, and leaves errno alone
  }
  const int error = function(result, alignment, size);
  if (error != 0) {
    errno = error;
    failed(Malloc);
  }
  return error;
}

// NOLINTEND(readability-inconsistent-declaration-parameter-name)
