// Iterations per second of the climb beside its floor: one clock reading and two draws.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "formatting/random.h"
#include "formatting/stopwatch.h"
#include "ridgel/climb.h"

namespace {

void Iteration(benchmark::State& bench) {
  random_source::Xoshiro256 generator({1, 2, 3, 4});
  stopwatch::Monotonic clock;
  ridgel::Climb climb;
  clock.start();
  for (auto _ : bench) {
    benchmark::DoNotOptimize(clock.seconds() <= 4);
    ridgel::iterate(climb, generator);
  }
  if (climb.best.value > 50) {
    std::fprintf(stderr, "the climb went uphill\n");
    std::abort();
  }
  bench.SetItemsProcessed(bench.iterations());
}

void Floor(benchmark::State& bench) {
  random_source::Xoshiro256 generator({1, 2, 3, 4});
  stopwatch::Monotonic clock;
  clock.start();
  for (auto _ : bench) {
    benchmark::DoNotOptimize(clock.seconds() <= 4);
    benchmark::DoNotOptimize(generator.next());
    benchmark::DoNotOptimize(generator.next());
  }
  bench.SetItemsProcessed(bench.iterations());
}

BENCHMARK(Iteration);
BENCHMARK(Floor);

}  // namespace

BENCHMARK_MAIN();
