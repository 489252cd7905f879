// The pointer strip "gfx/0002.png": three 48 × 32 arrows whose tips are the top-left corner, the hot spot.
// Frame 0 is the neutral gold arrow of the title and game-over screens; frames 1 and 2 are the arrows of
// player 1 and player 2 to move, in their owner's hue and carrying their badge.
#pragma once

#include "canvas.h"

namespace pellicor_art {

// Frame 0 neutral, 1 player 1, 2 player 2.
Canvas pointer_frame(int which);
Canvas pointer_strip();

}  // namespace pellicor_art
