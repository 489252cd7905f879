// See canvas.h. Colours are kept unpremultiplied; "over" keeps them exact where the alpha is full.
#include "canvas.h"

#include <algorithm>
#include <cmath>

namespace pellicor_art {

namespace {

// Rounds to the nearest integer before clamping, so 127.5 gives 128 and 255.4 gives 255. The long
// literals match what lround returns, as std::clamp needs one type.
std::uint8_t to_byte(float v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

}  // namespace

// t is not clamped here: outside 0..1 the result runs past a or b, so callers keep it in range.
Colour mix(Colour a, Colour b, float t) {
  return Colour{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Colour scaled(Colour c, float factor) {
  return Colour{std::clamp(c.r * factor, 0.0f, 255.0f), std::clamp(c.g * factor, 0.0f, 255.0f),
                std::clamp(c.b * factor, 0.0f, 255.0f)};
}

Colour lighter(Colour c, float t) { return mix(c, Colour{255, 255, 255}, t); }
Colour darker(Colour c, float t) { return mix(c, Colour{0, 0, 0}, t); }

Paint solid(Colour c) {
  return [c](float, float) { return c; };
}

// Captures by value because the paint outlives this call. y0 and y1 must differ, since their
// difference is the divisor. From 68 to 184, a pixel centre at y = 126 gets t = 0.5.
Paint vertical(Colour top, float y0, Colour bottom, float y1) {
  return [=](float, float y) { return mix(top, bottom, std::clamp((y - y0) / (y1 - y0), 0.0f, 1.0f)); };
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), colour_(static_cast<std::size_t>(width * height)),
      alpha_(static_cast<std::size_t>(width * height), 0.0f) {}

Colour Canvas::colour(int x, int y) const { return colour_[index(x, y)]; }
float Canvas::alpha(int x, int y) const { return alpha_[index(x, y)]; }

void Canvas::blend(int x, int y, Colour c, float opacity) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || opacity <= 0) return;
  const int i = index(x, y);
  // What still shows of the old pixel. With alpha 0.5 under opacity 0.5, below is 0.25 and total
  // 0.75, so the new colour weighs two thirds. The early return keeps total above zero for the
  // division.
  const float below = alpha_[i] * (1 - opacity);
  const float total = opacity + below;
  const Colour old = colour_[i];
  colour_[i] = Colour{(c.r * opacity + old.r * below) / total, (c.g * opacity + old.g * below) / total,
                      (c.b * opacity + old.b * below) / total};
  alpha_[i] = total;
}

void Canvas::fill(const Shape& shape, const Paint& paint, float opacity) {
  // One pixel wider than the bounds, because the soft edge reaches half a pixel outside the shape,
  // then clipped to the canvas.
  const int x0 = std::max(0, static_cast<int>(std::floor(shape.bounds.x0)) - 1);
  const int y0 = std::max(0, static_cast<int>(std::floor(shape.bounds.y0)) - 1);
  const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(shape.bounds.x1)) + 1);
  const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(shape.bounds.y1)) + 1);
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const float cx = static_cast<float>(x) + 0.5f;
      const float cy = static_cast<float>(y) + 0.5f;
      // Distance is negative inside, so a centre on the edge gives 0.5, and one 0.25 inside gives
      // 0.75.
      const float coverage = std::clamp(0.5f - shape.distance(cx, cy), 0.0f, 1.0f);
      if (coverage > 0) blend(x, y, paint(cx, cy), coverage * opacity);
    }
  }
}

// Parts that overhang this canvas are dropped by blend, and clear source pixels change nothing.
void Canvas::draw(const Canvas& source, int x, int y) {
  for (int sy = 0; sy < source.height_; ++sy)
    for (int sx = 0; sx < source.width_; ++sx) blend(x + sx, y + sy, source.colour(sx, sy), source.alpha(sx, sy));
}

// Only alpha changes, so a pixel inside the shape that was never painted turns opaque black; paint
// the whole shape first.
void Canvas::cut_to(const Shape& shape) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const bool inside = shape.contains(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      alpha_[index(x, y)] = inside ? 1.0f : 0.0f;
    }
  }
}

std::vector<std::uint8_t> Canvas::rgb_bytes(Colour backdrop) const {
  std::vector<std::uint8_t> out;
  out.reserve(colour_.size() * 3);
  for (std::size_t i = 0; i < colour_.size(); ++i) {
    const Colour c = mix(backdrop, colour_[i], alpha_[i]);
    out.insert(out.end(), {to_byte(c.r), to_byte(c.g), to_byte(c.b)});
  }
  return out;
}

std::vector<std::uint8_t> Canvas::masked_rgba_bytes(Colour backdrop) const {
  std::vector<std::uint8_t> out;
  out.reserve(colour_.size() * 4);
  for (std::size_t i = 0; i < colour_.size(); ++i) {
    // Alpha 0.6 becomes opaque with 60% of its colour over the backdrop; 0.4 becomes clear.
    const bool opaque = alpha_[i] >= 0.5f;
    const Colour c = opaque ? mix(backdrop, colour_[i], alpha_[i]) : backdrop;
    out.insert(out.end(), {to_byte(c.r), to_byte(c.g), to_byte(c.b), static_cast<std::uint8_t>(opaque ? 255 : 0)});
  }
  return out;
}

std::vector<std::uint8_t> Canvas::rgba_bytes(Colour matte) const {
  std::vector<std::uint8_t> out;
  out.reserve(colour_.size() * 4);
  for (std::size_t i = 0; i < colour_.size(); ++i) {
    const std::uint8_t alpha = to_byte(alpha_[i] * 255);
    // Tests the rounded byte, so a trace of alpha that rounds to 0 also takes the matte. Other
    // colours stay unmixed, because the viewer applies the alpha itself.
    const Colour c = alpha == 0 ? matte : colour_[i];
    out.insert(out.end(), {to_byte(c.r), to_byte(c.g), to_byte(c.b), alpha});
  }
  return out;
}

}  // namespace pellicor_art
