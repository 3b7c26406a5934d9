// Elapsed time on the monotonic clock, for the programs' time budgets.
#pragma once

#include <cstdint>

namespace platform {

// One reading of the monotonic clock.
struct Instant {
  std::int64_t seconds = 0;
  std::int64_t nanoseconds = 0;  // 0 to 999'999'999
};

// The time between two instants, in whole seconds and the nanoseconds beyond them.
struct Elapsed {
  std::int64_t seconds = 0;
  std::int64_t nanoseconds = 0;  // 0 to 999'999'999 whenever `end` is not before `start`
};

// Reads the monotonic clock; a failed reading is fatal.
Instant now();

// The difference end - start, borrowing a second when the nanoseconds go negative.
constexpr Elapsed between(Instant start, Instant end) {
  Elapsed elapsed{end.seconds - start.seconds, end.nanoseconds - start.nanoseconds};
  if (elapsed.nanoseconds < 0) {
    elapsed.seconds -= 1;
    elapsed.nanoseconds += 1'000'000'000;
  }
  return elapsed;
}

// A stopwatch on the monotonic clock: `start` takes the start instant, `seconds` reads the
// clock again and gives the whole seconds elapsed since then.
class Stopwatch {
 public:
  void start() { start_ = now(); }
  std::int64_t seconds() const { return between(start_, now()).seconds; }

 private:
  Instant start_;
};

}  // namespace platform
