// Turns and commands: end of turn (Space), strike (right button), select or move (left button) and the
// victory test, applied once per frame while no side has won.
#pragma once

#include <cstdint>

#include "platform/input.h"
#include "platform/random.h"

namespace brindlemark {

struct Game;

// One frame's commands: which of the three presses came (any number of presses counts as one) and the tile
// they name. Every kind of player gives its orders as this data: the person's come from the keyboard, the
// buttons and the Cursor, the computer general's from its plan, a script's or a record's as they were written.
// All go through the same rules, in the frame they are given to (PlayFrame).
struct TOrders {
  bool EndTurn = false;  // Space
  bool Strike = false;   // right button
  bool Select = false;   // left button: select, or move the selected unit
  std::int32_t X = -1;   // the tile clicked; off the battlefield names no tile
  std::int32_t Y = -1;

  // Whether anything was ordered; a frame without orders only goes on with what is under way.
  bool Given() const { return EndTurn || Strike || Select; }
  friend bool operator==(const TOrders&, const TOrders&) = default;
};

// One click on tile (x, y): the left button (select or move), or the right one (strike). How the computer
// general and scripted players give their orders.
TOrders ClickOn(int x, int y, bool right);

// The person's orders of this frame. Reads every count, which clears it, so presses never pile up.
TOrders ReadOrders(const Game& game, platform::Input& input);

// While no side has won: end of turn, strike, then select or move, each only when ordered, and the victory
// test. Orders that do not meet the rules are ignored.
void ObeyOrders(Game& game, const TOrders& orders, platform::Random& random);

}  // namespace brindlemark
