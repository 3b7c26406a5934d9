#include "slidon/short_key_set.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "slidon/hash_mix.h"

namespace slidon {

ShortKeySet::ShortKeySet(std::size_t length)
    : length_(length), stride_(std::max<std::size_t>(1, (length + 1) / 2)) {
  assert(length <= most_characters);
  const std::size_t low_bytes = std::min(stride_, sizeof(Word::low));
  const std::size_t high_bytes = stride_ - low_bytes;
  low_mask_ = low_bytes == sizeof(Word::low) ? ~std::uint64_t{0}
                                             : (std::uint64_t{1} << (8 * low_bytes)) - 1;
  high_mask_ = high_bytes == sizeof(Word::high)
                   ? ~std::uint32_t{0}
                   : static_cast<std::uint32_t>((std::uint64_t{1} << (8 * high_bytes)) - 1);
  for (Part& part : parts_) {
    part.slots = 16;
    part.bytes = free_slots(part.slots);
  }
}

std::vector<unsigned char, HugePageAllocator<unsigned char>> ShortKeySet::free_slots(
    std::size_t slots) const {
  return decltype(Part::bytes)(slots * stride_ + read_bytes, free_byte);
}

ShortKeySet::Word ShortKeySet::word_in(const unsigned char* slot) const {
  Word word;
  std::memcpy(&word.low, slot, sizeof word.low);
  std::memcpy(&word.high, slot + sizeof word.low, sizeof word.high);
  word.low &= low_mask_;
  word.high &= high_mask_;
  return word;
}

void ShortKeySet::put(unsigned char* slot, const Word& word) const {
  // The two words are written whole, with what lies past the slot written back unchanged.
  std::uint64_t low = 0;
  std::uint32_t high = 0;
  std::memcpy(&low, slot, sizeof low);
  std::memcpy(&high, slot + sizeof low, sizeof high);
  low = (low & ~low_mask_) | word.low;
  high = (high & ~high_mask_) | word.high;
  std::memcpy(slot, &low, sizeof low);
  std::memcpy(slot + sizeof low, &high, sizeof high);
}

ShortKeySet::Word ShortKeySet::word_of(const PackedKey& key) const {
  assert(key.length() == length_ && "every key of a search has one length");
  static_assert(PackedKey::least_room >= read_bytes, "a key's two words can be read whole");
  return word_in(reinterpret_cast<const unsigned char*>(key.room()));
}

std::uint64_t ShortKeySet::hash_of(const Word& word) {
  // The two words mixed by a multiplication, then the final mix of a 64-bit MurmurHash3:
  // every bit of the key moves every bit of the hash, the top ones that choose the part
  // among them.
  std::uint64_t h = (word.low ^ 0x9E37'79B9'7F4A'7C15U) * 0xBF58'476D'1CE4'E5B9U;
  h ^= h >> 31;
  return mixed(h ^ word.high);
}

std::size_t ShortKeySet::find(const Part& part, const Word& word, std::uint64_t hash) const {
  const std::size_t mask = part.slots - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const unsigned char* held = slot(part, i);
    if (*held == free_byte || word_in(held) == word) {
      return i;
    }
  }
}

std::size_t ShortKeySet::slot_count() const {
  std::size_t count = 0;
  for (const Part& part : parts_) {
    count += part.slots;
  }
  return count;
}

std::uint64_t ShortKeySet::prefetch(const PackedKey& key) const {
  const std::uint64_t hash = hash_of(word_of(key));
  const Part& part = part_of(hash);
  __builtin_prefetch(slot(part, hash & (part.slots - 1)));
  return hash;
}

bool ShortKeySet::contains(const PackedKey& key, std::uint64_t hash) const {
  const Part& part = part_of(hash);
  return *slot(part, find(part, word_of(key), hash)) != free_byte;
}

bool ShortKeySet::insert(const PackedKey& key, std::uint64_t hash) {
  const Word word = word_of(key);
  Part& part = part_of(hash);
  std::size_t i = find(part, word, hash);
  if (*slot(part, i) != free_byte) {
    return false;
  }
  if ((part.size + 1) * 4 > part.slots * 3) {
    grow(part);
    i = find(part, word, hash);
  }
  put(slot(part, i), word);
  ++part.size;
  ++size_;
  return true;
}

void ShortKeySet::grow(Part& part) const {
  // Every key of the part goes to its place in a part twice the size; the keys are distinct,
  // so the probe compares none of them.
  const std::size_t slots = part.slots * 2;
  auto larger = free_slots(slots);
  const std::size_t mask = slots - 1;
  for (std::size_t k = 0; k < part.slots; ++k) {
    const unsigned char* held = slot(part, k);
    if (*held != free_byte) {
      const Word word = word_in(held);
      std::size_t i = hash_of(word) & mask;
      while (larger[i * stride_] != free_byte) {
        i = (i + 1) & mask;
      }
      put(larger.data() + i * stride_, word);
    }
  }
  part.bytes.swap(larger);
  part.slots = slots;
}

}  // namespace slidon
