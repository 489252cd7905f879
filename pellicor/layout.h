// Where the colour-territory game puts everything on its 640 × 480 screen, the pictures it draws with and the
// colour that masks them: written once, for the game, its art tool, its tests and its benchmark.
#pragma once

#include <array>

#include "pellicor/state.h"
#include "platform/colour.h"
#include "platform/image_store.h"

namespace pellicor {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;

// Where start-up writes its question.
inline constexpr int kQuestionX = 9;
inline constexpr int kQuestionY = 9;

// Cells and palette buttons are frames of one picture, all of one size.
inline constexpr int kCellWidth = 36;
inline constexpr int kCellHeight = 32;

// Columns lie 28 pixels apart, so a cell overlaps the cells of the next columns by 8 pixels; the cells of a
// column touch; even columns sit half a cell lower than odd ones, which is the layout the neighbour rule assumes.
inline constexpr int kColumnStep = 28;
inline constexpr int kColumnZeroX = -6;
inline constexpr int kOddColumnTop = 36;  // where row 0 of an odd column would start
inline constexpr int kEvenColumnTop = kOddColumnTop + kCellHeight / 2;

// Top-left corner of the picture of the cell at (column, row).
constexpr int CellX(int column) { return kColumnStep * column + kColumnZeroX; }
constexpr int CellY(int column, int row) {
  return kCellHeight * row + (column % 2 != 0 ? kOddColumnTop : kEvenColumnTop);
}

// Frames of the cell picture: colour + 16 × owner for a board position (so 0 outside the board), and 48 + colour
// for the palette button of a colour.
inline constexpr int kOwnerFrameStep = 16;
inline constexpr int kButtonFrames = 48;

// The palette: one button per colour in a row, colour 1 at the left.
inline constexpr int kPaletteX = 212;
inline constexpr int kPaletteY = 12;
constexpr int ButtonX(int colour) { return kPaletteX + kCellWidth * (colour - 1); }

// The green score bars: player 1's grows to the right from its left end, player 2's to the left from its right
// end, 0.413 × 3 pixels a cell. The factor is held in single precision, as the bars' widths are formed from it.
inline constexpr float kBarScale = 0.413f;
inline constexpr float kBar1X = 52;
inline constexpr float kBar2Right = 588;
inline constexpr float kBarY = 19;
inline constexpr float kBarHeight = 18;

// The game-over banner's top-left corner.
inline constexpr int kBannerX = 0;
inline constexpr int kBannerY = 130;

// Click zones, in window pixels, tested where the pointer is when the frame reads the click. Every bound is
// strict: the zones begin one pixel beyond the numbers.
inline constexpr int kBottomZoneTop = 460;       // the four corner zones lie below it
inline constexpr int kComputerZoneRight = 215;   // title screen, bottom left: a game against the computer
inline constexpr int kTwoPersonZoneLeft = 500;   // title screen, bottom right: a game for two people
inline constexpr int kNewBoardZoneRight = 100;   // board screens, bottom left: a new board
inline constexpr int kBackToTitleZoneLeft = 535; // board screens, bottom right: back to the title
// The palette zone lies over the buttons, short of their outer edges.
inline constexpr int kPaletteRight = ButtonX(kColours + 1);
inline constexpr int kPaletteBottom = kPaletteY + kCellHeight;

constexpr bool InComputerZone(int x, int y) { return y > kBottomZoneTop && x < kComputerZoneRight; }
constexpr bool InTwoPersonZone(int x, int y) { return y > kBottomZoneTop && x > kTwoPersonZoneLeft; }
constexpr bool InNewBoardZone(int x, int y) { return y > kBottomZoneTop && x < kNewBoardZoneRight; }
constexpr bool InBackToTitleZone(int x, int y) { return y > kBottomZoneTop && x > kBackToTitleZoneLeft; }
constexpr bool InPalette(int x, int y) {
  return x > kPaletteX && x < kPaletteRight && y > kPaletteY && y < kPaletteBottom;
}
// The colour 1..6 whose button covers x, for an x inside the palette zone.
constexpr int PaletteColour(int x) { return (x - kPaletteX) / kCellWidth + 1; }

// The pictures lie in this folder beside the program. Those without an alpha channel are transparent where
// they have exactly the mask colour.
inline constexpr const char* kPictureFolder = "gfx";
inline constexpr platform::Rgb kMaskColour{255, 0, 255};

struct PictureFile {
  platform::Image Game::*image;  // where the game keeps it
  const char* name;              // the file in the pictures folder
  int frame_width;
  int frame_height;
  int frames;
  bool strip;  // cut into frames, left to right, then top to bottom; otherwise one whole picture
};

inline constexpr PictureFile kBoardPicture{&Game::BoardImage, "0000.png", kScreenWidth, kScreenHeight, 1, false};
inline constexpr PictureFile kCellPicture{&Game::CellImage, "0001.png", kCellWidth, kCellHeight, 64, true};
inline constexpr PictureFile kPointerPicture{&Game::PointerImage, "0002.png", 48, 32, 3, true};
inline constexpr PictureFile kTitlePicture{&Game::TitleImage, "0003.png", kScreenWidth, kScreenHeight, 1, false};
inline constexpr PictureFile kBannerPicture{&Game::BannerImage, "0004.png", kScreenWidth, 240, 2, true};
// In the order of their names, the order the game loads them in.
inline constexpr std::array<PictureFile, 5> kPictures{kBoardPicture, kCellPicture, kPointerPicture, kTitlePicture,
                                                      kBannerPicture};

}  // namespace pellicor
