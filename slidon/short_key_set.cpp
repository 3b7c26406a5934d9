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
  // Each part starts with 4 KiB, 256 KiB in all, which hold about 33,000 keys of a 3 by 3 board
  // (15,000 of a 4 by 4 board's) before the part of the largest share grows: most searches of
  // a 3 by 3 board never grow the set.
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
  Part& part = part_of(hash);
  Found found = find(part, word, order);
  if (found.held) {
    return false;
  }
  // The keys from the key's place to the first free slot move one slot on: that slot must not
  // be the last one, which stays free.
  std::size_t end = free_from(part, found.index);
  while ((part.size + 1) * 10 > part.homes * full_tenths || end + 1 == part.slots) {
    grow(part);
    found = find(part, word, order);
    end = free_from(part, found.index);
  }
  unsigned char* const place = slot(part, found.index);
  std::memmove(place + stride_, place, (end - found.index) * stride_);
  put(place, word);
  ++part.size;
  ++size_;
  return true;
}

std::size_t ShortKeySet::free_from(const Part& part, std::size_t i) const {
  while (*slot(part, i) != free_byte) {
    ++i;
  }
  return i;
}

void ShortKeySet::grow(Part& part) const {
  // The keys lie in order, so each goes to its new home, or just after the key moved before it
  // when that one is there already; the keys are distinct, so none is compared.
  //
  // None reaches the last slot. Take the keys in order, the k-th at old slot s_k and new slot
  // t_k. If t_k is past its new home, t_k = t_j + (k - j) for the last key j before it that
  // is at its new home h'_j, and s_k >= s_j + (k - j) >= h_j + (k - j), its old home h_j;
  // so t_k <= s_k + h'_j - h_j. A home scales the order, so h'_j - h_j < H' - H + 1 for the
  // homes H and H' of the two parts. The old keys are before the old last slot, so
  // s_k <= H + R - 2, and t_k < H' + R - 1 <= H' + R' - 1, the new last slot, since the new
  // part's spare run R' is no shorter than the old one's R.
  Part larger = free_part(part.bytes.size() * 2);
  assert(larger.homes >= part.homes && larger.slots - larger.homes >= part.slots - part.homes);
  std::size_t next = 0;
  for (std::size_t k = 0; k < part.slots; ++k) {
    const unsigned char* held = slot(part, k);
    if (*held == free_byte) {
      continue;
    }
    const Word word = word_in(held);
    const std::size_t i = std::max(next, home(larger.homes, order_of(hash_of(word))));
    assert(i + 1 < larger.slots && "no key reaches the last slot");
    put(slot(larger, i), word);
    next = i + 1;
  }
  larger.size = part.size;
  part = std::move(larger);
}

}  // namespace slidon
