// Test-only: lets GoogleTest print a Vertex in its debug form when a comparison fails.
#pragma once

#include <ostream>

#include "ridgel/vertex.h"
#include "support/debug_printing.h"

namespace ridgel {

inline void PrintTo(const Vertex& v, std::ostream* os) {
  support::print_debug(v, os);
}

}  // namespace ridgel
