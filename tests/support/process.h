// Runs a built program as a user would, in a folder of its own, and captures what it did:
// standard output, standard error and how it ended; or starts one and leaves it running, as a
// server. Every child dies with the test, however the test ends.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "support/cleanup.h"
#include "support/temporary_folder.h"

extern char** environ;

namespace support {

// Where the child's standard output goes.
enum class Stdout {
  Captured,      // a pipe read to its end
  DevFull,       // /dev/full: every write fails with ENOSPC
  ClosedPipe,    // a pipe whose reading end is closed before the child starts
  File,          // the file `stdout_file`, created or emptied first
  OpenFile,      // the file `stdout_file` as it is, read-write from its start, as `1<>` opens it
  SlowNonBlock,  // a non-blocking pipe, read to its end a little at a time with pauses
};

// A resource limit set in the child before it starts, both soft and hard.
struct Limit {
  int resource;  // RLIMIT_AS, RLIMIT_STACK, RLIMIT_FSIZE, ...
  long value;
};

struct Options {
  std::filesystem::path directory;       // working directory; a fresh one when empty
  std::vector<std::string> arguments;    // after the program's name
  std::vector<std::string> environment;  // "NAME=value" added to a minimal environment
  Stdout stdout_to = Stdout::Captured;
  std::filesystem::path stdout_file;    // for Stdout::File and Stdout::OpenFile
  bool stderr_terminal = false;         // standard error a pseudo-terminal rather than a pipe
  unsigned short terminal_columns = 0;  // that terminal's width; 0 leaves it unset
  bool terminal_stopped = false;        // that terminal's output stopped, as by Ctrl-S
  bool background_job = false;          // the program a background job on that terminal,
                                        // as after `cmd &`, with `stty tostop` set
  std::vector<Limit> limits;
  double time_limit = 0;  // seconds after which the child is killed, as hung; 0 for none
};

struct Result {
  std::string out;
  std::string err;
  int status = -1;               // the exit status, or -1 when killed by a signal
  int signal = 0;                // the signal that killed it, or 0
  double seconds = 0;            // wall time
  bool timed_out = false;        // killed at the time limit
  std::string describe() const;  // status and stderr, for failure messages
};

namespace detail {

inline void check(bool ok, const char* what) {
  if (!ok) {
    throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
  }
}

// The strings as the null-ended array of pointers that execve takes.
inline std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> result;
  result.reserve(strings.size() + 1);
  for (std::string& s : strings) {
    result.push_back(s.data());
  }
  result.push_back(nullptr);
  return result;
}

// Reads both pipes to their ends without letting either fill up; when `slow`, reads standard
// output a little at a time with pauses, so that the child's writes find the pipe full. With a
// `deadline`, kills `child` when it comes, and returns whether it did.
inline bool drain(int out_fd, int err_fd, std::string& out, std::string& err, bool slow,
                  pid_t child = 0,
                  std::optional<std::chrono::steady_clock::time_point> deadline = {}) {
  bool killed = false;
  std::array<pollfd, 2> fds{{{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}}};
  std::array<std::string*, 2> sinks{&out, &err};
  int still_open = (out_fd >= 0 ? 1 : 0) + 1;
  if (out_fd < 0) {
    fds[0].fd = -1;
  }
  std::array<char, 65536> buffer{};
  while (still_open > 0) {
    int wait = -1;
    if (deadline && !killed) {
      const auto left = *deadline - std::chrono::steady_clock::now();
      wait = static_cast<int>(
          std::max<std::chrono::milliseconds::rep>(
              0, std::chrono::duration_cast<std::chrono::milliseconds>(left).count()) +
          1);
    }
    const int ready = ::poll(fds.data(), fds.size(), wait);
    if (ready < 0) {
      check(errno == EINTR, "poll");
      continue;
    }
    if (ready == 0) {
      if (deadline && !killed && std::chrono::steady_clock::now() >= *deadline) {
        ::kill(child, SIGKILL);
        killed = true;
      }
      continue;
    }
    for (std::size_t i = 0; i < fds.size(); ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) {
        continue;
      }
      const bool paced = slow && i == 0;
      if (paced) {
        ::usleep(200);
      }
      const ssize_t got = ::read(fds[i].fd, buffer.data(), paced ? 4096 : buffer.size());
      if (got > 0) {
        sinks[i]->append(buffer.data(), static_cast<std::size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        ::close(fds[i].fd);
        fds[i].fd = -1;
        --still_open;
      }
    }
  }
  return killed;
}

// Stops the output of the terminal whose sides are `master` and `slave` as a user's Ctrl-S
// does, and waits until it has taken effect: a write to `slave` then blocks until output is
// resumed, and it is never resumed.
inline void stop_output(int master, int slave) {
  termios modes{};
  check(::tcgetattr(slave, &modes) == 0, "tcgetattr");
  modes.c_iflag |= IXON;
  check(::tcsetattr(slave, TCSANOW, &modes) == 0, "tcsetattr");
  const char stop = static_cast<char>(modes.c_cc[VSTOP]);
  check(::write(master, &stop, 1) == 1, "write the stop character");
  for (;;) {
    pollfd target{slave, POLLOUT, 0};
    check(::poll(&target, 1, 0) >= 0, "poll");
    if ((target.revents & POLLOUT) == 0) {
      return;
    }
    ::usleep(1000);
  }
}

// In a forked child whose `terminal` is a pseudo-terminal: makes it the controlling terminal
// of a new session with `stty tostop`, and goes on as a background job of that session, in a
// process group of its own, while the session's leader waits for it in the foreground and
// ends as it ends.
inline void become_background_job(int terminal) {
  if (::setsid() < 0 || ::ioctl(terminal, TIOCSCTTY, 0) != 0) {
    ::_exit(125);
  }
  termios modes{};
  ::tcgetattr(terminal, &modes);
  modes.c_lflag |= TOSTOP;
  ::tcsetattr(terminal, TCSANOW, &modes);
  const pid_t leader = ::getpid();
  const pid_t job = ::fork();
  if (job < 0) {
    ::_exit(125);
  }
  if (job > 0) {
    int status = 0;
    while (::waitpid(job, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status)) {
      ::signal(WTERMSIG(status), SIG_DFL);
      ::raise(WTERMSIG(status));
    }
    ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 125);
  }
  cleanup::die_with_parent(leader);
  ::setpgid(0, 0);
}

