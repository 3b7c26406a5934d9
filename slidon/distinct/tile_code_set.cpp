#include "slidon/distinct/tile_code_set.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace slidon {
namespace {

// Zeroed slots: the free slot is 0, so fresh pages from the system are ready as they come.
std::uint32_t* zeroed_slots(std::size_t count) {
  void* slots = std::calloc(count, sizeof(std::uint32_t));
  if (slots == nullptr) {
    throw std::bad_alloc();
  }
  return static_cast<std::uint32_t*>(slots);
}

}  // namespace

void TileCodeSet::Free::operator()(std::uint32_t* slots) const {
  std::free(slots);
}

TileCodeSet::~TileCodeSet() = default;

bool TileCodeSet::insert(std::uint64_t mixed, Direction direction) {
  Part& part = part_of(mixed);
  const std::uint32_t rest = rest_of(mixed);
  if ((std::size_t{part.size} + 1) * 10 > std::size_t{part.homes} * full_tenths) {
    grow(part);
  }
  for (;;) {
    const Found found = find(part, rest);
    if (found.held) {
      return false;
    }
    std::uint32_t* slots = part.slots.get();
    std::size_t end = found.index;
    while (slots[end] != 0) {
      ++end;
    }
    if (end + 1 < slots_for(part.homes)) {
      std::memmove(slots + found.index + 1, slots + found.index,
                   (end - found.index) * sizeof(std::uint32_t));
      slots[found.index] = slot_of(rest, direction);
      ++part.size;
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
  return static_cast<Direction>(part.slots[found.index] & ((1U << direction_bits) - 1));
}

std::size_t TileCodeSet::slot_count() const {
  std::size_t count = 0;
  for (const Part& part : parts_) {
    count += part.slots ? slots_for(part.homes) : 0;
  }
  return count;
}

void TileCodeSet::grow(Part& part) {
  std::uint32_t homes = part.homes == 0 ? first_homes : part.homes + part.homes / 4;
  for (;;) {
    const std::size_t count = slots_for(homes);
    std::unique_ptr<std::uint32_t[], Free> slots(zeroed_slots(count));
    // Each code at its new home, or just after the code before it.
    std::size_t next = 0;
    bool fits = true;
    if (part.slots) {
      const std::uint32_t* old = part.slots.get();
      for (std::size_t i = 0, end = slots_for(part.homes); i < end && fits; ++i) {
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
      part.slots = std::move(slots);
      part.homes = homes;
      return;
    }
    homes += homes / 4;
  }
}

}  // namespace slidon
