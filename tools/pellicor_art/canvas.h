// A floating-point RGBA picture that the art is painted on, with "over" compositing and anti-aliased shape
// fills, and its conversion to the bytes of an opaque or a hard-edged (mask-mode) PNG.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "shapes.h"

namespace pellicor_art {

// Colour components are 0..255 reals, so gradients and blends keep their precision until the end.
struct Colour {
  float r = 0;
  float g = 0;
  float b = 0;
};

Colour mix(Colour a, Colour b, float t);        // a at t = 0, b at t = 1
Colour scaled(Colour c, float factor);          // every component times factor, kept in range
Colour lighter(Colour c, float t);              // toward white by t
Colour darker(Colour c, float t);               // toward black by t

using Paint = std::function<Colour(float x, float y)>;

// A paint of one colour everywhere.
Paint solid(Colour c);
// A vertical gradient from `top` at y0 to `bottom` at y1, held beyond them.
Paint vertical(Colour top, float y0, Colour bottom, float y1);

class Canvas {
 public:
  Canvas(int width, int height);  // fully transparent

  int width() const { return width_; }
  int height() const { return height_; }

  Colour colour(int x, int y) const;
  float alpha(int x, int y) const;

  // Lays `c` over the pixel with the given opacity (0..1).
  void blend(int x, int y, Colour c, float opacity);
  // Fills a shape: each pixel is covered by the share of it that lies inside, painted from its centre.
  void fill(const Shape& shape, const Paint& paint, float opacity = 1);
  void fill(const Shape& shape, Colour c, float opacity = 1) { fill(shape, solid(c), opacity); }
  // Lays another canvas over this one with its top-left corner at (x, y).
  void draw(const Canvas& source, int x, int y);
  // Makes pixels whose centre lies outside the shape fully transparent and the others fully opaque.
  void cut_to(const Shape& shape);

  // Opaque picture: RGB bytes; pixels not fully covered are taken over `backdrop`.
  std::vector<std::uint8_t> rgb_bytes(Colour backdrop) const;
  // Hard-edged picture for mask-mode drawing: RGBA bytes whose alpha is 0 or 255. A pixel at least half
  // covered becomes opaque with its colour laid over `backdrop`, the colour expected behind its edge, so
  // edges stay smooth without any partial alpha. Transparent pixels carry the backdrop colour too, so a
  // filtered draw never bleeds a foreign colour.
  std::vector<std::uint8_t> masked_rgba_bytes(Colour backdrop) const;
  // Picture with a true alpha channel, for the desktop: RGBA bytes with the coverage as alpha. Fully clear
  // pixels carry `matte`, so a desktop that scales the picture blends its edge toward that colour.
  std::vector<std::uint8_t> rgba_bytes(Colour matte) const;

 private:
  int index(int x, int y) const { return y * width_ + x; }

  int width_;
  int height_;
  std::vector<Colour> colour_;
  std::vector<float> alpha_;
};

}  // namespace pellicor_art
