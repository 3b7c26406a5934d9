// What a test leaves behind, cleared however its process ends. The children that its runs
// start are tracked, and the kernel kills each when the thread that started it ends, even
// by SIGKILL; on SIGINT, SIGTERM or SIGHUP (Ctrl-C, a timeout, a closed terminal) the children
// are killed and the test's folders removed before the process ends as the signal asks.
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>

namespace support::cleanup {

// How many children, and how many folders, a test process tracks at once.
inline constexpr std::size_t most_tracked = 64;

namespace detail {

// A slot holds a child or a folder of the process `owner`: a child of a test process that is
// forked without a new program, as a death test is, must not clear its parent's.
struct ChildSlot {
  std::atomic<pid_t> pid{0};
  std::atomic<pid_t> owner{0};
};
struct FolderSlot {
  std::atomic<const char*> path{nullptr};
  std::atomic<pid_t> owner{0};
};
inline std::array<ChildSlot, most_tracked> children;
inline std::array<FolderSlot, most_tracked> folders;

// Removes everything in the open folder `folder`, and closes it. Only calls that a signal
// handler may make: no allocation, no buffered reading of the folder.
inline void remove_contents(int folder) {
  alignas(8) std::array<char, 2048> entries{};
  for (;;) {
    const long got = ::syscall(SYS_getdents64, folder, entries.data(), entries.size());
    if (got <= 0) {
      break;
    }
    for (long at = 0; at < got;) {
      struct Entry {
        ino64_t inode;
        off64_t offset;
        unsigned short length;
        unsigned char type;
      };
      Entry entry{};
      std::memcpy(&entry, entries.data() + at, sizeof entry);
      const char* name = entries.data() + at + offsetof(Entry, type) + 1;
      at += entry.length;
      if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) {
        continue;
      }
      // A link is removed as a file, never followed.
      if (entry.type != DT_DIR && ::unlinkat(folder, name, 0) == 0) {
        continue;
      }
      const int inner = ::openat(folder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (inner >= 0) {
        remove_contents(inner);
        (void)::unlinkat(folder, name, AT_REMOVEDIR);
      }
    }
  }
  ::close(folder);
}

// Removes the folder `path` and everything in it, as a signal handler may.
inline void remove_tree(const char* path) {
  const int folder = ::open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (folder >= 0) {
    remove_contents(folder);
    (void)::rmdir(path);
  }
}

inline void on_signal(int signal) {
  const pid_t self = ::getpid();
  for (ChildSlot& slot : children) {
    const pid_t pid = slot.pid.load();
    if (pid > 0 && slot.owner.load() == self) {
      ::kill(pid, SIGKILL);
    }
  }
  for (FolderSlot& slot : folders) {
    const char* path = slot.path.load();
    if (path != nullptr && slot.owner.load() == self) {
      remove_tree(path);
    }
  }
  // The process ends as the signal asks, once this handler returns and unblocks it.
  struct sigaction ending {};
  ending.sa_handler = SIG_DFL;
  ::sigaction(signal, &ending, nullptr);
  ::raise(signal);
}

inline void install() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
      struct sigaction clearing {};
      clearing.sa_handler = on_signal;
      ::sigfillset(&clearing.sa_mask);  // one clearing at a time
      ::sigaction(signal, &clearing, nullptr);
    }
  });
}

// Puts `value` in the first free slot of `slots`, owned by this process.
template <class Slots, class Value>
std::size_t take(Slots& slots, auto member, Value value, const char* what) {
  install();
  for (std::size_t i = 0; i < slots.size(); ++i) {
    Value free{};
    auto& slot = slots[i];
    if ((slot.*member).compare_exchange_strong(free, value)) {
      slot.owner.store(::getpid());
      return i;
    }
  }
  throw std::length_error(std::string("more than ") + std::to_string(most_tracked) + " " + what +
                          " tracked at once");
}

}  // namespace detail

// In a child just forked by `parent`: dies by SIGKILL when the thread that forked it ends,
// or at once if that thread has already ended.
inline void die_with_parent(pid_t parent) {
  if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != parent) {
    ::_exit(125);
  }
}

// A child of this process killed on a signal while the value lives.
class TrackedChild {
 public:
  explicit TrackedChild(pid_t pid)
      : slot_(detail::take(detail::children, &detail::ChildSlot::pid, pid, "children")) {}
  ~TrackedChild() { detail::children[slot_].pid.store(0); }
  TrackedChild(const TrackedChild&) = delete;
  TrackedChild& operator=(const TrackedChild&) = delete;

 private:
  std::size_t slot_;
};

// A folder removed on a signal while the value lives.
class TrackedFolder {
 public:
  explicit TrackedFolder(std::string path)
      : path_(std::move(path)),
        slot_(detail::take(detail::folders, &detail::FolderSlot::path,
                           static_cast<const char*>(path_.c_str()), "folders")) {}
  ~TrackedFolder() { detail::folders[slot_].path.store(nullptr); }
  TrackedFolder(const TrackedFolder&) = delete;
  TrackedFolder& operator=(const TrackedFolder&) = delete;

 private:
  std::string path_;
  std::size_t slot_;
};

}  // namespace support::cleanup
