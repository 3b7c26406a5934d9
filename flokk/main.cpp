// flokk: minimises the five-dimensional Griewank function with a global-best particle swarm
// of 14 particles, ten one-second runs in a row, and prints the best point and its value.
#include <algorithm>

#include "flokk/driver.h"
#include "flokk/swarm.h"
#include "platform/console.h"
#include "platform/random.h"

namespace {

void optimise() {
  // The generator comes first: without a seed nothing runs and nothing is printed.
  auto generator = platform::Xoshiro256::from_entropy();
  // On a terminal, the status tells which run is going on and the best value so far.
  int run = 0;
  double best_so_far = 0;
  const flokk::Vector best = flokk::best_of_runs([&] {
    ++run;
    platform::status(flokk::progress(run, best_so_far));
    const flokk::Vector result = flokk::swarm(generator);
    const double value = flokk::griewank(result);
    best_so_far = run == 1 ? value : std::min(best_so_far, value);
    return result;
  });
  platform::print(flokk::report(best));
}

}  // namespace

int main() {
  return platform::run(optimise);
}
