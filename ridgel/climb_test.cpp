/*
 * Drives the climb with scripted words to check single iterations, then with the real generator to
 * check where it ends. Points are compared exactly, which works because the expected values come
 * from the same double additions as the climb's own. The budget is tested with a stopwatch that
 * counts readings, so no test waits for real time.
 */
#include "ridgel/climb.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/random.h"
#include "ridgel/test_printing.h"
#include "ridgel/test_resting_point.h"
#include "support/scripted_generator.h"
#include "support/stepping_stopwatch.h"

namespace {

using ridgel::Climb;
using ridgel::Vertex;
using ridgel::test::lowered;

using support::Scripted;

// Reports 0 seconds for the first `iterations` readings, then 5.
support::SteppingStopwatch<> iteration_limit(long iterations) {
  // `climb` reads the stopwatch once before each iteration, and 5 is the first value that ends its
  // loop, so exactly `iterations` iterations run.
  return {.running = iterations, .spent = 5};
}

// Word pairs for one iteration: coordinate (0: x, 1: y), then direction (1: +, 0: -).
std::vector<std::uint64_t> moves(std::size_t count, std::uint64_t coordinate,
                                 std::uint64_t direction) {
  std::vector<std::uint64_t> words;
  for (std::size_t n = 0; n < count; ++n) {
    words.push_back(coordinate | 0xF0);  // only the lowest bit counts
    words.push_back(direction | 0xF0);
  }
  return words;
}

TEST(Climb, VisitsTheEntriesInTurn) {
  // Written as the addition `moved` performs; the literal 4.99 need not be the same double.
  const double lowered = 5 + -0.01;
  Scripted generator{moves(101, 0, 0)};
  Climb climb;
  for (int n = 0; n < 100; ++n) {
    ridgel::iterate(climb, generator);
  }
  // The first wrong entry stops the test: the rest would repeat its failure.
  for (std::size_t k = 0; k < climb.history.size(); ++k) {
    ASSERT_EQ(climb.history[k].point, (Vertex{{lowered, 5}})) << "entry " << k;
  }
  // The slot has wrapped to 0, so the 101st iteration lowers entry 0 a second time and makes it
  // the sole best.
  ridgel::iterate(climb, generator);
  EXPECT_EQ(climb.history[0].point, (Vertex{{lowered + -0.01, 5}}));
  EXPECT_EQ(climb.history[1].point, (Vertex{{lowered, 5}}));
  EXPECT_EQ(climb.best.point, climb.history[0].point);
  EXPECT_EQ(climb.slot, 1U);
  EXPECT_EQ(generator.draws, 202U);
}

TEST(Climb, AcceptsOnlyStrictImprovements) {
  struct Case {
    std::uint64_t coordinate, direction;
    Vertex entry;
  };
  // Lowering x gives about 24.9001 + 25 = 49.9001, below the starting 50; raising it gives more
  // than 50.
  const std::vector<Case> cases = {
      {0, 0, {{5 + -0.01, 5}}},  // -0.01 on x: accepted
      {1, 0, {{5, 5 + -0.01}}},  // -0.01 on y: accepted
      {0, 1, {{5, 5}}},          // +0.01: rejected
      {1, 1, {{5, 5}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("coordinate " + std::to_string(c.coordinate) + ", direction " +
                 std::to_string(c.direction));
    Scripted generator{moves(1, c.coordinate, c.direction)};
    Climb climb;
    ridgel::iterate(climb, generator);
    EXPECT_EQ(climb.history[0].point, c.entry);
    EXPECT_EQ(climb.best.point, c.entry);
  }
}

TEST(Climb, TiesKeepTheEntryAndTheBest) {
  // (-0.005, 0) moved by +0.01 reaches (0.005, 0), whose value ties exactly.
  Scripted generator{moves(1, 0, 1)};
  Climb climb;
  // Entry::at also fills the four move values that `iterate` compares; changing the point alone
  // would leave those of (5, 5).
  climb.history[0] = ridgel::Entry::at(Vertex{{-0.005, 0}});
  climb.best = {Vertex{{0, -0.005}}, ridgel::sphere(Vertex{{0, -0.005}})};
  const Vertex moved{{-0.005 + 0.01, 0}};
  // Both ties must be exact, or the iteration would not show that an equal value replaces neither
  // the entry nor the best.
  ASSERT_EQ(ridgel::sphere(moved), climb.history[0].value);
  ASSERT_EQ(climb.best.value, climb.history[0].value);
  ridgel::iterate(climb, generator);
  EXPECT_EQ(climb.history[0].point, (Vertex{{-0.005, 0}}));
  EXPECT_EQ(climb.best.point, (Vertex{{0, -0.005}}));
}

TEST(Climb, BestFollowsTheEntryEvenWhenItDidNotMove) {
  // Entry 0 is already better than best; a rejected move still lets best take it.
  Scripted generator{moves(1, 0, 1)};
  Climb climb;
  // The entry's value is 2 against 50 for best, and the move to (1.01, 1) gives about 2.0201, so
  // it is refused.
  climb.history[0] = ridgel::Entry::at(Vertex{{1, 1}});
  ridgel::iterate(climb, generator);
  EXPECT_EQ(climb.history[0].point, (Vertex{{1, 1}}));
  EXPECT_EQ(climb.best.point, (Vertex{{1, 1}}));
}

TEST(Climb, BudgetIsTestedBeforeEveryIteration) {
  struct Case {
    long iterations;
    double best_x;  // every move lowers x; entry 0 is lowered most often
  };
  // 250 iterations over 100 entries give entries 0 to 49 a third turn, hence three lowerings for
  // the best. With 0 iterations nothing may be drawn.
  for (const Case c : {Case{0, 5}, Case{1, lowered(1)}, Case{250, lowered(3)}}) {
    SCOPED_TRACE(std::to_string(c.iterations) + " iterations within the budget");
    Scripted generator{moves(static_cast<std::size_t>(c.iterations), 0, 0)};
    const Vertex best = ridgel::climb(generator, iteration_limit(c.iterations));
    EXPECT_EQ(generator.draws, 2U * static_cast<std::size_t>(c.iterations));
    EXPECT_EQ(best, (Vertex{{c.best_x, 5}}));
  }
}

TEST(Climb, ComesToRestAtTheSamePointEveryTime) {
  const double r = ridgel::test::resting_point();
  EXPECT_GT(r, 0.0);
  EXPECT_LT(r, 1e-12);
  const Vertex rest{{r, r}};
  // Neither step on either coordinate improves on (r, r), so an entry that reaches it stays there.
  for (const double step : ridgel::steps) {
    SCOPED_TRACE(::testing::PrintToString(step));
    EXPECT_GT(ridgel::sphere(Vertex{{r + step, r}}), ridgel::sphere(rest));
    EXPECT_GT(ridgel::sphere(Vertex{{r, r + step}}), ridgel::sphere(rest));
  }
  platform::Xoshiro256 generator({7, 8, 9, 10});
  Climb climb;
  // Each entry gets 20'000 turns. It needs about 500 lowerings on each coordinate to get from 5 to
  // near 0, so this leaves ample room for refused moves.
  for (int n = 0; n < 2'000'000; ++n) {
    ridgel::iterate(climb, generator);
  }
  for (std::size_t k = 0; k < climb.history.size(); ++k) {
    ASSERT_EQ(climb.history[k].point, rest) << "entry " << k;
  }
  EXPECT_EQ(climb.best.point, rest);

  const std::string expected = ridgel::test::resting_line();
  EXPECT_EQ(ridgel::report(climb.best.point), expected);
  EXPECT_EQ(expected.find("e-"), std::string::npos);  // positional, never an exponent
}

TEST(Climb, ComesToRestWellWithinTheTestedIterations) {
  // The whole-program tests give a run `tested_iterations`; best must come to rest in a fifth
  // of them, whatever the seed.
  const Vertex rest{{ridgel::test::resting_point(), ridgel::test::resting_point()}};
  for (std::uint64_t seed = 1; seed <= 10; ++seed) {
    platform::Xoshiro256 generator({seed, 0x5EED, seed * 31, 77});
    Climb climb;
    long iterations = 0;
    // The limit turns a climb that never rests into a failure instead of an endless loop.
    while (climb.best.point != rest && iterations <= ridgel::test::tested_iterations / 5) {
      ridgel::iterate(climb, generator);
      ++iterations;
    }
    ASSERT_EQ(climb.best.point, rest) << "seed " << seed << ", after " << iterations;
  }
}

TEST(Vertex, DebugFormAndSphere) {
  std::string out;
  debug(out, Vertex{{5, 5}});
  EXPECT_EQ(out, "Vertex { xi: [5, 5] }");
  EXPECT_EQ(ridgel::sphere(Vertex{{5, 5}}), 50.0);
  // The extremes count too: the square of -3e-200 underflows to 0 and that of 1e300 overflows to
  // infinity, and `sphere` must agree with the plain sum in both.
  for (const Vertex v : {Vertex{{0.1, 0.2}}, Vertex{{-3e-200, 7.5}}, Vertex{{1e300, 1}}}) {
    SCOPED_TRACE(::testing::PrintToString(v));
    double accumulated = 0.0;
    accumulated = accumulated + v.xi[0] * v.xi[0];
    accumulated = accumulated + v.xi[1] * v.xi[1];
    EXPECT_EQ(ridgel::sphere(v), accumulated);
  }
  EXPECT_FALSE(std::signbit(ridgel::sphere(Vertex{{-0.0, -0.0}})));
}

}  // namespace
