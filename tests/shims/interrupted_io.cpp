// Preloaded by the tests: every other read, write and writev is interrupted by a signal
// before it moves anything, and the others move at most a few bytes. A program must retry the
// one and carry on after the other, and still read and write every byte.
//
// With INTERRUPTED_IO_STDOUT_ENDS_AFTER=N, standard output takes N bytes, and after them every
// write to it returns 0 without an error, as some devices and file systems do when full.
#include <sys/syscall.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>

namespace {

constexpr std::size_t most = 3;  // bytes a call moves at most

// Whether this call is one of the interrupted ones.
bool interrupted() {
  static unsigned calls = 0;
  if (calls++ % 2 == 0) {
    errno = EINTR;
    return true;
  }
  return false;
}

std::size_t shortened(std::size_t length) {
  return length < most ? length : most;
}

// How many more bytes standard output takes before its writes return 0; unbounded when the
// setting is absent.
std::size_t& stdout_room() {
  static std::size_t room = [] {
    const char* setting = std::getenv("INTERRUPTED_IO_STDOUT_ENDS_AFTER");
    return setting == nullptr ? static_cast<std::size_t>(-1)
                              : static_cast<std::size_t>(std::strtoull(setting, nullptr, 10));
  }();
  return room;
}

// A write of `length` bytes to `fd` as far as the room allows: 0 when there is none left.
ssize_t write_some(int fd, const void* buffer, std::size_t length) {
  std::size_t allowed = shortened(length);
  if (fd == 1) {
    std::size_t& room = stdout_room();
    allowed = allowed < room ? allowed : room;
    if (allowed == 0 && length > 0) {
      return 0;
    }
  }
  const auto wrote = ::syscall(SYS_write, fd, buffer, allowed);
  if (fd == 1 && wrote > 0) {
    stdout_room() -= static_cast<std::size_t>(wrote);
  }
  return wrote;
}

}  // namespace

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
extern "C" ssize_t read(int fd, void* buffer, std::size_t length) {
  if (interrupted()) {
    return -1;
  }
  return ::syscall(SYS_read, fd, buffer, shortened(length));
}

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
extern "C" ssize_t write(int fd, const void* buffer, std::size_t length) {
  if (interrupted()) {
    return -1;
  }
  return write_some(fd, buffer, length);
}

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
extern "C" ssize_t writev(int fd, const iovec* pieces, int count) {
  if (interrupted()) {
    return -1;
  }
  // The first few bytes of the first piece that holds any.
  for (int i = 0; i < count; ++i) {
    if (pieces[i].iov_len > 0) {
      return write_some(fd, pieces[i].iov_base, pieces[i].iov_len);
    }
  }
  return 0;
}
