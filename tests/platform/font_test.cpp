// The built-in font: text widths count only drawable characters, and every glyph is well formed and distinct.
#include "platform/font.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <vector>
#include <map>
#include <string>
#include <utility>

namespace platform {

namespace detail {
extern const char kGlyphArt[kGlyphSlots][kGlyphHeight][kGlyphWidth + 1];
}  // namespace detail

namespace {

using Glyph = std::array<std::uint8_t, kGlyphHeight>;

Glyph glyph(char32_t code) {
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

// Each character the font lacks takes the room of its stand-in; a byte that is no UTF-8 takes none.
TEST(Font, TextWidthCountsAStandInForEachCharacterTheFontLacks) {
  const struct {
    std::string text;
    int width;
  } cases[] = {
      {"\xc3\xa9", 8},
      {"caf\xc3\xa9.map", 64},
      {"\xd0\xba\xd0\xb0\xd1\x80\xd1\x82\xd0\xb0", 40},
      {"\xf0\x9f\x98\x80", 16},
      {"\xc2\x85", 8},
      {"a\xc3" "b", 16},
      {"\xed\xa0\x80", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(text_width(c.text), c.width) << c.text;
}

// The stand-in for U+00E9: its code point, 00 over E9, between the box's lines; the last column stays clear.
TEST(Font, AStandInShowsItsCodePointInSmallDigitsInABox) {
  const char* const expected[kGlyphHeight] = {
      "#######.", "........", "###.###.", "#.#.#.#.", "#.#.#.#.", "#.#.#.#.", "###.###.", "........",
      "###.###.", "#...#.#.", "##..###.", "#.....#.", "###.###.", "........", "#######.", "........",
  };
  ASSERT_EQ(stand_in_width(0xE9), kGlyphWidth);
  for (int y = 0; y < kGlyphHeight; ++y) {
    std::string row;
    for (int x = 0; x < kGlyphWidth; ++x) row += stand_in_pixel(0xE9, x, y) ? '#' : '.';
    EXPECT_EQ(row, expected[y]) << "row " << y;
  }
  // Beyond U+FFFF, eight digits in two cells: 0001 over F600.
  ASSERT_EQ(stand_in_width(0x1F600), 2 * kGlyphWidth);
  std::string digits;
  for (const StandInMark& mark : stand_in_marks(0x1F600))
    if (mark.digit >= 0) digits += "0123456789ABCDEF"[mark.digit];
  EXPECT_EQ(digits, "0001F600");
}

// The ellipsis of the games' waiting texts is the one character beyond ASCII with a glyph of its own: a cell wide,
// drawn as no stand-in, and three dots on the full stop's row.
TEST(Font, TheEllipsisHasAGlyphOfItsOwn) {
  const std::string text = "back\xe2\x80\xa6";
  EXPECT_EQ(text_width(text), 5 * kGlyphWidth);
  std::vector<std::pair<char32_t, bool>> drawn;
  lay_out_text(text, [&](char32_t code, int, bool stand_in) { drawn.emplace_back(code, stand_in); });
  ASSERT_EQ(drawn.size(), 5u);
  EXPECT_EQ(drawn.back(), std::make_pair(kEllipsis, false));
  const Glyph dots = glyph(kEllipsis);
  const Glyph stop = glyph('.');
  for (int row = 0; row < kGlyphHeight; ++row) {
    EXPECT_EQ(dots[static_cast<std::size_t>(row)] != 0, stop[static_cast<std::size_t>(row)] != 0) << "row " << row;
    EXPECT_EQ(std::popcount(dots[static_cast<std::size_t>(row)]), 3 * std::popcount(stop[static_cast<std::size_t>(row)]));
  }
  EXPECT_EQ(glyph_slot(kEllipsis), kGlyphCount);
  EXPECT_EQ(slot_code(kGlyphCount), kEllipsis);
  EXPECT_EQ(glyph_slot(0x2025), -1);
}

TEST(Font, TheSmallDigitsAreSixteenDifferentPictures) {
  std::map<std::string, int> seen;
  for (int digit = 0; digit < 16; ++digit) {
    std::string pixels;
    for (int y = 0; y < kTinyDigitHeight; ++y)
      for (int x = 0; x < kTinyDigitWidth; ++x) pixels += tiny_digit_pixel(digit, x, y) ? '#' : '.';
    EXPECT_TRUE(seen.emplace(pixels, digit).second) << digit << " looks like " << seen[pixels];
  }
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
