// Preloaded by the tests: the system has no entropy to give.
#include <sys/random.h>

#include <cerrno>

extern "C" ssize_t getrandom(void*, size_t, unsigned int) {
  errno = ENOSYS;
  return -1;
}
