// One frame of the colour-territory game: the click zones, the screens and their transitions, the computer
// answering a frame late, and Escape.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pellicor/board.h"
#include "pellicor/game.h"
#include "support.h"

namespace pellicor::test {
namespace {

// A deal of one colour everywhere, and the first player.
void PushDeal(ScriptedRandom& random, int colour, int first_player) {
  for (int i = 0; i < kBoardCells; ++i) random.push(colour);
  random.push(first_player);
}

using test::HomeColour;

int Owned(const Game& game, int player) {
  int owned = 0;
  for (const auto& column : game.CellOwner) {
    for (const std::int32_t owner : column) owned += owner == player ? 1 : 0;
  }
  return owned;
}

// What one click did, read from the state before and after its frame.
std::string Outcome(const Game& a, const Table& after) {
  const Game& b = after.game;
  if (b.Screen != a.Screen) {
    if (b.Screen == kTwoPersonGame) return "two-person game";
    if (b.Screen == kComputerGame) return "computer game";
    if (b.Screen == kTitleScreen) return "title";
    return "screen " + std::to_string(b.Screen);
  }
  if (after.random.call_count() > 0) return "new board";
  if (HomeColour(b, kHome1) != HomeColour(a, kHome1)) {
    const bool passed = b.Player == 2;
    return "colour " + std::to_string(HomeColour(b, kHome1)) + (passed ? "" : " without passing");
  }
  if (b.Player != a.Player) return "player changed";
  return "nothing";
}

TEST(ClickZones, HaveStrictBoundsOnEveryScreen) {
  struct Case {
    int screen;
    int x, y;
    const char* outcome;
  };
  const Case cases[] = {
      {kTitleScreen, 501, 461, "two-person game"},
      {kTitleScreen, 639, 479, "two-person game"},
      {kTitleScreen, 500, 461, "nothing"},
      {kTitleScreen, 501, 460, "nothing"},
      {kTitleScreen, 214, 461, "computer game"},
      {kTitleScreen, 0, 479, "computer game"},
      {kTitleScreen, 215, 461, "nothing"},
      {kTitleScreen, 214, 460, "nothing"},
      {kTitleScreen, 320, 470, "nothing"},
      {kTitleScreen, 320, 240, "nothing"},

      {kTwoPersonGame, 212, 20, "nothing"},
      {kTwoPersonGame, 213, 20, "colour 1"},
      {kTwoPersonGame, 247, 20, "colour 1"},
      {kTwoPersonGame, 248, 20, "colour 2"},
      {kTwoPersonGame, 283, 20, "colour 2"},
      {kTwoPersonGame, 284, 20, "colour 3"},
      {kTwoPersonGame, 319, 20, "colour 3"},
      {kTwoPersonGame, 320, 20, "colour 4"},
      {kTwoPersonGame, 355, 20, "colour 4"},
      {kTwoPersonGame, 356, 20, "colour 5"},
      {kTwoPersonGame, 391, 20, "colour 5"},
      {kTwoPersonGame, 392, 20, "colour 6"},
      {kTwoPersonGame, 427, 20, "colour 6"},
      {kTwoPersonGame, 428, 20, "nothing"},
      {kTwoPersonGame, 300, 12, "nothing"},
      {kTwoPersonGame, 300, 13, "colour 3"},
      {kTwoPersonGame, 300, 43, "colour 3"},
      {kTwoPersonGame, 300, 44, "nothing"},
      {kTwoPersonGame, 99, 461, "new board"},
      {kTwoPersonGame, 0, 479, "new board"},
      {kTwoPersonGame, 100, 461, "nothing"},
      {kTwoPersonGame, 99, 460, "nothing"},
      {kTwoPersonGame, 536, 461, "title"},
      {kTwoPersonGame, 639, 479, "title"},
      {kTwoPersonGame, 535, 461, "nothing"},
      {kTwoPersonGame, 536, 460, "nothing"},
      {kTwoPersonGame, 300, 240, "nothing"},

      {kComputerGame, 213, 43, "colour 1"},
      {kComputerGame, 427, 13, "colour 6"},
      {kComputerGame, 428, 20, "nothing"},
      {kComputerGame, 99, 461, "new board"},
      {kComputerGame, 100, 461, "nothing"},
      {kComputerGame, 536, 461, "title"},
      {kComputerGame, 535, 461, "nothing"},

      {kGameOver, 0, 0, "title"},
      {kGameOver, 320, 240, "title"},
      {kGameOver, 639, 479, "title"},
  };
  for (const Case& c : cases) {
    // Colours 1 to 5 are open on a board of colour 6, and colour 6 on a board of colour 1, so a zone that
    // reaches one pixel too far shows up as a move.
    const bool names_six = std::string(c.outcome) == "colour 6";
    const int colour = names_six ? 1 : 6;
    Table after;
    Game& game = after.game;
    PaintBoard(game, colour, colour, colour);
    game.Screen = c.screen;
    game.Player = 1;
    if (c.screen == kGameOver) {
      for (const Position& p : BoardCells()) game.CellOwner[p.column][p.row] = 1;
      game.CellOwner[kHome2.column][kHome2.row] = 2;
    }
    const Game before = game;
    after.Click(c.x, c.y);
    after.Frame();
    EXPECT_EQ(Outcome(before, after), c.outcome) << "screen " << c.screen << " at " << c.x << "," << c.y;
  }
}

TEST(TitleScreen, DrawsThePictureAndTheNeutralPointer) {
  Table table;
  table.input.pointer_moved(123, 45);
  table.Frame();
  const auto& commands = table.list.commands();
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0].image, table.game.TitleImage.id);
  EXPECT_EQ(commands[0].x, 0.0f);
  EXPECT_EQ(commands[0].y, 0.0f);
  EXPECT_EQ(commands[1].image, table.game.PointerImage.id);
  EXPECT_EQ(commands[1].frame, 0);
  EXPECT_EQ(commands[1].x, 123.0f);
  EXPECT_EQ(commands[1].y, 45.0f);
}

