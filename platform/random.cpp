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
      if (got < 0 && errno == EINTR) {
        continue;
      }
      // A call that gives nothing would be asked again and again for ever: a source that
      // gives no bytes is a failed one.
      if (got <= 0) {
        fatal("IO error");
      }
      filled += static_cast<std::size_t>(got);
    }
  }
  return Xoshiro256(state);
}

}  // namespace platform
