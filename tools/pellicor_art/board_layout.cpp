// See board_layout.h.
#include "board_layout.h"

namespace pellicor_art {

Shape cell_hexagon(float x, float y) {
  constexpr float w = pellicor::kCellWidth;
  constexpr float h = pellicor::kCellHeight;
  constexpr float slant = pellicor::kCellWidth - pellicor::kColumnStep;
  constexpr float inner = pellicor::kColumnStep;  // where the slant of the right side begins
  return polygon({{x, y + h / 2}, {x + slant, y}, {x + inner, y}, {x + w, y + h / 2}, {x + inner, y + h},
                  {x + slant, y + h}});
}

}  // namespace pellicor_art
