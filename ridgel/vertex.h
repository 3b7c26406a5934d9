// The two-dimensional point of the hill climber and its objective, the sphere function.
#pragma once

#include <array>
#include <string>

#include "formatting/forms.h"

namespace ridgel {

struct Vertex {
  std::array<double, 2> xi{};  // x at 0, y at 1

  friend bool operator==(const Vertex&, const Vertex&) = default;
};

// Vertex { xi: [x, y] }, each coordinate in the debug form of a double.
inline void debug(std::string& out, const Vertex& v) {
  formatting::structure(out, "Vertex", formatting::field("xi", v.xi));
}

// x·x + y·y: the accumulation from 0.0, adding x·x, then y·y. Since 0.0 + x·x is exactly
// x·x (a square is never -0), the first addition is left out, which shortens the chain of
// dependent operations. Never negative, never a negative zero.
inline double sphere(const Vertex& v) {
  return (v.xi[0] * v.xi[0]) + (v.xi[1] * v.xi[1]);
}

}  // namespace ridgel
