// Preloaded by the tests: every reading of the clock fails.
#include <time.h>

#include <cerrno>

extern "C" int clock_gettime(clockid_t, timespec*) noexcept {
  errno = EINVAL;
  return -1;
}
