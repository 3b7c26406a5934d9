// The late-acceptance style climb of ridgel.
//
// A history of 100 points, all starting at (5, 5), is refined in turn: iteration n takes
// entry n mod 100, moves one random coordinate of a copy by +0.01 or -0.01, and keeps the
// copy only if it is strictly better than that entry. There is no separate current point:
// the entries behave as 100 interleaved strict hill climbers sharing the random source and
// the best point. The climb runs until five whole seconds have passed.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/stopwatch.h"
#include "ridgel/vertex.h"

namespace ridgel {

inline constexpr std::size_t history_length = 100;
// The climb runs until this many whole seconds have passed.
inline constexpr std::int64_t budget_seconds = 5;
// The step of a move, by its direction bit: 0 lowers the coordinate, 1 raises it.
inline constexpr std::array<double, 2> steps = {-0.01, +0.01};
inline constexpr Vertex start_point{{5, 5}};

// The four moves of a point, in the order of the two random bits (coordinate, then
// direction): x - 0.01, x + 0.01, y - 0.01, y + 0.01.
inline Vertex moved(const Vertex& point, std::size_t move) {
  Vertex candidate = point;
  const std::size_t coordinate = move >> 1;
  candidate.xi[coordinate] = candidate.xi[coordinate] + steps[move & 1];
  return candidate;
}

// A history entry with its objective value and the values of its four moves, all computed
// when the entry is set. Since `sphere` is pure, keeping them changes no outcome, and an
// iteration then only looks up the value of the move drawn: the clock reading before the next
// iteration waits for all of the iteration's work, so that work is kept short.
struct Entry {
  Vertex point;
  double value = 0;
  std::array<double, 4> move_values{};

  static Entry at(const Vertex& point) {
    Entry entry{point, sphere(point), {}};
    for (std::size_t move = 0; move < 4; ++move) {
      entry.move_values[move] = sphere(moved(point, move));
    }
    return entry;
  }
};

// The state of a climb between iterations.
struct Climb {
  std::vector<Entry> history = std::vector<Entry>(history_length, Entry::at(start_point));
  Entry best = Entry::at(start_point);
  std::size_t slot = 0;  // completed iterations mod 100, kept as it counts: no division needed
};

// One iteration: two words drawn, the coordinate's first and the direction's second; only
// their lowest bits count. The candidate is the entry with that coordinate moved by the step
// (1: +0.01, 0: -0.01), and replaces the entry only if strictly better.
template <class Generator>
void iterate(Climb& climb, Generator& generator) {
  Entry& entry = climb.history[climb.slot];
  const std::uint64_t coordinate = generator.next() & 1;  // 0: x, 1: y
  const std::uint64_t up = generator.next() & 1;
  const std::size_t move = static_cast<std::size_t>(coordinate << 1 | up);
  if (entry.value > entry.move_values[move]) {
    entry = Entry::at(moved(entry.point, move));
  }
  // Best is compared with the entry as it now stands, whether or not it moved.
  if (climb.best.value > entry.value) {
    climb.best = entry;
  }
  climb.slot = climb.slot + 1 == history_length ? 0 : climb.slot + 1;
}

// Sets up the history, starts `stopwatch`, and iterates while fewer than 5 whole seconds have
// passed, testing the budget before every iteration; returns the best point.
template <class Generator, class Stopwatch = platform::Stopwatch>
Vertex climb(Generator& generator, Stopwatch stopwatch = {}) {
  Climb state;
  stopwatch.start();
  while (stopwatch.seconds() < budget_seconds) {
    iterate(state, generator);
  }
  return state.best.point;
}

// "f(Vertex { xi: [x, y] }) = value\n", the value evaluated afresh from the point.
inline std::string report(const Vertex& best) {
  return formatting::objective_line(best, sphere(best));
}

}  // namespace ridgel
