// A failed write to standard output, met the same way by the three programs: a fatal report
// that names the system's error, no signal, and every byte the kernel took left where it is.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <ostream>
#include <string>
#include <utility>

#include "slidon/test_known_boards.h"
#include "stepped_clocks.h"
#include "support/fatal_report.h"
#include "support/process.h"
#include "support/temporary_folder.h"

namespace {

struct Program {
  const char* name;
  const char* path;
  // The first bytes of the program's output, which is longer: a file-size limit of their
  // length cuts the output after them.
  std::string first_bytes;
};

void PrintTo(const Program& program, std::ostream* os) {
  *os << program.name;
}

// flokk and ridgel run on the stepping clock; slidon on its sample.
class FailedWrite : public ::testing::TestWithParam<Program> {
 protected:
  support::Result run(support::Options options) {
    const Program& program = GetParam();
    if (std::string(program.name) == "slidon") {
      folder_.write("data/example.txt", "5 6 4\n3 7 2\n0 1 8\n");
      options.directory = folder_.path();
    } else if (std::string(program.name) == "flokk") {
      options = stepped::flokk(std::move(options));
    } else {
      options = stepped::ridgel(std::move(options));
    }
    return support::run(program.path, options);
  }

  support::TemporaryFolder folder_;
};

TEST_P(FailedWrite, FullDiskOrClosedPipeIsFatal) {
  expect_fatal_report(run(support::writing_to(support::Stdout::DevFull)),
                      "failed printing to stdout: No space left on device", "platform/console.cpp",
                      support::Note::Output);
  expect_fatal_report(run(support::writing_to(support::Stdout::ClosedPipe)),
                      "failed printing to stdout: Broken pipe", "platform/console.cpp",
                      support::Note::ClosedPipe);
}

TEST_P(FailedWrite, WriteOfNothingIsAFullDevice) {
  // Standard output takes the first bytes, then its writes return 0 with no error; asking
  // again would spin for ever. Every other write is interrupted or short, as in the shim's
  // other runs.
  const std::string& first_bytes = GetParam().first_bytes;
  support::Options options = support::preloading(INTERRUPTED_IO_SHIM);
  options.environment.push_back("INTERRUPTED_IO_STDOUT_ENDS_AFTER=" +
                                std::to_string(first_bytes.size()));
  const auto result = run(options);
  expect_fatal_report(result, "failed printing to stdout: No space left on device",
                      "platform/console.cpp", support::Note::Output);
  EXPECT_EQ(result.out, first_bytes);
}

TEST_P(FailedWrite, SizeLimitKeepsWhatWasTaken) {
  const support::TemporaryFolder output;
  support::Options options = support::writing_to(support::Stdout::File);
  options.stdout_file = output.path() / "out.txt";
  const std::size_t limit = GetParam().first_bytes.size();
  options.limits.push_back({RLIMIT_FSIZE, static_cast<long>(limit)});
  expect_fatal_report(run(options), "failed printing to stdout: File too large",
                      "platform/console.cpp", support::Note::Output);
  EXPECT_EQ(support::contents(options.stdout_file), GetParam().first_bytes);
}

TEST_P(FailedWrite, NeverShortensTheFile) {
  // A longer file opened read-write, as `1<>` opens it: the program writes from its start
  // and stops at the limit, and every byte past what it wrote is still there.
  const support::TemporaryFolder output;
  std::string precious;
  for (int line = 1; line <= 5000; ++line) {
    precious += "precious line " + std::to_string(100000 + line).substr(1) + "\n";
  }
  support::Options options = support::writing_to(support::Stdout::OpenFile);
  options.stdout_file = output.write("out.txt", precious);
  const std::string& first_bytes = GetParam().first_bytes;
  options.limits.push_back({RLIMIT_FSIZE, static_cast<long>(first_bytes.size())});
  expect_fatal_report(run(options), "failed printing to stdout: File too large",
                      "platform/console.cpp", support::Note::Output);
  const std::string written = support::contents(options.stdout_file);
  ASSERT_EQ(written.size(), precious.size());
  EXPECT_EQ(written.substr(0, first_bytes.size()), first_bytes);
  EXPECT_EQ(written.substr(first_bytes.size()), precious.substr(first_bytes.size()));
}

// slidon's first bytes on its sample: the drawing, the numbers line, the verdict, the count
// of boards expanded and the start of the list of moved tiles.
const std::string slidon_first_bytes =
    slidon::test::output_of(slidon::test::known_board("sample")).substr(0, 100);

INSTANTIATE_TEST_SUITE_P(Programs, FailedWrite,
                         ::testing::Values(Program{"flokk", FLOKK, "f(Vector {"},
                                           Program{"ridgel", RIDGEL, "f(Vertex {"},
                                           Program{"slidon", SLIDON, slidon_first_bytes}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
