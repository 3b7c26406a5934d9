/*
 * Lays out a status by rebuilding the line after each dropped field until it fits, then falls back
 * to the most useful field alone, and last to a cut name.
 */
#include "platform/status.h"

namespace platform {

std::string fitted(const Status& status, std::size_t width) {
  // The program's name and the fields still kept, each in its longest form.
  std::vector<bool> kept(status.fields.size(), true);
  auto line = [&] {
    std::string text(status.program);
    const char* separator = ": ";
    for (std::size_t f = 0; f < status.fields.size(); ++f) {
      if (kept[f] && !status.fields[f].forms.empty()) {
        text += separator;
        text += status.fields[f].forms.front();
        separator = ", ";
      }
    }
    return text;
  };
  for (std::size_t f = status.fields.size();; --f) {
    if (std::string text = line(); text.size() <= width) {
      return text;
    }
    // Steps over the field to keep. With three fields and most_useful 1, field 2 goes first, then
    // f moves from 2 to 1 and field 0 goes.
    while (f > 0 && f - 1 == status.most_useful) {
      --f;
    }
    if (f == 0) {
      break;
    }
    kept[f - 1] = false;
  }
  if (status.most_useful < status.fields.size()) {
    for (const std::string& form : status.fields[status.most_useful].forms) {
      if (form.size() <= width) {
        return form;
      }
    }
  }
  return std::string(status.program.substr(0, width));
}

}  // namespace platform
