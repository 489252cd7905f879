// The words of a game's online messages, as both games write them: lines of words split by one space, whole
// numbers in decimal with no leading zero (and no "-0"), and 64-bit hashes as 16 lower-case hexadecimal digits.
// Each value has one way to be written, so that a message read and written again is the same text.
#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace online {

// The words of `line`, split at each space: "a  b" has an empty word between.
std::vector<std::string_view> Words(std::string_view line);

// A whole number as the messages write it: an optional '-', digits, no leading zero, within [least, most].
template <class Int>
std::optional<Int> ParseNumber(std::string_view text, Int least, Int most) {
  const std::string_view digits = !text.empty() && text[0] == '-' ? text.substr(1) : text;
  if (digits.empty() || (digits.size() > 1 && digits[0] == '0') || text == "-0") return std::nullopt;
  Int value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < least || value > most) return std::nullopt;
  return value;
}

std::string HashText(std::uint64_t hash);
std::optional<std::uint64_t> ParseHash(std::string_view text);

// FNV-1a over 64-bit words, each taken a byte at a time from the lowest: a game's hash of its rules' state, the
// same on every machine.
class StateHash {
 public:
  void Add(std::uint64_t word) {
    for (int byte = 0; byte < 8; ++byte, word >>= 8) hash_ = (hash_ ^ (word & 0xFF)) * 1099511628211ULL;
  }
  void Add(std::int32_t value) { Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(value))); }
  std::uint64_t Value() const { return hash_; }

 private:
  std::uint64_t hash_ = 14695981039346656037ULL;
};

}  // namespace online
