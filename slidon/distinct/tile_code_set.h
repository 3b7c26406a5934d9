// The visited set of a search over boards of distinct tiles with many codes (`TileCode`): it
// maps each expanded board's code, below 2^44, to the last move of the node expanded on it, in
// 4 bytes a board.
//
// A code goes through a mix that is one to one on 44 bits (`mix`): its top 15 bits choose one
// of 32,768 parts, and the part a slot is in implies them, so a slot keeps only the other 29,
// plus 1, above the 2 bits of the move: a slot is never 0, and 0 is the free slot. A new part
// needs no fill then, as the pages the system hands out are zero.
//
// In a part, a code's home is its 29 bits scaled to the part's homes, and the codes lie in the
// order of those bits, each at its home or after it with no free slot between: a lookup goes
// from the home and stops at the code, at a free slot or at a greater code. The slots go on
// past the homes by a spare run whose last slot is always free, so that no run wraps around. A
// part grows by a quarter when its homes are 9/10 full, or when a run would reach its last
// slot; it moves its codes in order, and holds them twice only for that while. With parts of
// some hundreds of codes the parts grow at about the same time, so small steps keep the slots
// near 1.25 times the codes.
//
// A part's header is 8 bytes, its slots' address and its homes, so that the headers take
// 256 KiB, which the processor's second-level cache holds: a lookup's one miss is its slot.
// The codes a part holds are counted apart, as only an insert reads them. A part has at most
// 65,535 homes: past about 1.9 billion codes the set is out of memory.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "slidon/direction.h"
#include "slidon/distinct/tile_code.h"

namespace slidon {

namespace test {
struct TileCodeSetProbes;
}  // namespace test

class TileCodeSet {
 public:
  static constexpr unsigned code_bits = 44;
  static constexpr unsigned part_bits = 15;
  static constexpr unsigned rest_bits = code_bits - part_bits;
  static constexpr unsigned direction_bits = 2;
  static_assert(rest_bits + 1 + direction_bits <= 32,
                "a code's rest, plus 1, and a move fill a slot");
  static constexpr std::uint64_t most_codes = std::uint64_t{1} << code_bits;
  // A part's homes are full at this share of them: it grows before it holds more codes.
  static constexpr std::size_t full_tenths = 9;
  static constexpr std::uint32_t most_homes = 0xFFFF;
  // The most codes a part holds: 9/10 of its most homes.
  static constexpr std::size_t most_in_part = std::size_t{most_homes} * full_tenths / 10;

  TileCodeSet() : parts_(part_count), sizes_(part_count) {}
  TileCodeSet(const TileCodeSet&) = delete;
  TileCodeSet& operator=(const TileCodeSet&) = delete;
  ~TileCodeSet();

