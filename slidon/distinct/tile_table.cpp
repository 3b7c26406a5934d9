/*
 * Maps the visited table's bytes and unmaps them, both lengths computed from the one stored count.
 */
#include "slidon/distinct/tile_table.h"

#include <sys/mman.h>

#include <new>

namespace slidon {
namespace {

// An odd count rounds up: 3 codes take 2 bytes.
std::size_t mapped_bytes(std::uint64_t count) {
  return static_cast<std::size_t>((count + 1) / 2);
}

}  // namespace

TileTable::TileTable(std::uint64_t count) : count_(count) {
  assert(count <= most_codes);
  // Memory that cannot be had is handled as `operator new` handles it.
  for (;;) {
    // Anonymous pages start as zeros, so every code begins as not expanded without a clearing
    // pass.
    void* mapped = ::mmap(nullptr, mapped_bytes(count), PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped != MAP_FAILED) {
      bytes_ = static_cast<std::uint8_t*>(mapped);
      return;
    }
    // Asked again after each failure, since a handler may install another or none before it
    // returns.
    const std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) {
      throw std::bad_alloc();
    }
    handler();
  }
}

TileTable::~TileTable() {
  ::munmap(bytes_, mapped_bytes(count_));
}

}  // namespace slidon
