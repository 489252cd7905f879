// The rules of the colour-territory game: neighbours, dealing, capture, counting and the allowed colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "pellicor/board.h"
#include "platform/random.h"
#include "support.h"

namespace pellicor::test {
namespace {

std::set<std::pair<int, int>> AsSet(const std::array<Position, 6>& cells) {
  std::set<std::pair<int, int>> set;
  for (const Position& p : cells) set.insert({p.column, p.row});
  return set;
}

TEST(Neighbours, DependOnTheColumnParity) {
  struct Case {
    Position cell;
    std::set<std::pair<int, int>> touching;
  };
  const Case cases[] = {
      {{3, 5}, {{3, 4}, {3, 6}, {2, 4}, {2, 5}, {4, 4}, {4, 5}}},   // odd column: sides a row up
      {{4, 5}, {{4, 4}, {4, 6}, {3, 5}, {3, 6}, {5, 5}, {5, 6}}},   // even column: sides a row down
      {{1, 1}, {{1, 0}, {1, 2}, {0, 0}, {0, 1}, {2, 0}, {2, 1}}},   // player 1's home
      {{21, 12}, {{21, 11}, {21, 13}, {20, 11}, {20, 12}, {22, 11}, {22, 12}}},  // player 2's home
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AsSet(Neighbours(c.cell.column, c.cell.row)), c.touching) << c.cell.column << "," << c.cell.row;
  }
}

TEST(Neighbours, AreMutualAndSixDistinctCellsEverywhereOnTheBoard) {
  for (const Position& cell : BoardCells()) {
    const auto around = Neighbours(cell.column, cell.row);
    EXPECT_EQ(AsSet(around).size(), 6u);
    for (const Position& n : around) {
      const auto back = AsSet(Neighbours(n.column, n.row));
      EXPECT_TRUE(back.count({cell.column, cell.row})) << n.column << "," << n.row << " does not touch "
                                                       << cell.column << "," << cell.row;
    }
  }
}

// The sweeps and the drawing visit the board's span and nothing else: it must hold every board cell, and
// reading the neighbours of any position in it must stay inside the grid.
TEST(BoardSpan, HoldsEveryBoardCellAndOnlyPositionsWhoseNeighboursAreOnTheGrid) {
  for (const Position& cell : BoardCells()) {
    EXPECT_TRUE(cell.row >= kFirstBoardRow && cell.row <= kLastBoardRow && cell.column >= kFirstBoardColumn &&
                cell.column <= kLastBoardColumn)
        << cell.column << "," << cell.row;
  }
  for (int row = kFirstBoardRow; row <= kLastBoardRow; ++row) {
    for (int column = kFirstBoardColumn; column <= kLastBoardColumn; ++column) {
      for (const Position& n : Neighbours(column, row)) {
        EXPECT_TRUE(n.column >= 0 && n.column < kColumns && n.row >= 0 && n.row < kRows)
            << n.column << "," << n.row << " beside " << column << "," << row;
      }
    }
  }
}

TEST(NewBoard, DealsTheShapeRowByRowAndKeepsOutsidePositionsAtZero) {
  Game game;
  // Dirt from an earlier game: owners everywhere, colours off the board must stay untouched (0).
  for (auto& column : game.CellOwner) column.fill(2);
  ScriptedRandom random;
  for (int i = 0; i < kBoardCells; ++i) random.push(i % kColours + 1);
  random.push(2);  // the first player
  NewBoard(game, random);

  EXPECT_EQ(random.call_count(), kBoardCells + 1);
  EXPECT_EQ(game.Player, 2);
  const auto cells = BoardCells();
  ASSERT_EQ(cells.size(), static_cast<std::size_t>(kBoardCells));
  for (std::size_t i = 0; i < cells.size(); ++i) {
    EXPECT_EQ(game.CellColour[cells[i].column][cells[i].row], static_cast<int>(i) % kColours + 1);
  }
  for (int column = 0; column < kColumns; ++column) {
    for (int row = 0; row < kRows; ++row) {
      const bool home1 = column == kHome1.column && row == kHome1.row;
      const bool home2 = column == kHome2.column && row == kHome2.row;
      EXPECT_EQ(game.CellOwner[column][row], home1 ? 1 : home2 ? 2 : 0) << column << "," << row;
      if (!IsBoardCell(column, row)) {
        EXPECT_EQ(game.CellColour[column][row], 0) << column << "," << row;
      }
    }
  }
}

TEST(NewBoard, HasTwelveCellsInOddColumnsAndElevenInEvenOnes) {
  for (int column = 0; column < kColumns; ++column) {
    int cells = 0;
    for (int row = 0; row < kRows; ++row) cells += IsBoardCell(column, row) ? 1 : 0;
    const int expected = column < 1 || column > 21 ? 0 : column % 2 != 0 ? 12 : 11;
    EXPECT_EQ(cells, expected) << "column " << column;
  }
  EXPECT_FALSE(IsBoardCell(2, 12));
  EXPECT_FALSE(IsBoardCell(22, 5));
  EXPECT_TRUE(IsBoardCell(21, 12));
}

TEST(NewBoard, StartsAfreshFromTheFirstShapeValueEveryTime) {
  Game game;
  platform::SeededRandom random(7);
  for (int deal = 0; deal < 3; ++deal) {
    NewBoard(game, random);
    int dealt = 0;
    for (const Position& p : BoardCells()) {
      const int colour = game.CellColour[p.column][p.row];
      EXPECT_TRUE(colour >= 1 && colour <= kColours);
      ++dealt;
    }
    EXPECT_EQ(dealt, kBoardCells);
    EXPECT_TRUE(game.Player == 1 || game.Player == 2);
    CountCells(game);
    EXPECT_EQ(game.Cells1, 1);
    EXPECT_EQ(game.Cells2, 1);
  }
}

// A chain of colour 3 on a board of colour 1 that winds through the even columns 2 to 20: down column 2,
// across the bottom, up column 4, across the top, down column 6, and so on, ending up column 20 next to
// player 2's home. 10 columns of 11 cells and 9 bridges: 119 cells.
std::vector<Position> WindingChain() {
  std::vector<Position> chain;
  for (int column = 2; column <= 20; column += 2) {
    const bool down = (column / 2) % 2 == 1;
    for (int i = 1; i <= 11; ++i) chain.push_back({column, down ? i : 12 - i});
    if (column < 20) chain.push_back({column + 1, down ? 12 : 1});
  }
  return chain;
}

TEST(Capture, TakesAWindingChainWholeInOneMoveFromEitherEnd) {
  const auto chain = WindingChain();
  ASSERT_EQ(chain.size(), 119u);
  for (std::size_t i = 1; i < chain.size(); ++i) {
    ASSERT_TRUE(AsSet(Neighbours(chain[i].column, chain[i].row)).count({chain[i - 1].column, chain[i - 1].row}));
  }
  // Player 1 meets the chain at its start and follows it down, right and up; player 2 at its end and follows
  // it up, left and down, against both sweeps.
  for (int player : {1, 2}) {
    Game game;
    PaintBoard(game, 1, 1, 2);
    for (const Position& p : chain) game.CellColour[p.column][p.row] = 3;
    Capture(game, player, 3);
    for (const Position& p : chain) {
      EXPECT_EQ(game.CellOwner[p.column][p.row], player) << "player " << player << " at " << p.column << "," << p.row;
    }
    CountCells(game);
    EXPECT_EQ(player == 1 ? game.Cells1 : game.Cells2, 120);
    EXPECT_EQ(player == 1 ? game.Cells2 : game.Cells1, 1);
  }
}

TEST(Capture, NeverTakesNorCrossesTheOtherPlayersCells) {
  Game game;
  PaintBoard(game, 1, 1, 2);
  for (int row = 1; row <= 11; ++row) game.CellColour[2][row] = 3;  // column 2 touches player 1's home at its top
  game.CellOwner[2][5] = 2;  // a cell of player 2 halfway down, of the named colour
  Capture(game, 1, 3);
  for (int row = 1; row <= 11; ++row) {
    const int expected = row < 5 ? 1 : row == 5 ? 2 : 0;
    EXPECT_EQ(game.CellOwner[2][row], expected) << "row " << row;
  }
  EXPECT_EQ(game.CellColour[2][5], 3);
  EXPECT_EQ(game.CellColour[kHome2.column][kHome2.row], 2);  // the other player keeps its colour
}

TEST(Capture, AColourTouchingNothingOnlyRecoloursTheMover) {
  Game game;
  PaintBoard(game, 1, 2, 3);
  game.CellOwner[2][1] = 1;
  game.CellColour[2][1] = 2;
  game.CellColour[15][7] = 4;  // the named colour, far away
  Capture(game, 1, 4);
  EXPECT_EQ(game.CellColour[1][1], 4);
  EXPECT_EQ(game.CellColour[2][1], 4);
  EXPECT_EQ(game.CellColour[kHome2.column][kHome2.row], 3);
  EXPECT_EQ(game.CellOwner[15][7], 0);
  CountCells(game);
  EXPECT_EQ(game.Cells1, 2);
  EXPECT_EQ(game.Cells2, 1);
}

TEST(Capture, HomeNeighboursOfTheHomeColourWaitUntilTheirColourIsNamed) {
  Game game;
  ScriptedRandom random;  // a board of colour 1, player 1 first
  for (int i = 0; i < kBoardCells + 1; ++i) random.push(1);
  NewBoard(game, random);
  EXPECT_EQ(game.Player, 1);
  EXPECT_EQ(game.CellOwner[2][1], 0);  // same colour as the home cell, yet free
  EXPECT_FALSE(IsAllowed(game, 1));
  Capture(game, 1, 2);
  EXPECT_EQ(game.CellOwner[2][1], 0);
  EXPECT_EQ(game.CellColour[1][1], 2);
  Capture(game, 2, 3);
  Capture(game, 1, 1);  // colour 1 is held by nobody now
  CountCells(game);
  EXPECT_EQ(game.Cells1, kBoardCells - 1);
  EXPECT_EQ(game.Cells2, 1);
}

TEST(AllowedColours, BarBothHomeColoursAndOnlyOneWhenTheyAreShared) {
  struct Case {
    int home1, home2;
    std::vector<int> allowed;
  };
  const Case cases[] = {
      {1, 2, {3, 4, 5, 6}},
      {6, 3, {1, 2, 4, 5}},
      {4, 4, {1, 2, 3, 5, 6}},
  };
  for (const Case& c : cases) {
    Game game;
    PaintBoard(game, 1, c.home1, c.home2);
    std::vector<int> allowed;
    for (int colour = 1; colour <= kColours; ++colour) {
      if (IsAllowed(game, colour)) allowed.push_back(colour);
    }
    EXPECT_EQ(allowed, c.allowed) << c.home1 << " " << c.home2;
  }
}

TEST(CountCells, EndsTheGameAtOneHundredSixteenCellsForEitherPlayer) {
  struct Case {
    int player;
    int cells;
    int screen;
  };
  const Case cases[] = {
      {1, 115, kTwoPersonGame}, {1, 116, kGameOver}, {2, 115, kComputerGame}, {2, 116, kGameOver},
  };
  for (const Case& c : cases) {
    Game game;
    game.Screen = c.player == 1 ? kTwoPersonGame : kComputerGame;
    const auto cells = BoardCells();
    for (int i = 0; i < c.cells; ++i) game.CellOwner[cells[i].column][cells[i].row] = c.player;
    game.CellOwner[cells.back().column][cells.back().row] = 3 - c.player;
    CountCells(game);
    EXPECT_EQ(c.player == 1 ? game.Cells1 : game.Cells2, c.cells);
    EXPECT_EQ(c.player == 1 ? game.Cells2 : game.Cells1, 1);
    EXPECT_EQ(game.Screen, c.screen) << "player " << c.player << " with " << c.cells;
  }
}

}  // namespace
}  // namespace pellicor::test
