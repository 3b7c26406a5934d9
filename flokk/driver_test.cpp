#include "flokk/driver.h"

#include <gtest/gtest.h>

#include <vector>

#include "flokk/test_printing.h"

namespace {

using flokk::Vector;

// Runs that return the given points in turn.
Vector best_of(const std::vector<Vector>& results) {
  std::size_t next = 0;
  return flokk::best_of_runs([&] { return results.at(next++); });
}

TEST(Driver, KeepsTheStrictlyBestRunAndTheEarlierOfTies) {
  const Vector a{{1, 2, 3, 4, 5}};
  const Vector mirror{{-1, -2, -3, -4, -5}};  // the same value as a
  const Vector far{{100, 100, 100, 100, 100}};
  const Vector origin{};
  EXPECT_EQ(best_of({far, a, mirror, far, far, far, far, far, far, far}), a);
  EXPECT_EQ(best_of({a, a, a, a, a, a, a, a, a, mirror}), a);
  EXPECT_EQ(best_of({far, far, far, far, far, far, far, far, far, origin}), origin);
  EXPECT_THROW(best_of({a, a, a, a, a, a, a, a, a}), std::out_of_range);  // exactly ten runs
}

TEST(Driver, ReportLine) {
  EXPECT_EQ(flokk::report(Vector{}), "f(Vector { xi: [0, 0, 0, 0, 0] }) = 0\n");
  EXPECT_EQ(flokk::report(Vector{{-0.0, 0, 0, 0, 0}}), "f(Vector { xi: [-0, 0, 0, 0, 0] }) = 0\n");
  std::string expected = "f(Vector { xi: [1, -2.5, 0.1, 0.0000001, 0] }) = ";
  formatting::plain(expected, flokk::griewank(Vector{{1, -2.5, 0.1, 1e-7, 0}}));
  EXPECT_EQ(flokk::report(Vector{{1, -2.5, 0.1, 1e-7, 0}}), expected + "\n");
}

TEST(Driver, StatusKeepsTheBestValueLongest) {
  // At any width from 20 columns up (19 for the line), the best value so far is shown, rounded
  // where its shortest form does not fit; the run and the program's name go first.
  struct Case {
    int run;
    double best;
    std::size_t width;
    std::string shown;
  };
  for (const Case& c : {
           Case{1, 0, 79, "flokk: run 1 of 10"},
           Case{1, 0, 19, "flokk: run 1 of 10"},
           Case{1, 0, 17, "run 1 of 10"},
           Case{3, 0.12568103817927445, 79, "flokk: run 3 of 10, best so far 0.12568103817927445"},
           Case{3, 0.12568103817927445, 51, "flokk: run 3 of 10, best so far 0.12568103817927445"},
           Case{3, 0.12568103817927445, 50, "flokk: best so far 0.12568103817927445"},
           Case{3, 0.12568103817927445, 38, "flokk: best so far 0.12568103817927445"},
           Case{3, 0.12568103817927445, 37, "best so far 0.12568103817927445"},
           Case{3, 0.12568103817927445, 30, "best so far 0.1256810381792745"},
           Case{10, 0.12568103817927445, 19, "best so far 0.12568"},
           Case{10, 0.0999996, 19, "best so far 0.10000"},  // rounded, not cut
           Case{10, 0.0999996, 15, "best so far 0.1"},
           Case{10, 0.0999996, 14, "0.0999996"},  // then the value alone
           Case{10, 0.0999996, 5, "0.100"},
           Case{10, 0.0999996, 2, "fl"},
           Case{10, 0.5, 19, "best so far 0.5"},
           Case{10, 0, 19, "best so far 0"},
           Case{10, 1234567.25, 21, "best so far 1234567.2"},
           Case{10, 1234567.25, 19, "1234567.25"},
           Case{10, 1e19, 20, "10000000000000000000"},
           Case{10, 1e19, 19, "flokk"},  // no number is cut
       }) {
    EXPECT_EQ(platform::fitted(flokk::progress(c.run, c.best), c.width), c.shown)
        << c.run << ", " << c.best << " in " << c.width;
  }
}

}  // namespace
