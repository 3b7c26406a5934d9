// Checks the positional form of doubles against oracles other than the conversion the printer
// builds on.
//
// For every double the printed text must read back to the same bits, hold no exponent, and
// carry the fewest significant digits that read back; among texts of that length it must be
// the nearest to the double's exact value.
//
// Two oracles decide that, each from a correctly rounded n-digit conversion and a correctly
// rounded reading: the C library's %.*e and strtod, and the C++ library's to_chars with a
// precision and from_chars, which are other algorithms than the shortest conversion the
// printer builds on, and several times faster on large exponents. The million random values
// are checked by the fast one, and every value it faults, and one in 64 of the rest, by the C
// library's too; where the two disagree, the test fails.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "formatting/forms.h"

namespace {

// A decimal by its significant digits and exponent k: value = 0.d1...dn × 10^k.
struct Decimal {
  std::string digits;
  long k = 0;
};

// The significant digits and exponent of "d.ddde±x" text.
Decimal from_scientific(std::string_view text) {
  Decimal decimal;
  std::size_t p = 0;
  for (; text[p] != 'e'; ++p) {
    if (text[p] != '.') {
      decimal.digits += text[p];
    }
  }
  decimal.k = std::strtol(std::string(text.substr(p + 1)).c_str(), nullptr, 10) + 1;
  return decimal;
}

// An oracle gives the correctly rounded `n`-digit decimal of a positive finite double, and
// reads a decimal text to the nearest double. This one is the C library's.
struct CLibrary {
  static Decimal rounded(double magnitude, int n) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*e", n - 1, magnitude);
    return from_scientific(text);
  }
  static double read(const std::string& text) { return std::strtod(text.c_str(), nullptr); }
};

// The C++ library's conversions with a precision; -1 for a text it does not read whole.
struct CharConv {
  static Decimal rounded(double magnitude, int n) {
    char text[64];
    const auto end =
        std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, n - 1)
            .ptr;
    return from_scientific(std::string_view(text, static_cast<std::size_t>(end - text)));
  }
  static double read(const std::string& text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : -1.0;
  }
};

// Adds `step` (+1 or -1) to the last digit of `decimal`, carrying as needed, and keeps the
// digit count: 99 becomes 10 one decade up, 10 becomes 99 one decade down.
Decimal neighbour(Decimal decimal, int step) {
  std::string& d = decimal.digits;
  std::size_t i = d.size();
  while (i > 0) {
    --i;
    const int digit = d[i] - '0' + step;
    if (digit >= 0 && digit <= 9) {
      d[i] = static_cast<char>('0' + digit);
      break;
    }
    d[i] = step > 0 ? '0' : '9';
    if (i == 0) {  // 99...9 + 1
      d.insert(d.begin(), '1');
      d.pop_back();
      decimal.k += 1;
    }
  }
  if (d[0] == '0') {  // 10...0 - 1
    d.erase(d.begin());
    d.push_back('9');
    decimal.k -= 1;
  }
  return decimal;
}

template <class Oracle>
bool reads_back(const Decimal& decimal, double magnitude) {
  if (decimal.digits.empty() || decimal.digits[0] == '0') {
    return false;
  }
  const std::string text = "0." + decimal.digits + "e" + std::to_string(decimal.k);
  return Oracle::read(text) == magnitude;
}

std::string strip_trailing_zeros(std::string digits) {
  while (digits.size() > 1 && digits.back() == '0') {
    digits.pop_back();
  }
  return digits;
}

// The significant digits of a positional text: "0.00123" gives "123", "1200" gives "12".
std::string significant_digits(const std::string& text) {
  std::size_t first = 0;
  while (first < text.size() && (text[first] == '-' || text[first] == '0' || text[first] == '.')) {
    ++first;
  }
  if (first == text.size()) {
    return "0";
  }
  std::size_t end = text.size();
  while (text[end - 1] == '0' || text[end - 1] == '.') {
    --end;
  }
  std::string digits;
  for (std::size_t p = first; p < end; ++p) {
    if (text[p] != '.') {
      digits += text[p];
    }
  }
  return digits;
}

// An empty string when `value` prints correctly by the judgement of `Oracle`, otherwise what
// is wrong.
template <class Oracle>
std::string check(double value) {
  std::string text;
  formatting::debug(text, value);
  if (std::isnan(value) || std::isinf(value) || value == 0) {
    return {};
  }
  for (const char c : text) {
    if ((c < '0' || c > '9') && c != '-' && c != '.') {
      return "not positional: " + text;
    }
  }
  if (text.back() == '.' || (text.find('.') != std::string::npos && text.back() == '0')) {
    return "trailing point or zero: " + text;
  }
  if (Oracle::read(text) != value) {
    return "does not read back: " + text;
  }
  const double magnitude = std::fabs(value);
  const std::string digits = significant_digits(text);
  const int n = static_cast<int>(digits.size());
  if (n > 17) {
    return "more than 17 digits: " + text;
  }
  if (n > 1) {
    const Decimal shorter = Oracle::rounded(magnitude, n - 1);
    if (reads_back<Oracle>(shorter, magnitude) ||
        reads_back<Oracle>(neighbour(shorter, 1), magnitude) ||
        reads_back<Oracle>(neighbour(shorter, -1), magnitude)) {
      return "not the shortest: " + text;
    }
  }
  const Decimal nearest = Oracle::rounded(magnitude, n);
  if (strip_trailing_zeros(nearest.digits) != digits && reads_back<Oracle>(nearest, magnitude)) {
    return "not the nearest of its length: " + text + " vs " + nearest.digits;
  }
  return {};
}

