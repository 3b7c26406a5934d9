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
  // Each part starts with 256 homes, 16,384 in all, which hold about 10,000 keys before the
  // part of the largest share grows: most searches of a 3 by 3 board never grow the set, at
  // 100 KiB of slots for their keys (230 KiB for a 4 by 4 board's).
  for (Part& part : parts_) {
    part = free_part(first_bytes);
  }
}

ShortKeySet::Part ShortKeySet::free_part(std::size_t bytes) const {
  Part part;
  part.slots = (bytes - read_bytes) / stride_;
  part.homes = part.slots - std::max(least_spare, part.slots / 128);
  part.bytes.assign(bytes, free_byte);
  return part;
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
  const std::uint32_t order = order_of(hash);
  Part* part = &part_of(hash);
  Found found = find(*part, word, order);
  if (found.held) {
    return false;
  }
  // The keys from the key's place to the first free slot move one slot on: that slot must not
  // be the last one, which stays free.
  std::size_t end = found.index;
  while (*slot(*part, end) != free_byte) {
    ++end;
  }
  if ((part->size + 1) * 8 > part->homes * full_eighths || end + 1 == part->slots) {
    grow(*part);
    found = find(*part, word, order);
    for (end = found.index; *slot(*part, end) != free_byte;) {
      ++end;
    }
  }
  unsigned char* const place = slot(*part, found.index);
  std::memmove(place + stride_, place, (end - found.index) * stride_);
  put(place, word);
  ++part->size;
  ++size_;
  return true;
}

void ShortKeySet::grow(Part& part) const {
  for (std::size_t bytes = part.bytes.size() * 2;; bytes *= 2) {
    Part larger = free_part(bytes);
    if (move_keys(part, larger)) {
      larger.size = part.size;
      part = std::move(larger);
      return;
    }
  }
}

bool ShortKeySet::move_keys(const Part& from, Part& into) const {
  // The keys lie in order, so each goes to its new home, or just after the key moved before it
  // when that one is there already; the keys are distinct, so none is compared.
  std::size_t next = 0;
  for (std::size_t k = 0; k < from.slots; ++k) {
    const unsigned char* held = slot(from, k);
    if (*held == free_byte) {
      continue;
    }
    const Word word = word_in(held);
    const std::size_t i = std::max(next, home(into.homes, order_of(hash_of(word))));
    if (i + 1 >= into.slots) {
      return false;
    }
    put(slot(into, i), word);
    next = i + 1;
  }
  return true;
}

}  // namespace slidon
