// ridgel: minimises the two-dimensional sphere function with a late-acceptance style hill
// climber over a history of 100 points for five seconds, and prints the best point.
#include "platform/console.h"
#include "platform/random.h"
#include "ridgel/climb.h"
#include "ridgel/progress.h"

namespace {

void minimise() {
  // The generator comes first: without a seed nothing runs and nothing is printed.
  auto generator = platform::Xoshiro256::from_entropy();
  // On a terminal, the status tells how many seconds are left.
  const ridgel::Vertex best = ridgel::climb(generator, ridgel::ShowingSecondsLeft{});
  platform::print(ridgel::report(best));
}

}  // namespace

int main() {
  return platform::run(minimise);
}
