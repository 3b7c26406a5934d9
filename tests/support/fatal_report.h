// The fatal report that every program gives when it stops on a fault, checked from outside:
// exit status 101, no signal, and on standard error
//
//   thread "main" stopped by a fatal error at FILE:LINE:
//   MESSAGE
//   note: ... stack trace ...
//
// after at most one status line, erased; on a terminal, each line ends in "\r\n".
#pragma once

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "support/process.h"

namespace support {

// `text` as a regular expression that matches exactly it.
inline std::string literally(const std::string& text) {
  static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
  return std::regex_replace(text, special, R"(\$&)");
}

// Checks that `result` is a fatal report whose message is exactly `message`, given at a line of
// `source`: a file named from the top of the repository, such as "platform/console.cpp", or
// any file in a folder, such as "slidon/".
inline void expect_fatal_report(const Result& result, const std::string& message,
                                const std::string& source) {
  EXPECT_EQ(result.signal, 0) << result.describe();
  EXPECT_EQ(result.status, 101) << result.describe();
  const std::string file =
      source.ends_with('/') ? literally(source) + "[^\n:]+" : literally(source);
  // A terminal ends each line with a carriage return too.
  const std::string err = std::regex_replace(result.err, std::regex("\r\n"), "\n");
  const std::regex shape("([^\n]*\r \x1b\\[J\r)?thread \"main\" stopped by a fatal error at " +
                         file + ":[0-9]+:\n" + literally(message) +
                         "\nnote: [^\n]*stack trace[^\n]*\n");
  EXPECT_TRUE(std::regex_match(err, shape))
      << "expected the message \"" << message << "\" from " << source << ", got:\n"
      << result.err;
}

}  // namespace support
