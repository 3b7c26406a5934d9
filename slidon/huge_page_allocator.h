// An allocator for the search's big arrays (the visited set's table, the open list), whose
// lookups land anywhere in them: a large array is mapped on its own in runs of 2 MiB, aligned
// to 2 MiB, and advised for transparent huge pages, so that a lookup misses the processor's
// address cache far less often. The advice changes no content and may be refused; a small
// array comes from the ordinary heap.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <new>

namespace slidon {

template <class T>
class HugePageAllocator {
 public:
  using value_type = T;

  HugePageAllocator() = default;
  template <class U>
  HugePageAllocator(const HugePageAllocator<U>& /*other*/) noexcept {}  // NOLINT: a rebind

  T* allocate(std::size_t count) {
    if (count > SIZE_MAX / 2 / sizeof(T)) {
      throw std::bad_alloc();  // no process has half the address space to give
    }
    const std::size_t bytes = count * sizeof(T);
    if (bytes < huge_page) {
      return static_cast<T*>(::operator new (bytes, std::align_val_t{alignof(T)}));
    }
    // A mapping one huge page longer than the rounded size holds an aligned run of that size;
    // the ends outside the run are given back.
    const std::size_t run = rounded(bytes);
    void* mapped = ::mmap(nullptr, run + huge_page, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) {
      throw std::bad_alloc();
    }
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + huge_page - 1) & ~std::uintptr_t{huge_page - 1};
    if (aligned > start) {
      ::munmap(mapped, aligned - start);
    }
    if (const std::size_t tail = start + huge_page - aligned; tail > 0) {
      ::munmap(reinterpret_cast<void*>(aligned + run), tail);
    }
    (void)::madvise(reinterpret_cast<void*>(aligned), run, MADV_HUGEPAGE);
    return reinterpret_cast<T*>(aligned);
  }

  void deallocate(T* array, std::size_t count) noexcept {
    const std::size_t bytes = count * sizeof(T);
    if (bytes < huge_page) {
      ::operator delete (array, std::align_val_t{alignof(T)});
    } else {
      ::munmap(array, rounded(bytes));
    }
  }

  friend bool operator==(const HugePageAllocator&, const HugePageAllocator&) = default;

 private:
  static constexpr std::size_t huge_page = std::size_t{2} << 20;
  static std::size_t rounded(std::size_t bytes) {
    return (bytes + huge_page - 1) & ~(huge_page - 1);
  }
};

}  // namespace slidon
