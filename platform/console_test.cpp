/*
 * Checks that `fitted_status` shortens a status line by dropping whole fields from the end, then
 * the name's colon, and cuts inside a word only when the name itself is too wide. One loop runs a
 * table of line, width and expected text.
 */
#include "platform/console.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(StatusLine, IsCutOnlyBetweenFields) {
  const std::string flokk = "flokk: run 2 of 10, best so far 0.12568103817927445";
  const std::string slidon = "slidon: 2097152 boards expanded, 1823367 waiting";
  const std::string three = "probe: one, two, three";
  struct Case {
    const std::string& line;
    std::size_t width;
    std::string shown;
  };
  // Widths sit on both sides of a boundary: "flokk: run 2 of 10" has 18 characters, so 18 keeps it
  // and 17 leaves "flokk".
  for (const Case& c : {
           Case{flokk, 79, flokk},
           Case{flokk, flokk.size(), flokk},
           Case{flokk, flokk.size() - 1, "flokk: run 2 of 10"},
           Case{flokk, 39, "flokk: run 2 of 10"},
           Case{flokk, 18, "flokk: run 2 of 10"},
           Case{flokk, 17, "flokk"},
           Case{flokk, 5, "flokk"},
           Case{flokk, 3, "flo"},
           Case{flokk, 0, ""},
           Case{slidon, 39, "slidon: 2097152 boards expanded"},
           Case{slidon, 19, "slidon"},
           Case{three, 21, "probe: one, two"},
           Case{three, 15, "probe: one, two"},
           Case{three, 14, "probe: one"},
           Case{"ridgel: 3 s left", 15, "ridgel"},
       }) {
    EXPECT_EQ(platform::fitted_status(c.line, c.width), c.shown) << c.line << " in " << c.width;
  }
}

}  // namespace
