// The visited set of a search whose keys all have one length of at most 24 characters, as
// the key of every board up to 4 by 4 has: a key's packed bytes fit 12 bytes, and a slot is
// those bytes alone, as many as the key has (11 for a 4 by 4 board, 5 for a 3 by 3 one),
// since every key of a search is an arrangement of the same cells and so of the same length.
//
// The table is cut into 64 parts by the top bits of the hash. In a part, a key's home slot is
// its hash's low 32 bits scaled to the part's homes, so that homes follow the hash's order, and
// the keys lie in that order, each at its home or after it with no free slot between: a lookup
// goes from the home and stops at a free slot or at a key of greater order, so that it reads
// about as many slots whether the key is there or not, and an insert shifts the keys after its
// place one slot on. The slots go on past the homes by a spare run, with the last slot always
// free, so that a key's run never wraps around.
//
// A part's bytes are a power of two, so that a part of 2 MiB or more fills whole huge pages
// and no lookup lands in a small page. A part doubles its bytes when its homes are 9/10 full,
// or when its last run would reach the last slot, and a growth moves its keys in order, each to
// its new home or just after the key before it. A growth holds one part twice, at most about a
// fortieth of the table. The parts take unequal
// shares of the hashes, part i one in proportion to 2^(i/64), so that they double one at a time
// at points spread evenly across each doubling of the whole set rather than all at once: each
// part's homes are between 9/20 and 9/10 full and their fills are spread evenly on a log scale,
// which keeps the set's slots near 1.6 times its keys at any size (17.6 bytes a key on a 4 by 4
// board), where parts of one share would swing it between 1.11 and 2.22 times. Up to 9/10 a
// lookup stays short, since keys in order end it at the first key past its place: beyond, the
// inserts' shifts lengthen and a search slows.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "slidon/hash_mix.h"
#include "slidon/huge_page_allocator.h"
#include "slidon/packed_key.h"

namespace slidon {

namespace test {
struct ShortKeySetProbes;
}  // namespace test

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
  // The slots of all the parts, free or not.
  std::size_t slot_count() const;

 private:
  // The tests count the probes of the keys held by finding each again from its hash's slot;
  // a set whose hashes are spread badly gives the same answers, only slower.
  friend struct test::ShortKeySetProbes;

  // A key's packed bytes, zero past them, as two words: its first eight bytes and the four
  // after them.
  struct Word {
    std::uint64_t low = 0;
    std::uint32_t high = 0;
    friend bool operator==(const Word&, const Word&) = default;
  };
  static_assert((most_characters + 1) / 2 <= sizeof(Word::low) + sizeof(Word::high),
                "a key's bytes fit the two words");
  // A slot is read as the two words at once, which may run past a short slot into the next
  // one, or past the last slot: a part's bytes have this many to spare at their end.
  static constexpr std::size_t read_bytes = sizeof(Word::low) + sizeof(Word::high);
  // The first byte of a free slot. No key starts with it: it would be codes 15 and 15, and
  // codes go up to 10; the empty key packs to a byte 0.
  static constexpr unsigned char free_byte = 0xFF;
  static constexpr std::size_t part_count = 64;
  // The hash's top bits that choose a part, through `part_of_share`.
  static constexpr unsigned share_bits = 12;
  static constexpr std::size_t share_count = std::size_t{1} << share_bits;
  // The part of each value of the top bits: part i takes about share_count * w(i) / sum(w) of
  // them, with w(i) = 2^(i / part_count), in order.
  static constexpr std::array<std::uint8_t, share_count> part_of_share = [] {
    static_assert(part_count <= 256, "a part's number fits a byte");
    constexpr double ratio = 1.0108892860517004;  // 2^(1/64)
    static_assert(part_count == 64, "the ratio is the 64th root of 2");
    std::array<double, part_count + 1> bounds{};  // the weights' sums before each part
    double weight = 1;
    for (std::size_t i = 0; i < part_count; ++i, weight *= ratio) {
      bounds[i + 1] = bounds[i] + weight;
    }
    std::array<std::uint8_t, share_count> parts{};
    std::size_t part = 0;
    for (std::size_t share = 0; share < share_count; ++share) {
      const double middle = (static_cast<double>(share) + 0.5) / share_count * bounds[part_count];
      while (bounds[part + 1] <= middle) {
        ++part;
      }
      parts[share] = static_cast<std::uint8_t>(part);
    }
    return parts;
  }();

  // A part's homes are full at this share of them: it grows before it holds more keys.
  static constexpr std::size_t full_tenths = 9;
  // The bytes of a part as it starts, and the fewest slots past its homes.
  static constexpr std::size_t first_bytes = 4096;
  static constexpr std::size_t least_spare = 16;

