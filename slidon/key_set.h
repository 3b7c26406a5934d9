// The visited set of the search: a set of strings with exact equality.
//
// Search keys are many and short but mostly longer than a string's inline buffer, so a set
// of separate strings would spend more on the strings than on their bytes. Here every key's
// bytes go into one growing buffer, and the table holds, per key, part of its hash, where
// its bytes start and how many there are. Collisions are resolved by linear probing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace slidon {

class KeySet {
 public:
  // Adds `key`; false when the set already held it.
  bool insert(std::string_view key);
  bool contains(std::string_view key) const;
  std::size_t size() const { return size_; }

 private:
  struct Slot {
    std::uint64_t offset = 0;  // where the key's bytes start in `bytes_`
    std::uint32_t tag = 0;     // the high half of the key's hash
    std::uint32_t length = unused;
  };
  static constexpr std::uint32_t unused = UINT32_MAX;  // the length of a free slot

  // The slot that holds `key`, or the free slot where it would go.
  std::size_t find(std::string_view key, std::uint64_t hash) const;
  std::string_view key_at(const Slot& slot) const;
  void grow();

  std::vector<Slot> slots_ = std::vector<Slot>(16);  // a power of two, at most 3/4 used
  std::string bytes_;
  std::size_t size_ = 0;
};

}  // namespace slidon
