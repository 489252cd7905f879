// See icon.h. The cells are painted as the board paints them, bevel, rims and signs, with every line a whole
// number of pixels wide; the small sizes leave out what they cannot show. Player 1 holds amber cells at the
// left, player 2 sky-blue ones at the lower right, as the title screen shows them.
#include "icon.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "art_palette.h"
#include "cells.h"
#include "symbols.h"

namespace pellicor_art {

namespace {

constexpr int kAmber = 2;
constexpr int kSeaGreen = 4;
constexpr int kSky = 5;
constexpr int kViolet = 6;

// A cell's place in board pixels from the middle of the cluster, with its colour and owner.
struct Placed {
  float x, y;
  int colour, owner;
};

// How the cluster sits in the picture: its scale in pixels per board pixel, chosen so that the cells' flat
// tops and bottoms (16 board pixels apart between neighbouring columns) fall on whole pixels, and its middle.
struct Fit {
  float scale;
  Point middle;
};

Fit fit(int size) {
  switch (size) {
    case 16: return Fit{0.25f, {8, 8}};
    case 32: return Fit{0.3125f, {16, 16}};
    case 48: return Fit{0.4375f, {24, 23}};
    case 64: return Fit{0.5625f, {32, 31}};
    case 128: return Fit{1.25f, {64, 62}};
    default: {
      // Any other size: the cluster's 96 board pixels of height fill 15/16 of it, a little above the middle to
      // leave room for the shadow.
      const float s = static_cast<float>(size);
      return Fit{s * 15 / 16 / 96, {s / 2, s / 2 - s / 64}};
    }
  }
}

// A flower of seven: player 1's three cells on the left, player 2's two at the lower right, and two free
// cells whose colours neither player holds, so the position is one the game can reach.
std::vector<Placed> flower() {
  return {{-28, -16, kAmber, 1}, {0, -32, kAmber, 1},   {-28, 16, kAmber, 1}, {0, 32, kSky, 2},
          {28, 16, kSky, 2},     {0, 0, kViolet, 0},    {28, -16, kSeaGreen, 0}};
}

// Three cells for the smallest size: one of each player's and a free one between them.
std::vector<Placed> trefoil() { return {{-14, 0, kAmber, 1}, {14, -16, kViolet, 0}, {14, 16, kSky, 2}}; }

Colour cell_colour(int colour) { return kCellColours[static_cast<std::size_t>(colour - 1)]; }

Shape hexagon(Point centre, float scale) {
  const float w = 18 * scale;
  const float h = 16 * scale;
  const float flat = 10 * scale;
  return polygon({{centre.x - w, centre.y},
                  {centre.x - flat, centre.y - h},
                  {centre.x + flat, centre.y - h},
                  {centre.x + w, centre.y},
                  {centre.x + flat, centre.y + h},
                  {centre.x - flat, centre.y + h}});
}

// How much of the board's drawing a size can show. Every seam and rim is a whole number of pixels, since half a
// pixel of seam over half a pixel of rim only makes a smear.
struct Detail {
  float scale;

