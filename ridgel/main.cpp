// ridgel: minimises the two-dimensional sphere function with a late-acceptance style hill
// climber over a history of 100 points for five seconds, and prints the best point.
#include "formatting/console.h"
#include "formatting/random.h"
#include "ridgel/climb.h"

namespace {

void minimise() {
  // The generator comes first: without a seed nothing runs and nothing is printed.
  auto generator = random_source::Xoshiro256::from_entropy();
  const ridgel::Vertex best = ridgel::climb(generator);
  console::print(ridgel::report(best));
}

}  // namespace

int main() {
  return console::run(minimise);
}
