// Text measurement, glyph lookup and the stand-ins of the built-in font; the glyph pictures are in font_glyphs.cpp.
#include "platform/font.h"

namespace platform {

namespace detail {
// Each glyph is 16 rows of 8 characters: '#' for a lit pixel, '.' for a clear one.
extern const char kGlyphArt[kGlyphSlots][kGlyphHeight][kGlyphWidth + 1];
}  // namespace detail

namespace {

// The small hexadecimal digits, three pixels wide and five high: '#' lit.
constexpr const char* kTinyDigits[16][kTinyDigitHeight] = {
    {"###", "#.#", "#.#", "#.#", "###"}, {".#.", "##.", ".#.", ".#.", "###"}, {"###", "..#", "###", "#..", "###"},
    {"###", "..#", ".##", "..#", "###"}, {"#.#", "#.#", "###", "..#", "..#"}, {"###", "#..", "###", "..#", "###"},
    {"###", "#..", "###", "#.#", "###"}, {"###", "..#", "..#", ".#.", ".#."}, {"###", "#.#", "###", "#.#", "###"},
    {"###", "#.#", "###", "..#", "###"}, {".#.", "#.#", "###", "#.#", "#.#"}, {"##.", "#.#", "##.", "#.#", "##."},
    {".##", "#..", "#..", "#..", ".##"}, {"##.", "#.#", "#.#", "#.#", "##."}, {"###", "#..", "##.", "#..", "###"},
    {"###", "#..", "##.", "#..", "#.."},
};

// The box's lines lie on rows 0 and 14, the two rows of digits on rows 2 to 6 and 8 to 12; the last column of
// each cell stays clear, as the glyphs' does.
constexpr int kTopLine = 0;
constexpr int kBottomLine = 14;
constexpr int kDigitRows[2] = {2, 8};
constexpr int kDigitStep = kTinyDigitWidth + 1;

// A picture white throughout, opaque where `lit(x, y)` and clear elsewhere, so that drawing it in a colour
// tints only the lit pixels and filtering never darkens their edges.
template <class Lit>
Pixels white_picture(int width, int height, Lit lit) {
  Pixels p;
  p.width = width;
  p.height = height;
  p.has_alpha = true;
  p.rgba.assign(static_cast<std::size_t>(width) * height * 4, 255);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) p.at(x, y)[3] = lit(x, y) ? 255 : 0;
  return p;
}

}  // namespace

std::uint8_t glyph_row(char32_t code, int row) {
  const int slot = glyph_slot(code);
  if (slot < 0 || row < 0 || row >= kGlyphHeight) return 0;
  const char* art = detail::kGlyphArt[slot][row];
  std::uint8_t bits = 0;
  for (int x = 0; x < kGlyphWidth; ++x)
    if (art[x] == '#') bits = static_cast<std::uint8_t>(bits | (0x80u >> x));
  return bits;
}

bool glyph_pixel(char32_t code, int x, int y) {
  return x >= 0 && x < kGlyphWidth && ((glyph_row(code, y) >> (kGlyphWidth - 1 - x)) & 1) != 0;
}

Pixels glyph_picture(char32_t code) {
  return white_picture(kGlyphWidth, kGlyphHeight, [code](int x, int y) { return glyph_pixel(code, x, y); });
}

bool tiny_digit_pixel(int digit, int x, int y) {
  return digit >= 0 && digit < 16 && x >= 0 && x < kTinyDigitWidth && y >= 0 && y < kTinyDigitHeight &&
         kTinyDigits[digit][y][x] == '#';
}

Pixels tiny_digit_picture(int digit) {
  return white_picture(kTinyDigitWidth, kTinyDigitHeight,
                       [digit](int x, int y) { return tiny_digit_pixel(digit, x, y); });
}

int stand_in_width(char32_t code) { return code > 0xFFFF ? 2 * kGlyphWidth : kGlyphWidth; }

std::vector<StandInMark> stand_in_marks(char32_t code) {
  const int columns = stand_in_width(code) / kDigitStep;
  const int line = columns * kDigitStep - 1;
  std::vector<StandInMark> marks{{0, kTopLine, line, 1, -1}, {0, kBottomLine, line, 1, -1}};
  const int digits = 2 * columns;
  for (int i = 0; i < digits; ++i) {
    const int digit = static_cast<int>((code >> (4 * (digits - 1 - i))) & 0xF);
    marks.push_back({(i % columns) * kDigitStep, kDigitRows[i / columns], kTinyDigitWidth, kTinyDigitHeight, digit});
  }
  return marks;
}

bool stand_in_pixel(char32_t code, int x, int y) {
  for (const StandInMark& m : stand_in_marks(code)) {
    const bool inside = x >= m.x && x < m.x + m.w && y >= m.y && y < m.y + m.h;
    if (inside && (m.digit < 0 || tiny_digit_pixel(m.digit, x - m.x, y - m.y))) return true;
  }
  return false;
}

int text_width(std::string_view text) {
  return lay_out_text(text, [](char32_t, int, bool) {});
}

}  // namespace platform