TEST(TitleScreen, StartsEitherGameOnAFreshDeal) {
  for (const bool computer : {false, true}) {
    Table table;
    PushDeal(table.random, 4, 1);
    table.Click(computer ? 10 : 600, 470);
    table.Frame();
    EXPECT_EQ(table.game.Screen, computer ? kComputerGame : kTwoPersonGame);
    EXPECT_EQ(table.random.call_count(), kBoardCells + 1);
    EXPECT_EQ(HomeColour(table.game, kHome1), 4);
    EXPECT_EQ(table.game.Player, 1);
    table.Frame();
    EXPECT_EQ(table.list.commands().front().image, table.game.BoardImage.id);
  }
}

TEST(TwoPersonGame, PassesTheTurnOnlyOnAnAllowedColour) {
  Table table;
  PaintBoard(table.game, 3, 1, 2);
  table.game.Screen = kTwoPersonGame;
  table.game.Player = 1;

  table.Click(250, 20);  // colour 2: player 2 holds it
  table.Frame();
  EXPECT_EQ(table.game.Player, 1);
  EXPECT_EQ(HomeColour(table.game, kHome1), 1);

  table.Click(330, 20);  // colour 4: open, takes nothing on a board of colour 3
  table.Frame();
  EXPECT_EQ(table.game.Player, 2);
  EXPECT_EQ(HomeColour(table.game, kHome1), 4);
  EXPECT_EQ(table.Drawn(table.game.PointerImage).back().frame, 2);

  table.Click(220, 20);  // colour 1: nobody holds it any more
  table.Frame();
  EXPECT_EQ(table.game.Player, 1);
  EXPECT_EQ(HomeColour(table.game, kHome2), 1);
  EXPECT_EQ(table.Drawn(table.game.PointerImage).back().frame, 1);

  table.Frame();  // no click, no move
  EXPECT_EQ(table.game.Player, 1);
}

