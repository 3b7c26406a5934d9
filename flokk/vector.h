// The five-dimensional point on which the swarm works: a plain value, copied by value.
#pragma once

#include <array>
#include <string>

#include "formatting/forms.h"

namespace flokk {

struct Vector {
  std::array<double, 5> xi{};  // the coordinates x1 to x5

  friend bool operator==(const Vector&, const Vector&) = default;
};

// Vector { xi: [x1, x2, x3, x4, x5] }, each coordinate in the debug form of a double.
inline void debug(std::string& out, const Vector& v) {
  formatting::structure(out, "Vector", formatting::field("xi", v.xi));
}

}  // namespace flokk
