// Shared fixtures of the colour-territory game's tests: hand-made pictures, crafted boards and a game ready to
// run frames without a window (the scripted random source is the tests' shared one).
#pragma once

#include <initializer_list>
#include <vector>

#include "pellicor/board.h"
#include "pellicor/game.h"
#include "pellicor/layout.h"
#include "pellicor/state.h"
#include "platform/draw_list.h"
#include "platform/image_store.h"
#include "platform/input.h"
#include "platform/random.h"
#include "tests/support/scripted_random.h"

namespace pellicor::test {

using ScriptedRandom = test_support::ScriptedRandom;

// Hand-made pictures of the real frame sizes and counts, entered into `game`.
void AddTestImages(platform::ImageStore& images, Game& game);

// A board of one colour with no owners but the two home cells, whose colours are given.
void PaintBoard(Game& game, int colour, int home1_colour, int home2_colour);

// The colour of a player's home cell: the colour that player last chose.
int HomeColour(const Game& game, HomeCell home);

// Every board position, row by row.
std::vector<Position> BoardCells();

// A game with test images and a recorded draw list, ready for RunFrame.
struct Table {
  platform::ImageStore images;
  Game game;
  platform::DrawList list{images, kScreenWidth, kScreenHeight};
  platform::Input input;
  ScriptedRandom random;

  Table();
  // One frame: begin_frame, then RunFrame. Returns whether Escape ended the program.
  bool Frame();
  // A left click with the pointer at (x, y), seen by the next frame.
  void Click(int x, int y);
  // Commands of the last frame that draw `image`.
  std::vector<platform::DrawCommand> Drawn(platform::Image image) const;
};

}  // namespace pellicor::test
