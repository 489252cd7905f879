// Mock screenshots for judging the art: the written PNG files are read back as the game reads them and
// composed the way the game draws a frame (grass, water quarters at 40 %, units with health labels, reach
// markers and a route with its reflections).
#pragma once

#include <string>

namespace art {

// Writes into `out_folder`, from the pictures in `graphics_folder`: "preview.png" (a 640 × 400 window onto
// a made-up battlefield), "zoom.png" (part of it, doubled), "sheet.png" (the pictures enlarged over grass
// and water), "soldiers.png" (the three units at eight times their size) and "icons.png" (the application icon
// at every size on light and dark ground, the small sizes also enlarged).
bool write_previews(const std::string& graphics_folder, const std::string& out_folder, std::string* error);

}  // namespace art
