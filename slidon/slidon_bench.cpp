// Time of whole searches: the sample puzzle and the two hardest 3 by 3 boards, each checked
// against the visited count that the program prints for it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "slidon/search.h"
#include "slidon/test_boards.h"

namespace {

using slidon::testing::board;

void solve(benchmark::State& state, const slidon::Board& start, std::size_t expected_visited) {
  std::size_t visited = 0;
  for (auto _ : state) {
    const auto solution = slidon::search(start);
    if (!solution || solution->visited != expected_visited) {
      std::fprintf(stderr, "wrong answer: %zu boards expanded\n", solution ? solution->visited : 0);
      std::abort();
    }
    visited += solution->visited;
    benchmark::DoNotOptimize(solution);
  }
  state.counters["expanded/s"] =
      benchmark::Counter(static_cast<double>(visited), benchmark::Counter::kIsRate);
}

void Sample(benchmark::State& state) {
  solve(state, board({{5, 6, 4}, {3, 7, 2}, {0, 1, 8}}), 748);
}
void Hardest867(benchmark::State& state) {
  solve(state, board({{8, 6, 7}, {2, 5, 4}, {3, 0, 1}}), 17634);
}
void Hardest647(benchmark::State& state) {
  solve(state, board({{6, 4, 7}, {8, 5, 0}, {3, 2, 1}}), 17171);
}

BENCHMARK(Sample)->Unit(benchmark::kMillisecond);
BENCHMARK(Hardest867)->Unit(benchmark::kMillisecond);
BENCHMARK(Hardest647)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