double from_bits(std::uint64_t bits) {
  return std::bit_cast<double>(bits);
}

// What the C library's oracle finds wrong with `value`, when the fast one agrees; otherwise
// both verdicts.
std::string checked_by_both(double value) {
  const std::string fast = check<CharConv>(value);
  std::string exact = check<CLibrary>(value);
  if (fast == exact) {
    return exact;
  }
  return "the oracles disagree on " + std::to_string(std::bit_cast<std::uint64_t>(value)) + ": \"" +
         fast + "\" by to_chars and from_chars, \"" + exact + "\" by printf and strtod";
}

// A million random bit patterns, in shards that CTest runs side by side: shard s checks the
// values s × 250,000 to (s + 1) × 250,000 - 1 of one stream.
class RoundTripShard : public ::testing::TestWithParam<int> {};

TEST_P(RoundTripShard, MillionRandomBitPatterns) {
  constexpr int per_shard = 250'000;
  std::mt19937_64 bits(20261220);
  bits.discard(static_cast<unsigned long long>(GetParam()) * per_shard);
  int failures = 0;
  for (int i = 0; i < per_shard && failures < 10; ++i) {
    const double value = from_bits(bits());
    std::string problem = check<CharConv>(value);
    if (!problem.empty() || i % 64 == 0) {
      problem = checked_by_both(value);
    }
    if (!problem.empty()) {
      ++failures;
      ADD_FAILURE() << problem;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Quarters, RoundTripShard, ::testing::Range(0, 4));

TEST(RoundTrip, EdgeFamilies) {
  std::vector<double> values;
  // Subnormals: the smallest ones, the largest, and a spread between.
  for (std::uint64_t m = 1; m < 2000; ++m) {
    values.push_back(from_bits(m));
    values.push_back(from_bits(0x000F'FFFF'FFFF'FFFF - m));
  }
  for (std::uint64_t m = 1; m < (std::uint64_t{1} << 52); m = m * 3 + 1) {
    values.push_back(from_bits(m));
  }
  // Powers of ten and their neighbours.
  for (int e = -323; e <= 308; ++e) {
    const double p = std::strtod(("1e" + std::to_string(e)).c_str(), nullptr);
    values.push_back(p);
    values.push_back(std::nextafter(p, 0.0));
    values.push_back(std::nextafter(p, std::numeric_limits<double>::infinity()));
  }
  // Integers around 2^53, where doubles stop holding every integer.
  const double two53 = 9007199254740992.0;
  for (int d = -100; d <= 100; ++d) {
    values.push_back(two53 + d);
    values.push_back(two53 * 2 + 2 * d);
  }
  // Powers of two and their neighbours, where the spacing of doubles changes.
  for (int e = -1074; e <= 1023; ++e) {
    const double p = std::ldexp(1.0, e);
    values.push_back(p);
    values.push_back(std::nextafter(p, 0.0));
    values.push_back(std::nextafter(p, std::numeric_limits<double>::infinity()));
  }
  values.push_back(std::numeric_limits<double>::max());
  values.push_back(std::numeric_limits<double>::min());
  int failures = 0;
  for (double v : values) {
    for (double signed_value : {v, -v}) {
      const std::string problem = checked_by_both(signed_value);
      if (!problem.empty() && failures++ < 10) {
        ADD_FAILURE() << problem;
      }
    }
  }
  EXPECT_EQ(failures, 0);
}

// The oracle itself must reject a wrong text, or the checks above prove nothing.
TEST(RoundTrip, OracleRejectsLongerDigits) {
  EXPECT_EQ(CLibrary::rounded(0.1, 17).digits, "10000000000000001");
  EXPECT_EQ(CharConv::rounded(0.1, 17).digits, "10000000000000001");
  EXPECT_EQ(CharConv::rounded(1e300, 3).k, 301);
  EXPECT_TRUE(reads_back<CLibrary>(CLibrary::rounded(0.1, 1), 0.1));
  EXPECT_TRUE(reads_back<CharConv>(CharConv::rounded(0.1, 1), 0.1));
  EXPECT_FALSE(reads_back<CLibrary>(neighbour(CLibrary::rounded(0.1, 1), 1), 0.1));
  EXPECT_FALSE(reads_back<CharConv>(neighbour(CharConv::rounded(0.1, 1), 1), 0.1));
  EXPECT_EQ(CharConv::read("0.1x"), -1.0);
  EXPECT_EQ(neighbour(Decimal{"99", 0}, 1).digits, "10");
  EXPECT_EQ(neighbour(Decimal{"99", 0}, 1).k, 1);
  EXPECT_EQ(neighbour(Decimal{"10", 3}, -1).digits, "99");
  EXPECT_EQ(neighbour(Decimal{"10", 3}, -1).k, 2);
}

}  // namespace
