/*
 * Checks the status text for given elapsed seconds and how it shortens to a given width.
 */
#include "ridgel/progress.h"

#include <gtest/gtest.h>

namespace {

TEST(Progress, SecondsLeftFitFromTwentyColumnsUp) {
  struct Case {
    std::int64_t elapsed;
    std::size_t width;
    std::string shown;
  };
  for (const Case& c : {
           // The full text takes 16 characters, so a width of 15 drops the name.
           Case{0, 79, "ridgel: 5 s left"},
           Case{4, 79, "ridgel: 1 s left"},
           Case{2, 19, "ridgel: 3 s left"},  // a terminal of 20 columns
           Case{2, 15, "3 s left"},
       }) {
    EXPECT_EQ(platform::fitted(ridgel::progress(c.elapsed), c.width), c.shown) << c.width;
  }
}

}  // namespace
