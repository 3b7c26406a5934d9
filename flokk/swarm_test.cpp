#include "flokk/swarm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "flokk/test_printing.h"
#include "support/scripted_generator.h"
#include "support/stepping_stopwatch.h"

namespace {

using flokk::Vector;
using support::Scripted;

// Lets exactly `sweeps` sweeps run, counting the budget tests in `tests` when it is given.
support::SteppingStopwatch<> sweep_limit(long sweeps, long* tests = nullptr) {
  return {.running = sweeps, .spent = 1, .readings = tests};
}
using support::word_for;

constexpr std::uint64_t half = std::uint64_t{1} << 51;  // u = 0.5

// Initialisation words for 14 particles: p0 and v0 give the position and velocity draws of
// every coordinate of particle 0, p1 and v1 those of particle 1; the others sit at the origin
// with a zero velocity.
std::vector<std::uint64_t> init_words(double p0, double v0, double p1, double v1) {
  std::vector<std::uint64_t> words;
  for (int n = 0; n < flokk::swarm_size; ++n) {
    for (int k = 0; k < 5; ++k) {
      words.push_back(n == 0 ? word_for(p0) : n == 1 ? word_for(p1) : half);
      words.push_back(n == 0 ? word_for(v0) : n == 1 ? word_for(v1) : half);
    }
  }
  return words;
}

TEST(Swarm, DrawsTenPerParticleThenTwoPerParticleAndSweep) {
  for (const long sweeps : {0L, 1L, 7L}) {
    SCOPED_TRACE(std::to_string(sweeps) + " sweeps");
    Scripted generator{{}, 12345};
    long tests = 0;
    (void)flokk::swarm(generator, sweep_limit(sweeps, &tests));
    EXPECT_EQ(generator.draws, 140U + 28U * static_cast<std::size_t>(sweeps));
    EXPECT_EQ(tests, sweeps + 1);
  }
}

TEST(Swarm, WithoutSweepsReturnsTheFirstStartingPosition) {
  Scripted generator{{}, 0};
  for (std::uint64_t i = 0; i < 140; ++i) {
    generator.words.push_back(i * 0x9E37'79B9'7F4A'7C15);
  }
  const Vector result = flokk::swarm(generator, sweep_limit(0));
  for (std::size_t k = 0; k < 5; ++k) {
    SCOPED_TRACE("coordinate " + std::to_string(k));
    const double u = std::bit_cast<double>((generator.words[2 * k] & ((1ULL << 52) - 1)) |
                                           0x3FF0'0000'0000'0000) -
                     1.0;
    EXPECT_EQ(result.xi[k], u * 2e10 + -1e10);
  }
}

TEST(Swarm, ZeroVelocityParticlesGoNaNAndNeverChangeABest) {
  // Every particle has a zero raw velocity; particles 2 to 13 even start at the optimum.
  Scripted generator{init_words(0.75, 0.5, 0.25, 0.5), 0};
  const Vector result = flokk::swarm(generator, sweep_limit(5));
  EXPECT_EQ(result, (Vector{{5e9, 5e9, 5e9, 5e9, 5e9}}));
  EXPECT_EQ(generator.draws, 140U + 28U * 5U);
}

// Particle 0 starts at P = (5e9, ...) moving towards the origin, particle 1 at its mirror
// image -P moving away; the objective is symmetric, so their values tie exactly.
struct MirroredStart {
  Vector p{{5e9, 5e9, 5e9, 5e9, 5e9}};
  Vector v;  // particle 0's unit velocity
  MirroredStart() {
    const double length = std::sqrt(0.0 + 0.25 + 0.25 + 0.25 + 0.25 + 0.25);
    v.xi.fill(-0.5 / length);
  }
};

TEST(Swarm, TiesKeepTheIncumbentAndNewBestsAreSeenAtOnce) {
  // With r1 = r2 = 0 particle 0 moves to P + 0.8 v, improving and becoming the global best
  // mid-sweep; particle 1 moves to the exact mirror image, improving its own best but only
  // tying the new global best, which it must see and keep.
  const MirroredStart start;
  Scripted generator{init_words(0.75, 0.25, 0.25, 0.75), 0};
  const Vector result = flokk::swarm(generator, sweep_limit(1));
  Vector expected;
  for (std::size_t k = 0; k < 5; ++k) {
    expected.xi[k] = start.p.xi[k] + (0.8 * start.v.xi[k] + 0.0 * 0.0) + 0.0 * 0.0;
  }
  EXPECT_EQ(result, expected);
}

TEST(Swarm, VelocitiesKeepTheSweepsLeader) {
  // As above, but particle 1 draws r2 = 0.3 and is pulled towards the leader P (not towards
  // the global best P + 0.8 v found earlier in the sweep), landing near the origin.
  const MirroredStart start;
  std::vector<std::uint64_t> words = init_words(0.75, 0.25, 0.25, 0.75);
  words.insert(words.end(), {0, 0, 0, word_for(0.3)});
  Scripted generator{words, 0};
  const Vector result = flokk::swarm(generator, sweep_limit(1));

  const double r2 = std::bit_cast<double>(word_for(0.3) | 0x3FF0'0000'0000'0000) - 1.0;
  const double a2 = 1.62 * r2;
  Vector expected;
  for (std::size_t k = 0; k < 5; ++k) {
    const double position = -start.p.xi[k];
    const double velocity =
        ((0.8 * -start.v.xi[k]) + 0.0 * (position - position)) + a2 * (start.p.xi[k] - position);
    expected.xi[k] = position + velocity;
  }
  EXPECT_LT(flokk::griewank(expected), 1e14);
  EXPECT_EQ(result, expected);
}

TEST(Swarm, GlobalBestNeverWorsensOverARealRun) {
  platform::Xoshiro256 generator({1, 2, 3, 4});
  flokk::SwarmState state = flokk::initialise(generator);
  double last = state.global_value;
  for (int n = 0; n < 20000; ++n) {
    state.leader = state.global;
    flokk::sweep(state, generator);
    ASSERT_LE(state.global_value, last) << "sweep " << n;
    ASSERT_EQ(state.global_value, flokk::griewank(state.global)) << "sweep " << n;
    last = state.global_value;
  }
  EXPECT_TRUE(std::isfinite(last));
  EXPECT_LT(last, 1e3);
}

}  // namespace
