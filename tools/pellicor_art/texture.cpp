// See texture.h.
#include "texture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace pellicor_art {

namespace {

// Distance from (x, y) to the nearest edge of a flat-topped honeycomb whose hexagons are `h` tall.
float honeycomb_edge(float x, float y, float h) {
  const float w = h * 1.1547f;  // a regular hexagon's width for its height
  const float step = w * 0.75f;
  const int column = static_cast<int>(std::floor(x / step));
  float best_centre = 1e9f;
  float second = 1e9f;
  // The two nearest cell centres decide the edge: it lies halfway between them.
  for (int c = column - 1; c <= column + 1; ++c) {
    const float offset = (c % 2 == 0) ? 0 : h / 2;
    const int row = static_cast<int>(std::floor((y - offset) / h));
    for (int r = row - 1; r <= row + 1; ++r) {
      const float cx = static_cast<float>(c) * step + w / 2;
      const float cy = static_cast<float>(r) * h + offset + h / 2;
      const float d = std::hypot(x - cx, y - cy);
      if (d < best_centre) {
        second = best_centre;
        best_centre = d;
      } else if (d < second) {
        second = d;
      }
    }
  }
  return (second - best_centre) / 2;
}

}  // namespace

float grain(int x, int y, unsigned seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                    seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xFFFF) / 32767.5f - 1;
}

void paint_textured(Canvas& canvas, const Paint& paint, float grain_strength, float cell, float emboss) {
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      const float px = static_cast<float>(x) + 0.5f;
      const float py = static_cast<float>(y) + 0.5f;
      Colour c = paint(px, py);
      if (emboss > 0) {
        // A lit ridge just above and left of each honeycomb edge and a shadow just below and right of it.
        const float above = honeycomb_edge(px - 0.7f, py - 0.7f, cell);
        const float below = honeycomb_edge(px + 0.7f, py + 0.7f, cell);
        const float ridge = std::clamp(1.2f - above, 0.0f, 1.0f) - std::clamp(1.2f - below, 0.0f, 1.0f);
        c = ridge > 0 ? lighter(c, emboss * ridge) : darker(c, -emboss * ridge);
      }
      const float n = grain(x, y, 7) * grain_strength;
      canvas.blend(x, y, Colour{c.r + n, c.g + n, c.b + n}, 1);
    }
  }
}

}  // namespace pellicor_art
