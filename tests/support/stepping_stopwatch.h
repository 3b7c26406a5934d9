// A stopwatch for tests and benchmarks, in place of the monotonic one: it lets a timed loop
// run an exact number of times, and counts how often the loop asks.
#pragma once

#include <cstdint>
#include <limits>

namespace support {

// Reads nothing: always 0 seconds.
struct Frozen {
  void start() {}
  std::int64_t seconds() const { return 0; }
};

// The first `running` readings give what `clock` reads (0 by default); every later reading
// gives `spent`, the whole seconds that end the loop. A benchmark passes the real clock so
// that every iteration pays for a reading. Timed loops take their stopwatch by value, so the
// count of readings goes to `readings`, outside, when it is set.
template <class Clock = Frozen>
struct SteppingStopwatch {
  long running = std::numeric_limits<long>::max();
  std::int64_t spent = 0;
  long* readings = nullptr;
  Clock clock{};
  long taken = 0;

  void start() { clock.start(); }
  std::int64_t seconds() {
    if (readings != nullptr) {
      ++*readings;
    }
    const std::int64_t elapsed = clock.seconds();
    return taken++ < running ? elapsed : spent;
  }
};

}  // namespace support
