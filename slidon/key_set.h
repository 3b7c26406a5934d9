// The visited set of the search: a set of board keys (`PackedKey`) with exact equality.
//
// The table holds one 16-byte slot per key and is resolved by linear probing. A key of at
// most 24 characters, such as that of any board up to 4 by 4, is kept whole in its slot, so
// a lookup touches one slot. A longer key's bytes go into one growing buffer, and its slot
// holds where they start and part of its hash.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "slidon/huge_page_allocator.h"
#include "slidon/packed_key.h"

namespace slidon {

class KeySet {
 public:
  // Adds `key`; false when the set already held it.
  bool insert(const PackedKey& key) { return insert(key, prefetch(key)); }
  bool contains(const PackedKey& key) const { return contains(key, prefetch(key)); }
  // Starts fetching the first slot of `key` toward the cache and returns its hash: looking
  // up several keys, a caller can start every fetch before the first lookup waits for its
  // slot.
  std::uint64_t prefetch(const PackedKey& key) const;
  // As above, with the hash that `prefetch` gave for `key`.
  bool insert(const PackedKey& key, std::uint64_t hash);
  bool contains(const PackedKey& key, std::uint64_t hash) const;
  std::size_t size() const { return size_; }

 private:
  static constexpr std::size_t inline_bytes = 12;
  static constexpr std::uint32_t unused = UINT32_MAX;  // the length of a free slot

  struct Slot {
    // The packed key itself, padded with zeros, when it fits; otherwise the offset of its
    // bytes in `bytes_` (8 bytes) and the high half of its hash (4 bytes).
    std::array<std::uint8_t, inline_bytes> data{};
    std::uint32_t length = unused;  // the key's count of characters
  };
  // Four slots to a 64-byte cache line, so that a probe of a few slots touches one line.
  static_assert(sizeof(Slot) == 16, "a slot is a quarter of a cache line");
  static_assert(inline_bytes >= sizeof(std::uint64_t) + sizeof(std::uint32_t),
                "a slot's data holds a long key's offset and tag");

  static bool fits_inline(std::size_t length) { return (length + 1) / 2 <= inline_bytes; }
  // The slot that holds `key`, or the free slot where it would go.
  std::size_t find(const PackedKey& key, std::uint64_t hash) const;
  // The packed bytes of the key in `slot`.
  std::string_view bytes_of(const Slot& slot) const;
  void grow();

  using Table = std::vector<Slot, HugePageAllocator<Slot>>;
  Table slots_ = Table(16);  // a power of two, at most 3/4 used
  std::string bytes_;
  std::size_t size_ = 0;
};

}  // namespace slidon
