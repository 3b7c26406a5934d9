// The fault sweep: each program is run once to count its calls of each kind, then once for
// each call, or for an evenly spread sample of a kind's calls where there are many, with that
// one call failed by each fault that the call can give. Every run must end in one of three
// ways:
//
// - status 0, and standard output the same as the run without a fault, byte for byte;
// - status 101, a fatal report on standard error naming the failure, and standard output a
//   prefix of the full one that ends on a whole message (every message of the programs is a
//   line, so a prefix that ends a line);
// - for a fault of the memory calls (mmap, madvise, munmap, and the heap's allocations), the
//   out-of-memory end: SIGABRT after its report, standard output as for status 101.
//
// A report on standard error must start on a clean row: on a terminal, where a status line
// shows while the programs work, each program is swept again, and a status left under a
// report fails the sweep, naming the program and the report.
//
// Never status 0 with other output, never a hang (each run is bounded), never a crash. The
// faults that the programs' conventions retry or wait out, an interrupted or short read,
// write or seeding, an interrupted wait, a full non-blocking output, must leave the output as
// it was, status 0. The faults come from a preloaded library (shims/fault_sweep.cpp), which
// sees the program's own calls into the C library: the dynamic loader's are not the
// program's, and the clock is read without a system call, where only a preloaded library
// can reach it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <mutex>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "slidon/test_boards.h"
#include "slidon/test_known_boards.h"
#include "stepped_clocks.h"
#include "support/process.h"
#include "support/temporary_folder.h"
#include "support/terminal_row.h"

namespace {

// A fault, and whether the programs must carry on through it as if it had not come.
struct Fault {
  std::string name;  // an errno name, "short" or "zero"
  bool carried_through = false;
};

struct CallKind {
  std::string name;
  std::vector<Fault> faults;
  bool memory = false;
};

const Fault retried_eintr{"EINTR", true};
const Fault carried_short{"short", true};

// Each kind of call, with the faults it can give.
const std::vector<CallKind>& call_kinds() {
  static const std::vector<Fault> writes = {retried_eintr, {"EAGAIN", true}, {"EIO"},
                                            {"ENOSPC"},    {"EFBIG"},        {"EBADF"},
                                            carried_short, {"zero"}};
  static const std::vector<CallKind> kinds = {
      // A read's 0 is the end of the file, not a fault: a file that ends sooner is another
      // puzzle.
      {"read", {retried_eintr, {"EAGAIN"}, {"EIO"}, {"ENOMEM"}, {"EBADF"}, carried_short}},
      {"write", writes},
      {"writev", writes},
      {"openat", {{"EINTR"}, {"EIO"}, {"ENOMEM"}}},
      {"fstat", {{"EIO"}, {"ENOMEM"}, {"EBADF"}}},
      {"close", {{"EINTR"}, {"EIO"}, {"EBADF"}}},
      {"poll", {retried_eintr, {"ENOMEM"}}},
      {"ioctl", {{"EINTR"}, {"EIO"}, {"EBADF"}}},
      {"getrandom", {retried_eintr, {"EAGAIN"}, carried_short, {"zero"}}},
      {"clock_gettime", {{"EINVAL"}}},
      {"mmap", {{"ENOMEM"}, {"EAGAIN"}}, true},
      {"madvise", {{"EAGAIN"}, {"ENOMEM"}, {"EINVAL"}}, true},
      {"munmap", {{"ENOMEM"}, {"EINVAL"}}, true},
      // Every allocation from the heap, operator new's included.
      {"malloc", {{"ENOMEM"}}, true},
  };
  return kinds;
}

int errno_of(const std::string& name) {
  static const std::map<std::string, int> values = {
      {"EINTR", EINTR}, {"EAGAIN", EAGAIN}, {"EIO", EIO},     {"ENOSPC", ENOSPC},
      {"EFBIG", EFBIG}, {"ENOMEM", ENOMEM}, {"EBADF", EBADF}, {"EINVAL", EINVAL}};
  return values.at(name);
}

// The message that a fatal report must hold for `fault` of a call of `kind`.
std::string named_failure(const std::string& kind, const Fault& fault) {
  if (kind == "getrandom") {
    return "IO error";
  }
  if (fault.name == "zero") {
    return std::strerror(ENOSPC);  // a write that takes nothing is a full device
  }
  return std::strerror(errno_of(fault.name));
}

// At most this many calls of a kind are failed, spread evenly from the first to the last.
constexpr std::size_t most_calls = 100;

std::vector<std::size_t> swept_calls(std::size_t count) {
  std::vector<std::size_t> calls;
  if (count <= most_calls) {
    for (std::size_t call = 1; call <= count; ++call) {
      calls.push_back(call);
    }
    return calls;
  }
  for (std::size_t i = 0; i < most_calls; ++i) {
    calls.push_back(1 + i * (count - 1) / (most_calls - 1));
  }
  return calls;
}

// A program as the sweep runs it.
struct Case {
  std::string name;
  std::string program;
  std::string puzzle;        // slidon's data/example.txt; empty for the others
  std::string expected_out;  // what the run without a fault must print, where it is known
  enum Clock { RealClock, RidgelClock, FlokkClock } clock = RealClock;
  bool stderr_terminal = false;
  long address_space = 0;               // a limit in bytes, or 0
  std::vector<std::string> kinds = {};  // the kinds of call swept; every kind when empty

