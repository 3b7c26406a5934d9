// A folder of a test's own under the system's temporary folder, removed when the test ends,
// by a signal too, and the whole contents of a file.
#pragma once

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>

#include "support/cleanup.h"

namespace support {

// A new empty folder under the system's temporary folder, removed when the value ends or a
// signal ends the process.
class TemporaryFolder {
 public:
  TemporaryFolder() : path_(made()), tracked_(path_.string()) {}
  ~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Writes `contents` to `relative` inside the folder, creating folders on the way, and
  // returns the file's path.
  std::filesystem::path write(const std::filesystem::path& relative,
                              const std::string& contents) const {
    std::filesystem::path target = path_ / relative;
    std::filesystem::create_directories(target.parent_path());
    std::ofstream file(target, std::ios::binary);
    file << contents;
    if (!file) {
      throw std::runtime_error("cannot write " + target.string());
    }
    return target;
  }

 private:
  static std::filesystem::path made() {
    std::string pattern = (std::filesystem::temp_directory_path() / "run-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      throw std::runtime_error(std::string("mkdtemp: ") + std::strerror(errno));
    }
    return pattern;
  }

  std::filesystem::path path_;
  cleanup::TrackedFolder tracked_;  // after the path: it ends first, once the folder is gone
};

// Every byte of `file`; empty when it cannot be read.
inline std::string contents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace support
