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

int text_width(std::string_view text) {
  int drawable = 0;
  for (char c : text) drawable += is_drawable(static_cast<unsigned char>(c)) ? 1 : 0;
  return drawable * kGlyphWidth;
}

}  // namespace platform
