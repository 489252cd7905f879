// See canvas.h.
#include "canvas.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {
float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

Colour rgb(int r, int g, int b, float a) {
  return Colour{static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, a};
}

// t is not clamped here, so a value outside 0..1 extrapolates past the end colours.
Colour mix(Colour from, Colour to, float t) {
  return Colour{from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                from.a + (to.a - from.a) * t};
}

Colour scaled(Colour c, float k) { return Colour{clamp01(c.r * k), clamp01(c.g * k), clamp01(c.b * k), c.a}; }

// Rounds to nearest rather than truncating: 0.5 gives 127.5 and so 128.
std::uint8_t to_byte(float v) { return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.0f)); }

// Starts as clear black, overriding Colour's opaque default, so the first blend into a pixel takes
// the source colour unchanged.
Canvas::Canvas(int width, int height)
    : width_(width), height_(height), px_(static_cast<std::size_t>(width) * height, Colour{0, 0, 0, 0}) {}

void Canvas::blend(int x, int y, Colour c, float coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const float sa = clamp01(c.a * coverage);
  // Besides saving work, this keeps `out` above zero for the divisions below.
  if (sa <= 0.0f) return;
  Colour& d = px_[index(x, y)];
  // What still shows of the old pixel. Half-opaque over half-opaque gives da = 0.25 and out =
  // 0.75, so the new colour weighs two thirds.
  const float da = d.a * (1.0f - sa);
  const float out = sa + da;
  d.r = (c.r * sa + d.r * da) / out;
  d.g = (c.g * sa + d.g * da) / out;
  d.b = (c.b * sa + d.b * da) / out;
  d.a = out;
}

void Canvas::draw(const Canvas& src, int x, int y) {
  // Clipping is left to blend, so x and y may be negative.
  for (int sy = 0; sy < src.height(); ++sy)
    for (int sx = 0; sx < src.width(); ++sx) blend(x + sx, y + sy, src.at(sx, sy), 1.0f);
}

std::vector<std::uint8_t> Canvas::to_rgba8(Colour matte) const {
  std::vector<std::uint8_t> out;
  out.reserve(px_.size() * 4);
  for (const Colour& c : px_) {
    const std::uint8_t a = to_byte(c.a);
    // Tests the rounded byte, not the float: an alpha of 0.001 becomes 0 and takes the matte too.
    const Colour shown = a == 0 ? matte : c;
    out.push_back(to_byte(shown.r));
    out.push_back(to_byte(shown.g));
    out.push_back(to_byte(shown.b));
    out.push_back(a);
  }
  return out;
}

std::vector<std::uint8_t> Canvas::to_rgba8() const {
  std::vector<std::uint8_t> out;
  out.reserve(px_.size() * 4);
  for (const Colour& c : px_) {
    out.push_back(to_byte(c.r));
    out.push_back(to_byte(c.g));
    out.push_back(to_byte(c.b));
    out.push_back(to_byte(c.a));
  }
  return out;
}

}  // namespace art
