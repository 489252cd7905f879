// The messages of a game between two machines; see online_messages.h. Each has one way to be written: numbers in
// decimal without a sign or a leading zero, words one space apart, the hash in lower case.
#include "pellicor/online_messages.h"

#include <limits>
#include <vector>

#include "online/message_words.h"
#include "pellicor/state.h"
#include "platform/failure.h"

namespace pellicor {

namespace {

// Board and move numbers may fill the whole range of the std::int32_t fields that hold them.
constexpr std::int32_t kCountMost = std::numeric_limits<std::int32_t>::max();

// The letter and the exact number of words must both match, so "m 1 3 5" gives move 3 of board 1
// in colour 5, while "m 1 3" or "m 1 3 5 5" gives nothing.
std::optional<OnlineMessage> ParseMessage(const std::vector<std::string_view>& words) {
  const std::string_view kind = words[0];
  // Counts start at 1, so a zero is refused. Each branch tests the number of words before it calls
  // this, which keeps the index in range.
  const auto count = [&](std::size_t i) { return online::ParseNumber<std::int32_t>(words[i], 1, kCountMost); };
  if (kind == "m" && words.size() == 4) {
    const auto board = count(1), move = count(2);
    // Only the range is checked here; whether the position allows the colour is decided when
    // TakeTurn applies the move.
    const auto colour = online::ParseNumber<std::int32_t>(words[3], 1, kColours);
    if (board && move && colour) return MoveMessage{*board, *move, *colour};
  } else if (kind == "n" && words.size() == 2) {
    if (const auto board = count(1)) return DealMessage{*board};
  } else if (kind == "a" && words.size() == 2) {
    if (const auto board = count(1)) return NextMessage{*board};
  } else if (kind == "h" && words.size() == 4) {
    const auto board = count(1), move = count(2);
    const auto hash = online::ParseHash(words[3]);
    if (board && move && hash) return HashMessage{*board, *move, *hash};
  }
  // A known letter with a number that does not parse also ends here, so no half-filled message
  // gets out.
  return std::nullopt;
}

}  // namespace

std::string HashText(std::uint64_t hash) { return online::HashText(hash); }

std::string EncodeOpening(const Opening& opening) { return "seed " + std::to_string(opening.Seed); }

std::optional<Opening> DecodeOpening(std::string_view text, std::string* why) {
  const std::vector<std::string_view> words = online::Words(text);
  // The size test comes first and guards both indexed words. Unlike a count, a seed may be 0.
  const auto seed = words.size() == 2 && words[0] == "seed"
                        ? online::ParseNumber<std::uint64_t>(words[1], 0, std::numeric_limits<std::uint64_t>::max())
                        : std::nullopt;
  if (!seed) return platform::nothing(why, "the host's game opens with " + platform::shown(text) + ", not a seed");
  return Opening{*seed};
}

// Letters and word order must stay in step with ParseMessage: board 2, move 5, hash 0x1f becomes
// "h 2 5 000000000000001f".
std::string EncodeMessage(const OnlineMessage& message) {
  if (const auto* move = std::get_if<MoveMessage>(&message))
    return "m " + std::to_string(move->Board) + " " + std::to_string(move->Move) + " " + std::to_string(move->Colour);
  if (const auto* deal = std::get_if<DealMessage>(&message)) return "n " + std::to_string(deal->Board);
  if (const auto* next = std::get_if<NextMessage>(&message)) return "a " + std::to_string(next->Board);
  // Only the hash is left by now; a new kind in the variant without its own branch above would
  // make std::get throw.
  const auto& hash = std::get<HashMessage>(message);
  return "h " + std::to_string(hash.Board) + " " + std::to_string(hash.Move) + " " + HashText(hash.Hash);
}

std::optional<OnlineMessage> DecodeMessage(std::string_view text, std::string* why) {
  if (auto message = ParseMessage(online::Words(text))) return message;
  return platform::nothing(why, "the far game sent " + platform::shown(text) + ", which is no message of pellicor's");
}

}  // namespace pellicor
