#include "slidon/key_set.h"

#include <functional>

#include "platform/console.h"

namespace slidon {
namespace {

std::uint64_t hash_of(std::string_view key) {
  return std::hash<std::string_view>{}(key);
}

std::uint32_t tag_of(std::uint64_t hash) {
  return static_cast<std::uint32_t>(hash >> 32);
}

}  // namespace

std::string_view KeySet::key_at(const Slot& slot) const {
  return std::string_view(bytes_).substr(slot.offset, slot.length);
}

std::size_t KeySet::find(std::string_view key, std::uint64_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  const std::uint32_t tag = tag_of(hash);
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (slot.length == unused ||
        (slot.tag == tag && slot.length == key.size() && key_at(slot) == key)) {
      return i;
    }
  }
}

bool KeySet::contains(std::string_view key) const {
  return slots_[find(key, hash_of(key))].length != unused;
}

bool KeySet::insert(std::string_view key) {
  if (key.size() >= unused) {
    platform::fatal("a board key of more than 4294967294 bytes is too long to index");
  }
  const std::uint64_t hash = hash_of(key);
  std::size_t i = find(key, hash);
  if (slots_[i].length != unused) {
    return false;
  }
  if ((size_ + 1) * 4 > slots_.size() * 3) {
    grow();
    i = find(key, hash);
  }
  slots_[i] = {bytes_.size(), tag_of(hash), static_cast<std::uint32_t>(key.size())};
  bytes_ += key;
  ++size_;
  return true;
}

void KeySet::grow() {
  std::vector<Slot> old(slots_.size() * 2);
  old.swap(slots_);
  for (const Slot& slot : old) {
    if (slot.length != unused) {
      slots_[find(key_at(slot), hash_of(key_at(slot)))] = slot;
    }
  }
}

}  // namespace slidon
