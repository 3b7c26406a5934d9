// Iterations per second of the climb beside its floor: one clock reading and two draws.
// Both run the loop as the program does (the budget tested before each iteration), with a
// stopwatch that reads the real clock and ends the loop after a fixed number of tests.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "formatting/random.h"
#include "formatting/stopwatch.h"
#include "ridgel/climb.h"

namespace {

constexpr long iterations_per_run = 1'000'000;

// Reads the monotonic clock at every test, as the program does, and reports the budget spent
// after `tests` tests.
struct Bounded {
  stopwatch::Monotonic clock;
  long tests;
  void start() { clock.start(); }
  std::int64_t seconds() {
    const std::int64_t elapsed = clock.seconds();
    return --tests > 0 ? elapsed : 5;
  }
};

void Iteration(benchmark::State& bench) {
  random_source::Xoshiro256 generator({1, 2, 3, 4});
  for (auto _ : bench) {
    const ridgel::Vertex best = ridgel::climb(generator, Bounded{{}, iterations_per_run + 1});
    if (ridgel::sphere(best) > 50) {
      std::fprintf(stderr, "the climb went uphill\n");
      std::abort();
    }
  }
  bench.SetItemsProcessed(bench.iterations() * iterations_per_run);
}

void Floor(benchmark::State& bench) {
  random_source::Xoshiro256 generator({1, 2, 3, 4});
  for (auto _ : bench) {
    Bounded stopwatch{{}, iterations_per_run + 1};
    stopwatch.start();
    std::uint64_t bits = 0;
    while (stopwatch.seconds() <= 4) {
      bits += generator.next() & 1;
      bits += generator.next() & 1;
    }
    benchmark::DoNotOptimize(bits);
  }
  bench.SetItemsProcessed(bench.iterations() * iterations_per_run);
}

BENCHMARK(Iteration)->Unit(benchmark::kMillisecond);
BENCHMARK(Floor)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
