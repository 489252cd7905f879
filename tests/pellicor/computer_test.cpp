// The computer opponent's greedy choice: ties, barred colours, an untouched board and a winning trial.
#include <gtest/gtest.h>

#include <vector>

#include "pellicor/board.h"
#include "pellicor/computer.h"
#include "platform/random.h"
#include "support.h"

namespace pellicor::test {
namespace {

struct Painted {
  Position cell;
  int colour;
};

// Player 2's home (21, 12) touches only (21, 11) and (20, 11) on the board; (21, 10) lies beyond (21, 11).
TEST(ComputerMove, ChoosesTheMostCellsAndTheLowestColourOnATie) {
  struct Case {
    const char* what;
    int home1, home2;
    std::vector<Painted> painted;  // on a board of colour 1
    int expected;
  };
  const Case cases[] = {
      {"two colours gain one cell each", 1, 2, {{{21, 11}, 4}, {{20, 11}, 3}}, 3},
      {"a higher colour gains more", 1, 2, {{{21, 11}, 4}, {{21, 10}, 4}, {{20, 11}, 3}}, 4},
      {"nothing gains: the lowest allowed colour", 1, 3, {}, 2},
      {"the biggest gain is barred (player 1's colour)", 1, 2, {{{20, 11}, 5}}, 5},
      {"the biggest gain is barred (its own colour)", 3, 2, {{{20, 11}, 2}, {{21, 11}, 6}}, 6},
      {"shared home colour: five colours open", 1, 1, {{{20, 11}, 2}}, 2},
  };
  for (const Case& c : cases) {
    Game game;
    PaintBoard(game, 1, c.home1, c.home2);
    for (const Painted& p : c.painted) game.CellColour[p.cell.column][p.cell.row] = p.colour;
    game.Screen = kComputerGame;
    const int chosen = ComputerMove(game);
    EXPECT_EQ(chosen, c.expected) << c.what;
    EXPECT_TRUE(IsAllowed(game, chosen)) << c.what;
    EXPECT_EQ(game.Screen, kComputerGame) << c.what;
  }
}

TEST(ComputerMove, LeavesTheBoardExactlyAsItWas) {
  platform::SeededRandom random(20240601);
  for (int deal = 0; deal < 20; ++deal) {
    Game game;
    game.Screen = kComputerGame;
    NewBoard(game, random);
    // A few moves each, so the territories are of some size.
    for (int move = 0; move < 8; ++move) {
      const int player = move % 2 + 1;
      for (int colour = 1; colour <= kColours; ++colour) {
        if (IsAllowed(game, colour) && random.integer(0, 1) == 1) {
          Capture(game, player, colour);
          break;
        }
      }
    }
    CountCells(game);
    if (game.Screen == kGameOver) continue;
    const Grid colours = game.CellColour;
    const Grid owners = game.CellOwner;
    const int chosen = ComputerMove(game);
    EXPECT_GE(chosen, 1);
    EXPECT_LE(chosen, kColours);
    EXPECT_TRUE(IsAllowed(game, chosen));
    EXPECT_EQ(game.CellColour, colours) << "deal " << deal;
    EXPECT_EQ(game.CellOwner, owners) << "deal " << deal;
  }
}

// The same greedy choice for either player, on a copy: player 1's from its own corner.
TEST(GreedyMove, ChoosesForEitherPlayerAndLeavesTheGameAlone) {
  Game game;
  PaintBoard(game, 1, 1, 2);
  for (const Painted& p : {Painted{{1, 2}, 4}, Painted{{2, 1}, 4}, Painted{{20, 11}, 5}})
    game.CellColour[p.cell.column][p.cell.row] = p.colour;
  game.Screen = kComputerGame;
  const Game before = game;
  EXPECT_EQ(GreedyMove(game, 1), 4);
  EXPECT_EQ(GreedyMove(game, 2), 5);
  EXPECT_EQ(game.CellColour, before.CellColour);
  EXPECT_EQ(game.CellOwner, before.CellOwner);
  EXPECT_EQ(game.Screen, kComputerGame);
}

TEST(ComputerMove, AWinningTrialLeadsToTheGameOverScreen) {
  Table table;
  // A board of colour 1 but the two homes: colour 1 gives the computer every cell but player 1's home.
  PaintBoard(table.game, 1, 2, 3);
  table.game.Screen = kComputerGame;
  table.game.Player = 2;
  table.Frame();
  EXPECT_EQ(table.game.Screen, kGameOver);
  EXPECT_EQ(table.game.Cells2, kBoardCells - 1);
  EXPECT_EQ(table.game.CellColour[kHome2.column][kHome2.row], 1);
  EXPECT_EQ(table.game.Player, 1);

  table.Frame();  // the game-over screen: player 2's banner
  const auto banners = table.Drawn(table.game.BannerImage);
  ASSERT_EQ(banners.size(), 1u);
  EXPECT_EQ(banners[0].frame, 1);
}

}  // namespace
}  // namespace pellicor::test
