// Preloaded by the tests: the monotonic clock ignores wall time and advances by a fixed step
// at every reading, STEPPING_CLOCK_STEP nanoseconds (1 ms unless it says otherwise), from the
// first real reading on. A program that reads the clock once an iteration then makes the same
// number of iterations within its budget on an idle machine and on a starved one. Every other
// clock reads as it is.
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

// The step from the environment. A step that is not a whole number of nanoseconds from 1 to
// a second would freeze the clock, run it backwards or skip whole seconds, and the program
// would never end or would end too soon: it is refused at once.
std::int64_t step() {
  const char* setting = std::getenv("STEPPING_CLOCK_STEP");
  if (setting == nullptr) {
    return 1'000'000;
  }
  char* end = nullptr;
  const long long value = std::strtoll(setting, &end, 10);
  if (end == setting || *end != '\0' || value < 1 || value > billion) {
    constexpr char message[] =
        "stepping clock: STEPPING_CLOCK_STEP must be a whole number of nanoseconds from 1 to "
        "1000000000\n";
    (void)!::write(2, message, sizeof message - 1);
    std::_Exit(125);
  }
  return std::int64_t{value};
}

}  // namespace

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
extern "C" int clock_gettime(clockid_t clock, timespec* reading) noexcept {
  static const auto real = reinterpret_cast<ClockGettime>(::dlsym(RTLD_NEXT, "clock_gettime"));
  if (clock != CLOCK_MONOTONIC) {
    return real(clock, reading);
  }
  // The first reading is the real one, so that the clock starts where a program expects it;
  // the n-th after it is n steps later, however much time has really passed.
  static std::int64_t readings = 0;
  static std::int64_t origin = -1;
  static const std::int64_t stride = step();
  if (origin < 0) {
    timespec first{};
    if (const int status = real(clock, &first); status != 0) {
      return status;
    }
    origin = nanoseconds(first);
  }
  const std::int64_t stepped = origin + readings * stride;
  ++readings;
  reading->tv_sec = stepped / billion;
  reading->tv_nsec = stepped % billion;
  return 0;
}
