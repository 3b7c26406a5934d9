// Preloaded by the tests: the monotonic clock runs faster than real time from its first
// reading on, 20 times unless FAST_CLOCK_SPEEDUP says otherwise, so that a program's time
// budget passes in a fraction of the time. Every other clock reads as it is.
#include <dlfcn.h>
#include <time.h>

#include <cstdint>
#include <cstdlib>

namespace {

constexpr std::int64_t billion = 1'000'000'000;

using ClockGettime = int (*)(clockid_t, timespec*);

std::int64_t nanoseconds(const timespec& t) {
  return t.tv_sec * billion + t.tv_nsec;
}

}  // namespace

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
extern "C" int clock_gettime(clockid_t clock, timespec* reading) noexcept {
  static const auto real = reinterpret_cast<ClockGettime>(::dlsym(RTLD_NEXT, "clock_gettime"));
  const int status = real(clock, reading);
  if (status != 0 || clock != CLOCK_MONOTONIC) {
    return status;
  }
  static const std::int64_t speedup = [] {
    const char* setting = std::getenv("FAST_CLOCK_SPEEDUP");
    return setting != nullptr ? std::atoll(setting) : 20;
  }();
  static const std::int64_t origin = nanoseconds(*reading);
  const std::int64_t fast = origin + (nanoseconds(*reading) - origin) * speedup;
  reading->tv_sec = fast / billion;
  reading->tv_nsec = fast % billion;
  return status;
}
