/*
 * Finds and adds packed keys in a table probed slot by slot. The hash's low bits choose the first
 * slot, and `find` steps on until it meets the key or a free slot, which is where `insert` then
 * writes. A hash passed in must be the one `prefetch` gave for the same key, because `grow`
 * computes it again from the stored bytes to place the key. No key is ever removed, so a free slot
 * proves that the key is absent.
 */
#include "slidon/key_set.h"

#include <cstring>

#include "platform/console.h"
#include "slidon/hash_mix.h"

namespace slidon {
namespace {

// A hash of packed bytes and their count of characters: eight bytes at a time, each mixed
// in by a multiplication, then the final mix of a 64-bit MurmurHash3.
std::uint64_t hash_of(std::string_view bytes, std::size_t length) {
  // Keys of 3 and 4 characters both take 2 bytes, so the count goes into the seed to tell them
  // apart.
  std::uint64_t h = 0x9E37'79B9'7F4A'7C15U * (length + 1);
  while (!bytes.empty()) {
    std::uint64_t word = 0;
    const std::size_t n = bytes.size() < 8 ? bytes.size() : 8;
    std::memcpy(&word, bytes.data(), n);
    bytes.remove_prefix(n);
    h = (h ^ word) * 0xBF58'476D'1CE4'E5B9U;
    h ^= h >> 31;
  }
  return mixed(h);
}

// The low bits already chose the slot, so the high half says more about keys that meet there.
std::uint32_t tag_of(std::uint64_t hash) {
  return static_cast<std::uint32_t>(hash >> 32);
}

}  // namespace

std::string_view KeySet::bytes_of(const Slot& slot) const {
  const std::size_t size = (std::size_t{slot.length} + 1) / 2;
  if (fits_inline(slot.length)) {
    return {reinterpret_cast<const char*>(slot.data.data()), size};
  }
  std::uint64_t offset = 0;
  std::memcpy(&offset, slot.data.data(), sizeof offset);
  return std::string_view(bytes_).substr(offset, size);
}

// The loops end only because `insert` keeps at least a quarter of the slots free. With 16 slots
// the mask is 15, and slot 15 is followed by slot 0.
std::size_t KeySet::find(const PackedKey& key, std::uint64_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  const std::size_t length = key.length();
  if (fits_inline(length)) {
    // The key as one 64-bit and one 32-bit word, padded with zeros as a slot holds it.
    std::array<std::uint8_t, inline_bytes> data{};
    std::memcpy(data.data(), key.bytes().data(), key.bytes().size());
    std::uint64_t low = 0;
    std::uint32_t high = 0;
    std::memcpy(&low, data.data(), sizeof low);
    std::memcpy(&high, data.data() + sizeof low, sizeof high);
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
      const Slot& slot = slots_[i];
      if (slot.length == unused) {
        return i;
      }
      std::uint64_t slot_low = 0;
      std::uint32_t slot_high = 0;
      std::memcpy(&slot_low, slot.data.data(), sizeof slot_low);
      std::memcpy(&slot_high, slot.data.data() + sizeof slot_low, sizeof slot_high);
      if (slot.length == length && slot_low == low && slot_high == high) {
        return i;
      }
    }
  }
  const std::uint32_t tag = tag_of(hash);
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (slot.length == unused) {
      return i;
    }
    std::uint32_t slot_tag = 0;
    std::memcpy(&slot_tag, slot.data.data() + sizeof(std::uint64_t), sizeof slot_tag);
    // The tag is compared before the bytes, so most other keys are passed over without reading
    // `bytes_`.
    if (slot.length == length && slot_tag == tag && bytes_of(slot) == key.bytes()) {
      return i;
    }
  }
}

std::uint64_t KeySet::prefetch(const PackedKey& key) const {
  const std::uint64_t hash = hash_of(key.bytes(), key.length());
  __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]);
  return hash;
}

bool KeySet::contains(const PackedKey& key, std::uint64_t hash) const {
  return slots_[find(key, hash)].length != unused;
}

bool KeySet::insert(const PackedKey& key, std::uint64_t hash) {
  if (key.length() >= unused) {
    platform::fatal("a board key of more than 4294967294 characters is too long to index");
  }
  std::size_t i = find(key, hash);
  if (slots_[i].length != unused) {
    return false;
  }
  // With 16 slots the 12th key still fits (48 > 48 is false) and the 13th doubles the table.
  // Growing moves the slots, so the place must be found again.
  if ((size_ + 1) * 4 > slots_.size() * 3) {
    grow();
    i = find(key, hash);
  }
  Slot& slot = slots_[i];
  slot.length = static_cast<std::uint32_t>(key.length());
  if (fits_inline(key.length())) {
    std::memcpy(slot.data.data(), key.bytes().data(), key.bytes().size());
  } else {
    // An offset stays valid when `bytes_` reallocates, as a pointer would not.
    const std::uint64_t offset = bytes_.size();
    const std::uint32_t tag = tag_of(hash);
    std::memcpy(slot.data.data(), &offset, sizeof offset);
    std::memcpy(slot.data.data() + sizeof offset, &tag, sizeof tag);
    bytes_ += key.bytes();
  }
  ++size_;
  return true;
}

void KeySet::grow() {
  // Every key goes to its place in a table twice the size; the keys are distinct, so the
  // probe compares none of them.
  Table larger(slots_.size() * 2);
  const std::size_t mask = larger.size() - 1;
  for (const Slot& slot : slots_) {
    if (slot.length != unused) {
      std::size_t i = hash_of(bytes_of(slot), slot.length) & mask;
      while (larger[i].length != unused) {
        i = (i + 1) & mask;
      }
      // A long key's slot is copied as it is, since `bytes_` does not change here.
      larger[i] = slot;
    }
  }
  slots_.swap(larger);
}

}  // namespace slidon
