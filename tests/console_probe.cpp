// Exercises the console conventions for the whole-process tests. Unlike the programs, this
// probe takes its scenario as its one argument.
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/random.h"
#include "platform/stopwatch.h"

namespace {

const char* scenario = "";
const char* extra = nullptr;  // the scenario's own argument, if any

void body() {
  const std::string_view name = scenario;
  if (name == "lines") {
    for (int i = 0; i < 3; ++i) {
      platform::print("a line\n");
    }
  } else if (name == "fatal") {
    platform::print("complete line\n");
    platform::print("pending part");
    platform::fatal("the probe gave up");
  } else if (name == "partial") {
    platform::print("no line end");
  } else if (name == "memory") {
    platform::print("before\n");
    platform::print("held back");
    std::vector<std::string> hoard;
    for (;;) {
      hoard.emplace_back(std::size_t{1} << 24, 'x');
    }
  } else if (name == "status-memory") {
    // Memory runs out while a status line shows.
    platform::status({"probe", {{{"hoarding"}}}, 0});
    std::vector<std::string> hoard;
    for (;;) {
      hoard.emplace_back(std::size_t{1} << 24, 'x');
    }
  } else if (name == "refused") {
    // A size that the allocator refuses before it asks for memory: it throws std::bad_alloc
    // itself, as a container does for a size past its largest.
    platform::print("before\n");
    platform::print("held back");
    volatile std::size_t size = std::size_t{1} << 63;
    std::allocator<char> allocator;
    allocator.deallocate(allocator.allocate(size), 1);
  } else if (name == "status") {
    // Some lines (five, or as many as the second argument says), then a status line of 56
    // columns that stays until a line comes in on standard input; then it is erased and "done"
    // printed.
    const int lines = extra != nullptr ? std::atoi(extra) : 5;
    for (int line = 1; line <= lines; ++line) {
      platform::print("earlier line\n");
    }
    platform::status(
        {"probe", {{{"a status line of many columns"}}, {{"0.11827512345678901"}}}, 0});
    char byte = 0;
    (void)!::read(0, &byte, 1);
    platform::print("done\n");
  } else if (name == "random") {
    auto generator = platform::Xoshiro256::from_entropy();
    platform::print(generator.next() == 0 ? "zero\n" : "seeded\n");
  } else if (name == "clock") {
    (void)platform::now();
    platform::print("clock read\n");
  } else if (name == "throw") {
    throw std::out_of_range("index 7 is past the end of \"abc\"");
  } else {
    platform::fatal("unknown scenario");
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    scenario = argv[1];
  }
  if (argc > 2) {
    extra = argv[2];
  }
  return platform::run(body);
}
