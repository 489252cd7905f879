// The board screen as recorded in the draw list: palette buttons, cell frames and positions, score bars and
// the pointer.
#include <gtest/gtest.h>

#include <vector>

#include "pellicor/board.h"
#include "pellicor/draw.h"
#include "support.h"

namespace pellicor::test {
namespace {

using platform::DrawCommand;
using platform::DrawKind;

// Each test builds its own screen: a board of colour 4 with the given home colours, player 1 to
// move in a two-person game. Nothing is drawn until Draw runs, so a test can still change owners,
// colours or the pointer first.
struct Screen {
  Table table;
  Screen(int home1, int home2) {
    PaintBoard(table.game, 4, home1, home2);
    table.game.Player = 1;
    table.game.Screen = kTwoPersonGame;
  }
  // Starts a new frame in the list before drawing, so the result holds one board screen only. It
  // is a reference into the table's list, and another Draw replaces what it shows.
  const std::vector<DrawCommand>& Draw() {
    table.list.begin_frame();
    DrawBoardScreen(table.game, table.input, table.list);
    return table.list.commands();
  }
  // Reads the frame last drawn, so Draw must come first. Buttons and cells share one image and are
  // told apart by frame number: a button is 48 + colour, while a cell reaches at most 6 + 16 * 2 =
  // 38.
  std::vector<DrawCommand> Buttons() {
    std::vector<DrawCommand> buttons;
    for (const auto& c : table.Drawn(table.game.CellImage)) {
      if (c.frame > kButtonFrames) buttons.push_back(c);
    }
    return buttons;
  }
};

TEST(BoardScreen, DrawsTheButtonsOfTheColoursNoPlayerHolds) {
  struct Case {
    int home1, home2;
    std::vector<int> buttons;
  };
  // The middle case has both homes on colour 6, which bars a single colour and leaves five buttons
  // instead of four.
  const Case cases[] = {{2, 5, {1, 3, 4, 6}}, {6, 6, {1, 2, 3, 4, 5}}, {1, 2, {3, 4, 5, 6}}};
  for (const Case& c : cases) {
    Screen screen(c.home1, c.home2);
    screen.Draw();
    const auto buttons = screen.Buttons();
    // Stops the test on a wrong count, because the loop below indexes both lists together.
    ASSERT_EQ(buttons.size(), c.buttons.size());
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      const int colour = c.buttons[i];
      EXPECT_EQ(buttons[i].frame, 48 + colour);
      // A button keeps its own slot when others are left out: with colours 2 and 5 held, colour 3
      // still stands at 212 + 36 * 2 = 284.
      EXPECT_EQ(buttons[i].x, static_cast<float>(212 + 36 * (colour - 1)));
      EXPECT_EQ(buttons[i].y, 12.0f);
    }
  }
}

TEST(BoardScreen, GivesAHeldColourItsButtonBackOnceNobodyHoldsIt) {
  Screen screen(2, 5);
  screen.Draw();
  // On a board of colour 4 this takes no cell and only recolours the home, so colours 3 and 5 are
  // now held and 1, 2, 4 and 6 are open.
  Capture(screen.table.game, 1, 3);  // player 1 leaves colour 2 for colour 3
  screen.Draw();
  std::vector<int> frames;
  for (const auto& b : screen.Buttons()) frames.push_back(b.frame);
  EXPECT_EQ(frames, (std::vector<int>{49, 50, 52, 54}));
}

TEST(BoardScreen, DrawsInLayersOddColumnsBeforeEvenOnesRowByRow) {
  Screen screen(2, 5);
  Game& game = screen.table.game;
  game.CellOwner[3][2] = 1;
  game.CellColour[3][2] = 2;
  game.CellOwner[20][11] = 2;
  game.CellColour[20][11] = 5;
  const auto& commands = screen.Draw();
  // Background, 4 buttons, 132 odd-column positions, 132 even-column positions, 2 bars, the pointer.
  ASSERT_EQ(commands.size(), 1u + 4u + 264u + 2u + 1u);
  EXPECT_EQ(commands[0].image, game.BoardImage.id);
  EXPECT_EQ(commands[0].x, 0.0f);
  EXPECT_EQ(commands[0].y, 0.0f);

  // Skips the background and the four buttons. The counter then runs on through both column passes
  // and ends on the first score bar.
  std::size_t i = 5;
  for (int first : {1, 2}) {
    for (int row = 1; row <= 12; ++row) {
      for (int column = first; column <= first + 20; column += 2, ++i) {
        const DrawCommand& c = commands[i];
        ASSERT_EQ(c.image, game.CellImage.id);
        EXPECT_EQ(c.frame, game.CellColour[column][row] + 16 * game.CellOwner[column][row]) << column << "," << row;
        EXPECT_EQ(c.x, static_cast<float>(28 * column - 6));
        // Even columns sit half a cell lower: row 1 is at y 68 in column 1 and at y 84 in column
        // 2.
        EXPECT_EQ(c.y, static_cast<float>(32 * row + (first == 1 ? 36 : 52)));
      }
    }
  }
  EXPECT_EQ(commands[i].kind, DrawKind::Rect);
  EXPECT_EQ(commands[i + 2].image, game.PointerImage.id);
}

TEST(BoardScreen, PlacesAndNumbersTheCellFrames) {
  Screen screen(2, 5);
  Game& game = screen.table.game;
  game.CellOwner[3][2] = 1;
  game.CellColour[3][2] = 2;
  game.CellOwner[20][11] = 2;
  game.CellColour[20][11] = 5;
  screen.Draw();
  struct Case {
    float x, y;
    int frame;
  };
  const Case cases[] = {
      {22, 68, 2 + 16},    // (1, 1): player 1's home
      {50, 84, 4},         // (2, 1): a free cell of colour 4
      {78, 100, 2 + 16},   // (3, 2): player 1's
      {554, 404, 5 + 32},  // (20, 11): player 2's
      {582, 420, 5 + 32},  // (21, 12): player 2's home
      {50, 436, 0},        // (2, 12): outside the board
      {610, 84, 0},        // (22, 1): outside the board
      {610, 436, 0},       // (22, 12): outside the board
  };
  const auto cells = screen.table.Drawn(game.CellImage);
  for (const Case& c : cases) {
    int found = 0;
    for (const auto& cmd : cells) {
      if (cmd.x == c.x && cmd.y == c.y) {
        ++found;
        EXPECT_EQ(cmd.frame, c.frame) << c.x << "," << c.y;
      }
    }
    EXPECT_EQ(found, 1) << c.x << "," << c.y;
  }
  int outside = 0;
  for (const auto& cmd : cells) outside += cmd.frame == 0 ? 1 : 0;
  // Positions off the board are drawn too, as frame 0: the 12 of column 22 and row 12 of the ten
  // other even columns.
  EXPECT_EQ(outside, 22);
}

TEST(BoardScreen, DrawsScoreBarsInSinglePrecisionFromTheFreshCount) {
  struct Case {
    int cells1, cells2;
    float w1, w2;  // 0.413f x cells x 3, formed in double and handed over as float
  };
  const Case cases[] = {
      {1, 1, static_cast<float>(1.2389999628067017), static_cast<float>(1.2389999628067017)},
      {116, 2, static_cast<float>(143.7239956855774), static_cast<float>(2.4779999256134033)},
      {100, 129, static_cast<float>(123.89999628067017), static_cast<float>(159.8309952020645)},
  };
  for (const Case& c : cases) {
    Screen screen(2, 5);
    Game& game = screen.table.game;
    // Owners set straight into the grid: the bars must show a count made while drawing, not an old one.
    const auto cells = BoardCells();
    // Each home already counts as one cell, hence the - 1. The two runs start from opposite ends
    // of the list and must not meet: for 100 and 129 cells they cover indexes 1 to 99 and 240 down
    // to 113.
    for (int i = 0; i < c.cells1 - 1; ++i) game.CellOwner[cells[i + 1].column][cells[i + 1].row] = 1;
    for (int i = 0; i < c.cells2 - 1; ++i) game.CellOwner[cells[240 - i].column][cells[240 - i].row] = 2;
    game.Cells1 = 0;
    game.Cells2 = 0;
    std::vector<DrawCommand> bars;
    for (const auto& cmd : screen.Draw()) {
      if (cmd.kind == DrawKind::Rect) bars.push_back(cmd);
    }
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[0].x, 52.0f);
    EXPECT_EQ(bars[0].w, c.w1) << c.cells1;
    EXPECT_EQ(bars[1].w, c.w2) << c.cells2;
    // The right bar ends at x 588 and grows leftwards. Its x is worked out in double and rounded
    // once, not taken from the already rounded width.
    EXPECT_EQ(bars[1].x, static_cast<float>(588.0 - static_cast<double>(0.413f) * c.cells2 * 3)) << c.cells2;
    for (const auto& bar : bars) {
      EXPECT_EQ(bar.y, 19.0f);
      EXPECT_EQ(bar.h, 18.0f);
      EXPECT_EQ(bar.colour, (platform::Rgb{0, 255, 0}));
    }
    // The bars are drawn in green, so white has to be set again or later drawing would be tinted.
    EXPECT_EQ(screen.table.list.colour(), (platform::Rgb{255, 255, 255}));
  }
  EXPECT_NEAR(static_cast<float>(BarWidth(116)), 143.724f, 1e-4);
  // 116 cells give 0.413 * 116 * 3 = 143.724, so a right bar of that size would start at 588 -
  // 143.724 = 444.276.
  EXPECT_NEAR(588.0 - BarWidth(116), 444.276, 1e-4);
}

TEST(BoardScreen, DrawsThePointerOfThePlayerToMoveLastAndInWhite) {
  for (int player : {1, 2}) {
    Screen screen(2, 5);
    screen.table.game.Player = player;
    screen.table.input.pointer_moved(300, 200);
    const auto& commands = screen.Draw();
    // The last command lies on top of all the others, so the pointer is never hidden by cells or
    // bars.
    const DrawCommand& pointer = commands.back();
    EXPECT_EQ(pointer.image, screen.table.game.PointerImage.id);
    EXPECT_EQ(pointer.frame, player);
    EXPECT_EQ(pointer.x, 300.0f);
    EXPECT_EQ(pointer.y, 200.0f);
    EXPECT_EQ(pointer.colour, (platform::Rgb{255, 255, 255}));
    EXPECT_EQ(pointer.blend, platform::Blend::Mask);
  }
}

}  // namespace
}  // namespace pellicor::test
