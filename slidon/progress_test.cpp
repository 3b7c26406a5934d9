/*
 * Checks the search status in two steps: on which counts of expanded boards it falls due, then
 * what text `platform::fitted` makes of both counts as the width shrinks.
 */
#include "slidon/progress.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(Progress, DueAtEveryMultipleOfTwoToTheTwenty) {
  struct Case {
    std::size_t expanded;
    bool due;
  };
  // 3145727 is 3 · 2^20 − 1, one short of a multiple; 2^40 is a multiple that needs more than 32
  // bits.
  for (const Case c :
       {Case{1, false}, Case{1'048'575, false}, Case{1'048'576, true}, Case{1'048'577, false},
        Case{2'097'152, true}, Case{3'145'727, false}, Case{std::size_t{1} << 40, true}}) {
    EXPECT_EQ(slidon::progress_due(c.expanded), c.due) << c.expanded;
  }
}

TEST(Progress, NamesBothCountsAndKeepsTheBoardsExpandedLongest) {
  struct Case {
    slidon::SearchCounts counts;
    // An inclusive limit: the 20 digits of the largest count still fit in 20.
    std::size_t width;
    std::string shown;
  };
  // With the label, "2097152 boards expanded" takes 31 characters, so 39 drops only the waiting
  // count and 30 the label too. At 19, "12345678901 expanded" is one character too long, leaving
  // the bare number.
  for (const Case& c : {
           Case{{.expanded = 1'048'576, .waiting = 3'531'140},
                79,
                "slidon: 1048576 boards expanded, 3531140 waiting"},
           Case{{.expanded = 4'294'967'296 * 2, .waiting = 0},
                79,
                "slidon: 8589934592 boards expanded, 0 waiting"},
           Case{{.expanded = 2'097'152, .waiting = 1'823'367},
                39,
                "slidon: 2097152 boards expanded"},
           Case{{.expanded = 2'097'152, .waiting = 1'823'367}, 30, "2097152 boards expanded"},
           Case{{.expanded = 2'097'152, .waiting = 1'823'367}, 19, "2097152 expanded"},
           Case{{.expanded = 12'345'678'901, .waiting = 1}, 19, "12345678901"},
           Case{{.expanded = std::numeric_limits<std::size_t>::max(), .waiting = 1},
                20,
                "18446744073709551615"},
           Case{{.expanded = std::numeric_limits<std::size_t>::max(), .waiting = 1}, 19, "slidon"},
       }) {
    EXPECT_EQ(platform::fitted(slidon::progress(c.counts), c.width), c.shown) << c.shown;
  }
}

}  // namespace
