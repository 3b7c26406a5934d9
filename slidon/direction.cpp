/*
 * Writes a direction's name, taken from a table by the enumerator's value.
 */
#include "slidon/direction.h"

#include <array>
#include <cstddef>

#include "formatting/forms.h"

namespace slidon {

void debug(std::string& out, Direction direction) {
  // Indexed by the direction's value.
  static constexpr std::array<const char*, 5> names = {"Up", "Down", "Left", "Right", "Init"};
  // Reordering the enumerators would otherwise still compile and print the wrong names.
  static_assert(static_cast<int>(Direction::Up) == 0 && static_cast<int>(Direction::Down) == 1 &&
                    static_cast<int>(Direction::Left) == 2 &&
                    static_cast<int>(Direction::Right) == 3 &&
                    static_cast<int>(Direction::Init) == 4,
                "the names follow the directions' order");
  // The index is not checked, so `direction` must be one of the five enumerators.
  formatting::variant(out, names[static_cast<std::size_t>(direction)]);
}

}  // namespace slidon