  bool tiny() const { return scale < 0.3f; }    // owners shown by their rims alone
  bool small() const { return scale < 0.4f; }   // no sheen, bevel or engraving; owners' signs become dots
  bool outlined() const { return scale >= 0.5f; }  // owners' rims and signs lined in the contrasting hue
  // A line that is `board_pixels` wide on the board.
  float line(float board_pixels) const { return std::max(1.0f, std::round(board_pixels * scale)); }
  float seam() const { return line(1.1f); }
  float rim() const { return line(2.6f); }
};

// The tile: a gradient, a soft sheen on its upper half and a bevel lit from the upper left. The sheen and
// bevel are left out where they would only muddy a few pixels.
void paint_tile(Canvas& canvas, const IconCell& cell, Detail d) {
  const float scale = d.scale;
  const Colour base = cell_colour(cell.colour);
  const Shape hex = hexagon(cell.centre, scale);
  const Point corner{cell.centre.x - 18 * scale, cell.centre.y - 16 * scale};
  canvas.fill(hex, vertical(lighter(base, 0.16f), corner.y + 2 * scale, darker(base, 0.14f), corner.y + 30 * scale));
  if (d.small()) return;
  canvas.fill(ellipse(Point{corner.x + 16 * scale, corner.y + 9 * scale}, 12 * scale, 6 * scale), lighter(base, 0.35f),
              0.22f);
  const Shape bevel = cut(hex, grown(hex, -2.6f * scale));
  canvas.fill(bevel, [base, corner, scale](float x, float y) {
    const float shade = facing_light((x - corner.x) / scale, (y - corner.y) / scale);
    return shade > 0 ? lighter(base, 0.38f * shade) : darker(base, -0.32f * shade);
  });
}

// The sign an owned cell shows in its owner's hue; on the small sizes a dot of two by two whole pixels.
Shape owner_sign(const IconCell& cell, Detail d) {
  if (!d.small()) return colour_sign(cell.colour, cell.centre.x, cell.centre.y, 5.0f * d.scale);
  const float x = std::round(cell.centre.x);
  const float y = std::round(cell.centre.y);
  return rounded_rect(x - 1, y - 1, x + 1, y + 1, 0);
}

// The owner's rim and sign as on the board, or a free cell's engraved sign where there is room for it. The
// smallest size shows owners by their rims alone: player 1's light, player 2's dark.
void paint_marks(Canvas& canvas, const IconCell& cell, Detail d) {
  const Shape hex = hexagon(cell.centre, d.scale);
  const Colour base = cell_colour(cell.colour);
  if (cell.owner == 0) {
    if (d.small()) return;
    canvas.fill(colour_sign(cell.colour, cell.centre.x, cell.centre.y, 4.6f * d.scale), engraving(base));
    return;
  }
  const Colour hue = owner_hue(cell.owner);
  const Colour edge = owner_contrast(cell.owner);
  const float inner = d.seam() + d.rim();
  if (d.outlined()) canvas.fill(cut(grown(hex, -d.seam()), grown(hex, -inner - d.line(1.3f))), edge);
  canvas.fill(cut(grown(hex, -d.seam()), grown(hex, -inner)), hue);
  if (d.tiny()) return;
  const Shape sign = owner_sign(cell, d);
  if (d.outlined()) canvas.fill(grown(sign, d.line(1.0f)), edge);
  canvas.fill(sign, hue);
}

void paint_seam(Canvas& canvas, const IconCell& cell, Detail d) {
  const Shape hex = hexagon(cell.centre, d.scale);
  canvas.fill(cut(hex, grown(hex, -d.seam())), kSeam);
}

Shape cluster(const IconLayout& layout) {
  Shape all = hexagon(layout.cells.front().centre, layout.scale);
  for (std::size_t i = 1; i < layout.cells.size(); ++i) all = joined(all, hexagon(layout.cells[i].centre, layout.scale));
  return all;
}

// A dark rim round the whole cluster, like the tray the board sits in, so the cells stand out on a light
// desktop; on the larger sizes also a soft shadow below it.
void paint_surround(Canvas& canvas, const IconLayout& layout) {
  const Detail d{layout.scale};
  // The cells' own seams rim the small sizes.
  if (d.small()) return;
  const Shape all = cluster(layout);
  const float rim = d.line(1.2f);
  const float drop = 2.5f * layout.scale;
  for (int step = 0; step < 5; ++step)
    canvas.fill(moved(grown(all, rim + drop * (1.0f - 0.2f * static_cast<float>(step))), drop * 0.4f, drop),
                Colour{0, 0, 0}, 0.1f);
  canvas.fill(grown(all, rim), kTray);
}

}  // namespace

IconLayout icon_layout(int size) {
  const Fit f = fit(size);
  IconLayout layout{f.scale, {}};
  for (const Placed& p : size <= 16 ? trefoil() : flower())
    layout.cells.push_back(IconCell{{f.middle.x + p.x * f.scale, f.middle.y + p.y * f.scale}, p.colour, p.owner});
  return layout;
}

Canvas icon(int size) {
  const IconLayout layout = icon_layout(size);
  Canvas canvas(size, size);
  paint_surround(canvas, layout);
  for (const IconCell& cell : layout.cells) {
    paint_tile(canvas, cell, Detail{layout.scale});
    paint_marks(canvas, cell, Detail{layout.scale});
    paint_seam(canvas, cell, Detail{layout.scale});
  }
  return canvas;
}

Picture icon_picture(int size) {
  const Canvas canvas = icon(size);
  return Picture{std::to_string(size) + ".png", size, size, true, canvas.rgba_bytes(kTray)};
}

std::vector<Picture> all_icons() {
  std::vector<Picture> icons;
  for (int size : kIconSizes) icons.push_back(icon_picture(size));
  return icons;
}

}  // namespace pellicor_art
