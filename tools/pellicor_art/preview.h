// Sheets for judging the art by eye: every letter at the sizes the pictures use with the cell frames enlarged,
// the pointers enlarged over a dark and a light ground, and the application icons on light and dark desktops.
// The screens in play are left to the screenshots tool, which draws them with the game's own code.
#pragma once

#include <string>
#include <vector>

#include "pictures.h"

namespace pellicor_art {

// Writes the sheets into `folder` as "specimen.png", "pointers.png" and "icons.png", from the game's pictures
// in the order of its picture table; false, with `why` naming the file and the reason, if one cannot be written.
bool write_previews(const std::vector<Picture>& pictures, const std::string& folder, std::string* why = nullptr);

}  // namespace pellicor_art
