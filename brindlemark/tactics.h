// The computer general's judgement: which unit of its side acts next, where it ends its walk and whom it
// strikes, weighed by the kind cycle, the damage rule and where the enemy can strike back next turn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "brindlemark/unit.h"

namespace brindlemark {

struct Game;

// One unit's whole part in a turn: a walk (or none), then a strike (or none).
struct TAction {
  UnitRef Unit;        // the unit that acts
  std::int32_t X = 0;  // the tile it ends its walk on; its own tile when it does not walk
  std::int32_t Y = 0;
  UnitRef Target;   // the enemy it strikes from there, or none
  double Gain = 0;  // how much better this leaves its side than the unit standing still
};

// What one strike is worth on average: the health it takes and the chance that the target falls.
struct TBlow {
  double Damage = 0;
  double Fell = 0;
};

// The average outcome of a strike by kind `attacker` on a unit of kind `target` that has `health` left.
TBlow ExpectedBlow(int attacker, int target, int health);

// How many of the side's own turns in a row may pass with no strike by either side before it loses patience
// with a standoff: after that, each further quiet turn weighs the enemy's threat kCautionStep less, down to
// nothing, so its units close in. Without this, two sides that each wait at the edge of the other's reach
// would wait forever.
inline constexpr int kPatientTurns = 2;
inline constexpr double kCautionStep = 0.25;

// How much the enemy's threat counts after `quiet_turns` quiet turns of the side's own: 1, then less.
double Caution(int quiet_turns);

// How well the computer general plays: as well as it can, or as a beginner does.
enum class TLevel : std::int32_t { Normal, Easy };
// The level's name on the command line (--computer-level), on the start screen and in reports.
constexpr const char* LevelName(TLevel level) { return level == TLevel::Easy ? "easy" : "normal"; }

// The best action left for `team`: among its units that may still act (Moved 0) and are not in `done`,
// strikes before walks, and the most rewarding of them. None when nothing beats standing still, which ends
// the turn. Changes nothing; the same position and quiet turns always give the same action. Never strikes
// its own side.
std::optional<TAction> ChooseAction(const Game& game, int team, const std::vector<UnitRef>& done, int quiet_turns = 0);

// A beginner's action for `team`, with the first of its units that may act (column by column) that can do
// anything: it strikes an enemy beside it, whatever the kinds; else it walks straight at the nearest enemy,
// heedless of what can strike back there, and strikes the first enemy beside it where it stops. None when no
// unit can do either. Changes nothing; never strikes its own side.
std::optional<TAction> ChooseBeginnersAction(const Game& game, int team, const std::vector<UnitRef>& done);

// Whether the easy general plays this action as a beginner: about kBeginnersShare of its actions, chosen by the
// position itself (the units, where they stand and their health), so that the same position always gets the
// same action, with no random numbers drawn from the game's.
inline constexpr double kBeginnersShare = 0.7;
// A beginner leaves the rest of its units where they stand once this many have acted in a turn.
inline constexpr std::size_t kBeginnersUnits = 3;
bool PlaysAsBeginner(const Game& game, int team, std::size_t actions_done);

}  // namespace brindlemark
