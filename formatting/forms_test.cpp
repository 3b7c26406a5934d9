/*
 * Pins the exact text that the formatting functions append to a string, by comparing it with
 * literals. Doubles go through two helpers, one for each form, so that the same value can be held
 * against both. The composite types each supply a `debug` overload built from `structure` or
 * `variant`, and the nested cases show that lists and fields reach those overloads for their
 * elements.
 */
#include "formatting/forms.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using formatting::debug;
using formatting::plain;

// Starts from an empty string because `plain` appends, so the result holds this value's text
// alone.
std::string plain_text(double value) {
  std::string out;
  plain(out, value);
  return out;
}

std::string debug_text(double value) {
  std::string out;
  debug(out, value);
  return out;
}

struct DoubleCase {
  double value;
  std::string text;
};

TEST(Double, ExamplesPrintPositionally) {
  // Each text is the shortest that reads back to the same double: 0.1 + 0.2 is not the double
  // nearest 0.3 and needs 17 digits to show it. The literal 9007199254740993.0 is 2^53 + 1,
  // halfway between two doubles, and is already 9007199254740992 before anything prints.
  const std::vector<DoubleCase> cases = {
      {5, "5"},
      {50, "50"},
      {2.5, "2.5"},
      {0.01, "0.01"},
      {-0.01, "-0.01"},
      {0.1 + 0.2, "0.30000000000000004"},
      {1.0 / 3.0, "0.3333333333333333"},
      {1e-7, "0.0000001"},
      {1e21, "1000000000000000000000"},
      {1e15, "1000000000000000"},
      {1e16, "10000000000000000"},
      {123.456, "123.456"},
      {-1.5e-5, "-0.000015"},
      {9007199254740993.0, "9007199254740992"},
      {0.5, "0.5"},
      {1, "1"},
  };
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(plain_text(value), text) << text;
    EXPECT_EQ(debug_text(value), text) << text;
  }
}

TEST(Double, SpecialValues) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(plain_text(inf), "inf");
  EXPECT_EQ(plain_text(-inf), "-inf");
  EXPECT_EQ(plain_text(nan), "NaN");
  // The sign bit of a NaN is dropped in both forms, unlike that of an infinity.
  EXPECT_EQ(plain_text(-nan), "NaN");
  EXPECT_EQ(debug_text(-nan), "NaN");
  EXPECT_EQ(plain_text(0.0), "0");
  EXPECT_EQ(debug_text(0.0), "0");
}

TEST(Double, NegativeZeroDiffersOnlyInDebugForm) {
  EXPECT_EQ(plain_text(-0.0), "0");
  EXPECT_EQ(debug_text(-0.0), "-0");
  // List elements take the debug form, so the sign of zero survives inside a list.
  std::string list;
  debug(list, std::array{-0.0, 0.0});
  EXPECT_EQ(list, "[-0, 0]");
}

TEST(Double, ExtremesAreNeverCutOrSwitchedToAnExponent) {
  // The smallest subnormal is about 4.94e-324, and the single digit 5 is enough to read it back.
  // It stands at the 324th decimal place: 2 characters for "0.", 323 zeros and the 5 make 326.
  const std::string smallest = plain_text(std::numeric_limits<double>::denorm_min());
  EXPECT_EQ(smallest.size(), 326U);
  EXPECT_EQ(smallest, "0." + std::string(323, '0') + "5");

  // About 1.798e308 has 309 digits before the point: 17 significant ones, then 292 zeros as
  // filler.
  const std::string largest = plain_text(std::numeric_limits<double>::max());
  EXPECT_EQ(largest.size(), 309U);
  EXPECT_EQ(largest, "17976931348623157" + std::string(292, '0'));
  EXPECT_EQ(plain_text(-std::numeric_limits<double>::max()), "-" + largest);
}

TEST(Unsigned, DigitsAndWidth) {
  std::string out;
  plain(out, std::uint32_t{0});
  out += ' ';
  plain(out, std::uint32_t{4294967295U});
  out += ' ';
  debug(out, std::uint64_t{18446744073709551615U});
  EXPECT_EQ(out, "0 4294967295 18446744073709551615");

  struct PaddedCase {
    std::uint64_t value;
    std::size_t width;
    std::string text;
  };
  // The width is a minimum, filled with spaces on the left: 7 in 5 gets four, while 123456 in 5 is
  // printed whole, not cut.
  const std::vector<PaddedCase> cases = {
      {7, 5, "    7"},      {12345, 5, "12345"}, {123456, 5, "123456"},
      {0, 5, "    0"},      {42, 0, "42"},       {4294967295U, 5, "4294967295"},
      {99999, 6, " 99999"},
  };
  for (const auto& [value, width, text] : cases) {
    std::string padded;
    formatting::padded(padded, value, width);
    EXPECT_EQ(padded, text) << value << " in " << width << " characters";
  }
}