  // The mix of a code below `most_codes`, one to one: every bit moves the top ones.
  static std::uint64_t mix(std::uint64_t code) {
    // Shifts right with exclusive-or and multiplications by odd numbers, each modulo 2^44, are
    // each one to one, and so is their sequence.
    constexpr std::uint64_t mask = most_codes - 1;
    std::uint64_t x = code;
    x ^= x >> 23;
    x = (x * 0x9E3'7797'F4A7'C15U) & mask;
    x ^= x >> 21;
    x = (x * 0xBF5'8476'D1CE'4E5BU) & mask;
    x ^= x >> 22;
    return x;
  }

  // Starts fetching the slot where `key` would be toward the cache, and returns its code
  // mixed, by which the other calls find it.
  std::uint64_t prefetch(const TileKey& key) const {
    assert(key.code < most_codes);
    const std::uint64_t mixed = mix(key.code);
    const Part& part = part_of(mixed);
    if (std::uint32_t* slots = part.slots()) {
      __builtin_prefetch(slots + home(part.homes(), rest_of(mixed)));
    }
    return mixed;
  }
  // Records the code mixed as `mixed` with `direction`, the last move of the node expanded on
  // its board; false, and nothing changed, when it was there. `Init` is kept as another move:
  // the root's is never read back.
  bool insert(std::uint64_t mixed, Direction direction);
  bool contains(std::uint64_t mixed) const { return find(part_of(mixed), rest_of(mixed)).held; }
  // The move recorded for the code mixed as `mixed`; nothing when it is not there.
  std::optional<Direction> direction(std::uint64_t mixed) const;
  std::size_t size() const { return size_; }
  // The slots of all the parts, free or not.
  std::size_t slot_count() const;

 private:
  friend struct test::TileCodeSetProbes;

  static constexpr std::size_t part_count = std::size_t{1} << part_bits;
  static constexpr std::uint32_t rest_mask = (std::uint32_t{1} << rest_bits) - 1;
  // The homes of a part as it starts, and the fewest slots past its homes.
  static constexpr std::uint32_t first_homes = 16;
  static constexpr std::uint32_t least_spare = 16;

  // A part's header: the address of its slots, `homes` and the spare run after them, in the
  // low 48 bits, which hold every address a process is given, and its homes in the top 16.
  class Part {
   public:
    std::uint32_t* slots() const {
      return reinterpret_cast<std::uint32_t*>(bits_ & address_mask);  // NOLINT: the header's bits
    }
    std::uint32_t homes() const { return static_cast<std::uint32_t>(bits_ >> address_bits); }
    void set(std::uint32_t* slots, std::uint32_t homes) {
      const auto address = reinterpret_cast<std::uintptr_t>(slots);  // NOLINT: as above
      assert((address & ~address_mask) == 0 && homes <= most_homes);
      bits_ = address | std::uint64_t{homes} << address_bits;
    }

   private:
    std::uint64_t bits_ = 0;
  };
  static constexpr unsigned address_bits = 48;
  static constexpr std::uint64_t address_mask = (std::uint64_t{1} << address_bits) - 1;
  static_assert(sizeof(Part) == 8 && sizeof(std::uintptr_t) == 8, "an address and the homes");

  static std::uint32_t rest_of(std::uint64_t mixed) {
    return static_cast<std::uint32_t>(mixed) & rest_mask;
  }
  static std::uint32_t slot_of(std::uint32_t rest, Direction direction) {
    return (rest + 1) << direction_bits | (static_cast<std::uint32_t>(direction) & 3U);
  }
  static std::uint32_t rest_in(std::uint32_t slot) { return (slot >> direction_bits) - 1; }
  // The home of a code of rest `rest` among `homes`: a greater rest never has an earlier one.
  static std::size_t home(std::uint32_t homes, std::uint32_t rest) {
    return static_cast<std::size_t>((std::uint64_t{rest} * homes) >> rest_bits);
  }
  // The slots of a part of `homes` homes: the homes and the spare run.
  static std::size_t slots_for(std::uint32_t homes) {
    return homes + (homes / 128 > least_spare ? homes / 128 : least_spare);
  }
  const Part& part_of(std::uint64_t mixed) const { return parts_[mixed >> rest_bits]; }
  Part& part_of(std::uint64_t mixed) { return parts_[mixed >> rest_bits]; }

  struct Found {
    std::size_t index;
    bool held;
  };
  // Where the code of rest `rest` is in `part`, or where it would go.
  static Found find(const Part& part, std::uint32_t rest) {
    const std::uint32_t* slots = part.slots();
    if (slots == nullptr) {
      return {0, false};
    }
    // The last slot is free, so the walk ends within the part.
    for (std::size_t i = home(part.homes(), rest);; ++i) {
      const std::uint32_t slot = slots[i];
      if (slot == 0 || rest_in(slot) > rest) {
        return {i, false};
      }
      if (rest_in(slot) == rest) {
        return {i, true};
      }
    }
  }
  // `part` with more homes, its codes moved in order.
  static void grow(Part& part);

  // On the heap: a search's frame is small, and may run on a small stack.
  std::vector<Part> parts_;
  std::vector<std::uint32_t> sizes_;  // the codes each part holds
  std::size_t size_ = 0;
};

}  // namespace slidon
