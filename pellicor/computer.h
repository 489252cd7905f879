// The computer opponent: a one-move greedy choice for player 2 in the game against the computer.
#pragma once

#include "pellicor/state.h"

namespace pellicor {

// Tries every allowed colour for player 2 on the real position and returns the one after which player 2
// owns the most cells; the lowest colour wins a tie. The grids are exactly as before on return; Cells1 and
// Cells2 hold the counts of the last trial, and a trial above 115 cells already switches to the game-over
// screen, as the real move that follows will do too.
int ComputerMove(Game& game);

// The colour ComputerMove would choose for `player` (1 or 2), tried on a copy so that `game` is left alone.
// Player 1's choice is made with the owners swapped; the allowed colours stay those of the two home cells,
// whoever owns them.
int GreedyMove(const Game& game, int player);

}  // namespace pellicor
