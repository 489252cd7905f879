// The whole state of the colour-territory game: the board grids, whose move it is, the territory counts, the
// screen, the computer's scratch grids, level and answer, the frame rate, the pictures and the board shape. Every
// function of the game is given it.
#pragma once

#include <array>
#include <cstdint>

#include "pellicor/shape.h"
#include "platform/image_store.h"
#include "platform/table.h"

namespace pellicor {

inline constexpr int kColours = 6;
// A player owning more than this many cells has won.
inline constexpr int kWinningCount = 115;

// The loop's frames a second: in the window, and full screen.
inline constexpr int kWindowRate = 60;
inline constexpr int kFullScreenRate = 30;

// An integer per board position, indexed [column][row]; column 0 at the left, row 0 at the top.
using Grid = std::array<std::array<std::int32_t, kRows>, kColumns>;

// Player 1 grows from the top-left corner, player 2 from the bottom-right one.
struct HomeCell {
  int column;
  int row;
};
inline constexpr HomeCell kHome1{1, 1};
inline constexpr HomeCell kHome2{21, 12};

enum ScreenState : std::int32_t {
  kTitleScreen = 0,
  kTwoPersonGame = 1,
  kGameOver = 2,
  kComputerGame = 3,
};

// The computer's level and the pace of its answer in the game against the computer. Level 0, when none was asked
// for, is the computer as designed: ComputerMove, answering one frame after the person, nothing marked.
struct Opponent {
  std::int32_t Level = 0;     // 0, or 1 to kLevels as asked for
  std::int32_t Waited = 0;    // frames the computer has been to move, while it pauses before answering
  std::int32_t Marked = 0;    // the colour of its last answer, marked on the palette
  std::int32_t MarkLeft = 0;  // frames the mark still shows
};

struct Game {
  Grid CellColour{};  // 1..6 on board cells; positions outside the board stay 0 for the whole run
  Grid CellOwner{};   // 0 free, 1 or 2 the owning player
  // Whose move it is: 1 or 2 in a game, 0 before the first. The game against the computer parks 3 and 4 here
  // for the rest of a frame, so that a move and the answer to it never fall in the same frame.
  std::int32_t Player = 0;
  std::int32_t Cells1 = 0;  // cells of player 1 at the last count
  std::int32_t Cells2 = 0;  // cells of player 2 at the last count
  std::int32_t Screen = kTitleScreen;
  Grid SavedColour{};  // the computer's copy of the real position while it tries its moves
  Grid SavedOwner{};
  Opponent Computer;
  std::int32_t FrameRate = kWindowRate;  // the pace the loop runs at, set by the program once the screen is open
  platform::ConstTable ShapeTable{kShapeValues};

  platform::Image BoardImage;    // background of the board screens, 640 x 480
  platform::Image CellImage;     // 64 frames of 36 x 32: cells and palette buttons
  platform::Image PointerImage;  // 3 frames of 48 x 32: neutral, player 1 to move, player 2 to move
  platform::Image TitleImage;    // the title screen, 640 x 480
  platform::Image BannerImage;   // 2 frames of 640 x 240: player 1 has won, player 2 has won
};

}  // namespace pellicor
