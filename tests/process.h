// Runs a built program as a user would, in a folder of its own, and captures what it did:
// standard output, standard error and how it ended.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace process {

// Where the child's standard output goes.
enum class Stdout {
  Captured,      // a pipe read to its end
  DevFull,       // /dev/full: every write fails with ENOSPC
  ClosedPipe,    // a pipe whose reading end is closed before the child starts
  File,          // the file `stdout_file`, created or emptied first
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
  std::filesystem::path stdout_file;  // for Stdout::File
  std::vector<Limit> limits;
};

struct Result {
  std::string out;
  std::string err;
  int status = -1;               // the exit status, or -1 when killed by a signal
  int signal = 0;                // the signal that killed it, or 0
  double seconds = 0;            // wall time
  std::string describe() const;  // status and stderr, for failure messages
};

// Options that differ from the defaults in one respect.
Options writing_to(Stdout stdout_to);
Options preloading(const std::string& library);
Options limited_to(long address_space_bytes);  // RLIMIT_AS
Options in_folder(const std::filesystem::path& directory);

// Runs `program` and waits for it.
Result run(const std::filesystem::path& program, const Options& options = {});

// A new empty folder under the system's temporary folder, removed when the value ends.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  // Writes `contents` to `relative` inside the folder, creating folders on the way.
  void write(const std::filesystem::path& relative, const std::string& contents) const;

 private:
  std::filesystem::path path_;
};

}  // namespace process
