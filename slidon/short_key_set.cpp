#include "slidon/short_key_set.h"

#include <cassert>
#include <cstring>

#include "slidon/hash_mix.h"

namespace slidon {

ShortKeySet::ShortKeySet(std::size_t length) : length_(length) {
  assert(length <= most_characters);
  for (Part& part : parts_) {
    part.slots.assign(16, slot_of({free_low, 0}));
  }
}

ShortKeySet::Word ShortKeySet::word_in(const Slot& slot) {
  Word word;
  std::memcpy(&word.low, slot.data.data(), sizeof word.low);
  std::memcpy(&word.high, slot.data.data() + 2, sizeof word.high);
  return word;
}

ShortKeySet::Slot ShortKeySet::slot_of(const Word& word) {
  Slot slot{};
  std::memcpy(slot.data.data(), &word.low, sizeof word.low);
  std::memcpy(slot.data.data() + 2, &word.high, sizeof word.high);
  return slot;
}

ShortKeySet::Word ShortKeySet::word_of(const PackedKey& key) const {
  assert(key.length() == length_ && "every key of a search has one length");
  std::array<char, 12> bytes{};
  std::memcpy(bytes.data(), key.bytes().data(), key.bytes().size());
  Word word;
  std::memcpy(&word.low, bytes.data(), sizeof word.low);
  std::memcpy(&word.high, bytes.data() + sizeof word.low, sizeof word.high);
  return word;
}

std::uint64_t ShortKeySet::hash_of(const Word& word) {
  // The two words mixed by a multiplication, then the final mix of a 64-bit MurmurHash3:
  // every bit of the key moves every bit of the hash, the top ones that choose the part
  // among them.
  std::uint64_t h = (word.low ^ 0x9E37'79B9'7F4A'7C15U) * 0xBF58'476D'1CE4'E5B9U;
  h ^= h >> 31;
  return mixed(h ^ word.high);
}

std::size_t ShortKeySet::find(const Part& part, const Word& word, std::uint64_t hash) {
  const std::size_t mask = part.slots.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const Word held = word_in(part.slots[i]);
    if (held == word || held.low == free_low) {
      return i;
    }
  }
}

std::size_t ShortKeySet::slot_count() const {
  std::size_t count = 0;
  for (const Part& part : parts_) {
    count += part.slots.size();
  }
  return count;
}

std::uint64_t ShortKeySet::prefetch(const PackedKey& key) const {
  const std::uint64_t hash = hash_of(word_of(key));
  const Part& part = part_of(hash);
  __builtin_prefetch(&part.slots[hash & (part.slots.size() - 1)]);
  return hash;
}

bool ShortKeySet::contains(const PackedKey& key, std::uint64_t hash) const {
  const Part& part = part_of(hash);
  return !free(part.slots[find(part, word_of(key), hash)]);
}

bool ShortKeySet::insert(const PackedKey& key, std::uint64_t hash) {
  const Word word = word_of(key);
  Part& part = part_of(hash);
  std::size_t i = find(part, word, hash);
  if (!free(part.slots[i])) {
    return false;
  }
  if ((part.size + 1) * 4 > part.slots.size() * 3) {
    grow(part);
    i = find(part, word, hash);
  }
  part.slots[i] = slot_of(word);
  ++part.size;
  ++size_;
  return true;
}

void ShortKeySet::grow(Part& part) {
  // Every key of the part goes to its place in a part twice the size; the keys are distinct,
  // so the probe compares none of them.
  decltype(Part::slots) larger(part.slots.size() * 2, slot_of({free_low, 0}));
  const std::size_t mask = larger.size() - 1;
  for (const Slot& slot : part.slots) {
    if (!free(slot)) {
      std::size_t i = hash_of(word_in(slot)) & mask;
      while (!free(larger[i])) {
        i = (i + 1) & mask;
      }
      larger[i] = slot;
    }
  }
  part.slots.swap(larger);
}

}  // namespace slidon
