#include "slidon/distinct/tile_code_set.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace slidon {
namespace {

// Memory that cannot be had is handled as `operator new` handles it: the installed handler is
// called and the allocation tried again, and with no handler `std::bad_alloc` is thrown.
void out_of_memory() {
  const std::new_handler handler = std::get_new_handler();
  if (handler == nullptr) {
    throw std::bad_alloc();
  }
  handler();
}

// Zeroed slots: the free slot is 0, so fresh pages from the system are ready as they come.
std::uint32_t* zeroed_slots(std::size_t count) {
  for (;;) {
    if (void* slots = std::calloc(count, sizeof(std::uint32_t))) {
      return static_cast<std::uint32_t*>(slots);
    }
    out_of_memory();
  }
}

}  // namespace

TileCodeSet::~TileCodeSet() {
  for (const Part& part : parts_) {
    std::free(part.slots());
  }
}

bool TileCodeSet::insert(std::uint64_t mixed, Direction direction) {
  Part& part = part_of(mixed);
  std::uint32_t& size = sizes_[mixed >> rest_bits];
  const std::uint32_t rest = rest_of(mixed);
  if ((std::size_t{size} + 1) * 10 > std::size_t{part.homes()} * full_tenths) {
    grow(part);
  }
  for (;;) {
    const Found found = find(part, rest);
    if (found.held) {
      return false;
    }
    std::uint32_t* slots = part.slots();
    std::size_t end = found.index;
    while (slots[end] != 0) {
      ++end;
    }
    if (end + 1 < slots_for(part.homes())) {
      std::memmove(slots + found.index + 1, slots + found.index,
                   (end - found.index) * sizeof(std::uint32_t));
      slots[found.index] = slot_of(rest, direction);
      ++size;
      ++size_;
      return true;
    }
    // The last slot stays free: the part grows first.
    grow(part);
  }
}

std::optional<Direction> TileCodeSet::direction(std::uint64_t mixed) const {
  const Part& part = part_of(mixed);
  const Found found = find(part, rest_of(mixed));
  if (!found.held) {
    return std::nullopt;
  }
  return static_cast<Direction>(part.slots()[found.index] & ((1U << direction_bits) - 1));
}

std::size_t TileCodeSet::slot_count() const {
  std::size_t count = 0;
  for (const Part& part : parts_) {
    count += part.slots() != nullptr ? slots_for(part.homes()) : 0;
  }
  return count;
}

void TileCodeSet::grow(Part& part) {
  const std::uint32_t old_homes = part.homes();
  std::uint32_t homes = old_homes == 0 ? first_homes : old_homes + old_homes / 4;
  for (;;) {
    homes = std::min(homes, most_homes);
    if (homes <= old_homes) {
      out_of_memory();  // the part is at its most homes: the set holds no more
      continue;
    }
    const std::size_t count = slots_for(homes);
    std::uint32_t* slots = zeroed_slots(count);
    // Each code at its new home, or just after the code before it.
    std::size_t next = 0;
    bool fits = true;
    if (const std::uint32_t* old = part.slots()) {
      for (std::size_t i = 0, end = slots_for(old_homes); i < end && fits; ++i) {
        if (old[i] != 0) {
          const std::size_t at = std::max(next, home(homes, rest_in(old[i])));
          fits = at + 1 < count;
          if (fits) {
            slots[at] = old[i];
            next = at + 1;
          }
        }
      }
    }
    if (fits) {
      std::free(part.slots());
      part.set(slots, homes);
      return;
    }
    std::free(slots);
    homes += homes / 4;
  }
}

}  // namespace slidon
