// A side of a battle played by a script through the very orders a person gives, one click a frame: Blue by the
// computer general's judgement (select the unit, walk it, strike), ending its turn when nothing is worth doing;
// or a side that only ends its turns. The tests that play whole battles through the program's input (a session,
// two real programs under X, two pages) drive each side's player with it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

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

}  // namespace test
}  // namespace brindlemark