  struct Part {
    // A power of two: `slots` slots of `stride_` bytes, then at least `read_bytes` to spare.
    std::vector<unsigned char, HugePageAllocator<unsigned char>> bytes;
    std::size_t homes = 0;  // the slots that are some key's home
    std::size_t slots = 0;  // the homes and the spare run after them
    std::size_t size = 0;   // at most 9/10 of the homes
  };

  // A part of `bytes` bytes, its slots free: as many slots as fit, of which a 128th, and at
  // least `least_spare`, are past the homes.
  Part free_part(std::size_t bytes) const;
  // The order of a key by its hash: the bits that choose its home.
  static std::uint32_t order_of(std::uint64_t hash) { return static_cast<std::uint32_t>(hash); }
  // The home of a key of order `order` among `homes`: the order scaled, so that a greater order
  // never has an earlier home.
  static std::size_t home(std::size_t homes, std::uint32_t order) {
    return static_cast<std::size_t>((std::uint64_t{order} * homes) >> 32);
  }
  Word word_in(const unsigned char* slot) const;
  void put(unsigned char* slot, const Word& word) const;
  Word word_of(const PackedKey& key) const;
  static std::uint64_t hash_of(const Word& word);
  const Part& part_of(std::uint64_t hash) const {
    return parts_[part_of_share[hash >> (64 - share_bits)]];
  }
  Part& part_of(std::uint64_t hash) { return parts_[part_of_share[hash >> (64 - share_bits)]]; }
  // Slot `i` of `part`.
  const unsigned char* slot(const Part& part, std::size_t i) const {
    return part.bytes.data() + i * stride_;
  }
  unsigned char* slot(Part& part, std::size_t i) const { return part.bytes.data() + i * stride_; }
  // Where `word`, of order `order`, is in `part`: the index of its slot, or of the slot where
  // it would go, and whether it is there.
  struct Found {
    std::size_t index;
    bool held;
  };
  Found find(const Part& part, const Word& word, std::uint32_t order) const;
  // The first free slot of `part` from slot `i` on.
  std::size_t free_from(const Part& part, std::size_t i) const;
  // `part` with twice the bytes, its keys moved in order.
  void grow(Part& part) const;

  std::array<Part, part_count> parts_;
  [[maybe_unused]] std::size_t length_;  // that of every key, checked in debug builds
  std::size_t stride_;                   // the bytes of a key, and of a slot; at least 1
  // What of the two words read from a slot is the slot's own.
  std::uint64_t low_mask_;
  std::uint32_t high_mask_;
  std::size_t size_ = 0;
};

// The lookups, inline: the search makes several for every board.

inline ShortKeySet::Word ShortKeySet::word_in(const unsigned char* slot) const {
  Word word;
  std::memcpy(&word.low, slot, sizeof word.low);
  std::memcpy(&word.high, slot + sizeof word.low, sizeof word.high);
  word.low &= low_mask_;
  word.high &= high_mask_;
  return word;
}

inline ShortKeySet::Word ShortKeySet::word_of(const PackedKey& key) const {
  assert(key.length() == length_ && "every key of a search has one length");
  static_assert(PackedKey::least_room >= read_bytes, "a key's two words can be read whole");
  return word_in(reinterpret_cast<const unsigned char*>(key.room()));
}

inline std::uint64_t ShortKeySet::hash_of(const Word& word) {
  // The two words mixed by a multiplication, then the final mix of a 64-bit MurmurHash3:
  // every bit of the key moves every bit of the hash, the top ones that choose the part
  // among them.
  std::uint64_t h = (word.low ^ 0x9E37'79B9'7F4A'7C15U) * 0xBF58'476D'1CE4'E5B9U;
  h ^= h >> 31;
  return mixed(h ^ word.high);
}

inline ShortKeySet::Found ShortKeySet::find(const Part& part, const Word& word,
                                             std::uint32_t order) const {
  // The last slot is free, so the walk ends within the part.
  for (std::size_t i = home(part.homes, order);; ++i) {
    const unsigned char* held = slot(part, i);
    if (*held == free_byte) {
      return {i, false};
    }
    const Word there = word_in(held);
    if (there == word) {
      return {i, true};
    }
    if (order_of(hash_of(there)) > order) {
      return {i, false};
    }
  }
}

inline std::uint64_t ShortKeySet::prefetch(const PackedKey& key) const {
  const std::uint64_t hash = hash_of(word_of(key));
  const Part& part = part_of(hash);
  __builtin_prefetch(slot(part, home(part.homes, order_of(hash))));
  return hash;
}

inline bool ShortKeySet::contains(const PackedKey& key, std::uint64_t hash) const {
  return find(part_of(hash), word_of(key), order_of(hash)).held;
}

}  // namespace slidon
