// Mock screenshots for judging the art by eye: the board screen in play, the title screen and the game-over
// screen, composed from the pictures as the game draws them (mask mode), plus enlarged details and a sheet of
// the application icons on light and dark desktops.
#pragma once

#include <string>
#include <vector>

#include "pictures.h"

namespace pellicor_art {

// Writes the mock screenshots as PNG files into `folder`; false if a file cannot be written.
bool write_previews(const std::vector<Picture>& pictures, const std::string& folder);

}  // namespace pellicor_art
