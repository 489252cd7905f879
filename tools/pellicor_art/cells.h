// The cell strip "gfx/0001.png": hexagonal cells of the six colours, free and owned by either player, and
// the palette buttons, as 36 × 32 frames sixteen to a row.
#pragma once

#include "canvas.h"
#include "pellicor/layout.h"

namespace pellicor_art {

// Owners step the frame number by 16, so a strip 16 frames wide holds the free cells, player 1's, player 2's
// and the buttons in a row each.
inline constexpr int kStripColumns = pellicor::kOwnerFrameStep;
inline constexpr int kStripFrames = pellicor::kCellPicture.frames;

// A shade of a cell's own colour that stands off it: darker on light colours, lighter on dark ones.
Colour engraving(Colour c);
// How much a point on the bevel of the hexagon of a frame at (0, 0) faces the light from the upper left:
// +1 lit, −1 in shadow.
float facing_light(float x, float y);

// One cell of colour 1..6 owned by 0 (free), 1 or 2; opaque exactly on the hexagon, clear elsewhere.
Canvas cell_frame(int colour, int owner);
// The palette button of colour 1..6: a rounded key filling the 36 × 32 frame.
Canvas palette_button(int colour);
// All 64 frames: frame colour + 16 × owner for cells, 48 + colour for buttons, every other frame clear.
Canvas cell_strip();

}  // namespace pellicor_art
