// The clocks of the whole-program runs of flokk and ridgel: each reading advances the clock by
// a fixed step, so that a budget of seconds is a fixed number of iterations and a run does the
// same work however busy the machine is.
#pragma once

#include <utility>

#include "ridgel/climb.h"
#include "ridgel/test_resting_point.h"
#include "support/process.h"

namespace stepped {

// flokk reads the clock once before each sweep: a millisecond a reading gives each one-second
// run a thousand readings, 999 sweeps, and the ten runs a few milliseconds of work.
inline constexpr long flokk_step = 1'000'000;

// ridgel reads the clock once an iteration: its five seconds are `tested_iterations` readings,
// ten times what the climb needs to come to rest.
inline constexpr long billion = 1'000'000'000;
inline constexpr long ridgel_step =
    ridgel::budget_seconds * billion / ridgel::test::tested_iterations;
static_assert(ridgel_step * ridgel::test::tested_iterations == ridgel::budget_seconds * billion,
              "the budget is a whole number of steps");

inline support::Options flokk(support::Options options = {}) {
  return support::stepping_clock(STEPPING_CLOCK_SHIM, flokk_step, std::move(options));
}

inline support::Options ridgel(support::Options options = {}) {
  return support::stepping_clock(STEPPING_CLOCK_SHIM, ridgel_step, std::move(options));
}

}  // namespace stepped
