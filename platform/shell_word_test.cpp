/*
 * Checks `shell_word` in two ways: a table fixes the exact spelling of each quoting style, and a
 * round trip through a real bash shows that the spelling means the original bytes. The second test
 * judges only what bash reads back, so it would accept a different but equivalent quoting; the
 * table would not.
 */
#include "platform/shell_word.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "support/process.h"

namespace {

std::string word_of(std::string_view text) {
  // Text already in `out` must survive: if shell_word overwrote it, substr(2) would eat into the
  // word.
  std::string out = "> ";
  platform::shell_word(out, text);
  return out.substr(2);
}

TEST(ShellWord, QuotesOnlyWhatAShellWouldSplitOrExpand) {
  struct Case {
    std::string text;
    std::string word;
  };
  for (const Case& c : {
           Case{"/usr/share/slidon/data/example.txt", "/usr/share/slidon/data/example.txt"},
           Case{"build/demo/slidon/slidon", "build/demo/slidon/slidon"},
           Case{"a-b_c.d+e", "a-b_c.d+e"},
           Case{"", "''"},
           Case{"/home/me/my puzzles/example.txt", "'/home/me/my puzzles/example.txt'"},
           Case{"it's", "'it'\\''s'"},
           Case{"$HOME/*", "'$HOME/*'"},
           Case{"back\\slash", "'back\\slash'"},
           // Printable UTF-8 is written as it is.
           Case{"caf\xc3\xa9", "'caf\xc3\xa9'"},
           Case{"/home/\xe6\x97\xa5\xe6\x9c\xac/it's", "'/home/\xe6\x97\xa5\xe6\x9c\xac/it'\\''s'"},
           // Anything else in $'…', the other bytes escaped.
           Case{"./sl\x1b[2Jidon", "$'./sl\\x1b[2Jidon'"},
           Case{"two\nlines", "$'two\\nlines'"},
           Case{"caf\xe9 it's", "$'caf\\xe9 it\\'s'"},
           Case{"caf\xc3\xa9\t\\", "$'caf\xc3\xa9\\t\\\\'"},
           Case{"a\xe2\x80\xae"
                "b",
                "$'a\\xe2\\x80\\xaeb'"},
       }) {
    EXPECT_EQ(word_of(c.text), c.word) << ::testing::PrintToString(c.text);
  }
}

// What bash makes of `word`: the bytes of its one argument.
std::string read_back(const std::string& word) {
  support::Options options;
  // printf %s adds no newline and leaves backslashes in its argument alone. A word that bash split
  // at a space would lose that space here, since printf repeats the format for each argument.
  options.arguments = {"-c", "printf %s " + word};
  return support::run("/bin/bash", options).out;
}

TEST(ShellWord, BashReadsBackTheSameBytes) {
  if (!std::filesystem::exists("/bin/bash")) {
    GTEST_SKIP() << "bash is not installed";
  }
  // Every byte but NUL alone, and mixed, with a hexadecimal digit after each escaped byte.
  std::vector<std::string> texts;
  std::string every_byte;
  for (int b = 1; b < 256; ++b) {
    every_byte += static_cast<char>(b);
    // 'f' is itself a hexadecimal digit: \x01f must be read as byte 1 and then 'f'.
    every_byte += 'f';
  }
  texts.push_back(every_byte);
  // The last byte is not UTF-8, which forces the $'…' form; there \x41 must come back as four
  // characters, not as "A".
  texts.emplace_back("caf\xc3\xa9 \xe2\x80\xae it's \\x41 $HOME \xff");
  std::mt19937 generator(34);
  std::uniform_int_distribution<int> byte(1, 255);
  for (int n = 0; n < 20; ++n) {
    std::string text;
    for (int k = 0; k < 24; ++k) {
      text += static_cast<char>(byte(generator));
    }
    texts.push_back(text);
  }
  for (const std::string& text : texts) {
    EXPECT_EQ(read_back(word_of(text)), text) << word_of(text);
  }
}

}  // namespace
