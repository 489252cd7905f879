// The rules of the colour-territory game on its hexagonal board: neighbours, dealing, the capture move,
// counting territory and which colours may be named.
#pragma once

#include <array>

#include "pellicor/state.h"
#include "platform/random.h"

namespace pellicor {

struct Position {
  int column;
  int row;
  friend bool operator==(const Position&, const Position&) = default;
};

// The six cells touching (column, row). Even columns sit half a cell lower than odd ones, so the cells met
// in the columns either side lie a row higher for an odd column than for an even one.
std::array<Position, 6> Neighbours(int column, int row);

// A colour may be named only while neither player holds it, that is, while neither home cell has it.
bool IsAllowed(const Game& game, int colour);

// Deals a fresh board into the grids: a random colour on every board cell, no owners but the two home cells,
// and a random first player.
void NewBoard(Game& game, platform::Random& random);

// The move of `player` naming an allowed `colour`: the whole territory takes that colour and swallows every
// free cell of that colour connected to it through free cells of that colour.
void Capture(Game& game, int player, int colour);

// Recounts Cells1 and Cells2; a player owning more than 115 cells ends the game.
void CountCells(Game& game);

}  // namespace pellicor
