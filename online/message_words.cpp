// The words of the games' online messages; see message_words.h.
#include "online/message_words.h"

#include <algorithm>

namespace online {

namespace {
constexpr std::string_view kHexDigits = "0123456789abcdef";
}  // namespace

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  // The bound is `<=` so that a line ending in a space keeps its last, empty word: "a " gives "a"
  // and "", and an empty line gives one empty word.
  for (std::size_t at = 0; at <= line.size();) {
    const std::size_t end = std::min(line.find(' ', at), line.size());
    words.push_back(line.substr(at, end - at));
    at = end + 1;
  }
  return words;
}

std::string HashText(std::uint64_t hash) {
  std::string text(16, '0');
  // Fills from the last digit backwards, four bits a turn, so leading zeros stay: 0x2f becomes
  // fourteen zeros and "2f".
  for (int i = 15; i >= 0; --i, hash >>= 4) text[static_cast<std::size_t>(i)] = kHexDigits[hash & 0xF];
  return text;
}

std::optional<std::uint64_t> ParseHash(std::string_view text) {
  if (text.size() != 16) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : text) {
    // The table has lower-case digits only, so 'A' is refused. Sixteen digits of four bits fill
    // the 64 exactly.
    const std::size_t digit = kHexDigits.find(c);
    if (digit == std::string_view::npos) return std::nullopt;
    value = value << 4 | digit;
  }
  return value;
}

}  // namespace online
