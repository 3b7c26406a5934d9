#include "slidon/cell.h"

#include "formatting/forms.h"

namespace slidon {

void debug(std::string& out, const Cell& cell) {
  if (cell.kind == Cell::Empty) {
    formatting::variant(out, "Empty");
  } else {
    formatting::variant(out, "Value", cell.number);
  }
}

}  // namespace slidon
