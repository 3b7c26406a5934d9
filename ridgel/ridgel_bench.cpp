// Iterations per second of the climb beside its floor: one clock reading and two draws.
// Both run the loop as the program does (the budget tested before each iteration), with a
// stopwatch that reads the real clock and ends the loop after a fixed number of tests.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/random.h"
#include "platform/stopwatch.h"
#include "ridgel/climb.h"
#include "ridgel/progress.h"
#include "support/stepping_stopwatch.h"

namespace {

constexpr long iterations_per_run = 1'000'000;

// Reads the monotonic clock at every test, as the program does, and reports the budget spent
// after `iterations_per_run` tests.
support::SteppingStopwatch<platform::Stopwatch> bounded() {
  return {.running = iterations_per_run, .spent = 5};
}

// Climbs of `iterations_per_run` iterations, each timed by a stopwatch that `make` gives.
template <class MakeStopwatch>
void climbs(benchmark::State& bench, MakeStopwatch make) {
  platform::Xoshiro256 generator({1, 2, 3, 4});
  for (auto _ : bench) {
    const ridgel::Vertex best = ridgel::climb(generator, make());
    if (ridgel::sphere(best) > 50) {
      std::fprintf(stderr, "the climb went uphill\n");
      std::abort();
    }
  }
  bench.SetItemsProcessed(bench.iterations() * iterations_per_run);
}

void Iteration(benchmark::State& bench) {
  climbs(bench, bounded);
}

// The loop as the program runs it, with the status shown as each whole second passes (on
// a terminal; elsewhere, only the comparison is paid for).
void IterationShowingProgress(benchmark::State& bench) {
  climbs(bench, [] {
    return ridgel::ShowingSecondsLeft<support::SteppingStopwatch<platform::Stopwatch>>{bounded()};
  });
}

void Floor(benchmark::State& bench) {
  platform::Xoshiro256 generator({1, 2, 3, 4});
  for (auto _ : bench) {
    auto stopwatch = bounded();
    stopwatch.start();
    std::uint64_t bits = 0;
    while (stopwatch.seconds() < 5) {
      bits += generator.next() & 1;
      bits += generator.next() & 1;
    }
    benchmark::DoNotOptimize(bits);
  }
  bench.SetItemsProcessed(bench.iterations() * iterations_per_run);
}

BENCHMARK(Iteration)->Unit(benchmark::kMillisecond);
BENCHMARK(IterationShowingProgress)->Unit(benchmark::kMillisecond);
BENCHMARK(Floor)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
