// See board_layout.h.
#include "board_layout.h"

namespace pellicor_art {

Shape cell_hexagon(float x, float y) {
  return polygon({{x, y + 16}, {x + 8, y}, {x + 28, y}, {x + 36, y + 16}, {x + 28, y + 32}, {x + 8, y + 32}});
}

}  // namespace pellicor_art
