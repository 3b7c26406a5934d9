#include "platform/escaped.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::Shown;

std::string escaped(std::string_view text, char quote, Shown shown) {
  std::string out = "> ";
  platform::escape(out, text, quote, shown);
  return out.substr(2);
}

TEST(Escape, EveryByteThatIsNotShownIsNamedOrWrittenInHex) {
  struct Case {
    std::string text;
    std::string ascii;  // between double quotes, printable ASCII shown
    std::string utf8;   // between single quotes, printable UTF-8 shown
    bool printable;     // in UTF-8: every byte part of a character shown as it is
  };
  for (const Case& c : {
           Case{"", "", "", true},
           Case{"plain text 123", "plain text 123", "plain text 123", true},
           Case{"a\"b'c\\d", R"(a\"b'c\\d)", R"(a"b\'c\\d)", true},
           Case{"\t\r\n", R"(\t\r\n)", R"(\t\r\n)", false},
           Case{std::string("\0\x01\x1b\x7f", 4), R"(\x00\x01\x1b\x7f)", R"(\x00\x01\x1b\x7f)",
                false},
           Case{"caf\xc3\xa9", R"(caf\xc3\xa9)", "caf\xc3\xa9", true},
           Case{"\xe2\x82\xac \xf0\x9f\x98\x80", R"(\xe2\x82\xac \xf0\x9f\x98\x80)",
                "\xe2\x82\xac \xf0\x9f\x98\x80", true},
           // Not well-formed: a stray continuation, a lead without its continuation, an
           // overlong form, a surrogate, a code point past U+10FFFF.
           Case{"\x80\xc3 \xc0\xaf\xed\xa0\x80\xf4\x90\x80\x80",
                R"(\x80\xc3 \xc0\xaf\xed\xa0\x80\xf4\x90\x80\x80)",
                R"(\x80\xc3 \xc0\xaf\xed\xa0\x80\xf4\x90\x80\x80)", false},
           Case{"\xc3\xa9\xc3", R"(\xc3\xa9\xc3)", "\xc3\xa9\\xc3", false},
           // Controls and characters that show nothing or reorder the text: C1's CSI, the
           // byte order mark, a right-to-left override, a zero-width space, a line separator.
           Case{"\xc2\x9b", R"(\xc2\x9b)", R"(\xc2\x9b)", false},
           Case{"\xef\xbb\xbf", R"(\xef\xbb\xbf)", R"(\xef\xbb\xbf)", false},
           Case{"a\xe2\x80\xae"
                "b\xe2\x80\x8b"
                "c\xe2\x80\xa8",
                R"(a\xe2\x80\xaeb\xe2\x80\x8bc\xe2\x80\xa8)",
                R"(a\xe2\x80\xaeb\xe2\x80\x8bc\xe2\x80\xa8)", false},
           // Printable neighbours of those: a no-break space, an en dash, an ellipsis.
           Case{"\xc2\xa0\xe2\x80\x93\xe2\x80\xa6", R"(\xc2\xa0\xe2\x80\x93\xe2\x80\xa6)",
                "\xc2\xa0\xe2\x80\x93\xe2\x80\xa6", true},
       }) {
    EXPECT_EQ(escaped(c.text, '"', Shown::Ascii), c.ascii) << ::testing::PrintToString(c.text);
    EXPECT_EQ(escaped(c.text, '\'', Shown::Utf8), c.utf8) << ::testing::PrintToString(c.text);
    EXPECT_EQ(platform::printable(c.text, Shown::Utf8), c.printable)
        << ::testing::PrintToString(c.text);
  }
}

}  // namespace
