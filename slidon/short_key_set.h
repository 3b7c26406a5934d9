// The visited set of a search whose keys all have one length of at most 24 characters, as
// the key of every board up to 4 by 4 has: a key's packed bytes fit 12 bytes, and a slot is
// those bytes alone, since every key of a search is an arrangement of the same cells and so
// of the same length. The table is cut into 16 parts by the top bits of the hash, each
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
  static constexpr std::size_t most_characters = 24;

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
  // A key's packed bytes, zero past them, as the two words that a slot holds in 12 bytes.
  struct Word {
    std::uint64_t low = 0;
    std::uint32_t high = 0;
    friend bool operator==(const Word&, const Word&) = default;
  };
  struct Slot {
    std::array<std::uint32_t, 3> data;
  };
  static_assert(sizeof(Slot) == 12, "a slot is a key's 12 bytes and nothing else");
  // No key packs to it: its first nibbles would be code 15, and codes go up to 10.
  static constexpr std::uint64_t free_low = ~std::uint64_t{0};
  static constexpr unsigned part_bits = 4;

  struct Part {
    std::vector<Slot, HugePageAllocator<Slot>> slots;  // a power of two
    std::size_t size = 0;                              // at most 3/4 of the slots
  };

  static Word word_in(const Slot& slot);
  static Slot slot_of(const Word& word);
  static bool free(const Slot& slot) { return word_in(slot).low == free_low; }
  Word word_of(const PackedKey& key) const;
  static std::uint64_t hash_of(const Word& word);
  const Part& part_of(std::uint64_t hash) const { return parts_[hash >> (64 - part_bits)]; }
  Part& part_of(std::uint64_t hash) { return parts_[hash >> (64 - part_bits)]; }
  // The slot of `part` that holds `word`, or the free slot where it would go.
  static std::size_t find(const Part& part, const Word& word, std::uint64_t hash);
  static void grow(Part& part);

  std::array<Part, std::size_t{1} << part_bits> parts_;
  [[maybe_unused]] std::size_t length_;  // that of every key, checked in debug builds
  std::size_t size_ = 0;
};

}  // namespace slidon
