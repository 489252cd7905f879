// The two route and reach pictures: the tile marker (drawn light, so that the side colour tints it) and
// the reflection streaks that drift across the tiles of a route.
#include <algorithm>
#include <cmath>

#include "art.h"
#include "noise.h"
#include "shapes.h"

namespace art {

namespace {

constexpr int kReflectionSize = 32;  // divides 64, so the drift of 64 frames repeats without a jump

// Light along the diagonal bands x + y = const, in [0, 1]; the bands run across the drift direction
// (one pixel right and down a frame), so they sweep over the route like a glint.
float streaks(float x, float y) {
  const float u = x + y;
  const float wide = std::exp(-std::pow(wrapped_distance(u, 9.0f, kReflectionSize) / 4.5f, 2.0f));
  const float thin = std::exp(-std::pow(wrapped_distance(u, 22.0f, kReflectionSize) / 1.3f, 2.0f));
  return std::min(1.0f, wide + 0.8f * thin);
}

}  // namespace

Canvas make_selection() {
  Canvas canvas(kTile, kTile);
  const float s = static_cast<float>(kTile);
  // A faint fill, a little lighter toward the top, inside a rounded frame.
  const Region inner = rounded_rect(2.5f, 2.5f, s - 2.5f, s - 2.5f, 4.0f);
  fill(canvas, inner, [](float, float y) {
    return Colour{1, 1, 1, 0.26f - 0.1f * y / kTile};
  });
  const Region frame = subtract(rounded_rect(1.0f, 1.0f, s - 1.0f, s - 1.0f, 5.5f), inner);
  fill(canvas, frame, flat(rgb(250, 250, 250, 0.95f)));
  // Darker hairline inside the frame, so that it reads on pale ground too.
  const Region rim = subtract(inner, rounded_rect(3.5f, 3.5f, s - 3.5f, s - 3.5f, 3.0f));
  fill(canvas, rim, flat(rgb(150, 150, 150, 0.55f)));
  return canvas;
}

Canvas make_reflection() {
  Canvas canvas(kReflectionSize, kReflectionSize);
  constexpr int kSamples = 4;
  for (int y = 0; y < kReflectionSize; ++y)
    for (int x = 0; x < kReflectionSize; ++x) {
      float light = 0;
      for (int j = 0; j < kSamples; ++j)
        for (int i = 0; i < kSamples; ++i)
          light += streaks(static_cast<float>(x) + (static_cast<float>(i) + 0.5f) / kSamples,
                           static_cast<float>(y) + (static_cast<float>(j) + 0.5f) / kSamples);
      light /= kSamples * kSamples;
      canvas.set(x, y, Colour{1, 1, 1, 0.18f + 0.82f * smoothstep(0.0f, 1.0f, light)});
    }
  return canvas;
}

}  // namespace art