  bool swept(const CallKind& kind) const {
    return kinds.empty() || std::find(kinds.begin(), kinds.end(), kind.name) != kinds.end();
  }
};

// The first byte where `a` and `b` differ.
std::size_t first_difference(const std::string& a, const std::string& b) {
  return static_cast<std::size_t>(
      std::mismatch(a.begin(), a.begin() + static_cast<long>(std::min(a.size(), b.size())),
                    b.begin())
          .first -
      a.begin());
}

// `text` with a terminal's line ends, "\r\n", as "\n".
std::string unix_lines(const std::string& text) {
  std::string lines;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' || i + 1 == text.size() || text[i + 1] != '\n') {
      lines += text[i];
    }
  }
  return lines;
}

// What is wrong with `run`, the outcome of `fault` on a call of `kind`, against `full`, the
// output of the run without a fault; empty when nothing is.
std::string judged(const support::Result& run, const CallKind& kind, const Fault& fault,
                   const std::string& full, double time_limit) {
  if (run.timed_out) {
    return "hung: killed after " + std::to_string(static_cast<int>(time_limit)) + " s";
  }
  const std::string err = unix_lines(run.err);
  const bool out_of_memory = run.signal == SIGABRT &&
                             err.find("fatal runtime error: out of memory\n") != std::string::npos;
  if (run.signal != 0 && !out_of_memory) {
    return "crashed: signal " + std::to_string(run.signal) + " (" + strsignal(run.signal) +
           "), stderr: " + err;
  }
  if (run.signal == 0 && run.status == 0) {
    if (run.out != full) {
      return "status 0 with other output: it differs at byte " +
             std::to_string(first_difference(run.out, full)) + " of " +
             std::to_string(full.size()) + ", and has " + std::to_string(run.out.size()) + " bytes";
    }
    return {};
  }
  if (fault.carried_through) {
    return "a fault that is carried through ended with status " + std::to_string(run.status) +
           ", signal " + std::to_string(run.signal) + ", stderr: " + err;
  }
  if (out_of_memory && !kind.memory) {
    return "out of memory, for a call that is not memory's; stderr: " + err;
  }
  if (!out_of_memory) {
    if (run.status != 101) {
      return "status " + std::to_string(run.status) + ", stderr: " + err;
    }
    const std::string name = named_failure(kind.name, fault);
    if (err.find("stopped by a fatal error at ") == std::string::npos ||
        err.find(name) == std::string::npos) {
      return "status 101 without a fatal report naming \"" + name + "\"; stderr: " + err;
    }
  }
  // On a terminal the report must start on a clean row, not glued to a status line.
  const std::size_t report = err.find(out_of_memory ? "fatal runtime error: out of memory\n"
                                                    : "thread \"main\" stopped by a fatal");
  if (const std::string left = support::row_left(std::string_view(err).substr(0, report));
      !left.empty()) {
    return std::string(out_of_memory ? "the out-of-memory report" : "the fatal report") +
           " starts on a row that still shows \"" + left +
           "\"; stderr: " + testing::PrintToString(err);
  }
  if (!full.starts_with(run.out)) {
    return "standard output is not a prefix of the full output: it differs at byte " +
           std::to_string(first_difference(run.out, full));
  }
  if (!run.out.empty() && !run.out.ends_with('\n')) {
    return "standard output ends inside a message, after " + std::to_string(run.out.size()) +
           " bytes";
  }
  return {};
}

