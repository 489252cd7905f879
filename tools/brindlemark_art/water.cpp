// The water strip: eight 32 × 32 water tiles, one per quarter variant v = 4h + 2d + v, each quarter with its
// shore on the land sides. Everything is a function of the distance to the land and of the position inside
// the battlefield tile (which repeats every 32 pixels), so quarters of any variants meet without a seam.
#include <algorithm>
#include <cmath>

#include "art.h"
#include "noise.h"
#include "water_shape.h"

namespace art {

namespace {

constexpr int kVariants = 8;
constexpr int kSamples = 4;  // per axis, for anti-aliased crests

// Small light wave crests, a few per tile, in [0, 1] (1 on a crest). Each is a short arch; positions wrap
// around the tile so that a crest cut by a tile edge goes on in the next tile.
float crests(float x, float y) {
  struct Crest {
    float x, y, half_width;
  };
  static const Crest kCrests[] = {{7.5f, 8.0f, 3.2f}, {23.0f, 14.5f, 2.6f}, {12.0f, 25.0f, 2.8f}, {27.5f, 29.5f, 2.0f}};
  for (const Crest& c : kCrests) {
    float dx = std::fmod(x - c.x + 48.0f, 32.0f) - 16.0f;
    float dy = std::fmod(y - c.y + 48.0f, 32.0f) - 16.0f;
    if (std::fabs(dx) > c.half_width) continue;
    const float u = dx / c.half_width;
    const float arch = -0.9f * (1.0f - u * u);  // the crest's centre line, raised in the middle
    if (std::fabs(dy - arch) < 0.5f) return 1.0f;
  }
  return 0.0f;
}

// Slow swell of the deep colour, in [0, 1].
float swell(float x, float y) { return periodic_fbm(x, y, kTile, 2, 2, 91); }

Colour water_colour(float shore, float x, float y) {
  const Colour shallow = rgb(44, 124, 186);
  const Colour deep = rgb(10, 36, 160);
  const Colour crest = rgb(178, 216, 240);
  const Colour foam = rgb(226, 242, 246);

  Colour c = mix(shallow, deep, smoothstep(0.0f, 1.0f, shore));
  c = scaled(c, 0.9f + 0.2f * swell(x, y));
  c = mix(c, crest, 0.55f * crests(x, y) * smoothstep(0.4f, 0.9f, shore));
  const float foam_band = std::exp(-std::pow((shore - 0.2f) / 0.11f, 2.0f));
  c = mix(c, foam, 0.6f * foam_band);
  c.a = std::min(1.0f, std::pow(shore, 0.55f) + 0.25f * foam_band);
  return c;
}

}  // namespace

Canvas make_water() {
  Canvas canvas(kVariants * kTile, kTile);
  const float step = 1.0f / kSamples;
  for (int variant = 0; variant < kVariants; ++variant)
    for (int y = 0; y < kTile; ++y)
      for (int x = 0; x < kTile; ++x) {
        Colour sum{0, 0, 0, 0};
        for (int j = 0; j < kSamples; ++j)
          for (int i = 0; i < kSamples; ++i) {
            const float fx = static_cast<float>(x) + (static_cast<float>(i) + 0.5f) * step;
            const float fy = static_cast<float>(y) + (static_cast<float>(j) + 0.5f) * step;
            const Colour c = water_colour(shore_factor(variant, fx, fy), fx, fy);
            // Colours are summed weighted by alpha, so transparent samples do not darken the edge.
            sum.r += c.r * c.a;
            sum.g += c.g * c.a;
            sum.b += c.b * c.a;
            sum.a += c.a;
          }
        const float n = static_cast<float>(kSamples * kSamples);
        const Colour out = sum.a > 0 ? Colour{sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / n}
                                     : Colour{0, 0, 0, 0};
        canvas.set(variant * kTile + x, y, out);
      }
  return canvas;
}

}  // namespace art