TEST(TwoPersonGame, LeavingForTheTitleKeepsThePositionUntilTheNextDeal) {
  Table table;
  PaintBoard(table.game, 3, 1, 2);
  table.game.Screen = kTwoPersonGame;
  table.game.Player = 1;
  table.Click(290, 20);  // colour 3 takes the whole board but player 2's home
  table.Frame();
  EXPECT_EQ(table.game.Screen, kGameOver);
  const Grid owners = table.game.CellOwner;

  table.Frame();  // the game-over screen: the final position, player 1's banner, the neutral pointer on top
  const auto banners = table.Drawn(table.game.BannerImage);
  ASSERT_EQ(banners.size(), 1u);
  EXPECT_EQ(banners[0].frame, 0);
  EXPECT_EQ(banners[0].y, 130.0f);
  const auto pointers = table.Drawn(table.game.PointerImage);
  ASSERT_EQ(pointers.size(), 2u);
  EXPECT_EQ(pointers[0].frame, 2);
  EXPECT_EQ(pointers[1].frame, 0);
  EXPECT_EQ(table.list.commands().back().image, table.game.PointerImage.id);

  table.Click(300, 300);
  table.Frame();
  EXPECT_EQ(table.game.Screen, kTitleScreen);
  table.Frame();
  EXPECT_EQ(table.game.CellOwner, owners);
  EXPECT_EQ(table.random.call_count(), 0);

  table.Click(600, 470);
  table.Frame();
  EXPECT_EQ(table.game.Screen, kTwoPersonGame);
  EXPECT_EQ(table.random.call_count(), kBoardCells + 1);
  EXPECT_EQ(Owned(table.game, 1), 1);
}

// A board of colour 3 with homes 1 and 2: any open colour takes nothing, so moves only recolour.
Table& ComputerTable(Table& table, int player) {
  PaintBoard(table.game, 3, 1, 2);
  table.game.Screen = kComputerGame;
  table.game.Player = player;
  return table;
}

// The computer's neighbours: colour 5 takes two cells, colour 6 one, every other colour none, so its answer is
// colour 5 and the game goes on.
void GiveTheComputerNeighbours(Game& game) {
  game.CellColour[20][11] = 5;
  game.CellColour[20][10] = 5;
  game.CellColour[21][11] = 6;
}

TEST(ComputerGame, AnswersOneFrameAfterThePerson) {
  Table table;
  ComputerTable(table, 1);
  GiveTheComputerNeighbours(table.game);
  table.Click(330, 20);               // the person names 4
  table.Frame();
  EXPECT_EQ(HomeColour(table.game, kHome1), 4);
  EXPECT_EQ(HomeColour(table.game, kHome2), 2);  // no answer yet
  EXPECT_EQ(table.game.Player, 2);
  EXPECT_EQ(table.Drawn(table.game.PointerImage).back().frame, 2);

  table.Click(400, 20);  // a press while the computer is to move is spent without effect
  table.Frame();
  EXPECT_EQ(HomeColour(table.game, kHome2), 5);
  EXPECT_EQ(table.game.CellOwner[20][11], 2);
  EXPECT_EQ(table.game.CellOwner[20][10], 2);
  EXPECT_EQ(HomeColour(table.game, kHome1), 4);
  EXPECT_EQ(table.game.Player, 1);
  EXPECT_EQ(table.Drawn(table.game.PointerImage).back().frame, 1);
  EXPECT_EQ(table.game.Cells2, 3);  // the bars show the real position, not the last trial

  table.Frame();
  EXPECT_EQ(HomeColour(table.game, kHome1), 4);
  EXPECT_EQ(table.game.Player, 1);
}

