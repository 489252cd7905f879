// See symbols.h. Each sign is sized to look equally heavy, which makes the pointed ones a little larger.
#include "symbols.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace pellicor_art {

namespace {

// Points on a circle, starting straight up and going clockwise.
std::vector<Point> regular(float cx, float cy, float radius, int corners, float inner_ratio) {
  std::vector<Point> points;
  const int count = inner_ratio > 0 ? corners * 2 : corners;
  for (int i = 0; i < count; ++i) {
    const double a = -std::numbers::pi / 2 + 2 * std::numbers::pi * i / count;
    const float r = (inner_ratio > 0 && i % 2 == 1) ? radius * inner_ratio : radius;
    points.push_back(Point{cx + r * static_cast<float>(std::cos(a)), cy + r * static_cast<float>(std::sin(a))});
  }
  return points;
}

}  // namespace

Shape colour_sign(int colour, float cx, float cy, float radius) {
  switch (colour) {
    case 1: return circle(Point{cx, cy}, radius * 0.82f);
    case 2: return polygon(regular(cx, cy + radius * 0.18f, radius * 1.12f, 3, 0));
    case 3: return rounded_rect(cx - radius * 0.75f, cy - radius * 0.75f, cx + radius * 0.75f, cy + radius * 0.75f,
                                radius * 0.12f);
    case 4: {
      const float arm = radius * 0.95f;
      const float half = radius * 0.32f;
      return joined(rounded_rect(cx - arm, cy - half, cx + arm, cy + half, 0.5f),
                    rounded_rect(cx - half, cy - arm, cx + half, cy + arm, 0.5f));
    }
    case 5: return polygon(regular(cx, cy, radius * 1.05f, 4, 0));
    default: return polygon(regular(cx, cy + radius * 0.08f, radius * 1.15f, 5, 0.45f));
  }
}

}  // namespace pellicor_art
