// The game-over banners "gfx/0004.png": two 640 × 240 frames, "PLAYER 1 WINS" above "PLAYER 2 WINS", each a
// ribbon in the winner's hue over an otherwise clear frame, drawn over the final board.
#pragma once

#include "canvas.h"

namespace pellicor_art {

// The banner of player 1 or 2.
Canvas banner_frame(int player);
Canvas banner_strip();

}  // namespace pellicor_art