// The program and its arguments.
inline std::vector<std::string> command(const std::filesystem::path& program,
                                        const Options& options) {
  std::vector<std::string> strings{program.string()};
  strings.insert(strings.end(), options.arguments.begin(), options.arguments.end());
  return strings;
}

// A minimal environment, the sanitizers' settings of the test run, and the options' variables.
inline std::vector<std::string> environment(const Options& options) {
  std::vector<std::string> strings{"PATH=/usr/bin:/bin", "LC_ALL=C"};
  for (char** e = environ; *e != nullptr; ++e) {
    // Sanitizer settings of the test run reach the program under test.
    if (std::strncmp(*e, "ASAN_OPTIONS=", 13) == 0 || std::strncmp(*e, "UBSAN_OPTIONS=", 14) == 0 ||
        std::strncmp(*e, "LSAN_OPTIONS=", 13) == 0) {
      strings.emplace_back(*e);
    }
  }
  strings.insert(strings.end(), options.environment.begin(), options.environment.end());
  return strings;
}

}  // namespace detail

inline std::string Result::describe() const {
  return "status " + std::to_string(status) + ", signal " + std::to_string(signal) + ", stderr:\n" +
         err;
}

// Options that differ from the defaults in one respect.
inline Options writing_to(Stdout stdout_to) {
  Options options;
  options.stdout_to = stdout_to;
  return options;
}

// `options` with `library` preloaded into the program, after any library preloaded already.
inline Options preloading(const std::string& library, Options options = {}) {
  for (std::string& variable : options.environment) {
    if (variable.starts_with("LD_PRELOAD=")) {
      variable += ":" + library;
      return options;
    }
  }
  options.environment.push_back("LD_PRELOAD=" + library);
  return options;
}

// `options` with the monotonic clock of the preloaded `shim` advancing `step_nanoseconds` at
// every reading, whatever the time: a program's time budget then lasts a fixed number of
// readings, on an idle machine as on a starved one.
inline Options stepping_clock(const std::string& shim, long step_nanoseconds,
                              Options options = {}) {
  options = preloading(shim, std::move(options));
  options.environment.push_back("STEPPING_CLOCK_STEP=" + std::to_string(step_nanoseconds));
  return options;
}

inline Options limited_to(long address_space_bytes) {
  Options options;
  options.limits.push_back({RLIMIT_AS, address_space_bytes});
  return options;
}

inline Options in_folder(const std::filesystem::path& directory) {
  Options options;
  options.directory = directory;
  return options;
}

