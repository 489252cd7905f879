// Text measurement and glyph lookup for the built-in font; the glyph pictures are in font_glyphs.cpp.
#include "platform/font.h"

namespace platform {

namespace detail {
// Each glyph is 16 rows of 8 characters: '#' for a lit pixel, '.' for a clear one.
extern const char kGlyphArt[kGlyphCount][kGlyphHeight][kGlyphWidth + 1];
}  // namespace detail

std::uint8_t glyph_row(int code, int row) {
  if (code < kFirstGlyph || code >= kFirstGlyph + kGlyphCount || row < 0 || row >= kGlyphHeight) return 0;
  const char* art = detail::kGlyphArt[code - kFirstGlyph][row];
  std::uint8_t bits = 0;
  for (int x = 0; x < kGlyphWidth; ++x)
    if (art[x] == '#') bits = static_cast<std::uint8_t>(bits | (0x80u >> x));
  return bits;
}

bool glyph_pixel(int code, int x, int y) {
  return x >= 0 && x < kGlyphWidth && ((glyph_row(code, y) >> (kGlyphWidth - 1 - x)) & 1) != 0;
}

Pixels glyph_picture(int code) {
  Pixels p;
  p.width = kGlyphWidth;
  p.height = kGlyphHeight;
  p.has_alpha = true;
  p.rgba.assign(static_cast<std::size_t>(kGlyphWidth) * kGlyphHeight * 4, 255);
  for (int y = 0; y < kGlyphHeight; ++y)
    for (int x = 0; x < kGlyphWidth; ++x) p.at(x, y)[3] = glyph_pixel(code, x, y) ? 255 : 0;
  return p;
}

int text_width(std::string_view text) {
  int drawable = 0;
  for (char c : text) drawable += is_drawable(static_cast<unsigned char>(c)) ? 1 : 0;
  return drawable * kGlyphWidth;
}

}  // namespace platform
