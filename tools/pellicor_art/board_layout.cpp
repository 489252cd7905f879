// See board_layout.h.
#include "board_layout.h"

#include <algorithm>
#include <cmath>

namespace pellicor_art {

namespace {

// Signed distance from (x, y) to the hexagon of a frame at the origin, without building a shape, since the
// board outline asks it for many cells at every pixel.
float hexagon_distance(float x, float y) {
  static constexpr Point corners[6] = {{0, 16}, {8, 0}, {28, 0}, {36, 16}, {28, 32}, {8, 32}};
  float nearest = 1e9f;
  bool inside = false;
  for (int i = 0, j = 5; i < 6; j = i++) {
    const Point a = corners[j];
    const Point b = corners[i];
    nearest = std::min(nearest, segment_distance(Point{x, y}, a, b));
    if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
  }
  return inside ? -nearest : nearest;
}

}  // namespace

Shape cell_hexagon(float x, float y) {
  return Shape{[x, y](float px, float py) { return hexagon_distance(px - x, py - y); }, Box{x, y, x + 36, y + 32}};
}

Shape board_outline() {
  return Shape{[](float x, float y) {
                 // Only the cells around the point can be nearest; the rest are skipped.
                 const int column = static_cast<int>(std::floor((x + 6) / 28));
                 const int row = static_cast<int>(std::floor((y - 36) / 32));
                 float best = 1e9f;
                 for (int c = std::max(1, column - 2); c <= std::min(21, column + 2); ++c) {
                   for (int r = std::max(1, row - 2); r <= std::min(12, row + 2); ++r) {
                     if (!on_board(c, r)) continue;
                     best = std::min(best, hexagon_distance(x - static_cast<float>(cell_x(c)),
                                                            y - static_cast<float>(cell_y(c, r))));
                   }
                 }
                 // Far from every cell the distance only needs to say "outside".
                 return std::min(best, 64.0f);
               },
               Box{22, 68, 618, 452}};
}

}  // namespace pellicor_art