TEST(ComputerGame, SpendsEveryClickMadeWhileTheComputerIsToMoveWithoutEffect) {
  struct Case {
    const char* zone;
    int x, y;
  };
  const Case cases[] = {{"new board", 50, 470}, {"back to the title", 600, 470}, {"palette, colour 6", 400, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zone);
    Table table;
    ComputerTable(table, 2);
    GiveTheComputerNeighbours(table.game);
    table.Click(c.x, c.y);
    table.Frame();
    EXPECT_EQ(table.game.Screen, kComputerGame);
    EXPECT_EQ(table.random.call_count(), 0) << "no new board was dealt";
    EXPECT_EQ(HomeColour(table.game, kHome2), 5) << "the computer made its move";
    EXPECT_EQ(HomeColour(table.game, kHome1), 1);
    EXPECT_EQ(table.game.Player, 1);

    table.Frame();  // the press was spent: nothing is left for the person's turn
    EXPECT_EQ(table.game.Screen, kComputerGame);
    EXPECT_EQ(table.random.call_count(), 0);
    EXPECT_EQ(HomeColour(table.game, kHome1), 1);
    EXPECT_EQ(table.game.Player, 1);
  }
}

TEST(ComputerGame, MovesFirstBeforeTheDealIsDrawnWhenItBegins) {
  Table table;
  PushDeal(table.random, 1, 2);
  table.Click(10, 470);
  table.Frame();
  EXPECT_EQ(table.game.Screen, kComputerGame);
  EXPECT_EQ(table.game.Player, 2);

  table.Frame();  // the first frame of the game already holds the computer's move
  EXPECT_EQ(HomeColour(table.game, kHome2), 2);  // all open colours tie at 1 cell: the lowest, 2
  EXPECT_EQ(table.game.Player, 1);
  EXPECT_EQ(table.Drawn(table.game.PointerImage).back().frame, 1);
}

TEST(ComputerGame, ShowsANewDealForOneFrameBeforeItsFirstMove) {
  Table table;
  ComputerTable(table, 1);
  PushDeal(table.random, 1, 2);
  table.Click(50, 470);
  table.Frame();
  EXPECT_EQ(table.random.call_count(), kBoardCells + 1);
  EXPECT_EQ(table.game.Player, 2);
  EXPECT_EQ(HomeColour(table.game, kHome2), 1);
  EXPECT_EQ(table.Drawn(table.game.PointerImage).back().frame, 2);

  table.Frame();
  EXPECT_EQ(HomeColour(table.game, kHome2), 2);
  EXPECT_EQ(table.game.Player, 1);
}

TEST(ComputerGame, NeverAnswersAWinningMoveOfThePerson) {
  Table table;
  ComputerTable(table, 1);
  table.Click(290, 20);  // colour 3: the person takes 241 cells
  table.Frame();
  EXPECT_EQ(table.game.Screen, kGameOver);
  table.Frame();
  EXPECT_EQ(HomeColour(table.game, kHome2), 2);
  EXPECT_EQ(table.game.Player, 2);
  const auto banners = table.Drawn(table.game.BannerImage);
  ASSERT_EQ(banners.size(), 1u);
  EXPECT_EQ(banners[0].frame, 0);
}

TEST(FrameLoop, EndsOnEscapeFromEveryScreenButNotOnTheCloseBox) {
  for (int screen : {kTitleScreen, kTwoPersonGame, kGameOver, kComputerGame}) {
    Table table;
    ComputerTable(table, 1);
    table.game.Screen = screen;
    table.input.close_box();
    EXPECT_FALSE(table.Frame()) << screen;
    EXPECT_EQ(table.game.Screen, screen);
    table.input.key_down(platform::kKeyEscape, false);
    EXPECT_TRUE(table.Frame()) << screen;
    EXPECT_FALSE(table.list.commands().empty()) << "the last frame is still drawn";
    EXPECT_FALSE(table.Frame()) << screen;
  }
}

TEST(FrameLoop, NeverLeavesTheMaskBlend) {
  Table table;
  PushDeal(table.random, 2, 1);
  table.Click(600, 470);
  for (int frame = 0; frame < 3; ++frame) {
    table.Frame();
    for (const auto& c : table.list.commands()) EXPECT_EQ(c.blend, platform::Blend::Mask);
  }
}

}  // namespace
}  // namespace pellicor::test
