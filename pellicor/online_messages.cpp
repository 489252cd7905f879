// The messages of a game between two machines; see online_messages.h. Each has one way to be written: numbers in
// decimal without a sign or a leading zero, words one space apart, the hash in lower case.
#include "pellicor/online_messages.h"

#include <charconv>
#include <limits>
#include <vector>

#include "pellicor/state.h"
#include "platform/failure.h"

namespace pellicor {

namespace {

constexpr std::string_view kHexDigits = "0123456789abcdef";
constexpr std::int32_t kCountMost = std::numeric_limits<std::int32_t>::max();

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  for (std::size_t at = 0; at <= line.size();) {
    const std::size_t end = std::min(line.find(' ', at), line.size());
    words.push_back(line.substr(at, end - at));
    at = end + 1;
  }
  return words;
}

template <class Int>
std::optional<Int> ParseCount(std::string_view text, Int least, Int most) {
  if (text.empty() || (text.size() > 1 && text[0] == '0')) return std::nullopt;
  Int value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < least || value > most) return std::nullopt;
  return value;
}

std::optional<std::uint64_t> ParseHex64(std::string_view text) {
  if (text.size() != 16) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : text) {
    const std::size_t digit = kHexDigits.find(c);
    if (digit == std::string_view::npos) return std::nullopt;
    value = value << 4 | digit;
  }
  return value;
}

std::optional<OnlineMessage> ParseMessage(const std::vector<std::string_view>& words) {
  const std::string_view kind = words[0];
  const auto count = [&](std::size_t i) { return ParseCount<std::int32_t>(words[i], 1, kCountMost); };
  if (kind == "m" && words.size() == 4) {
    const auto board = count(1), move = count(2);
    const auto colour = ParseCount<std::int32_t>(words[3], 1, kColours);
    if (board && move && colour) return MoveMessage{*board, *move, *colour};
  } else if (kind == "n" && words.size() == 2) {
    if (const auto board = count(1)) return DealMessage{*board};
  } else if (kind == "a" && words.size() == 2) {
    if (const auto board = count(1)) return NextMessage{*board};
  } else if (kind == "h" && words.size() == 4) {
    const auto board = count(1), move = count(2);
    const auto hash = ParseHex64(words[3]);
    if (board && move && hash) return HashMessage{*board, *move, *hash};
  }
  return std::nullopt;
}

}  // namespace

std::string HashText(std::uint64_t hash) {
  std::string text(16, '0');
  for (std::size_t i = 16; i-- > 0; hash >>= 4) text[i] = kHexDigits[hash & 0xF];
  return text;
}

std::string EncodeOpening(const Opening& opening) { return "seed " + std::to_string(opening.Seed); }

std::optional<Opening> DecodeOpening(std::string_view text, std::string* why) {
  const std::vector<std::string_view> words = Words(text);
  const auto seed = words.size() == 2 && words[0] == "seed"
                        ? ParseCount<std::uint64_t>(words[1], 0, std::numeric_limits<std::uint64_t>::max())
                        : std::nullopt;
  if (!seed) return platform::nothing(why, "the host's game opens with " + platform::shown(text) + ", not a seed");
  return Opening{*seed};
}

std::string EncodeMessage(const OnlineMessage& message) {
  if (const auto* move = std::get_if<MoveMessage>(&message))
    return "m " + std::to_string(move->Board) + " " + std::to_string(move->Move) + " " + std::to_string(move->Colour);
  if (const auto* deal = std::get_if<DealMessage>(&message)) return "n " + std::to_string(deal->Board);
  if (const auto* next = std::get_if<NextMessage>(&message)) return "a " + std::to_string(next->Board);
  const auto& hash = std::get<HashMessage>(message);
  return "h " + std::to_string(hash.Board) + " " + std::to_string(hash.Move) + " " + HashText(hash.Hash);
}

std::optional<OnlineMessage> DecodeMessage(std::string_view text, std::string* why) {
  if (auto message = ParseMessage(Words(text))) return message;
  return platform::nothing(why, "the far game sent " + platform::shown(text) + ", which is no message of pellicor's");
}

}  // namespace pellicor
