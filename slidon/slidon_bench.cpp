// Time of whole searches, each checked against the visited count that the program prints for
// it: the sample puzzle, the two hardest 3 by 3 boards and three 4 by 4 boards. Also the inversion
// count of a shuffled 1001 by 1001 board.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <random>
#include <vector>

#include "slidon/parity.h"
#include "slidon/search.h"
#include "slidon/test_boards.h"
#include "slidon/test_known_boards.h"

namespace {

using slidon::test::board;

void solve(benchmark::State& state, const slidon::Board& start, std::size_t expected_visited) {
  std::size_t visited = 0;
  std::size_t taken = 0;
  std::size_t foreseen = 0;
  for (auto _ : state) {
    const slidon::Outcome outcome = slidon::search(start);
    if (!outcome.solution || outcome.visited != expected_visited) {
      std::fprintf(stderr, "wrong answer: %zu boards expanded, %s\n", outcome.visited,
                   outcome.solution ? "solved" : "no solution");
      std::abort();
    }
    visited += outcome.visited;
    taken += outcome.taken;
    foreseen += outcome.foreseen;
    benchmark::DoNotOptimize(outcome);
  }
  state.counters["expanded/s"] =
      benchmark::Counter(static_cast<double>(visited), benchmark::Counter::kIsRate);
  // The share of the nodes taken whose board was rebuilt ahead: a change that stops the
  // guesses coming true shows here before it shows in the time.
  state.counters["foreseen"] =
      taken == 0 ? 0 : static_cast<double>(foreseen) / static_cast<double>(taken);
}

void Sample(benchmark::State& state) {
  const slidon::test::KnownBoard& sample = slidon::test::known_board("sample");
  solve(state, slidon::test::board_of(sample.start), sample.visited);
}
void Hardest867(benchmark::State& state) {
  solve(state, board({{8, 6, 7}, {2, 5, 4}, {3, 0, 1}}), 17634);
}
void Hardest647(benchmark::State& state) {
  solve(state, board({{6, 4, 7}, {8, 5, 0}, {3, 2, 1}}), 17171);
}

void FourByFour(benchmark::State& state) {
  solve(state, board({{2, 5, 7, 3}, {6, 8, 13, 1}, {10, 4, 0, 15}, {9, 12, 14, 11}}), 527789);
}

// A random 15-puzzle.
void RandomFifteenP1(benchmark::State& state) {
  solve(state, board({{9, 8, 5, 11}, {13, 4, 6, 15}, {0, 10, 3, 12}, {14, 1, 2, 7}}), 2232421);
}

// Another random 15-puzzle, with nearly five times the expansions.
void RandomFifteenP2(benchmark::State& state) {
  solve(state, board({{1, 0, 7, 9}, {14, 6, 12, 3}, {10, 15, 5, 8}, {4, 13, 11, 2}}), 10382976);
}

void Inversions1001(benchmark::State& state) {
  // The cells of a 1001 by 1001 board in a fixed shuffled order, the hole read as N + 1.
  constexpr std::uint32_t n = 1001 * 1001;
  std::vector<std::uint32_t> values(n);
  std::iota(values.begin(), values.end(), 1U);
  std::shuffle(values.begin(), values.end(), std::mt19937_64(1001));
  std::uint32_t count = 0;
  for (auto _ : state) {
    count = slidon::inversions(values);
    benchmark::DoNotOptimize(count);
  }
  // Every pair is in one order or the other: the reversed list holds the remaining pairs.
  std::vector<std::uint32_t> reversed(values.rbegin(), values.rend());
  const auto pairs = static_cast<std::uint32_t>(std::uint64_t{n} * (n - 1) / 2);
  if (count + slidon::inversions(reversed) != pairs) {
    std::fprintf(stderr, "wrong inversion count\n");
    std::abort();
  }
}

BENCHMARK(Sample)->Unit(benchmark::kMillisecond);
BENCHMARK(Hardest867)->Unit(benchmark::kMillisecond);
BENCHMARK(Hardest647)->Unit(benchmark::kMillisecond);
BENCHMARK(FourByFour)->Unit(benchmark::kMillisecond);
BENCHMARK(RandomFifteenP1)->Unit(benchmark::kMillisecond);
BENCHMARK(RandomFifteenP2)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(Inversions1001)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
