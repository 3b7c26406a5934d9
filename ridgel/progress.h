// The status of ridgel on a terminal: how many of its five seconds are left.
#pragma once

#include <cstdint>
#include <string>

#include "formatting/forms.h"
#include "platform/console.h"
#include "platform/status.h"
#include "platform/stopwatch.h"
#include "ridgel/climb.h"

namespace ridgel {

// "ridgel: 3 s left", when `elapsed` whole seconds have passed; "3 s left" alone where the
// name does not fit.
inline platform::Status progress(std::int64_t elapsed) {
  std::string left;
  formatting::plain(left, static_cast<std::uint64_t>(budget_seconds - elapsed));
  left += " s left";
  return {"ridgel", {{{left}}}, 0};
}

// A stopwatch that passes on what `Inner` reads and shows the status each time the whole
// seconds change: five times in a run. The loop pays for one comparison per reading.
template <class Inner = platform::Stopwatch>
struct ShowingSecondsLeft {
  Inner inner{};
  std::int64_t shown = -1;

  void start() { inner.start(); }
  std::int64_t seconds() {
    const std::int64_t elapsed = inner.seconds();
    if (elapsed != shown) [[unlikely]] {
      shown = elapsed;
      if (elapsed < budget_seconds) {
        platform::status(progress(elapsed));
      }
    }
    return elapsed;
  }
};

}  // namespace ridgel
