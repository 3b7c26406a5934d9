#include "support/cleanup.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "support/process.h"
#include "support/temporary_folder.h"

namespace {

namespace fs = std::filesystem;

void touch(const fs::path& file) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << "x";
}

TEST(Cleanup, RemovesATreeWithoutFollowingItsLinks) {
  const support::TemporaryFolder outside;
  touch(outside.path() / "kept");
  const support::TemporaryFolder scratch;
  const fs::path tree = scratch.path() / "tree";
  touch(tree / "a");
  touch(tree / "b" / "c" / "d");
  for (int i = 0; i < 300; ++i) {  // more entries than one reading of the folder gives
    touch(tree / "many" / ("file with a long name to fill the buffer " + std::to_string(i)));
  }
  fs::create_directories(tree / "empty");
  fs::create_directory_symlink(outside.path(), tree / "link to a folder");
  fs::create_symlink(outside.path() / "kept", tree / "link to a file");
  support::cleanup::detail::remove_tree(tree.c_str());
  EXPECT_FALSE(fs::exists(fs::symlink_status(tree)));
  EXPECT_TRUE(fs::exists(outside.path() / "kept"));
}

// What a test process left, as its parent sees it once the process has ended.
struct Ended {
  int signal = 0;            // that ended the test process
  bool folder_left = false;  // its temporary folder
  int server_signal = 0;     // that ended the server it started
  int bare_signal = 0;       // that ended a child it tracked, not tied to it; 0: left running
};

// Waits up to `tries` hundredths of a second for `child` to end, and kills it if it does not;
// returns the signal that ended it, or 0 when it was still running.
int signal_ending(pid_t child, int tries) {
  int status = 0;
  for (int wait = 0; wait <= tries; ++wait) {
    if (::waitpid(child, &status, WNOHANG) == child) {
      return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }
    ::usleep(10'000);
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, &status, 0);
  return 0;
}

// Forks a test process that makes a temporary folder, starts a server, and forks a child of
// its own that it tracks, then ends it by `signal`. The children, orphaned, come back to this
// process, which waits for them, the tracked one for `tries` hundredths of a second at most.
Ended ended_by(int signal, int tries) {
  std::array<int, 2> channel{};
  EXPECT_EQ(::pipe2(channel.data(), O_CLOEXEC), 0);
  EXPECT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  const pid_t test = ::fork();
  if (test == 0) {
    ::close(channel[0]);
    auto folder = std::make_unique<support::TemporaryFolder>();
    touch(folder->path() / "data" / "example.txt");
    support::Options sleeping = support::in_folder(folder->path());
    sleeping.arguments = {"600"};
    auto server = std::make_unique<support::Running>("/bin/sleep", sleeping);
    const pid_t bare = ::fork();
    if (bare == 0) {
      ::close(channel[1]);
      for (;;) {
        ::pause();
      }
    }
    const support::cleanup::TrackedChild tracked(bare);
    const std::string report = folder->path().string() + "\n" + std::to_string(server->pid()) +
                               "\n" + std::to_string(bare);
    (void)::write(channel[1], report.data(), report.size());
    ::close(channel[1]);
    for (;;) {
      ::pause();
    }
  }
  ::close(channel[1]);
  std::string report;
  std::array<char, 512> buffer{};
  for (ssize_t got = 0; (got = ::read(channel[0], buffer.data(), buffer.size())) > 0;) {
    report.append(buffer.data(), static_cast<std::size_t>(got));
  }
  ::close(channel[0]);
  const fs::path folder = report.substr(0, report.find('\n'));
  const std::size_t second = report.find('\n') + 1;
  const pid_t server = std::stoi(report.substr(second));
  const pid_t bare = std::stoi(report.substr(report.find('\n', second) + 1));
  ::kill(test, signal);
  Ended ended;
  int status = 0;
  EXPECT_EQ(::waitpid(test, &status, 0), test);
  ended.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  ended.server_signal = signal_ending(server, 1000);
  ended.bare_signal = signal_ending(bare, tries);
  ended.folder_left = fs::exists(folder);
  fs::remove_all(folder);
  EXPECT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 0), 0);
  return ended;
}

TEST(Cleanup, ASignalEndsChildrenAndFoldersFirst) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    const Ended ended = ended_by(signal, 1000);
    EXPECT_EQ(ended.signal, signal);
    EXPECT_FALSE(ended.folder_left);
    EXPECT_EQ(ended.server_signal, SIGKILL);
    EXPECT_EQ(ended.bare_signal, SIGKILL);
  }
}

TEST(Cleanup, AServerDiesWithATestKilledOutright) {
  // Nothing runs in a process killed by SIGKILL, so its folder stays, and so does a child that
  // is not tied to it; the children its runs start are.
  const Ended ended = ended_by(SIGKILL, 0);
  EXPECT_EQ(ended.signal, SIGKILL);
  EXPECT_TRUE(ended.folder_left);
  EXPECT_EQ(ended.server_signal, SIGKILL);
  EXPECT_EQ(ended.bare_signal, 0);
}

TEST(Cleanup, AForkedCopyClearsNothingOfItsParent) {
  // As a death test's child: forked without a new program, it has the parent's slots.
  const support::TemporaryFolder folder;
  const pid_t copy = ::fork();
  if (copy == 0) {
    ::raise(SIGINT);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(copy, &status, 0), copy);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << status;
  EXPECT_TRUE(fs::exists(folder.path()));
}

TEST(Cleanup, TracksAtMostItsLimitOfEach) {
  using support::cleanup::most_tracked;
  using support::cleanup::TrackedChild;
  using support::cleanup::TrackedFolder;
  // Slots other tests of this process hold are none: each test ends what it tracked.
  std::vector<std::unique_ptr<TrackedFolder>> folders;
  std::vector<std::unique_ptr<TrackedChild>> children;
  for (std::size_t i = 0; i < most_tracked; ++i) {
    folders.push_back(std::make_unique<TrackedFolder>("/nonexistent/" + std::to_string(i)));
    children.push_back(std::make_unique<TrackedChild>(::getpid()));
  }
  EXPECT_THROW(TrackedFolder{"/nonexistent/one more"}, std::length_error);
  EXPECT_THROW(TrackedChild{::getpid()}, std::length_error);
  folders.pop_back();
  children.pop_back();
  EXPECT_NO_THROW(TrackedFolder{"/nonexistent/in the slot freed"});
  EXPECT_NO_THROW(TrackedChild{::getpid()});
}

}  // namespace
