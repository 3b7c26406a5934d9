/*
 * Turns numbers into text appended to the caller's string, leaving what is already there in place.
 * Doubles pass through `append_double`, which settles NaN, sign, infinity and zero, so that
 * `positional` sees only finite, non-zero magnitudes. Integers of both widths end in the 64-bit
 * `plain`, which `padded` also uses before it aligns.
 */
#include "formatting/forms.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace formatting {
namespace {

// Appends a finite, non-zero magnitude in positional notation.
//
// The digits come from the shortest round-trip conversion in scientific form,
// "d[.ddd]e±x", which reads value = 0.d1...dn × 10^k with k = x + 1; only the layout is ours.
void positional(std::string& out, double magnitude) {
  std::array<char, 32> buffer{};
  const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                          std::chars_format::scientific);
  (void)error;  // 32 characters always hold a shortest scientific double.
  const std::string_view text(buffer.data(), static_cast<std::size_t>(end - buffer.data()));

  const std::size_t e = text.find('e');
  std::string digits(1, text[0]);
  // A single digit has no decimal point, as in "1e-07", where `e` is 1 and there is nothing more
  // to copy.
  if (e > 1) {
    digits.append(text.substr(2, e - 2));  // skip the decimal point
  }
  int exponent = 0;
  const char* exponent_begin = text.data() + e + 1;
  // `std::from_chars` accepts a leading minus but rejects a plus, which would leave the exponent
  // at 0.
  if (*exponent_begin == '+') {
    ++exponent_begin;
  }
  std::from_chars(exponent_begin, text.data() + text.size(), exponent);

  const long k = exponent + 1;
  const auto n = static_cast<long>(digits.size());
  // The point falls before, inside or after the digits. 1e-7 has k = -6 and gives "0.", six zeros
  // and "1"; 1234.5 has k = 4 of n = 5 digits; 1e21 has k = 22 and n = 1, so 21 zeros follow.
  if (k <= 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-k), '0');
    out += digits;
  } else if (k < n) {
    out.append(digits, 0, static_cast<std::size_t>(k));
    out += '.';
    out.append(digits, static_cast<std::size_t>(k));
  } else {
    out += digits;
    out.append(static_cast<std::size_t>(k - n), '0');
  }
}

void append_double(std::string& out, double value, bool signed_zero) {
  // Tested before the sign, since a NaN can carry a sign bit and would otherwise print as "-NaN".
  if (std::isnan(value)) {
    out += "NaN";
    return;
  }
  if (std::signbit(value) && (value != 0.0 || signed_zero)) {
    out += '-';
  }
  const double magnitude = std::fabs(value);
  if (std::isinf(magnitude)) {
    out += "inf";
  } else if (magnitude == 0.0) {
    out += '0';
  } else {
    positional(out, magnitude);
  }
}

}  // namespace

void plain(std::string& out, double value) {
  append_double(out, value, false);
}
void debug(std::string& out, double value) {
  append_double(out, value, true);
}

void plain(std::string& out, std::uint64_t value) {
  // The largest 64-bit value, 18446744073709551615, has exactly 20 digits.
  std::array<char, 20> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  out.append(buffer.data(), result.ptr);
}
void plain(std::string& out, std::uint32_t value) {
  // The explicit widening selects the 64-bit overload; passing `value` unchanged would call this
  // function again without end.
  plain(out, std::uint64_t{value});
}
void debug(std::string& out, std::uint32_t value) {
  plain(out, std::uint64_t{value});
}
void debug(std::string& out, std::uint64_t value) {
  plain(out, value);
}

void padded(std::string& out, std::uint64_t value, std::size_t width) {
  // Only the digits added here count towards the width, and the spaces go in front of them: 42 in
  // width 5 gets three.
  const std::size_t begin = out.size();
  plain(out, value);
  const std::size_t length = out.size() - begin;
  if (length < width) {
    out.insert(begin, width - length, ' ');
  }
}

}  // namespace formatting
