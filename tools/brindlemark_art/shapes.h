// Vector shapes for the hand-drawn pictures: regions are inside-tests on real coordinates, filled with
// supersampling so their edges come out anti-aliased.
#pragma once

#include <functional>
#include <vector>

#include "canvas.h"

namespace art {

struct Point {
  float x = 0;
  float y = 0;
};

// Pixel (i, j) covers [i, i + 1) × [j, j + 1); a region answers whether a real point lies inside it.
using Region = std::function<bool(float x, float y)>;
// The colour laid down at a point of a region.
using Paint = std::function<Colour(float x, float y)>;

Region circle(float cx, float cy, float r);
Region ellipse(float cx, float cy, float rx, float ry);
// An ellipse turned by `degrees` clockwise (y points down).
Region turned_ellipse(float cx, float cy, float rx, float ry, float degrees);
// All points within r of the segment a-b: a stroke with round ends.
Region capsule(Point a, Point b, float r);
// A chain of capsules through the points.
Region stroke(const std::vector<Point>& points, float r);
// A simple polygon (even-odd rule).
Region polygon(const std::vector<Point>& points);
Region rounded_rect(float x0, float y0, float x1, float y1, float radius);
// A leaf-shaped blade or spearhead from its base to its tip, widest a third of the way up.
Region leaf(Point base, Point tip, float width);

Region unite(Region a, Region b);
Region intersect(Region a, Region b);
Region subtract(Region a, Region b);

// Points of a quadratic Bézier curve, `steps` segments.
std::vector<Point> bezier(Point a, Point control, Point b, int steps);

Paint flat(Colour c);
// A colour lit from the upper left over the box centred on (cx, cy) with half-sizes rx, ry: up to
// `strength` brighter at the lit side and as much darker at the far side.
Paint lit(Colour c, float cx, float cy, float rx, float ry, float strength = 0.25f);

// Fraction of pixel (px, py) inside the region, from samples × samples points.
float coverage(const Region& region, int px, int py, int samples);
// Blends the paint into every pixel by its coverage.
void fill(Canvas& canvas, const Region& region, const Paint& paint, int samples = 8);

// A rectangle of real coordinates.
struct Box {
  float x0 = 0;
  float y0 = 0;
  float x1 = 0;
  float y1 = 0;
};
// Like fill, but only over the pixels of the canvas that meet `box`: much faster for a small shape on a
// large canvas.
void fill_within(Canvas& canvas, const Region& region, const Paint& paint, Box box, int samples = 8);
// Like fill, but only over the pixels that meet `box`, and what falls off one edge of the canvas comes
// back in at the opposite edge, for textures that repeat.
void fill_wrapped(Canvas& canvas, const Region& region, const Paint& paint, Box box, int samples = 8);

}  // namespace art
