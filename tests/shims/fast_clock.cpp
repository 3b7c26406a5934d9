// Preloaded by the tests: the monotonic clock runs faster than real time from its first
// reading on, 20 times unless FAST_CLOCK_SPEEDUP says otherwise, so that a program's time
// budget passes in a fraction of the time. Every other clock reads as it is.
#include <dlfcn.h>
#include <time.h>
#include <unistd.h>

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
  // A speed-up that is not a whole number from 1 to 1000 would freeze the clock or run it
  // backwards, and the program would never end: it is refused at once.
  static const std::int64_t speedup = [] {
    const char* setting = std::getenv("FAST_CLOCK_SPEEDUP");
    if (setting == nullptr) {
      return std::int64_t{20};
    }
    char* end = nullptr;
    const long long value = std::strtoll(setting, &end, 10);
    if (end == setting || *end != '\0' || value < 1 || value > 1000) {
      constexpr char message[] =
          "fast clock: FAST_CLOCK_SPEEDUP must be a whole number from 1 to 1000\n";
      (void)!::write(2, message, sizeof message - 1);
      std::_Exit(125);
    }
    return std::int64_t{value};
  }();
  static const std::int64_t origin = nanoseconds(*reading);
  const std::int64_t fast = origin + (nanoseconds(*reading) - origin) * speedup;
  reading->tv_sec = fast / billion;
  reading->tv_nsec = fast % billion;
  return status;
}
