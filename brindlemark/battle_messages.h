// What two machines playing one battle tell each other, as the relay carries it (printable ASCII lines): the
// host's opening, which both build the same battle from, and the messages of the battle itself: a side's orders
// with the frame they apply to, how far a machine has played, the rules' hash at the end of each turn, and the
// wish to play again. Text in, a checked value or one line of why out.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "brindlemark/commands.h"
#include "brindlemark/grid.h"

namespace brindlemark {

// The game and the edition of its messages and rules, as the relay is told: two machines play together only
// when both are the same.
inline constexpr const char* kOnlineGame = "brindlemark";
inline constexpr std::uint32_t kOnlineEdition = 1;

// Everything a battle between two machines is built from, chosen by the host.
struct BattleOpening {
  std::uint64_t Seed = 0;  // the battle's random numbers: the armies' places and kinds, every blow and spark
  int HostSide = 0;        // the side the host commands (kBlue or kRed); the guest commands the other
  bool Matched = false;    // both armies field the same mix of kinds
  std::string MapName;     // the battlefield's name, for showing
  TerrainGrid Terrain{};   // the battlefield itself, sent whole: the guest may not have the host's map
  friend bool operator==(const BattleOpening&, const BattleOpening&) = default;
};

std::string EncodeOpening(const BattleOpening& opening);
// The opening `text` holds; nothing, with `why`, when it is not one this edition can play.
std::optional<BattleOpening> DecodeOpening(std::string_view text, std::string* why);

// A side's orders, with the frame of the battle they are obeyed in (Game::Frame after that frame's count).
struct FrameOrders {
  std::int32_t Frame = 0;
  TOrders Orders;
  friend bool operator==(const FrameOrders&, const FrameOrders&) = default;
};
// A machine has played every frame up to `Frame`, with exactly the orders it has sent.
struct Progress {
  std::int32_t Frame = 0;
  friend bool operator==(const Progress&, const Progress&) = default;
};
// The rules' state after frame `Frame`, which ended turn `Turn` (or won the battle in it), as a hash.
struct TurnHash {
  std::int32_t Frame = 0;
  std::int32_t Turn = 0;
  std::uint64_t Hash = 0;
  friend bool operator==(const TurnHash&, const TurnHash&) = default;
};
// After a victory: this player chose Play again.
struct PlayAgain {
  friend bool operator==(const PlayAgain&, const PlayAgain&) = default;
};

using BattleMessage = std::variant<FrameOrders, Progress, TurnHash, PlayAgain>;

// Whether the far machine must have the message however often the link breaks: all but progress, which the
// next progress replaces.
bool IsKept(const BattleMessage& message);

std::string EncodeBattleMessage(const BattleMessage& message);
std::optional<BattleMessage> DecodeBattleMessage(std::string_view text, std::string* why);

}  // namespace brindlemark
