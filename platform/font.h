// The built-in fixed-width bitmap font: 96 glyphs of 8 × 16 pixels for the character codes 32 to 127, one for the
// ellipsis, and a stand-in for every other character a UTF-8 text holds. A text of n drawable characters drawn at (x, y)
// covers x to x + 8n and y to y + 16 (a stand-in for a character beyond U+FFFF takes two cells); control codes
// and bytes that are not well-formed UTF-8 are neither drawn nor counted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/image_data.h"
#include "platform/utf8.h"

namespace platform {

inline constexpr int kGlyphWidth = 8;
inline constexpr int kGlyphHeight = 16;
inline constexpr int kFirstGlyph = 32;
inline constexpr int kGlyphCount = 96;

inline constexpr bool is_drawable(unsigned char c) { return c >= kFirstGlyph && c < kFirstGlyph + kGlyphCount; }

// The one character beyond ASCII that the font draws with a glyph of its own, for the games' texts of waiting
// ("Waiting for Red to come back…"); its glyph follows the 96 of ASCII.
inline constexpr char32_t kEllipsis = 0x2026;
inline constexpr int kGlyphSlots = kGlyphCount + 1;
// The glyph slot of `code`: 0 to 95 for the codes 32 to 127, 96 for the ellipsis, -1 for a character drawn as a
// stand-in (or not at all).
inline constexpr int glyph_slot(char32_t code) {
  if (code >= kFirstGlyph && code < static_cast<char32_t>(kFirstGlyph + kGlyphCount)) return static_cast<int>(code) - kFirstGlyph;
  return code == kEllipsis ? kGlyphCount : -1;
}
// The character of glyph slot `slot`.
inline constexpr char32_t slot_code(int slot) {
  return slot < kGlyphCount ? static_cast<char32_t>(kFirstGlyph + slot) : kEllipsis;
}

// Row `row` (0 at the top) of the glyph for `code` (ASCII or the ellipsis), bit 7 being the leftmost pixel. 0 for
// codes without a glyph.
std::uint8_t glyph_row(char32_t code, int row);
// Whether pixel (x, y) of the glyph for `code` is lit; false outside the glyph and for undrawable codes.
bool glyph_pixel(char32_t code, int x, int y);
// The glyph for `code` as a picture: white throughout, opaque where lit and clear elsewhere, so that drawing
// it in a colour tints only the lit pixels and filtering never darkens their edges.
Pixels glyph_picture(char32_t code);

// A character the font has no glyph for is drawn as a stand-in, so that no character of a name vanishes and no
// two look alike: a box, its top and bottom lines, around the character's code point in small hexadecimal
// digits, two rows of two (U+00A9 shows 00 over A9) in one cell, or from U+10000 up two rows of four in two.
inline constexpr int kTinyDigitWidth = 3;
inline constexpr int kTinyDigitHeight = 5;
// Whether pixel (x, y) of the small digit `digit` (0 to 15) is lit.
bool tiny_digit_pixel(int digit, int x, int y);
// The small digit as a picture, as glyph_picture gives a glyph.
Pixels tiny_digit_picture(int digit);

// One mark of a stand-in, placed from the stand-in's top-left corner: a line of the box, filled, or a digit.
struct StandInMark {
  int x = 0, y = 0;
  int w = 0, h = 0;  // a line's size; a digit's is the small digits'
  int digit = -1;    // 0 to 15 for a digit, -1 for a line
};
// The stand-in's width in pixels: one cell, or two beyond U+FFFF.
int stand_in_width(char32_t code);
// Its marks: the two lines, then the digits in reading order.
std::vector<StandInMark> stand_in_marks(char32_t code);
// Whether pixel (x, y) of the stand-in for `code` is lit.
bool stand_in_pixel(char32_t code, int x, int y);

// Calls `draw(code, x, stand_in)` for each character of `text` that is drawn, in order, with its place from the
// text's left edge: a character with a glyph of the font (stand_in false) or one drawn as a stand-in. Returns the text's width.
template <class Draw>
int lay_out_text(std::string_view text, Draw draw) {
  int x = 0;
  for (std::size_t at = 0; at < text.size();) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x80) {
      if (is_drawable(byte)) {
        draw(static_cast<char32_t>(byte), x, false);
        x += kGlyphWidth;
      }
      ++at;
      continue;
    }
    const Utf8Char character = decode_utf8(text.substr(at));
    if (character.length == 0) {  // a stray byte: nothing to draw
      ++at;
      continue;
    }
    const bool own_glyph = glyph_slot(character.code) >= 0;
    draw(character.code, x, !own_glyph);
    x += own_glyph ? kGlyphWidth : stand_in_width(character.code);
    at += character.length;
  }
  return x;
}

// Width in pixels: 8 for each character in 32..127, and the stand-ins' widths.
int text_width(std::string_view text);

}  // namespace platform
