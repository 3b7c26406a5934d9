// Lets GoogleTest print a value of the programs' own types in its debug form, the form the
// reports use, rather than as raw bytes. A program's test-only printing header declares, in
// the type's own namespace,
//
//   inline void PrintTo(const Vector& v, std::ostream* os) { support::print_debug(v, os); }
//
// and every test that compares such values includes it.
#pragma once

#include <ostream>
#include <string>

namespace support {

template <class Value>
void print_debug(const Value& value, std::ostream* os) {
  std::string text;
  debug(text, value);  // found beside the value's type
  *os << text;
}

}  // namespace support
