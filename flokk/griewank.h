// The objective that flokk minimises: the five-dimensional Griewank function
//   f(x) = 1 + (x1² + ... + x5²) / 4000 − cos(x1/√1) · cos(x2/√2) · ... · cos(x5/√5),
// evaluated in one fixed order of double operations, so that every evaluation of a point
// gives the same bits and the comparisons of the swarm are reproducible.
#pragma once

#include <cmath>

#include "flokk/vector.h"

namespace flokk {

// f(x). Pure. The zero vector gives +0; a square that overflows gives +inf; an infinite or
// NaN coordinate gives NaN.
inline double griewank(const Vector& x) {
  // Each square is multiplied by the double nearest 1/4000, never divided by 4000.
  double s = 1.0;
  for (const double xi : x.xi) {
    s = s + ((xi * xi) * 0.00025);
  }
  // Each cosine argument is (xi · 1/i) · √i, two roundings, with the doubles nearest to
  // 1/i and √i; the first is x1 itself.
  const double c1 = std::cos(x.xi[0]);
  const double c2 = std::cos((x.xi[1] * 0.5) * 1.4142135623730951);
  const double c3 = std::cos((x.xi[2] * 0.3333333333333333) * 1.7320508075688772);
  const double c4 = std::cos((x.xi[3] * 0.25) * 2.0);
  const double c5 = std::cos((x.xi[4] * 0.2) * 2.23606797749979);
  double p = c1;
  p = p * c2;
  p = p * c3;
  p = p * c4;
  p = p * c5;
  return s - p;
}

}  // namespace flokk
