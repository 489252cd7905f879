// The grass under the battlefield: soft patches of two greens, fine grain, and a scatter of short blades,
// all wrapping at the edges so that the tile repeats without a seam.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "art.h"
#include "noise.h"
#include "shapes.h"

namespace art {

namespace {

constexpr int kGrassSize = 128;

// Soft round patches laid at random, wrapping at the edges: unlike lattice noise they line up on no grid,
// so the repeat of the tile is hard to spot. Result roughly in [-1, 1].
float patches(float x, float y) {
  Rng rng(0x70617463);
  float sum = 0;
  for (int i = 0; i < 90; ++i) {
    const float cx = rng.real(0, kGrassSize);
    const float cy = rng.real(0, kGrassSize);
    const float r = rng.real(5.0f, 11.0f);
    const float weight = rng.real(-1.0f, 1.0f);
    const float dx = wrapped_distance(x, cx, kGrassSize) / r;
    const float dy = wrapped_distance(y, cy, kGrassSize) / r;
    sum += weight * std::exp(-(dx * dx + dy * dy));
  }
  return std::clamp(sum, -1.0f, 1.0f);
}

void paint_ground(Canvas& canvas) {
  const Colour cool = rgb(70, 115, 50);
  const Colour warm = rgb(86, 127, 52);
  for (int y = 0; y < kGrassSize; ++y)
    for (int x = 0; x < kGrassSize; ++x) {
      const float fx = static_cast<float>(x) + 0.5f;
      const float fy = static_cast<float>(y) + 0.5f;
      const float grain = periodic_fbm(fx, fy, kGrassSize, 64, 1, 23);
      Colour c = mix(cool, warm, 0.5f + 0.5f * patches(fx, fy));
      c = scaled(c, 0.95f + 0.1f * grain);
      canvas.set(x, y, c);
    }
}

// A thin tapering blade from its root, leaning `degrees` from upright.
Region blade(Point root, float length, float degrees, float width) {
  const float a = degrees * std::numbers::pi_v<float> / 180.0f;
  const Point tip{root.x + std::sin(a) * length, root.y - std::cos(a) * length};
  const float nx = std::cos(a) * width * 0.5f;
  const float ny = std::sin(a) * width * 0.5f;
  return polygon({Point{root.x - nx, root.y - ny}, Point{root.x + nx, root.y + ny}, tip});
}

void scatter_blades(Canvas& canvas, Rng& rng, int count, Colour colour, float alpha) {
  for (int i = 0; i < count; ++i) {
    const Point root{rng.real(0, kGrassSize), rng.real(0, kGrassSize)};
    const float length = rng.real(2.5f, 5.0f);
    const float lean = rng.real(-30.0f, 30.0f);
    Colour c = scaled(colour, rng.real(0.9f, 1.1f));
    c.a = alpha;
    const Box box{root.x - 6, root.y - 6, root.x + 6, root.y + 2};
    fill_wrapped(canvas, blade(root, length, lean, 1.1f), flat(c), box, 6);
  }
}

}  // namespace

Canvas make_grass() {
  Canvas canvas(kGrassSize, kGrassSize);
  paint_ground(canvas);
  Rng rng(0x67726173);
  scatter_blades(canvas, rng, 560, rgb(44, 80, 33), 0.55f);
  scatter_blades(canvas, rng, 340, rgb(136, 176, 86), 0.5f);
  return canvas;
}

}  // namespace art
