// The late-acceptance style climb of ridgel.
//
// A history of 100 points, all starting at (5, 5), is refined in turn: iteration n takes
// entry n mod 100, moves one random coordinate of a copy by +0.01 or -0.01, and keeps the
// copy only if it is strictly better than that entry. There is no separate current point:
// the entries behave as 100 interleaved strict hill climbers sharing the random source and
// the best point. The climb runs until five whole seconds have passed.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "formatting/stopwatch.h"
#include "ridgel/vertex.h"

namespace ridgel {

inline constexpr std::size_t history_length = 100;
inline constexpr std::array<double, 2> steps = {0.01, -0.01};
inline constexpr Vertex start_point{{5, 5}};

// A history entry and its objective value, kept so that an iteration evaluates the objective
// once, for its candidate; since `sphere` is pure, this changes no outcome.
struct Entry {
  Vertex point;
  double value;
};

// The state of a climb between iterations.
struct Climb {
  std::vector<Entry> history =
      std::vector<Entry>(history_length, {start_point, sphere(start_point)});
  Entry best = {start_point, sphere(start_point)};
  std::uint32_t counter = 0;  // completed iterations
  std::size_t slot = 0;       // counter mod 100, kept as it counts so no division is needed

  // Puts `point` at history entry `index`.
  void set(std::size_t index, const Vertex& point) { history[index] = {point, sphere(point)}; }
};

// `first` when `bit` is 0, `second` when it is 1, bit for bit and without a branch.
inline double choose(std::uint64_t bit, double first, double second) {
  const std::uint64_t take_second = 0 - bit;
  return std::bit_cast<double>((std::bit_cast<std::uint64_t>(first) & ~take_second) |
                               (std::bit_cast<std::uint64_t>(second) & take_second));
}

// One iteration: two words drawn, the coordinate's first and the direction's second; only
// their lowest bits count.
template <class Generator>
void iterate(Climb& climb, Generator& generator) {
  Entry& entry = climb.history[climb.slot];
  const std::uint64_t coordinate = generator.next() & 1;                 // 0: x, 1: y
  const double step = choose(generator.next() & 1, steps[1], steps[0]);  // 1: +0.01, 0: -0.01
  // The candidate is the entry with the chosen coordinate plus the step. Both sums are formed
  // and one is chosen by a mask: writing the chosen coordinate through an index makes the
  // candidate round-trip through memory, and a branch on the random bit is mispredicted half
  // the time; either stalls the loop.
  const Vertex& from = entry.point;
  const Vertex candidate{{choose(coordinate, from.xi[0] + step, from.xi[0]),
                          choose(coordinate, from.xi[1], from.xi[1] + step)}};
  const double value = sphere(candidate);
  if (entry.value > value) {
    entry = {candidate, value};
  }
  // Best is compared with the entry as it now stands, whether or not it moved.
  if (climb.best.value > entry.value) {
    climb.best = entry;
  }
  ++climb.counter;
  climb.slot = climb.slot + 1 == history_length ? 0 : climb.slot + 1;
}

// Sets up the history, starts `stopwatch`, and iterates while fewer than 5 whole seconds have
// passed, testing the budget before every iteration; returns the best point.
template <class Generator, class Stopwatch = stopwatch::Monotonic>
Vertex climb(Generator& generator, Stopwatch stopwatch = {}) {
  Climb state;
  stopwatch.start();
  while (stopwatch.seconds() <= 4) {
    iterate(state, generator);
  }
  return state.best.point;
}

// "f(Vertex { xi: [x, y] }) = value\n", the value evaluated afresh from the point.
inline std::string report(const Vertex& best) {
  return formatting::objective_line(best, sphere(best));
}

}  // namespace ridgel
