#include "platform/random.h"

#include <sys/random.h>

#include <cerrno>
#include <cstddef>

#include "platform/console.h"

namespace platform {

Xoshiro256 Xoshiro256::from_entropy() {
  std::array<std::uint64_t, 4> state{};
  // All-zero state is the one the generator cannot leave; 2^-256 odds, but drawing again
  // costs nothing.
  while (state == std::array<std::uint64_t, 4>{}) {
    auto* bytes = reinterpret_cast<unsigned char*>(state.data());
    std::size_t filled = 0;
    while (filled < sizeof state) {
      const ssize_t got = ::getrandom(bytes + filled, sizeof state - filled, 0);
      if (got < 0) {
        if (errno == EINTR) {
          continue;
        }
        fatal("IO error");
      }
      filled += static_cast<std::size_t>(got);
    }
  }
  return Xoshiro256(state);
}

}  // namespace platform
