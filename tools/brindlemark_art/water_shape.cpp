// See water_shape.h. A straight shore fades with the distance to its edge, a corner of land with the
// distance to its corner point; a convex corner multiplies the two fades of its edges, which rounds it.
#include "water_shape.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

float fade(float distance) {
  const float t = std::clamp(distance / kShoreWidth, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

}  // namespace

float shore_factor(int variant, float x, float y) {
  const bool h = (variant >> 2) & 1;
  const bool d = (variant >> 1) & 1;
  const bool v = variant & 1;
  constexpr float kSize = 32.0f;
  // Distances from the quarter's outer vertical and horizontal tile edges.
  const float ex = x < kSize / 2 ? x : kSize - x;
  const float ey = y < kSize / 2 ? y : kSize - y;
  float s = 1.0f;
  if (!h) s *= fade(ex);
  if (!v) s *= fade(ey);
  if (h && v && !d) s *= fade(std::hypot(ex, ey));
  return s;
}

}  // namespace art