// Composite types of the kinds the programs print, each declaring its debug form once.
struct Point {
  std::array<double, 2> xi;
};
void debug(std::string& out, const Point& p) {
  formatting::structure(out, "Point", formatting::field("xi", p.xi));
}

struct Unit {};
// Without fields the bare name is printed, with no braces after it.
void debug(std::string& out, const Unit&) {
  formatting::structure(out, "Unit");
}

struct Pair {
  std::uint32_t a;
  Point b;
};
void debug(std::string& out, const Pair& p) {
  formatting::structure(out, "Pair", formatting::field("a", p.a), formatting::field("b", p.b));
}

enum class Tag { Plain, Tile };
struct Tagged {
  Tag tag;
  std::uint32_t number;
};
// `number` reaches the text only for Tile; for Plain it is ignored.
void debug(std::string& out, const Tagged& t) {
  if (t.tag == Tag::Plain) {
    formatting::variant(out, "Plain");
  } else {
    formatting::variant(out, "Tile", t.number);
  }
}

TEST(Composite, StructuresEnumerationsAndListsNest) {
  // The unqualified call lets one lambda serve both kinds of argument: the overloads above for the
  // local types, and `formatting::debug`, through the using-declaration, for standard containers
  // of plain numbers.
  auto text = [](const auto& value) {
    std::string out;
    debug(out, value);
    return out;
  };
  EXPECT_EQ(text(Point{{5, 5}}), "Point { xi: [5, 5] }");
  EXPECT_EQ(text(Point{{-0.0, 1e-7}}), "Point { xi: [-0, 0.0000001] }");
  EXPECT_EQ(text(Unit{}), "Unit");
  EXPECT_EQ(text(Pair{3, Point{{1, 2.5}}}), "Pair { a: 3, b: Point { xi: [1, 2.5] } }");
  EXPECT_EQ(text(Tagged{Tag::Plain, 0}), "Plain");
  EXPECT_EQ(text(Tagged{Tag::Tile, 8}), "Tile(8)");
  EXPECT_EQ(text(std::vector<Tagged>{}), "[]");
  EXPECT_EQ(text(std::vector<std::uint32_t>{7}), "[7]");
  EXPECT_EQ(text(std::vector<Tagged>{{Tag::Tile, 1}, {Tag::Plain, 0}}), "[Tile(1), Plain]");
  EXPECT_EQ(text(std::vector<std::vector<double>>{{}, {1, -0.0}, {0.5}}), "[[], [1, -0], [0.5]]");
  EXPECT_EQ(text(std::array<Point, 2>{Point{{1, 2}}, Point{{3, 4}}}),
            "[Point { xi: [1, 2] }, Point { xi: [3, 4] }]");
}

TEST(Composite, VariantCarryingSeveralValues) {
  std::string out;
  // Every argument takes its debug form, hence -0 and the bracketed list.
  formatting::variant(out, "Both", std::uint32_t{1}, -0.0, std::vector<double>{2});
  EXPECT_EQ(out, "Both(1, -0, [2])");
}

TEST(Composite, AppendsToWhatIsThere) {
  std::string out = "x = ";
  debug(out, Point{{5, 5}});
  EXPECT_EQ(out, "x = Point { xi: [5, 5] }");
}

TEST(Composite, ObjectiveLine) {
  // The newline belongs to the returned text, so `platform::print` writes such a line at once
  // instead of holding it.
  EXPECT_EQ(formatting::objective_line(Point{{5, 5}}, 50.0), "f(Point { xi: [5, 5] }) = 50\n");
  // The point shows negative zero, the plain value does not.
  EXPECT_EQ(formatting::objective_line(Point{{-0.0, 1e21}}, -0.0),
            "f(Point { xi: [-0, 1000000000000000000000] }) = 0\n");
}

}  // namespace
