// Colours and blend modes shared by every drawing facility of the platform layer.
#pragma once

namespace platform {

// A (red, green, blue) triple, each 0..255.
struct Rgb {
  int r = 255;
  int g = 255;
  int b = 255;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Mask: pixels whose alpha (after tinting) is below 0.5 are not drawn, the rest are drawn opaque.
// Alpha: source × alpha + destination × (1 − alpha).
enum class Blend { Mask, Alpha };

}  // namespace platform
