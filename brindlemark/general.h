// The computer general: plays one side through the same four commands a person gives (select, walk, strike,
// end of turn), one click at a time at a pace a person can follow, while the view follows the unit it moves.
//
// Switching it on, for the program's command line (`--computer red` or `blue`): once the Game exists and
// before its first frame, before or after StartGame,
//   EnableComputer(game, kRed);   // or kBlue
// Nothing else is needed: RunFrame takes the general's orders while its side is on turn and the person's
// on the other side's turn. Without that call the game is the hot-seat game for two people.
#pragma once

#include <cstdint>
#include <vector>

#include "brindlemark/commands.h"
#include "brindlemark/tactics.h"
#include "brindlemark/unit.h"

namespace brindlemark {

struct Game;

inline constexpr int kNoSide = -1;
// Frames from one action to the next: a third of a second at 60 frames a second.
inline constexpr int kGeneralPace = 20;

// The clicks of one action, in the order they are given.
enum class TStep : std::int32_t { Choose, Select, Walk, Strike };

struct TGeneral {
  std::int32_t Team = kNoSide;       // the side it plays; kNoSide leaves both sides to people
  TLevel Level = TLevel::Normal;     // how well it plays
  std::int32_t Pace = kGeneralPace;  // frames from one action to the next
  std::int32_t Wait = 0;             // frames left before its next action
  TAction Plan;                      // the action under way; the view follows its unit
  TStep Step = TStep::Choose;        // the plan's next click; Choose when a new plan is due
  std::vector<UnitRef> Commanded;    // units given their action this turn
  bool TurnBegun = false;            // its side's turn has begun and been looked at
  std::int32_t FieldHealth = -1;     // all units' health together when its side's last turn began
  std::int32_t QuietTurns = 0;       // its turns in a row that began with no strike since the one before
};

// Lets the computer play `team` (kBlue or kRed) from now on; its first action comes one pace after its
// side's turn begins.
void EnableComputer(Game& game, int team);

// True while a side the computer plays is on turn (never once a side has won).
bool ComputerOnTurn(const Game& game);
// True once the side the computer plays has won.
bool ComputerWon(const Game& game);

// The general's part of a frame on its turn, before the camera: once the pace allows and its last walk has
// ended, the next click of its plan (choosing a new plan when due), or Space when no unit has anything worth
// doing; no orders in the frames between.
TOrders DirectGeneral(Game& game);

// The camera on the computer's turn, and after it has won: Scroll centres on the unit that acts (at the end,
// the one whose strike won), clamped as usual, and stays put while none does. The Cursor lies off the
// battlefield, so the person's pointer shows and selects nothing.
void FollowGeneral(Game& game);
// The view on a side's turn that another player gives orders for (the computer, a friend on another machine):
// Scroll centres on `unit` (or stays put without one), the Cursor on no tile.
void FollowUnit(Game& game, const UnitRef& unit);

}  // namespace brindlemark
