// Preloaded by the tests: every other read, write and writev is interrupted by a signal
// before it moves anything, and the others move at most a few bytes. A program must retry the
// one and carry on after the other, and still read and write every byte.
#include <sys/syscall.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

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
  return ::syscall(SYS_write, fd, buffer, shortened(length));
}

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
extern "C" ssize_t writev(int fd, const iovec* pieces, int count) {
  if (interrupted()) {
    return -1;
  }
  // The first few bytes of the first piece that holds any.
  for (int i = 0; i < count; ++i) {
    if (pieces[i].iov_len > 0) {
      return ::syscall(SYS_write, fd, pieces[i].iov_base, shortened(pieces[i].iov_len));
    }
  }
  return 0;
}