// The options of a run of `c` in `folder` with `variables` set for the shim.
support::Options options(const Case& c, const std::filesystem::path& folder,
                         std::vector<std::string> variables) {
  support::Options options = support::preloading(FAULT_SWEEP_SHIM);
  options.directory = folder;
  options.stderr_terminal = c.stderr_terminal;
  options.terminal_columns = c.stderr_terminal ? 80 : 0;
  if (c.address_space > 0) {
    options.limits.push_back({RLIMIT_AS, c.address_space});
  }
  if (c.clock == Case::RidgelClock) {
    options = stepped::ridgel(std::move(options));
  } else if (c.clock == Case::FlokkClock) {
    options = stepped::flokk(std::move(options));
  }
  for (std::string& variable : variables) {
    options.environment.push_back(std::move(variable));
  }
  return options;
}

// Runs `c` once without a fault and then once for each fault swept, and fails for each run
// that ends in a way the conventions do not allow.
void sweep(const Case& c) {
  const auto started = std::chrono::steady_clock::now();
  const support::TemporaryFolder folder;
  if (!c.puzzle.empty()) {
    folder.write("data/example.txt", c.puzzle);
  }

  // Step 1: the run without a fault, which counts the calls.
  const std::filesystem::path counts_file = folder.path() / "counts";
  const std::filesystem::path log_file = folder.path() / "failed calls";
  const support::Result plain =
      support::run(c.program, options(c, folder.path(),
                                      {"FAULT_SWEEP_COUNTS=" + counts_file.string(),
                                       "FAULT_SWEEP_LOG=" + log_file.string()}));
  ASSERT_TRUE(plain.status == 0 && plain.signal == 0)
      << c.name << ": the run without a fault ended with " << plain.describe()
      << "calls that failed of themselves (kind, number, error):\n"
      << support::contents(log_file);
  if (!c.expected_out.empty()) {
    ASSERT_EQ(plain.out, c.expected_out);
  }
  ASSERT_TRUE(!plain.out.empty() && plain.out.ends_with('\n')) << plain.out;
  std::map<std::string, std::size_t> counts;
  std::istringstream lines(support::contents(counts_file));
  for (std::string kind; lines >> kind;) {
    lines >> counts[kind];
  }
  ASSERT_EQ(counts.size(), call_kinds().size()) << support::contents(counts_file);
  // A run still going after twenty times the run without a fault, and ten seconds more, is
  // hung: a busy machine slows a run far less, and a spin or a wait for ever never ends.
  const double time_limit = 10 + 20 * plain.seconds;

  // Step 2: every call, or a sample, failed with each of its faults; two runs at a time.
  struct Run {
    const CallKind* kind;
    std::size_t call;
    const Fault* fault;
  };
  std::vector<Run> runs;
  for (const CallKind& kind : call_kinds()) {
    if (!c.swept(kind)) {
      continue;
    }
    for (const std::size_t call : swept_calls(counts.at(kind.name))) {
      for (const Fault& fault : kind.faults) {
        runs.push_back({&kind, call, &fault});
      }
    }
  }
  std::mutex guard;
  std::size_t next = 0;
  std::vector<std::pair<std::size_t, std::string>> violations;  // in the order of the runs
  auto worker = [&] {
    for (;;) {
      std::size_t index = 0;
      {
        const std::lock_guard<std::mutex> lock(guard);
        if (next == runs.size()) {
          return;
        }
        index = next++;
      }
      const Run& run = runs[index];
      support::Options faulted = options(c, folder.path(),
                                         {"FAULT_SWEEP_FAULT=" + run.kind->name + ":" +
                                          std::to_string(run.call) + ":" + run.fault->name});
      faulted.time_limit = time_limit;
      const support::Result result = support::run(c.program, faulted);
      if (std::string wrong = judged(result, *run.kind, *run.fault, plain.out, time_limit);
          !wrong.empty()) {
        const std::lock_guard<std::mutex> lock(guard);
        violations.emplace_back(index, c.name + ": " + run.kind->name + " call " +
                                           std::to_string(run.call) + " of " +
                                           std::to_string(counts.at(run.kind->name)) + ", fault " +
                                           run.fault->name + ": " + wrong);
      }
    }
  };
  std::thread other(worker);
  worker();
  other.join();

  // What was swept, for the record.
  std::ostringstream summary;
  summary << c.name << ": " << runs.size() << " runs in "
          << std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count()
          << " s;";
  for (const CallKind& kind : call_kinds()) {
    const std::size_t count = counts.at(kind.name);
    if (count > 0 && c.swept(kind)) {
      summary << " " << kind.name << " " << count << " calls, "
              << swept_calls(count).size() * kind.faults.size() << " runs;";
    }
  }
  std::cout << summary.str() << "\n";
  std::sort(violations.begin(), violations.end());
  for (const auto& [index, violation] : violations) {
    ADD_FAILURE() << violation;
  }
}

