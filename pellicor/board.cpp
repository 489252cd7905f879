// The rules of the colour-territory game: dealing, capture by repeated sweeps, counting. See board.h.
#include "pellicor/board.h"

namespace pellicor {

namespace {

bool TouchesPlayer(const Game& game, int column, int row, int player) {
  for (const Position& p : Neighbours(column, row)) {
    if (game.CellOwner[p.column][p.row] == player) return true;
  }
  return false;
}

// One top-to-bottom sweep over every second column from `first_column`; a cell taken here already helps the
// cells visited after it. Returns whether any cell was taken.
bool Sweep(Game& game, int player, int colour, int first_column) {
  bool took = false;
  for (int row = kFirstBoardRow; row <= kLastBoardRow; ++row) {
    for (int column = first_column; column <= kLastBoardColumn; column += 2) {
      if (game.CellColour[column][row] != colour || game.CellOwner[column][row] != 0) continue;
      if (!TouchesPlayer(game, column, row, player)) continue;
      game.CellOwner[column][row] = player;
      took = true;
    }
  }
  return took;
}

void Recolour(Game& game, int player, int colour) {
  for (int column = 0; column < kColumns; ++column) {
    for (int row = 0; row < kRows; ++row) {
      if (game.CellOwner[column][row] == player) game.CellColour[column][row] = colour;
    }
  }
}

}  // namespace

std::array<Position, 6> Neighbours(int column, int row) {
  const int side = column % 2 != 0 ? row - 1 : row;
  return {{{column, row - 1},
           {column, row + 1},
           {column - 1, side},
           {column - 1, side + 1},
           {column + 1, side},
           {column + 1, side + 1}}};
}

bool IsAllowed(const Game& game, int colour) {
  return colour != game.CellColour[kHome1.column][kHome1.row] && colour != game.CellColour[kHome2.column][kHome2.row];
}

void NewBoard(Game& game, platform::Random& random) {
  game.ShapeTable.restart();
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const std::int32_t shape = game.ShapeTable.read();
      game.CellOwner[column][row] = 0;
      if (shape > 0) game.CellColour[column][row] = random.integer(1, kColours);
    }
  }
  game.CellOwner[kHome1.column][kHome1.row] = 1;
  game.CellOwner[kHome2.column][kHome2.row] = 2;
  game.Player = random.integer(1, 2);
}

void Capture(Game& game, int player, int colour) {
  Recolour(game, player, colour);
  // A chain may wind against the sweep direction, so sweeps repeat until a whole pass takes nothing.
  // Both sweeps of a pass always run.
  for (;;) {
    const bool odd_took = Sweep(game, player, colour, kFirstBoardColumn);
    const bool even_took = Sweep(game, player, colour, kFirstBoardColumn + 1);
    if (!odd_took && !even_took) break;
  }
}

void CountCells(Game& game) {
  game.Cells1 = 0;
  game.Cells2 = 0;
  for (const auto& column : game.CellOwner) {
    for (const std::int32_t owner : column) {
      if (owner == 1) ++game.Cells1;
      if (owner == 2) ++game.Cells2;
    }
  }
  if (game.Cells1 > kWinningCount || game.Cells2 > kWinningCount) game.Screen = kGameOver;
}

}  // namespace pellicor
