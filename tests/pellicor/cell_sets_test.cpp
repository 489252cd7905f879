// The lookahead's board of cell sets against the game's own rules: the same neighbours, and the same capture on
// positions from play.
#include "pellicor/cell_sets.h"

#include <gtest/gtest.h>

#include "pellicor/board.h"
#include "platform/random.h"
#include "support.h"

namespace pellicor::test {
namespace {

CellSet OwnedBy(const Game& game, int player) {
  CellSet set;
  for (const Position& p : BoardCells())
    if (game.CellOwner[p.column][p.row] == player) set |= CellSet::Of(p.column, p.row);
  return set;
}

TEST(CellSet, TouchesTheSixNeighboursOfEveryBoardCellThatAreOnTheBoard) {
  for (const Position& cell : BoardCells()) {
    CellSet expected;
    for (const Position& n : Neighbours(cell.column, cell.row))
      if (IsBoardCell(n.column, n.row)) expected |= CellSet::Of(n.column, n.row);
    EXPECT_EQ(CellSet::Of(cell.column, cell.row).Touching(), expected) << cell.column << "," << cell.row;
  }
  EXPECT_EQ(CellSet::Board().Count(), kBoardCells);
}

// Positions from dealt boards after some random moves, where every allowed colour is tried for either player.
TEST(CaptureSet, TakesWhatCaptureTakes) {
  platform::SeededRandom random(77);
  int compared = 0;
  for (int deal = 0; deal < 30; ++deal) {
    Game game;
    NewBoard(game, random);
    const int moves = random.integer(0, 40);
    for (int move = 0; move < moves; ++move) {
      const int player = move % 2 + 1;
      int colour = random.integer(1, kColours);
      while (!IsAllowed(game, colour)) colour = colour % kColours + 1;
      Capture(game, player, colour);
    }
    const SetBoard board = ReadSetBoard(game);
    for (const int player : {1, 2}) {
      ASSERT_EQ(board.owned[player], OwnedBy(game, player));
      for (int colour = 1; colour <= kColours; ++colour) {
        ASSERT_EQ(board.Allowed(colour), IsAllowed(game, colour));
        if (!IsAllowed(game, colour)) continue;
        Game moved = game;
        Capture(moved, player, colour);
        SetBoard set_moved = board;
        CaptureSet(set_moved, player, colour);
        EXPECT_EQ(set_moved.owned[player], OwnedBy(moved, player)) << "deal " << deal << " colour " << colour;
        EXPECT_EQ(set_moved.owned[3 - player], board.owned[3 - player]);
        EXPECT_EQ(set_moved.colour[player], colour);
        ++compared;
      }
    }
  }
  EXPECT_GT(compared, 200);
}

}  // namespace
}  // namespace pellicor::test
