// Shared fixtures of the colour-territory game's tests; see support.h.
#include "support.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/plain_pictures.h"

namespace pellicor::test {

// Gives tests a Game that can run frames without a window: plain pictures are stored and their
// handles entered into the game, boards are painted directly into its grids, and Table ties game,
// input, draw list and random source together. A Click waits in the input until Frame runs, and
// Drawn then reads what that frame recorded.
void AddTestImages(platform::ImageStore& images, Game& game) {
  for (const PictureFile& picture : kPictures) {
    game.*picture.image =
        images.add(support::PlainFrames(picture.frames, picture.frame_width, picture.frame_height), true);
  }
}

void PaintBoard(Game& game, int colour, int home1_colour, int home2_colour) {
  // Both grids are emptied first, so positions off the board hold 0 whatever was there before.
  game.CellColour = Grid{};
  game.CellOwner = Grid{};
  for (const Position& p : BoardCells()) game.CellColour[p.column][p.row] = colour;
  // The homes come after the fill, which would otherwise overwrite their colours.
  game.CellColour[kHome1.column][kHome1.row] = home1_colour;
  game.CellColour[kHome2.column][kHome2.row] = home2_colour;
  game.CellOwner[kHome1.column][kHome1.row] = 1;
  game.CellOwner[kHome2.column][kHome2.row] = 2;
}

int HomeColour(const Game& game, HomeCell home) { return game.CellColour[home.column][home.row]; }

std::vector<Position> BoardCells() {
  std::vector<Position> cells;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      if (IsBoardCell(column, row)) cells.push_back({column, row});
    }
  }
  return cells;
}

Table::Table() { AddTestImages(images, game); }

bool Table::Frame() {
  list.begin_frame();
  return RunFrame(game, input, list, random);
}

void Table::Click(int x, int y) {
  input.pointer_moved(x, y);
  input.button_down(platform::kMouseLeft);
  input.button_up(platform::kMouseLeft);
}

std::vector<platform::DrawCommand> Table::Drawn(platform::Image image) const {
  std::vector<platform::DrawCommand> drawn;
  for (const auto& c : list.commands()) {
    // Matching commands are copied, so the result outlasts the next begin_frame.
    if (c.kind == platform::DrawKind::Image && c.image == image.id) drawn.push_back(c);
  }
  return drawn;
}

}  // namespace pellicor::test
