// Reading UTF-8 one character at a time, strictly: the one decoder behind what is shown of a name on the
// terminal (escaped) and on the screen (the font's stand-ins for the characters it lacks).
#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

// One character at the start of a text: its code point and the bytes it takes. `length` is 0 when the text
// does not start with a well-formed UTF-8 character: a stray continuation byte, a sequence cut short, an
// overlong form, a surrogate or a code point above U+10FFFF. An empty text gives length 0 too.
struct Utf8Char {
  char32_t code = 0;
  std::size_t length = 0;
};

constexpr Utf8Char decode_utf8(std::string_view text) {
  if (text.empty()) return {};
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t code = 0;
  char32_t least = 0;  // the smallest code point a sequence of this length may carry: anything less is overlong
  if ((lead & 0xE0) == 0xC0) {
    length = 2, code = lead & 0x1Fu, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, code = lead & 0x0Fu, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, code = lead & 0x07u, least = 0x10000;
  } else {
    return {};
  }
  if (text.size() < length) return {};
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return {};
    code = (code << 6) | (byte(i) & 0x3Fu);
  }
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
  return {code, length};
}

}  // namespace platform
