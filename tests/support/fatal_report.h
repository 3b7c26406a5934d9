// The fatal report that every program gives when it stops on a fault, checked from outside:
// exit status 101, no signal, and on standard error
//
//   thread "main" stopped by a fatal error at FILE:LINE:
//   MESSAGE
//   note: NOTE
//
// after at most one status line, erased; on a terminal, each line ends in "\r\n". The note
// tells how to get a stack trace where one can help, and otherwise where the fault lies.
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

// Who is at fault, as the last line of a fatal report says.
enum class Note {
  StackTrace,   // the program: how to run it under gdb for a stack trace
  InputFile,    // the input file
  MissingFile,  // no input file
  Output,       // where standard output goes
  ClosedPipe,   // the reader of standard output, gone
};

// The last line of a fatal report with `note`, as a regular expression.
inline std::string note_line(Note note) {
  switch (note) {
    case Note::StackTrace:
      return literally(
                 "note: for a stack trace, run the program under gdb: gdb -ex 'catch syscall "
                 "exit_group' -ex run -ex bt --args ") +
             "[^\n]+";
    case Note::InputFile:
      return literally("note: the input file is at fault, not the program");
    case Note::MissingFile:
      return literally("note: the input file is missing; the program is not at fault");
    case Note::Output:
      return literally(
          "note: standard output could not take what the program wrote; the program is not "
          "at fault");
    case Note::ClosedPipe:
      return literally(
          "note: what read standard output stopped before its end, as `head` does; the "
          "program is not at fault");
  }
  return "";
}

// Checks that `result` is a fatal report whose message is exactly `message`, given at a line of
// `source`: a file named from the top of the repository, such as "platform/console.cpp", or
// any file in a folder, such as "slidon/"; its last line is `note`'s.
inline void expect_fatal_report(const Result& result, const std::string& message,
                                const std::string& source, Note note = Note::StackTrace) {
  EXPECT_EQ(result.signal, 0) << result.describe();
  EXPECT_EQ(result.status, 101) << result.describe();
  const std::string file =
      source.ends_with('/') ? literally(source) + "[^\n:]+" : literally(source);
  // A terminal ends each line with a carriage return too.
  const std::string err = std::regex_replace(result.err, std::regex("\r\n"), "\n");
  const std::regex shape("([^\n]*\r \x1b\\[J\r)?thread \"main\" stopped by a fatal error at " +
                         file + ":[0-9]+:\n" + literally(message) + "\n" + note_line(note) +
                         "\n");
  EXPECT_TRUE(std::regex_match(err, shape))
      << "expected the message \"" << message << "\" from " << source
      << ", then the note matching " << note_line(note) << ", got:\n"
      << result.err;
}

}  // namespace support
