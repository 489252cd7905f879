// Floating-point RGBA pictures for the art tool: straight (not premultiplied) colour, source-over
// compositing, and export to the 8-bit RGBA rows that the PNG encoder takes.
#pragma once

#include <cstdint>
#include <vector>

namespace art {

// A colour with components 0..1; `a` is coverage, 1 opaque.
struct Colour {
  float r = 0;
  float g = 0;
  float b = 0;
  float a = 1;
};

Colour rgb(int r, int g, int b, float a = 1.0f);
// Linear mix of all four components, t = 0 gives `from`.
Colour mix(Colour from, Colour to, float t);
// Brightness change of the colour part only (alpha kept), clamped to 0..1.
Colour scaled(Colour c, float k);

class Canvas {
 public:
  Canvas(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }

  Colour at(int x, int y) const { return px_[index(x, y)]; }
  void set(int x, int y, Colour c) { px_[index(x, y)] = c; }
  // Source-over of `c` with its alpha scaled by `coverage`.
  void blend(int x, int y, Colour c, float coverage);
  // Source-over of a whole picture with its top-left corner at (x, y); parts outside are dropped.
  void draw(const Canvas& src, int x, int y);

  // Rows of 8-bit RGBA. Fully transparent pixels are written with `matte` as their colour, so bilinear
  // filtering at a picture's edge blends toward that colour instead of toward black.
  std::vector<std::uint8_t> to_rgba8(Colour matte) const;
  // Rows of 8-bit RGBA with the stored colour of every pixel.
  std::vector<std::uint8_t> to_rgba8() const;

 private:
  std::size_t index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }

  int width_;
  int height_;
  std::vector<Colour> px_;
};

// 0..1 to 0..255 with rounding and clamping.
std::uint8_t to_byte(float v);

}  // namespace art
