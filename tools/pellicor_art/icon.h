// The colour-territory game's application icon: a few of the board's hexagonal cells, two of the players'
// territories among free cells, drawn for each size the desktop asks for.
#pragma once

#include <array>
#include <vector>

#include "canvas.h"
#include "tools/art_options/icon_sizes.h"
#include "pictures.h"

namespace pellicor_art {

using art_options::kIconSizes;

struct IconCell {
  Point centre;  // icon pixels
  int colour;    // 1..6
  int owner;     // 0 free, 1 or 2
};

// Where the cells of the icon of one size lie. A cell is the board's hexagon scaled by `scale`: 36 × scale
// wide and 32 × scale tall, its neighbours 28 × scale across and 16 × scale down.
struct IconLayout {
  float scale;
  std::vector<IconCell> cells;
};

// Seven cells in a flower, or three larger ones at the smallest size, where seven would be specks.
IconLayout icon_layout(int size);
// The icon: the cells with a dark rim around them, clear everywhere else.
Canvas icon(int size);
// The icon's PNG picture, named after its size ("16.png").
Picture icon_picture(int size);
std::vector<Picture> all_icons();

}  // namespace pellicor_art
