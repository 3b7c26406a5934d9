// Test-only: lets GoogleTest print a Vector in its debug form when a comparison fails.
#pragma once

#include <ostream>

#include "flokk/vector.h"
#include "support/debug_printing.h"

namespace flokk {

inline void PrintTo(const Vector& v, std::ostream* os) {
  support::print_debug(v, os);
}

}  // namespace flokk
