// One timed run of a global-best particle swarm on `griewank`.
//
// Fourteen particles start at random points of a very wide box with random unit velocities.
// Each sweep, every particle's velocity is pulled by inertia, by its own best point and by
// the swarm's best point (the leader, as it stood when the sweep began), and the particle
// moves by it. A particle keeps a new point as its best only when the point is strictly
// better, and only then may it become the swarm's best. The run sweeps until one whole second
// has passed since initialisation and returns the swarm's best point.
//
// The objective values of every personal best and of the global best are remembered, so a
// particle step evaluates the objective once (twice only when it improves); since the
// objective is pure, this changes no outcome.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "flokk/griewank.h"
#include "flokk/vector.h"
#include "platform/random.h"
#include "platform/stopwatch.h"

namespace flokk {

struct Particle {
  Vector position;
  Vector velocity;    // added to the position once per sweep
  Vector best;        // the last point reached with a strict improvement
  double best_value;  // griewank(best)
};

// The state of a run between sweeps.
struct SwarmState {
  std::vector<Particle> particles;  // 14, allocated once, visited in creation order
  Vector global;                    // the best personal best accepted so far
  double global_value;              // griewank(global)
  Vector leader;                    // the global best as it stood when the sweep began
};

inline constexpr int swarm_size = 14;
inline constexpr platform::Range position_range = platform::Range::between(-1e10, 1e10);
inline constexpr platform::Range velocity_range = platform::Range::between(-1, 1);
inline constexpr double inertia = 0.8;
inline constexpr double personal_weight = 1.62;
inline constexpr double global_weight = 1.62;

// Makes the 14 particles: 10 draws each, position and velocity coordinates alternating, the
// velocity scaled to unit length. The global best is the first particle's position.
template <class Generator>
SwarmState initialise(Generator& generator) {
  SwarmState state;
  state.particles.reserve(swarm_size);
  for (int n = 0; n < swarm_size; ++n) {
    Particle particle{};
    for (std::size_t k = 0; k < 5; ++k) {
      particle.position.xi[k] = platform::uniform(generator, position_range);
      particle.velocity.xi[k] = platform::uniform(generator, velocity_range);
    }
    double squares = 0.0;
    for (const double v : particle.velocity.xi) {
      squares = squares + v * v;
    }
    // A zero raw velocity is not guarded: it divides to NaN, and the particle's later points
    // never compare lower than anything.
    const double length = std::sqrt(squares);
    for (double& v : particle.velocity.xi) {
      v = v / length;
    }
    particle.best = particle.position;
    particle.best_value = griewank(particle.best);
    state.particles.push_back(particle);
  }
  state.global = state.particles.front().position;
  state.global_value = state.particles.front().best_value;
  state.leader = state.global;
  return state;
}

// Flies a particle one step: two draws, r1 then r2, the velocity update towards its own best
// and the leader, then the step.
template <class Generator>
void fly(Particle& p, const Vector& leader, Generator& generator) {
  const double r1 = platform::uniform(generator);
  const double r2 = platform::uniform(generator);
  const double a1 = personal_weight * r1;
  const double a2 = global_weight * r2;
  for (std::size_t k = 0; k < 5; ++k) {
    // Inertia plus the personal term first, then the global term; differences first. The
    // coordinates are independent, so each moves as soon as its velocity is known.
    p.velocity.xi[k] = ((inertia * p.velocity.xi[k]) + a1 * (p.best.xi[k] - p.position.xi[k])) +
                       a2 * (leader.xi[k] - p.position.xi[k]);
    p.position.xi[k] = p.position.xi[k] + p.velocity.xi[k];
  }
}

// One sweep: every particle moves, then its new point is compared with its best and, if that
// improved, with the global best.
template <class Generator>
void sweep(SwarmState& state, Generator& generator) {
  for (Particle& p : state.particles) {
    fly(p, state.leader, generator);
    // Strict comparisons: ties keep the incumbent, and NaN never wins. A new global best is
    // seen at once by the particles after this one, but they keep moving towards the leader.
    const double value = griewank(p.position);
    if (value < p.best_value) {
      p.best = p.position;
      p.best_value = value;
      if (p.best_value < state.global_value) {
        state.global = p.best;
        state.global_value = p.best_value;
      }
    }
  }
}

// A timed run: sweeps until `stopwatch` reports one whole second since initialisation, testing
// it once before every sweep, and returns the global best. Every random number comes from
// `generator`, which the caller goes on using.
template <class Generator, class Stopwatch = platform::Stopwatch>
Vector swarm(Generator& generator, Stopwatch stopwatch = {}) {
  SwarmState state = initialise(generator);
  stopwatch.start();
  for (;;) {
    state.leader = state.global;
    if (stopwatch.seconds() >= 1) {
      return state.global;
    }
    sweep(state, generator);
  }
}

}  // namespace flokk
