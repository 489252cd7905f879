// Our own lettering: capitals, digits and a little punctuation drawn as round-ended strokes on a small
// grid (cap height 6 units), scaled to any size and rendered as a distance shape, so the same letters
// serve the big title, plates and the smallest button labels.
#pragma once

#include <string_view>

#include "shapes.h"

namespace pellicor_art {

struct TextStyle {
  float cap_height = 10;  // pixels from the top of a capital to the baseline
  float weight = 1.6f;    // stroke width in pixels
  float tracking = 1.3f;  // space between letters, in grid units
};

// Width in pixels that `text` takes in the given style (from the left edge of the first stroke to the
// right edge of the last).
float text_width(std::string_view text, const TextStyle& style);

// The strokes of `text` with the top-left of its first capital at (x, top). Lower-case letters are drawn
// as capitals; characters without a shape take a space.
Shape text_shape(std::string_view text, float x, float top, const TextStyle& style);

// The same, centred on `centre_x`.
Shape centred_text(std::string_view text, float centre_x, float top, const TextStyle& style);

}  // namespace pellicor_art
