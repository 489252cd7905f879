// The board screen's background "gfx/0000.png": the frame, the recess the board sits in, the palette's six
// empty sockets, the two score gauges with their player badges, and the two buttons at the bottom.
#pragma once

#include "canvas.h"

namespace pellicor_art {

Canvas board_background();

}  // namespace pellicor_art
