// See plain_pictures.h.
#include "support/plain_pictures.h"

#include <cstdint>

namespace support {

platform::Pixels PlainPicture(int width, int height, platform::Rgb colour) {
  platform::Pixels p;
  p.width = width;
  p.height = height;
  // Widening `width` first keeps the product out of int arithmetic; a 2 × 3 picture takes 24
  // bytes.
  p.rgba.resize(static_cast<std::size_t>(width) * height * 4);
  for (std::size_t i = 0; i < p.rgba.size(); i += 4) {
    p.rgba[i] = static_cast<std::uint8_t>(colour.r);
    p.rgba[i + 1] = static_cast<std::uint8_t>(colour.g);
    p.rgba[i + 2] = static_cast<std::uint8_t>(colour.b);
    p.rgba[i + 3] = 255;
  }
  return p;
}

std::vector<platform::Pixels> PlainFrames(int count, int width, int height, platform::Rgb colour) {
  // The picture is built once and copied into each frame. `count` must not be negative, as the
  // cast would make it enormous.
  return std::vector<platform::Pixels>(static_cast<std::size_t>(count), PlainPicture(width, height, colour));
}

}  // namespace support
