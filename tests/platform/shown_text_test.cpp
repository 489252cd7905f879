// What is shown of a name or a value from outside, on the terminal and on the screen: control characters and
// stray bytes escaped visibly, every other character as it is, a long value cut between whole characters and
// escapes; and the strict UTF-8 reading behind it.
#include <gtest/gtest.h>

#include <string>

#include "platform/failure.h"
#include "platform/utf8.h"

namespace platform {
namespace {

TEST(Shown, ControlCharactersAndStrayBytesAreEscapedVisibly) {
  const struct {
    std::string value, shown;
  } cases[] = {
      {"river.map", "river.map"},
      {"my map.map", "my map.map"},
      {"\x1b]0;owned\x07.map", "\\e]0;owned\\a.map"},  // a terminal's title, and a bell
      {"\x1b[2J", "\\e[2J"},                           // clears the screen
      {"a\nb.map", "a\\nb.map"},                       // fakes a line of output
      {"\t\r\b\f\v", "\\t\\r\\b\\f\\v"},
      {std::string("nul\0.map", 8), "nul\\x00.map"},
      {"\x01\x1f\x7f", "\\x01\\x1f\\x7f"},
      {"back\\slash", "back\\\\slash"},  // so that no escape can be faked by the name itself
      {"caf\xc3\xa9", "caf\xc3\xa9"},
      {"\xd0\xba\xd0\xb0\xd1\x80\xd1\x82\xd0\xb0", "\xd0\xba\xd0\xb0\xd1\x80\xd1\x82\xd0\xb0"},
      {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
      {"\xff\xfe.map", "\\xff\\xfe.map"},
      {"cut \xc3", "cut \\xc3"},                     // a character cut short
      {"\xc0\xaf", "\\xc0\\xaf"},                    // an overlong '/'
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},           // a surrogate
      {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},  // beyond U+10FFFF
      {"\xc2\x9b"
       "31m",
       "\\u009b31m"},  // the one-byte escape of some terminals
  };
  for (const auto& c : cases) {
    EXPECT_EQ(escaped(c.value), c.shown) << c.shown;
    EXPECT_EQ(shown(c.value), c.shown) << "short values are shown whole";
  }
}

TEST(Shown, ALongValueIsCutBetweenWholeCharactersAndEscapes) {
  const auto bytes = [](std::string_view text) { return text.size(); };
  std::string escaped_newlines;
  for (int i = 0; i < 38; ++i) escaped_newlines += "\\n";
  const struct {
    std::string value, shown;
  } cases[] = {
      {std::string(80, 'x'), std::string(80, 'x')},
      {std::string(81, 'x'), std::string(77, 'x') + "..."},
      {std::string(76, 'x') + "\x1b" + "yyyy", std::string(76, 'x') + "..."},  // "\e" would end at 78
      {std::string(75, 'x') + "\x1b" + "yyyy", std::string(75, 'x') + "\\e..."},
      {std::string(76, 'x') + "\xc3\xa9" + "yyyy", std::string(76, 'x') + "..."},
      {std::string(75, 'x') + "\xc3\xa9" + "yyyy", std::string(75, 'x') + "\xc3\xa9..."},
      {std::string(40, '\n'), escaped_newlines + escaped_newlines.substr(0, 4)},  // 80 bytes: whole
      {std::string(41, '\n'), escaped_newlines + "..."},                          // 38 escapes and the mark
  };
  for (const auto& c : cases) EXPECT_EQ(shown(c.value), c.shown);
  EXPECT_EQ(shown_within("ab\x01"
                         "cd",
                         8, bytes),
            "ab\\x01cd");
  EXPECT_EQ(shown_within("ab\x01"
                         "cd",
                         7, bytes),
            "ab...");
  EXPECT_EQ(shown_within("abcdef", 2, bytes), "...") << "no room but for the mark";
}

TEST(Utf8, DecodesOneWellFormedCharacterOrNothing) {
  const struct {
    std::string text;
    char32_t code;
    std::size_t length;
  } cases[] = {
      {"", 0, 0},
      {"A", 'A', 1},
      {std::string(1, '\0'), 0, 1},
      {"\xc3\xa9x", 0xE9, 2},
      {"\xe2\x82\xac", 0x20AC, 3},
      {"\xf0\x9f\x98\x80", 0x1F600, 4},
      {"\xf4\x8f\xbf\xbf", 0x10FFFF, 4},
      {"\x80", 0, 0},              // a continuation byte first
      {"\xc3", 0, 0},              // cut short
      {"\xc3(", 0, 0},             // not continued
      {"\xc1\xbf", 0, 0},          // overlong
      {"\xe0\x80\xaf", 0, 0},      // overlong
      {"\xed\xbf\xbf", 0, 0},      // a surrogate
      {"\xf4\x90\x80\x80", 0, 0},  // beyond U+10FFFF
      {"\xf8\x88\x80\x80\x80", 0, 0},
      {"\xff", 0, 0},
  };
  for (const auto& c : cases) {
    const Utf8Char got = decode_utf8(c.text);
    EXPECT_EQ(got.length, c.length) << escaped(c.text);
    if (c.length) {
      EXPECT_EQ(static_cast<std::uint32_t>(got.code), static_cast<std::uint32_t>(c.code)) << escaped(c.text);
    }
  }
}

}  // namespace
}  // namespace platform
