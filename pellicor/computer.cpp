// The computer opponent's greedy search over the allowed colours. See computer.h.
#include "pellicor/computer.h"

#include "pellicor/board.h"

namespace pellicor {

int ComputerMove(Game& game) {
  int best_colour = 1;
  int best_count = 0;
  for (int colour = 1; colour <= kColours; ++colour) {
    game.SavedOwner = game.CellOwner;
    game.SavedColour = game.CellColour;
    if (IsAllowed(game, colour)) {
      Capture(game, 2, colour);
      CountCells(game);
      // Only a strictly greater count replaces the best, so a tie keeps the lower colour.
      if (game.Cells2 > best_count) {
        best_count = game.Cells2;
        best_colour = colour;
      }
    }
    game.CellOwner = game.SavedOwner;
    game.CellColour = game.SavedColour;
  }
  return best_colour;
}

int GreedyMove(const Game& game, int player) {
  Game trial = game;
  if (player == 1)
    for (auto& column : trial.CellOwner)
      for (auto& owner : column) owner = owner == 0 ? 0 : 3 - owner;
  return ComputerMove(trial);
}

}  // namespace pellicor
