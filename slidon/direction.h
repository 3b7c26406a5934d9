// The direction in which the hole moves; `Init` marks the root of a search, where no move has
// been made. The four moves have the values 0 to 3, so that one fits in two bits.
#pragma once

#include <cstdint>
#include <string>

namespace slidon {

enum class Direction : std::uint8_t { Up, Down, Left, Right, Init };

// "Up", "Down", "Left", "Right" or "Init".
void debug(std::string& out, Direction direction);

}  // namespace slidon
