// Sheets for judging the art: the written PNG files are read back and cut as the game reads and cuts them, and
// laid out as they are stored, enlarged; and the application icon at every size. How the game tints, fades and
// places them on a battlefield shows in the screenshots tool's pictures, drawn by the game itself.
#pragma once

#include <string>

namespace art {

// Writes into `out_folder`, from the pictures in `graphics_folder`: "sheet.png" (every frame of the pictures
// enlarged over grass, and the grass doubled to show any seam), "soldiers.png" (the three units at eight times
// their size) and "icons.png" (the application icon at every size on light and dark ground, the small sizes
// also enlarged).
bool write_previews(const std::string& graphics_folder, const std::string& out_folder, std::string* why);

}  // namespace art
