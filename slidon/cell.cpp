/*
 * Writes a cell's debug form, with the number only for a tile.
 */
#include "slidon/cell.h"

#include "formatting/forms.h"

namespace slidon {

void debug(std::string& out, Cell cell) {
  if (cell.empty()) {
    formatting::variant(out, "Empty");
  } else {
    formatting::variant(out, "Value", cell.number());
  }
}

}  // namespace slidon
