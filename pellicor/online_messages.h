// What two machines playing one game of pellicor tell each other through the relay, as printable ASCII lines: the
// host's opening (the seed both deal every board from), and the game's own messages: a move with its board and its
// number, a board dealt by the player on turn, the wish for the next board once one is won, and the rules' hash
// after a move. Text in, a checked value or one line of why out.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace pellicor {

// The game and the edition of its messages and rules, as the relay is told: two machines play together only when
// both are the same.
inline constexpr const char* kOnlineGame = "pellicor";
inline constexpr std::uint32_t kOnlineEdition = 1;

// What the host's room is opened with: the seed of the random numbers that deal every board of the game.
struct Opening {
  std::uint64_t Seed = 0;
  friend bool operator==(const Opening&, const Opening&) = default;
};

std::string EncodeOpening(const Opening& opening);
// The opening `text` holds; nothing, with `why`, when it is not one this edition can play.
std::optional<Opening> DecodeOpening(std::string_view text, std::string* why);

// Move `Move` (from 1) of board `Board` (from 1): its player names `Colour` (1 to 6).
struct MoveMessage {
  std::int32_t Board = 0;
  std::int32_t Move = 0;
  std::int32_t Colour = 0;
  friend bool operator==(const MoveMessage&, const MoveMessage&) = default;
};
// The player on turn deals board `Board` now, in place of the one on the table.
struct DealMessage {
  std::int32_t Board = 0;
  friend bool operator==(const DealMessage&, const DealMessage&) = default;
};
// Board `Board` is won, and this player wants the next one.
struct NextMessage {
  std::int32_t Board = 0;
  friend bool operator==(const NextMessage&, const NextMessage&) = default;
};
// The rules' state after move `Move` of board `Board`, as this machine hashed it (rules_hash.h).
struct HashMessage {
  std::int32_t Board = 0;
  std::int32_t Move = 0;
  std::uint64_t Hash = 0;
  friend bool operator==(const HashMessage&, const HashMessage&) = default;
};

using OnlineMessage = std::variant<MoveMessage, DealMessage, NextMessage, HashMessage>;

// "m B N C", "n B", "a B" and "h B N HASH" (16 lower-case hexadecimal digits). Every one is kept in the room's
// record: a machine that comes back needs all of them.
std::string EncodeMessage(const OnlineMessage& message);
std::optional<OnlineMessage> DecodeMessage(std::string_view text, std::string* why);

// A hash as the messages write it: 16 lower-case hexadecimal digits.
std::string HashText(std::uint64_t hash);

}  // namespace pellicor
