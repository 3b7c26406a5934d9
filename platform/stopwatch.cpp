/*
 * Reads the monotonic clock, which setting the system's date does not move, and passes its seconds
 * and nanoseconds on unchanged.
 */
#include "platform/stopwatch.h"

#include <time.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/console.h"

namespace platform {

Instant now() {
  timespec reading{};
  if (::clock_gettime(CLOCK_MONOTONIC, &reading) != 0) {
    std::string message = "failed reading the monotonic clock: ";
    message += std::strerror(errno);
    fatal(message);
  }
  return {reading.tv_sec, reading.tv_nsec};
}

}  // namespace platform
