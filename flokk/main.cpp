// flokk: minimises the five-dimensional Griewank function with a global-best particle swarm
// of 14 particles, ten one-second runs in a row, and prints the best point and its value.
#include "flokk/driver.h"
#include "flokk/swarm.h"
#include "platform/console.h"
#include "platform/random.h"

namespace {

void optimise() {
  // The generator comes first: without a seed nothing runs and nothing is printed.
  auto generator = platform::Xoshiro256::from_entropy();
  const flokk::Vector best = flokk::best_of_runs([&] { return flokk::swarm(generator); });
  platform::print(flokk::report(best));
}

}  // namespace

int main() {
  return platform::run(optimise);
}
