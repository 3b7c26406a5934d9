// Exercises the console conventions for the whole-process tests. Unlike the programs, this
// probe takes its scenario as its one argument.
#include <cstring>
#include <string>
#include <vector>

#include "formatting/console.h"
#include "formatting/random.h"
#include "formatting/stopwatch.h"

namespace {

// `body` takes no parameters, so `main` hands it the scenario through this variable, which must be
// set before `console::run` is called.
const char* scenario = "";

void body() {
  const std::string_view name = scenario;
  if (name == "lines") {
    for (int i = 0; i < 3; ++i) {
      console::print("a line\n");
    }
  } else if (name == "fatal") {
    console::print("complete line\n");
    console::print("pending part");
    console::fatal("the probe gave up");
  } else if (name == "partial") {
    console::print("no line end");
  } else if (name == "memory") {
    console::print("before\n");
    console::print("held back");
    std::vector<std::string> hoard;
    // Each string holds 2^24 characters, 16 MiB, and stays in `hoard`, so the loop has no exit but
    // a failed allocation.
    for (;;) {
      hoard.emplace_back(std::size_t{1} << 24, 'x');
    }
  } else if (name == "random") {
    auto generator = random_source::Xoshiro256::from_entropy();
    // The text depends only on whether the first word is zero, so differently seeded runs still
    // print the same line, barring that one value.
    console::print(generator.next() == 0 ? "zero\n" : "seeded\n");
  } else if (name == "clock") {
    (void)stopwatch::now();
    console::print("clock read\n");
  } else if (name == "throw") {
    (void)std::string("abc").at(7);
  } else {
    console::fatal("unknown scenario");
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    scenario = argv[1];
  }
  return console::run(body);
}
