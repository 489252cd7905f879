// Turns and commands: end of turn (Space), strike (right button), select or move (left button) and the
// victory test, applied once per frame while no side has won.
#pragma once

#include <cstdint>

#include "platform/input.h"
#include "platform/random.h"

namespace brindlemark {

struct Game;

// One frame's commands: which of the three presses came (any number of presses counts as one) and the tile
// they name. The person's come from the keyboard, the buttons and the Cursor; the computer general's from
// its plan. Both go through the same rules.
struct TOrders {
  bool EndTurn = false;  // Space
  bool Strike = false;   // right button
  bool Select = false;   // left button: select, or move the selected unit
  std::int32_t X = -1;   // the tile clicked; off the battlefield names no tile
  std::int32_t Y = -1;
};

// One click on tile (x, y): the left button (select or move), or the right one (strike). How the computer
// general and scripted players give their orders.
TOrders ClickOn(int x, int y, bool right);

// The person's orders of this frame. Reads every count, which clears it, so presses never pile up.
TOrders ReadOrders(const Game& game, platform::Input& input);

// While no side has won: end of turn, strike, then select or move, each only when ordered, and the victory
// test. Orders that do not meet the rules are ignored.
void ObeyOrders(Game& game, const TOrders& orders, platform::Random& random);

// The command step of a frame: the person's orders, or the computer general's while its side is on turn.
// The person's presses are read either way, so on the computer's turn they are spent without effect.
void RunCommands(Game& game, platform::Input& input, platform::Random& random);

}  // namespace brindlemark
