// The built-in font: text widths count only drawable characters, and every glyph is well formed and distinct.
#include "platform/font.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <utility>

namespace platform {

namespace detail {
extern const char kGlyphArt[kGlyphCount][kGlyphHeight][kGlyphWidth + 1];
}  // namespace detail

namespace {

using Glyph = std::array<std::uint8_t, kGlyphHeight>;

Glyph glyph(int code) {
  Glyph rows{};
  for (int row = 0; row < kGlyphHeight; ++row) rows[static_cast<std::size_t>(row)] = glyph_row(code, row);
  return rows;
}

TEST(Font, TextWidthCountsOnlyDrawableCharacters) {
  const struct {
    std::string text;
    int width;
  } cases[] = {
      {"", 0},
      {"100", 24},
      {"Blue's turn", 88},
      {"FULLSCREEN Y/N", 112},
      {" ~\x7f", 24},
      {"\t\n\x1f", 0},
      {"a\tb\nc", 24},
      {std::string("1\0" "2", 3), 16},
      {"\x80\xff" "65", 16},
  };
  for (const auto& c : cases) EXPECT_EQ(text_width(c.text), c.width) << '"' << c.text << '"';
}

TEST(Font, GlyphRowOutsideTheFontIsBlank) {
  const std::pair<int, int> cases[] = {{31, 5}, {128, 5}, {-1, 0}, {255, 3}, {'A', -1}, {'A', kGlyphHeight}, {'8', 100}};
  for (auto [code, row] : cases)
    EXPECT_EQ(glyph_row(code, row), 0) << code << " row " << row;
}

TEST(Font, GlyphRowReadsTheArtLeftPixelHighestBit) {
  for (int code = kFirstGlyph; code < kFirstGlyph + kGlyphCount; ++code)
    for (int row = 0; row < kGlyphHeight; ++row) {
      const char* art = detail::kGlyphArt[code - kFirstGlyph][row];
      ASSERT_EQ(std::char_traits<char>::length(art), static_cast<std::size_t>(kGlyphWidth)) << code << " row " << row;
      for (int x = 0; x < kGlyphWidth; ++x) {
        ASSERT_TRUE(art[x] == '#' || art[x] == '.') << code << " row " << row;
        EXPECT_EQ((glyph_row(code, row) >> (7 - x)) & 1, art[x] == '#' ? 1 : 0) << code << " row " << row;
      }
    }
}

// The rightmost column stays clear so that neighbouring letters never touch.
TEST(Font, GlyphsLeaveTheRightColumnClear) {
  for (int code = kFirstGlyph; code < kFirstGlyph + kGlyphCount; ++code)
    for (std::uint8_t bits : glyph(code)) EXPECT_EQ(bits & 1, 0) << code;
}

TEST(Font, SpaceIsBlankAndEveryOtherPrintableGlyphIsLitAndDistinct) {
  EXPECT_EQ(glyph(' '), Glyph{});
  std::map<Glyph, int> seen;
  for (int code = 33; code <= 126; ++code) {
    const Glyph g = glyph(code);
    EXPECT_NE(g, Glyph{}) << "glyph " << code << " is blank";
    const auto [it, fresh] = seen.emplace(g, code);
    EXPECT_TRUE(fresh) << "glyphs " << it->second << " and " << code << " are identical";
  }
}

}  // namespace
}  // namespace platform