std::string file_of(const slidon::test::Rows& rows) {
  std::string text;
  for (const auto& row : rows) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (i > 0) {
        text += ' ';
      }
      text += std::to_string(row[i]);
    }
    text += '\n';
  }
  return text;
}

// The 4 by 4 board of the benchmark: its open list and visited set outgrow their first
// blocks, which are mapped on their own.
const slidon::test::Rows large_board = {
    {2, 5, 7, 3}, {6, 8, 13, 1}, {10, 4, 0, 15}, {9, 12, 14, 11}};

// A 15-puzzle that takes just over 2^20 expansions, so that its status line shows, and whose
// open list and visited set still grow after it shows.
const slidon::test::Rows status_board = {
    {5, 2, 0, 4}, {10, 9, 8, 6}, {1, 3, 7, 15}, {13, 11, 14, 12}};

// The tests' names are short, so that each of ctest's lines fits in 100 columns.

TEST(FaultSweep, SlidonSample) {
  const slidon::test::KnownBoard& sample = slidon::test::known_board("sample");
  // Within the 6 MiB of address space that the sample solves in, the preloaded library's
  // 28 KiB included.
  sweep({"slidon_sample", SLIDON, file_of(sample.start), slidon::test::output_of(sample),
         Case::RealClock, false, 6L << 20});
}

TEST(FaultSweep, Slidon4By4) {
  sweep({"slidon_4_by_4", SLIDON, file_of(large_board), ""});
}

TEST(FaultSweep, Ridgel) {
  sweep({"ridgel", RIDGEL, "", "", Case::RidgelClock});
}

TEST(FaultSweep, Flokk) {
  sweep({"flokk", FLOKK, "", "", Case::FlokkClock});
}

// On a terminal, with status lines: the waits, the terminal's width and the writes to standard
// error, and every report on a clean row, for the faults that come while a status shows.

TEST(FaultSweep, RidgelOnATerminal) {
  sweep({"ridgel_on_a_terminal", RIDGEL, "", "", Case::RidgelClock, true});
}

TEST(FaultSweep, FlokkOnATerminal) {
  sweep({"flokk_on_a_terminal", FLOKK, "", "", Case::FlokkClock, true});
}

TEST(FaultSweep, SlidonOnATerminal) {
  // Each run takes a search of 2^20 boards, and the status shows only at its end: the calls
  // swept are the status's own and the memory calls, whose faults come while it shows. The
  // reading and the writes are swept in Slidon4By4, and the status's writes, which share the
  // optimisers' code, in their terminal runs.
  sweep({"slidon_on_a_terminal",
         SLIDON,
         file_of(status_board),
         "",
         Case::RealClock,
         true,
         0,
         {"poll", "ioctl", "mmap", "madvise", "munmap", "malloc"}});
}

}  // namespace
