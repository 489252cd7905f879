// A side of a battle played by a script through the very orders a person gives, one click a frame: Blue by the
// computer general's judgement (select the unit, walk it, strike), ending its turn when nothing is worth doing;
// or a side that only ends its turns. The tests that play whole battles through the program's input (a session,
// two real programs under X, two pages) drive each side's player with it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "brindlemark/battle_messages.h"
#include "brindlemark/commands.h"
#include "brindlemark/tactics.h"

namespace brindlemark {

struct Game;

namespace test {

struct ScriptedSide {
  int Side = 0;
  bool Passive = false;  // only ends its turns
  std::vector<UnitRef> Done;    // units that have acted this turn
  std::optional<TAction> Plan;  // the action under way
  std::int32_t TurnSeen = -1;
  int QuietTurns = 0;  // its turns in a row that began with no strike since the one before
  int HealthSeen = -1;

  // The next orders of this side, on its turn number `turn` (1 is Blue's first; a new number is a new turn).
  TOrders Next(const Game& game, std::int32_t turn);
};

// The battle a host opens with `seed` (--seed) on the map at `map_path`, as its program builds the opening: the same
// opening from the same draws, Blue the host's side.
BattleOpening HostsOpening(std::uint64_t seed, const std::string& map_path, const std::string& map_name);

// A whole battle played beforehand by the two scripts on the game's own rules (Blue by the computer's judgement,
// Red ending its turns): each side's orders in turn, to Blue's victory. A battle's rules take orders in order,
// whatever the frames between them, so programs given the same orders play the same battle.
struct ScriptedStep {
  int side;
  TOrders orders;
};
std::vector<ScriptedStep> ScriptBattle(const BattleOpening& opening);

}  // namespace test
}  // namespace brindlemark
