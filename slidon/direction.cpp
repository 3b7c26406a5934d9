#include "slidon/direction.h"

#include <array>
#include <cstddef>

#include "formatting/forms.h"

namespace slidon {

void debug(std::string& out, Direction direction) {
  static constexpr std::array<const char*, 5> names = {"Up", "Down", "Left", "Right", "Init"};
  formatting::variant(out, names[static_cast<std::size_t>(direction)]);
}

}  // namespace slidon
