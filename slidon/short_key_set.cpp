#include "slidon/short_key_set.h"

#include <cassert>
#include <cstring>

namespace slidon {

ShortKeySet::ShortKeySet(std::size_t length) : length_(length) {
  assert(length <= most_characters);
  for (Part& part : parts_) {
    part.slots.assign(16, free_slot);
  }
}

std::uint64_t ShortKeySet::word_of(const PackedKey& key) const {
  assert(key.length() == length_ && "every key of a search has one length");
  std::uint64_t word = 0;
  std::memcpy(&word, key.bytes().data(), key.bytes().size());
  return word;
}

std::uint64_t ShortKeySet::hash_of(std::uint64_t word) {
  // The final mix of a 64-bit MurmurHash3: every bit of the word moves every bit of the hash,
  // the top ones that choose the part among them.
  std::uint64_t h = word ^ 0x9E37'79B9'7F4A'7C15U;
  h ^= h >> 33;
  h *= 0xFF51'AFD7'ED55'8CCDU;
  h ^= h >> 33;
  h *= 0xC4CE'B9FE'1A85'EC53U;
  h ^= h >> 33;
  return h;
}

std::size_t ShortKeySet::find(const Part& part, std::uint64_t word, std::uint64_t hash) {
  const std::size_t mask = part.slots.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    if (part.slots[i] == word || part.slots[i] == free_slot) {
      return i;
    }
  }
}

std::uint64_t ShortKeySet::prefetch(const PackedKey& key) const {
  const std::uint64_t hash = hash_of(word_of(key));
  const Part& part = part_of(hash);
  __builtin_prefetch(&part.slots[hash & (part.slots.size() - 1)]);
  return hash;
}

bool ShortKeySet::contains(const PackedKey& key, std::uint64_t hash) const {
  const Part& part = part_of(hash);
  return part.slots[find(part, word_of(key), hash)] != free_slot;
}

bool ShortKeySet::insert(const PackedKey& key, std::uint64_t hash) {
  const std::uint64_t word = word_of(key);
  Part& part = part_of(hash);
  std::size_t i = find(part, word, hash);
  if (part.slots[i] != free_slot) {
    return false;
  }
  if ((part.size + 1) * 4 > part.slots.size() * 3) {
    grow(part);
    i = find(part, word, hash);
  }
  part.slots[i] = word;
  ++part.size;
  ++size_;
  return true;
}

void ShortKeySet::grow(Part& part) {
  // Every key of the part goes to its place in a part twice the size; the keys are distinct,
  // so the probe compares none of them.
  decltype(Part::slots) larger(part.slots.size() * 2, free_slot);
  const std::size_t mask = larger.size() - 1;
  for (const std::uint64_t word : part.slots) {
    if (word != free_slot) {
      std::size_t i = hash_of(word) & mask;
      while (larger[i] != free_slot) {
        i = (i + 1) & mask;
      }
      larger[i] = word;
    }
  }
  part.slots.swap(larger);
}

}  // namespace slidon
