// What the search asks of its visited set: the four calls by which it looks up and records
// board keys. Both sets of keys, `ShortKeySet` and `KeySet`, answer them.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>

#include "slidon/packed_key.h"

namespace slidon {

template <class Set>
concept VisitedSet = requires(Set& set, const Set& held, const PackedKey& key, std::uint64_t hash) {
  // Starts fetching where `key` would be toward the cache, and returns the hash by which the
  // other calls find it.
  { held.prefetch(key) } -> std::same_as<std::uint64_t>;
  // Adds `key`, with the hash `prefetch` gave; false when it was there already.
  { set.insert(key, hash) } -> std::same_as<bool>;
  // Whether `key`, with the hash `prefetch` gave, is there.
  { held.contains(key, hash) } -> std::same_as<bool>;
  // How many keys are there.
  { held.size() } -> std::same_as<std::size_t>;
};

}  // namespace slidon
