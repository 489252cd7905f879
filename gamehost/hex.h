// Bytes written as hexadecimal digits and read back: the relay's keys, secrets and room identities are written
// so, and a request's path carries %XX escapes.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace gamehost {

// Bytes as lower-case hexadecimal digits, two for each.
inline std::string Hex(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(2 * bytes.size());
  for (const std::uint8_t byte : bytes) {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0xF];
  }
  return text;
}

// The value of one hexadecimal digit, in either case; -1 for any other character.
inline int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace gamehost
