// The built-in fixed-width bitmap font: 96 glyphs of 8 × 16 pixels for the character codes 32 to 127.
// A text of n drawable characters drawn at (x, y) covers x to x + 8n and y to y + 16; other codes are
// neither drawn nor counted.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/image_data.h"

namespace platform {

inline constexpr int kGlyphWidth = 8;
inline constexpr int kGlyphHeight = 16;
inline constexpr int kFirstGlyph = 32;
inline constexpr int kGlyphCount = 96;

inline constexpr bool is_drawable(unsigned char c) { return c >= kFirstGlyph && c < kFirstGlyph + kGlyphCount; }

// Row `row` (0 at the top) of the glyph for `code`, bit 7 being the leftmost pixel. 0 for undrawable codes.
std::uint8_t glyph_row(int code, int row);
// Whether pixel (x, y) of the glyph for `code` is lit; false outside the glyph and for undrawable codes.
bool glyph_pixel(int code, int x, int y);
// The glyph for `code` as a picture: white throughout, opaque where lit and clear elsewhere, so that drawing
// it in a colour tints only the lit pixels and filtering never darkens their edges.
Pixels glyph_picture(int code);

// Width in pixels: 8 × the number of characters in 32..127.
int text_width(std::string_view text);

}  // namespace platform
