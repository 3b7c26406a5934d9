// Checks the positional form of doubles against an oracle that shares nothing with the
// printer: the C library's correctly rounded %.*e conversion and strtod.
//
// For every double the printed text must read back to the same bits, hold no exponent, and
// carry the fewest significant digits that read back; among texts of that length it must be
// the nearest to the double's exact value.
#include <gtest/gtest.h>

#include <bit>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "formatting/forms.h"

namespace {

// The significant digits and decimal exponent k (value = 0.d1...dn × 10^k) of the correctly
// rounded `n`-digit decimal of a positive finite double.
struct Decimal {
  std::string digits;
  long k = 0;
};

Decimal rounded(double magnitude, int n) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*e", n - 1, magnitude);
  Decimal decimal;
  const char* p = text;
  for (; *p != 'e'; ++p) {
    if (*p != '.') {
      decimal.digits += *p;
    }
  }
  decimal.k = std::strtol(p + 1, nullptr, 10) + 1;
  return decimal;
}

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

bool reads_back(const Decimal& decimal, double magnitude) {
  if (decimal.digits.empty() || decimal.digits[0] == '0') {
    return false;
  }
  const std::string text = "0." + decimal.digits + "e" + std::to_string(decimal.k);
  return std::strtod(text.c_str(), nullptr) == magnitude;
}

std::string strip_trailing_zeros(std::string digits) {
  while (digits.size() > 1 && digits.back() == '0') {
    digits.pop_back();
  }
  return digits;
}

// The significant digits of a positional text: "0.00123" gives "123", "1200" gives "12".
std::string significant_digits(const std::string& text) {
  std::string digits;
  for (char c : text) {
    if (c >= '0' && c <= '9' && !(digits.empty() && c == '0')) {
      digits += c;
    }
  }
  return strip_trailing_zeros(digits);
}

// An empty string when `value` prints correctly, otherwise what is wrong.
std::string check(double value) {
  std::string text;
  formatting::debug(text, value);
  if (std::isnan(value) || std::isinf(value) || value == 0) {
    return {};
  }
  if (text.find_first_not_of("-0123456789.") != std::string::npos) {
    return "not positional: " + text;
  }
  if (text.back() == '.' || (text.find('.') != std::string::npos && text.back() == '0')) {
    return "trailing point or zero: " + text;
  }
  if (std::strtod(text.c_str(), nullptr) != value) {
    return "does not read back: " + text;
  }
  const double magnitude = std::fabs(value);
  const std::string digits = significant_digits(text);
  const int n = static_cast<int>(digits.size());
  if (n > 17) {
    return "more than 17 digits: " + text;
  }
  if (n > 1) {
    const Decimal shorter = rounded(magnitude, n - 1);
    if (reads_back(shorter, magnitude) || reads_back(neighbour(shorter, 1), magnitude) ||
        reads_back(neighbour(shorter, -1), magnitude)) {
      return "not the shortest: " + text;
    }
  }
  const Decimal nearest = rounded(magnitude, n);
  if (reads_back(nearest, magnitude) && strip_trailing_zeros(nearest.digits) != digits) {
    return "not the nearest of its length: " + text + " vs " + nearest.digits;
  }
  return {};
}

double from_bits(std::uint64_t bits) {
  return std::bit_cast<double>(bits);
}

TEST(RoundTrip, MillionRandomBitPatterns) {
  std::mt19937_64 bits(20261220);
  int failures = 0;
  for (int i = 0; i < 1'000'000 && failures < 10; ++i) {
    const double value = from_bits(bits());
    const std::string problem = check(value);
    if (!problem.empty()) {
      ++failures;
      ADD_FAILURE() << problem;
    }
  }
}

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
      const std::string problem = check(signed_value);
      if (!problem.empty() && failures++ < 10) {
        ADD_FAILURE() << problem;
      }
    }
  }
  EXPECT_EQ(failures, 0);
}

// The oracle itself must reject a wrong text, or the checks above prove nothing.
TEST(RoundTrip, OracleRejectsLongerDigits) {
  const Decimal exact17 = rounded(0.1, 17);
  EXPECT_EQ(exact17.digits, "10000000000000001");
  EXPECT_TRUE(reads_back(rounded(0.1, 1), 0.1));
  EXPECT_FALSE(reads_back(neighbour(rounded(0.1, 1), 1), 0.1));
  EXPECT_EQ(neighbour(Decimal{"99", 0}, 1).digits, "10");
  EXPECT_EQ(neighbour(Decimal{"99", 0}, 1).k, 1);
  EXPECT_EQ(neighbour(Decimal{"10", 3}, -1).digits, "99");
  EXPECT_EQ(neighbour(Decimal{"10", 3}, -1).k, 2);
}

}  // namespace
