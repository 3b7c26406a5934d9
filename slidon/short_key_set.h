// The visited set of a search whose keys all have one length of at most 16 characters, as
// the key of every board up to 4 by 4 has: a key's packed bytes fit one 64-bit word, and a
// slot is that word alone, since every key of a search is an arrangement of the same cells
// and so of the same length. The table is cut into 16 parts by the top bits of the hash, each
// resolved by linear probing and doubling on its own, so that a growth holds at most a
// sixteenth of the table twice.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "slidon/huge_page_allocator.h"
#include "slidon/packed_key.h"

namespace slidon {

class ShortKeySet {
 public:
  static constexpr std::size_t most_characters = 16;

  // A set of keys of `length` characters, at most `most_characters`.
  explicit ShortKeySet(std::size_t length);

  // Starts fetching the slot where `key` would be toward the cache and returns its hash, as
  // `KeySet::prefetch` does.
  std::uint64_t prefetch(const PackedKey& key) const;
  // Adds `key`, of the set's length, with the hash `prefetch` gave; false when it was there.
  bool insert(const PackedKey& key, std::uint64_t hash);
  bool contains(const PackedKey& key, std::uint64_t hash) const;
  bool insert(const PackedKey& key) { return insert(key, prefetch(key)); }
  bool contains(const PackedKey& key) const { return contains(key, prefetch(key)); }
  std::size_t size() const { return size_; }

 private:
  // No key packs to it: its nibbles would be code 15, and codes go up to 10.
  static constexpr std::uint64_t free_slot = ~std::uint64_t{0};
  static constexpr unsigned part_bits = 4;

  struct Part {
    std::vector<std::uint64_t, HugePageAllocator<std::uint64_t>> slots;  // a power of two
    std::size_t size = 0;                                                // at most 3/4 of the slots
  };

  // The key's packed bytes as one word, zero past them.
  std::uint64_t word_of(const PackedKey& key) const;
  static std::uint64_t hash_of(std::uint64_t word);
  const Part& part_of(std::uint64_t hash) const { return parts_[hash >> (64 - part_bits)]; }
  Part& part_of(std::uint64_t hash) { return parts_[hash >> (64 - part_bits)]; }
  // The slot of `part` that holds `word`, or the free slot where it would go.
  static std::size_t find(const Part& part, std::uint64_t word, std::uint64_t hash);
  static void grow(Part& part);

  std::array<Part, std::size_t{1} << part_bits> parts_;
  std::size_t length_;
  std::size_t size_ = 0;
};

}  // namespace slidon
