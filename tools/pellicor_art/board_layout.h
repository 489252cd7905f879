// Where the game puts its cells and buttons on the screen, so the art can be drawn to fit them exactly.
#pragma once

#include "shapes.h"

namespace pellicor_art {

inline constexpr int kCellWidth = 36;
inline constexpr int kCellHeight = 32;
inline constexpr int kPaletteX = 212;
inline constexpr int kPaletteY = 12;

// Top-left corner of the frame drawn for (column, row); even columns sit half a cell lower.
constexpr int cell_x(int column) { return 28 * column - 6; }
constexpr int cell_y(int column, int row) { return 32 * row + (column % 2 == 1 ? 36 : 52); }

// The flat-topped hexagon of a cell frame whose top-left corner is (x, y): its slanted sides fill the outer
// 8 pixels, so neighbouring columns 28 pixels apart meet edge to edge.
Shape cell_hexagon(float x, float y);

// Left edge of the palette button of colour c (1..6).
constexpr int button_x(int colour) { return kPaletteX + 36 * (colour - 1); }

}  // namespace pellicor_art
