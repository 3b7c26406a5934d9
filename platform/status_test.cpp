#include "platform/status.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::Status;

TEST(Status, DropsFieldsThenNameThenShortensTheBest) {
  // Three fields, the second the most useful, with two shorter forms.
  const Status probe{"probe", {{{"one one"}}, {{"two two two", "two two", "2"}}, {{"three"}}}, 1};
  const Status alone{"probe", {{{"only field"}}}, 0};
  const Status bare{"probe", {}, 0};
  struct Case {
    const Status& status;
    std::size_t width;
    std::string shown;
  };
  for (const Case& c : {
           Case{probe, 100, "probe: one one, two two two, three"},
           Case{probe, 34, "probe: one one, two two two, three"},
           Case{probe, 33, "probe: one one, two two two"},  // the last lesser field first
           Case{probe, 27, "probe: one one, two two two"},
           Case{probe, 26, "probe: two two two"},
           Case{probe, 18, "probe: two two two"},
           Case{probe, 17, "two two two"},  // then the name
           Case{probe, 11, "two two two"},
           Case{probe, 10, "two two"},  // then the shorter forms
           Case{probe, 1, "2"},
           Case{probe, 0, ""},
           Case{alone, 17, "probe: only field"},
           Case{alone, 16, "only field"},
           Case{alone, 9, "probe"},  // nothing whole fits: as much of the name as does
           Case{alone, 3, "pro"},
           Case{bare, 10, "probe"},
           Case{bare, 2, "pr"},
       }) {
    EXPECT_EQ(platform::fitted(c.status, c.width), c.shown) << c.shown << " in " << c.width;
  }
}

TEST(Status, AShortFormIsTakenOnlyWhenTheLongerOnesDoNotFit) {
  // The most useful field first, as in slidon's line.
  const Status first{
      "slidon", {{{"2097152 boards expanded", "2097152 expanded"}}, {{"9 waiting"}}}, 0};
  EXPECT_EQ(platform::fitted(first, 42), "slidon: 2097152 boards expanded, 9 waiting");
  EXPECT_EQ(platform::fitted(first, 41), "slidon: 2097152 boards expanded");
  EXPECT_EQ(platform::fitted(first, 23), "2097152 boards expanded");
  EXPECT_EQ(platform::fitted(first, 22), "2097152 expanded");
  EXPECT_EQ(platform::fitted(first, std::string::npos),
            "slidon: 2097152 boards expanded, 9 waiting");
}

}  // namespace