// Runs `program` and waits for it.
inline Result run(const std::filesystem::path& program, const Options& options = {}) {
  std::optional<TemporaryFolder> fresh;
  std::filesystem::path directory = options.directory;
  if (directory.empty()) {
    fresh.emplace();
    directory = fresh->path();
  }

  std::array<int, 2> out_pipe{-1, -1};
  std::array<int, 2> err_pipe{-1, -1};
  if (options.stderr_terminal) {
    // The reading end is the terminal's master side; reading it fails with EIO at the end.
    winsize size{};
    size.ws_col = options.terminal_columns;
    size.ws_row = options.terminal_columns > 0 ? 24 : 0;
    detail::check(::openpty(&err_pipe[0], &err_pipe[1], nullptr, nullptr, &size) == 0, "openpty");
    ::fcntl(err_pipe[0], F_SETFD, FD_CLOEXEC);
    ::fcntl(err_pipe[1], F_SETFD, FD_CLOEXEC);
    if (options.terminal_stopped) {
      detail::stop_output(err_pipe[0], err_pipe[1]);
    }
  } else {
    detail::check(::pipe2(err_pipe.data(), O_CLOEXEC) == 0, "pipe");
  }
  int child_stdout = -1;
  if (options.stdout_to == Stdout::DevFull) {
    child_stdout = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    detail::check(child_stdout >= 0, "open /dev/full");
  } else if (options.stdout_to == Stdout::File) {
    child_stdout =
        ::open(options.stdout_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    detail::check(child_stdout >= 0, "open the standard output file");
  } else if (options.stdout_to == Stdout::OpenFile) {
    child_stdout = ::open(options.stdout_file.c_str(), O_RDWR | O_CLOEXEC);
    detail::check(child_stdout >= 0, "open the standard output file");
  } else {
    detail::check(::pipe2(out_pipe.data(), O_CLOEXEC) == 0, "pipe");
    child_stdout = out_pipe[1];
    if (options.stdout_to == Stdout::ClosedPipe) {
      ::close(out_pipe[0]);
      out_pipe[0] = -1;
    }
    if (options.stdout_to == Stdout::SlowNonBlock) {
      // The flag belongs to the pipe's open file, which the child's standard output shares.
      detail::check(::fcntl(child_stdout, F_SETFL, O_NONBLOCK) == 0, "fcntl");
    }
  }

  std::vector<std::string> strings = detail::command(program, options);
  std::vector<char*> argv = detail::pointers(strings);
  std::vector<std::string> env_strings = detail::environment(options);
  std::vector<char*> envp = detail::pointers(env_strings);

  const auto started = std::chrono::steady_clock::now();
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  detail::check(pid >= 0, "fork");
  if (pid == 0) {
    cleanup::die_with_parent(parent);
    ::dup2(child_stdout, 1);
    ::dup2(err_pipe[1], 2);
    const int null_fd = ::open("/dev/null", O_RDONLY);
    ::dup2(null_fd, 0);
    if (options.background_job) {
      detail::become_background_job(2);
    }
    if (::chdir(directory.c_str()) != 0) {
      ::_exit(127);
    }
    for (const Limit& limit : options.limits) {
      const rlimit value{static_cast<rlim_t>(limit.value), static_cast<rlim_t>(limit.value)};
      if (::setrlimit(limit.resource, &value) != 0) {
        ::_exit(126);
      }
    }
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  const cleanup::TrackedChild tracked(pid);
  ::close(child_stdout);
  ::close(err_pipe[1]);

  Result result;
  const bool read_out =
      options.stdout_to == Stdout::Captured || options.stdout_to == Stdout::SlowNonBlock;
  std::optional<std::chrono::steady_clock::time_point> deadline;
  if (options.time_limit > 0) {
    deadline = started + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                             std::chrono::duration<double>(options.time_limit));
  }
  result.timed_out = detail::drain(read_out ? out_pipe[0] : -1, err_pipe[0], result.out, result.err,
                                   options.stdout_to == Stdout::SlowNonBlock, pid, deadline);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    detail::check(errno == EINTR, "waitpid");
  }
  result.seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  if (WIFEXITED(status)) {
    result.status = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result.signal = WTERMSIG(status);
  }
  return result;
}

// A program started with `options`' arguments, environment and folder (which must be given),
// its standard streams /dev/null, and left running, as a server is: ended by SIGTERM and
// waited for when the value ends.
class Running {
 public:
  Running(const std::filesystem::path& program, const Options& options)
      : pid_(started(program, options)), tracked_(pid_) {}
  ~Running() {
    ::kill(pid_, SIGTERM);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
  }
  Running(const Running&) = delete;
  Running& operator=(const Running&) = delete;

  pid_t pid() const { return pid_; }

 private:
  static pid_t started(const std::filesystem::path& program, const Options& options) {
    std::vector<std::string> strings = detail::command(program, options);
    std::vector<char*> argv = detail::pointers(strings);
    std::vector<std::string> env_strings = detail::environment(options);
    std::vector<char*> envp = detail::pointers(env_strings);
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    detail::check(pid >= 0, "fork");
    if (pid == 0) {
      cleanup::die_with_parent(parent);
      const int null_fd = ::open("/dev/null", O_RDWR);
      for (int fd = 0; fd < 3; ++fd) {
        ::dup2(null_fd, fd);
      }
      if (::chdir(options.directory.c_str()) != 0) {
        ::_exit(127);
      }
      ::execve(argv[0], argv.data(), envp.data());
      ::_exit(127);
    }
    return pid;
  }

  pid_t pid_;
  cleanup::TrackedChild tracked_;
};

}  // namespace support
