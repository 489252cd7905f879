// Drawing of the board screens: background, palette of the colours that may be named, the hexagonal cells,
// the score bars and the pointer of the player to move.
#pragma once

#include "pellicor/state.h"
#include "platform/draw_list.h"
#include "platform/input.h"

namespace pellicor {

inline constexpr int kPaletteX = 212;
inline constexpr int kPaletteY = 12;
inline constexpr int kButtonWidth = 36;
inline constexpr int kButtonFrames = 48;  // the palette button of colour c is frame 48 + c
inline constexpr int kOwnerFrameStep = 16;
inline constexpr float kBarHeight = 18;
inline constexpr float kBarY = 19;
inline constexpr float kBar1X = 52;
inline constexpr float kBar2Right = 588;

// The frame of CellImage for a position: colour + 16 x owner, so 0 outside the board.
int CellFrame(const Game& game, int column, int row);
// Top-left corner of a cell's picture: columns 28 pixels apart, even columns half a cell lower.
float CellX(int column);
float CellY(int column, int row);
// A score bar's length for a count: 0.413 held in single precision, the product formed in double.
double BarWidth(int cells);

// Draws the whole board screen and recounts the territories on the way (which may end the game).
// Leaves the drawing colour white.
void DrawBoardScreen(Game& game, platform::Input& input, platform::DrawList& list);

}  // namespace pellicor
