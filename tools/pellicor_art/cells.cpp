// See cells.h. A cell is a shallow bevelled tile with a dark seam round its edge; owned cells add a rim in
// the owner's hue and show their sign in it, so a territory reads as one body at a glance.
#include "cells.h"

#include <algorithm>
#include <cmath>

#include "art_palette.h"
#include "board_layout.h"
#include "symbols.h"

namespace pellicor_art {

namespace {

// Perceived lightness 0..1, enough to choose between dark and light details.
float lightness(Colour c) { return (0.299f * c.r + 0.587f * c.g + 0.114f * c.b) / 255; }

}  // namespace

Colour engraving(Colour c) { return lightness(c) > 0.5f ? darker(c, 0.36f) : lighter(c, 0.34f); }

float facing_light(float x, float y) {
  // Outward normals of the six sides, matched to the nearest side of the hexagon centred at (18, 16).
  struct Side {
    float nx, ny;
    float ax, ay, bx, by;
  };
  static constexpr float k = 0.894f, s = 0.447f;  // the slanted sides rise 2 for every 1 across
  static constexpr Side sides[] = {
      {0, -1, 8, 0, 28, 0},    {k, -s, 28, 0, 36, 16},  {k, s, 36, 16, 28, 32},
      {0, 1, 28, 32, 8, 32},   {-k, s, 8, 32, 0, 16},   {-k, -s, 0, 16, 8, 0},
  };
  float best = 1e9f;
  float shade = 0;
  for (const Side& side : sides) {
    const float d = segment_distance(Point{x, y}, Point{side.ax, side.ay}, Point{side.bx, side.by});
    if (d < best) {
      best = d;
      shade = -(side.nx * 0.6f + side.ny * 0.8f);
    }
  }
  return shade;
}

namespace {

Colour cell_colour(int colour) { return kCellColours[static_cast<std::size_t>(colour - 1)]; }

void paint_tile(Canvas& canvas, Colour base) {
  const Shape hex = cell_hexagon(0, 0);
  canvas.fill(hex, vertical(lighter(base, 0.16f), 2, darker(base, 0.14f), 30));
  // A soft sheen on the upper half keeps the flat colour from looking dead.
  canvas.fill(ellipse(Point{16, 9}, 12, 6), lighter(base, 0.35f), 0.22f);
  const Shape bevel = cut(hex, grown(hex, -2.6f));
  canvas.fill(bevel, [base](float x, float y) {
    const float shade = facing_light(x, y);
    return shade > 0 ? lighter(base, 0.38f * shade) : darker(base, -0.32f * shade);
  });
}

void paint_seam(Canvas& canvas) {
  const Shape hex = cell_hexagon(0, 0);
  canvas.fill(cut(hex, grown(hex, -1.1f)), kSeam);
}

}  // namespace

Canvas cell_frame(int colour, int owner) {
  Canvas canvas(pellicor::kCellWidth, pellicor::kCellHeight);
  const Colour base = cell_colour(colour);
  paint_tile(canvas, base);
  if (owner == 0) {
    canvas.fill(colour_sign(colour, 18, 16, 4.6f), engraving(base));
  } else {
    const Shape hex = cell_hexagon(0, 0);
    const Colour hue = owner_hue(owner);
    const Colour edge = owner_contrast(owner);
    // The rim lies against the dark seam outside and a thin contrasting line inside.
    canvas.fill(cut(grown(hex, -1.0f), grown(hex, -4.9f)), edge);
    canvas.fill(cut(grown(hex, -1.0f), grown(hex, -3.6f)), hue);
    const Shape sign = colour_sign(colour, 18, 16, 5.0f);
    canvas.fill(grown(sign, 1.0f), edge);
    canvas.fill(sign, hue);
  }
  paint_seam(canvas);
  canvas.cut_to(cell_hexagon(0, 0));
  return canvas;
}

Canvas palette_button(int colour) {
  Canvas canvas(pellicor::kCellWidth, pellicor::kCellHeight);
  const Colour base = cell_colour(colour);
  const Shape key = rounded_rect(1, 1, 35, 31, 6);
  canvas.fill(key, kTray);
  const Shape face = rounded_rect(2, 2, 34, 30, 5);
  canvas.fill(face, darker(base, 0.35f));
  const Shape top = rounded_rect(2, 2, 34, 28.5f, 5);
  canvas.fill(top, lighter(base, 0.45f));
  const Shape body = rounded_rect(3.2f, 3.2f, 32.8f, 28, 4);
  canvas.fill(body, vertical(lighter(base, 0.12f), 4, darker(base, 0.1f), 28));
  canvas.fill(rounded_rect(5, 4.5f, 31, 14, 4), lighter(base, 0.5f), 0.25f);
  const Shape sign = colour_sign(colour, 18, 15.5f, 6.5f);
  canvas.fill(moved(sign, 0, 1), lighter(base, 0.3f));
  canvas.fill(sign, engraving(base));
  return canvas;
}

Canvas cell_strip() {
  constexpr int w = pellicor::kCellWidth;
  constexpr int h = pellicor::kCellHeight;
  Canvas strip(kStripColumns * w, (kStripFrames / kStripColumns) * h);
  const auto place = [&strip](const Canvas& frame, int n) {
    strip.draw(frame, (n % kStripColumns) * w, (n / kStripColumns) * h);
  };
  for (int colour = 1; colour <= pellicor::kColours; ++colour) {
    for (int owner = 0; owner <= 2; ++owner) {
      place(cell_frame(colour, owner), colour + pellicor::kOwnerFrameStep * owner);
    }
    place(palette_button(colour), pellicor::kButtonFrames + colour);
  }
  return strip;
}

}  // namespace pellicor_art
