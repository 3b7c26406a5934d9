#include "slidon/progress.h"

#include <gtest/gtest.h>

namespace {

TEST(Progress, DueAtEveryMultipleOfTwoToTheTwenty) {
  struct Case {
    std::size_t expanded;
    bool due;
  };
  for (const Case c :
       {Case{1, false}, Case{1'048'575, false}, Case{1'048'576, true}, Case{1'048'577, false},
        Case{2'097'152, true}, Case{3'145'727, false}, Case{std::size_t{1} << 40, true}}) {
    EXPECT_EQ(slidon::progress_due(c.expanded), c.due) << c.expanded;
  }
}

TEST(Progress, NamesBothCounts) {
  EXPECT_EQ(slidon::progress({.expanded = 1'048'576, .waiting = 3'531'140}),
            "slidon: 1048576 boards expanded, 3531140 waiting");
  EXPECT_EQ(slidon::progress({.expanded = 4'294'967'296 * 2, .waiting = 0}),
            "slidon: 8589934592 boards expanded, 0 waiting");
}

}  // namespace
