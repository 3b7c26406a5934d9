// Preloaded by the tests: getrandom is interrupted by a signal on every other call and hands
// out one byte at a time, which the seeding must retry through.
#include <sys/random.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

extern "C" ssize_t getrandom(void* buffer, size_t length, unsigned int flags) {
  static int calls = 0;
  if (calls++ % 2 == 0) {
    errno = EINTR;
    return -1;
  }
  return syscall(SYS_getrandom, buffer, length < 1 ? length : 1, flags);
}
