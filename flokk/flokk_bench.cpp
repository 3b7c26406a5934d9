// The cost of one particle step on late-phase swarms, beside its floor (five cosines, two
// draws and the coordinate updates, no comparisons) and beside a literal variant that
// evaluates the objective at every comparison; and the sweeps that one timed run completes.
// Each benchmark checks that its swarm still holds a finite best.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "flokk/griewank.h"
#include "flokk/swarm.h"
#include "platform/random.h"
#include "platform/stopwatch.h"
#include "support/stepping_stopwatch.h"

namespace {

using flokk::SwarmState;

// A swarm after 200,000 sweeps from a fixed seed, and the generator that made it.
struct LatePhase {
  platform::Xoshiro256 generator{{0x1234, 0x5678, 0x9ABC, 0xDEF0}};
  SwarmState state = flokk::initialise(generator);
  LatePhase() {
    for (int n = 0; n < 200'000; ++n) {
      state.leader = state.global;
      flokk::sweep(state, generator);
    }
  }
};

void check(const SwarmState& state) {
  if (!std::isfinite(state.global_value) || state.global_value != flokk::griewank(state.global)) {
    std::fprintf(stderr, "the swarm lost its best\n");
    std::abort();
  }
}

// Reports the time per particle step: 14 steps a sweep.
void per_step(benchmark::State& bench) {
  bench.counters["step"] =
      benchmark::Counter(static_cast<double>(bench.iterations()) * flokk::swarm_size,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Times `one_sweep(state, generator)` on a late-phase swarm, each sweep preceded by the leader
// copy and the clock reading that every sweep of the program makes.
template <class Sweep>
void per_sweep(benchmark::State& bench, Sweep one_sweep) {
  LatePhase late;
  platform::Stopwatch clock;
  clock.start();
  for (auto _ : bench) {
    late.state.leader = late.state.global;
    benchmark::DoNotOptimize(clock.seconds());
    one_sweep(late.state, late.generator);
  }
  late.state.global_value = flokk::griewank(late.state.global);
  check(late.state);
  per_step(bench);
}

// The sweep of the program.
void Step(benchmark::State& bench) {
  per_sweep(bench, [](SwarmState& s, auto& generator) { flokk::sweep(s, generator); });
}

// Only the work that no particle step can avoid: the particle's flight and one evaluation.
void Floor(benchmark::State& bench) {
  double sink = 0;
  per_sweep(bench, [&sink](SwarmState& s, auto& generator) {
    for (flokk::Particle& p : s.particles) {
      flokk::fly(p, s.leader, generator);
      sink += flokk::griewank(p.position);
    }
  });
  benchmark::DoNotOptimize(sink);
}

// The comparisons as literally written: every comparison evaluates both of its points.
void Literal(benchmark::State& bench) {
  per_sweep(bench, [](SwarmState& s, auto& generator) {
    for (flokk::Particle& p : s.particles) {
      flokk::fly(p, s.leader, generator);
      if (flokk::griewank(p.position) < flokk::griewank(p.best)) {
        p.best = p.position;
        if (flokk::griewank(p.best) < flokk::griewank(s.global)) {
          s.global = p.best;
        }
      }
    }
  });
}

void SweepsPerRun(benchmark::State& bench) {
  platform::Xoshiro256 generator{{1, 2, 3, 4}};
  long tests = 0;
  for (auto _ : bench) {
    const flokk::Vector best = flokk::swarm(
        generator, support::SteppingStopwatch<platform::Stopwatch>{.readings = &tests});
    if (!std::isfinite(flokk::griewank(best))) {
      std::abort();
    }
  }
  bench.counters["sweeps/run"] =
      static_cast<double>(tests - static_cast<long>(bench.iterations())) /
      static_cast<double>(bench.iterations());
}

BENCHMARK(Step);
BENCHMARK(Floor);
BENCHMARK(Literal);
BENCHMARK(SweepsPerRun)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
