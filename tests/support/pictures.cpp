// See pictures.h.
#include "tests/support/pictures.h"

#include <cstdint>

namespace test_support {

// Sizes the buffer first, then asks colour_at once for each pixel, row by row; its four ints are
// narrowed to bytes, so 256 would become 0.
platform::Pixels PictureOf(int w, int h, const std::function<Rgba(int x, int y)>& colour_at) {
  platform::Pixels p;
  p.width = w;
  p.height = h;
  p.has_alpha = true;
  p.rgba.resize(static_cast<std::size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Rgba c = colour_at(x, y);
      for (int i = 0; i < 4; ++i) p.at(x, y)[i] = static_cast<std::uint8_t>(c[static_cast<std::size_t>(i)]);
    }
  return p;
}

}  // namespace test_support
