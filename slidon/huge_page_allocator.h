// An allocator for the search's big arrays (the visited set's table, the open list), whose
// lookups land anywhere in them: a large array is mapped on its own, starting on a 2 MiB
// boundary, and advised for transparent huge pages, so that a lookup misses the processor's
// address cache far less often. The advice changes no content and may be refused; a small
// array comes from the ordinary heap.
//
// Memory that cannot be had is handled as `operator new` handles it: the installed
// new-handler is called and the allocation tried again, and only with no handler installed is
// `std::bad_alloc` thrown. So a program whose handler reports and ends does so on either
// route, before anything unwinds.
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
    for (;;) {
      if (T* array = try_allocate(count)) {
        return array;
      }
      const std::new_handler handler = std::get_new_handler();
      if (handler == nullptr) {
        throw std::bad_alloc();
      }
      handler();
    }
  }

  void deallocate(T* array, std::size_t count) noexcept {
    const std::size_t bytes = count * sizeof(T);
    if (bytes < huge_page) {
      ::operator delete (array, std::align_val_t{alignof(T)});
    } else {
      ::munmap(array, rounded(bytes, small_page));
    }
  }

  friend bool operator==(const HugePageAllocator&, const HugePageAllocator&) = default;

 private:
  static constexpr std::size_t huge_page = std::size_t{2} << 20;
  static constexpr std::size_t small_page = 4096;

  // The array, or null when its memory cannot be had.
  static T* try_allocate(std::size_t count) {
    if (count > SIZE_MAX / 2 / sizeof(T)) {
      return nullptr;  // no process has half the address space to give
    }
    const std::size_t bytes = count * sizeof(T);
    if (bytes < huge_page) {
      return static_cast<T*>(::operator new (bytes, std::align_val_t{alignof(T)}, std::nothrow));
    }
    // A mapping one huge page longer than the array holds a run of its size that starts on a
    // huge page; the ends outside the run are given back. The run is not rounded up to whole
    // huge pages: the kernel backs the whole huge pages inside it with huge pages and the
    // rest with small ones, so that a run of 3 MiB takes 3 MiB, not 4.
    const std::size_t run = rounded(bytes, small_page);
    void* mapped = ::mmap(nullptr, run + huge_page, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) {
      return nullptr;
    }
    char* const start = static_cast<char*>(mapped);
    const std::size_t misalignment = reinterpret_cast<std::uintptr_t>(start) % huge_page;
    const std::size_t head = misalignment == 0 ? 0 : huge_page - misalignment;
    char* const aligned = start + head;
    if (head > 0) {
      ::munmap(start, head);
    }
    if (const std::size_t tail = huge_page - head; tail > 0) {
      ::munmap(aligned + run, tail);
    }
    (void)::madvise(aligned, run, MADV_HUGEPAGE);
    return reinterpret_cast<T*>(aligned);
  }
  // `bytes` rounded up to a multiple of `unit`, a power of two.
  static std::size_t rounded(std::size_t bytes, std::size_t unit) {
    return (bytes + unit - 1) & ~(unit - 1);
  }
};

}  // namespace slidon
