// The title screen "gfx/0003.png": the name, a glimpse of a game in progress, how to play, and the two
// choices in the bottom corners: against the computer on the left, two players on the right.
#pragma once

#include "canvas.h"

namespace pellicor_art {

Canvas title_screen();

}  // namespace pellicor_art
