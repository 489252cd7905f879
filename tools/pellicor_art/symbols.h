// The small sign that each cell colour carries (circle, triangle, square, plus, diamond, star), so the
// colours can be told apart by shape as well as by hue and lightness.
#pragma once

#include "shapes.h"

namespace pellicor_art {

// The sign of colour 1..6 centred on (cx, cy), about 2 × radius across.
Shape colour_sign(int colour, float cx, float cy, float radius);

}  // namespace pellicor_art
