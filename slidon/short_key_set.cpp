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
  // Each part starts with 256 slots, 16,384 in all, which hold about 9,000 keys before the
  // part of the largest share grows: most searches of a 3 by 3 board never grow the set, at
  // 80 KiB of slots for their keys (180 KiB for a 4 by 4 board's).
  for (Part& part : parts_) {
    part.slots = 256;
    part.bytes = free_slots(part.slots);
  }
}

std::vector<unsigned char, HugePageAllocator<unsigned char>> ShortKeySet::free_slots(
    std::size_t slots) const {
  return decltype(Part::bytes)(slots * stride_ + read_bytes, free_byte);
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

std::size_t ShortKeySet::slot_count() const {
  std::size_t count = 0;
  for (const Part& part : parts_) {
    count += part.slots;
  }
  return count;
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
