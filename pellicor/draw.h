// Drawing of the board screens: background, palette of the colours that may be named (with the computer's last
// colour marked, when a level was asked for), the hexagonal cells, the score bars and the pointer of the player to
// move.
#pragma once

#include "pellicor/layout.h"
#include "pellicor/state.h"
#include "platform/draw_list.h"
#include "platform/input.h"

namespace pellicor {

// The frame of CellImage for a position: colour + 16 x owner, so 0 outside the board.
int CellFrame(const Game& game, int column, int row);
// A score bar's length for a count: 0.413 held in single precision, the product formed in double.
double BarWidth(int cells);

// Draws the whole board screen and recounts the territories on the way (which may end the game).
// Leaves the drawing colour white.
void DrawBoardScreen(Game& game, platform::Input& input, platform::DrawList& list);

// The game-over banner of the player who won, over the board.
void DrawBanner(const Game& game, platform::DrawList& list);

}  // namespace pellicor
