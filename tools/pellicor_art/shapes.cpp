// Signed distance shapes. Distances are exact for circles, boxes, strokes and polygons; ellipses and the
// combinations are close enough near the edge, which is all that anti-aliasing needs.
#include "shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace pellicor_art {

namespace {

// Builds shapes as a pair: a distance function, negative inside and positive outside, and a box
// that encloses the inside. Basic shapes compute the distance from their geometry, while the
// combining functions wrap the distance functions of their operands and adjust the box to match.
// The operands' functions are copied into the new one, so a result outlives the shapes it was made
// from. A change to a distance function must keep its box large enough.
Box bounds_of(const std::vector<Point>& points, float margin) {
  // Needs at least one point. Starting from the first one, not from zero, keeps the origin out of
  // the box.
  Box box{points[0].x, points[0].y, points[0].x, points[0].y};
  for (const Point& p : points) {
    box.x0 = std::min(box.x0, p.x);
    box.y0 = std::min(box.y0, p.y);
    box.x1 = std::max(box.x1, p.x);
    box.y1 = std::max(box.y1, p.y);
  }
  return Box{box.x0 - margin, box.y0 - margin, box.x1 + margin, box.y1 + margin};
}

Box widened(Box box, float margin) { return Box{box.x0 - margin, box.y0 - margin, box.x1 + margin, box.y1 + margin}; }

Box box_union(Box a, Box b) {
  return Box{std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

}  // namespace

float segment_distance(Point p, Point a, Point b) {
  const float dx = b.x - a.x;
  const float dy = b.y - a.y;
  const float length2 = dx * dx + dy * dy;
  float t = 0;
  // Clamping holds the nearest point between the ends: for (5, 3) and a segment from (0, 0) to (4,
  // 0), t is 20/16, cut to 1, and the distance is measured from (4, 0). A segment of no length
  // keeps t at 0, avoiding a division by zero.
  if (length2 > 0) t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0f, 1.0f);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

Shape circle(Point centre, float radius) {
  return Shape{[=](float x, float y) { return std::hypot(x - centre.x, y - centre.y) - radius; },
               Box{centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius}};
}

Shape ellipse(Point centre, float rx, float ry) {
  return Shape{[=](float x, float y) {
                 const float nx = (x - centre.x) / rx;
                 const float ny = (y - centre.y) / ry;
                 const float k = std::hypot(nx, ny);
                 // At the centre the formula below would divide zero by zero; the depth there is
                 // the shorter radius.
                 if (k == 0) return -std::min(rx, ry);
                 // The normalised distance scaled by the local radius approximates the true distance.
                 const float gx = nx / rx;
                 const float gy = ny / ry;
                 // With equal radii this reduces to the circle's exact distance. For radii 4 and
                 // 2, the point 6 to the right of the centre gives 1.5 × 0.5 / 0.375 = 2, as it
                 // should.
                 return k * (k - 1) / std::hypot(gx, gy);
               },
               Box{centre.x - rx, centre.y - ry, centre.x + rx, centre.y + ry}};
}

Shape rounded_rect(float x0, float y0, float x1, float y1, float radius) {
  const float cx = (x0 + x1) / 2;
  const float cy = (y0 + y1) / 2;
  // Half the size of the inner box that remains once the radius is taken off each side; the radius
  // may be at most half the shorter side. A 40 × 20 box with radius 5 gives 15 and 5.
  const float hx = (x1 - x0) / 2 - radius;
  const float hy = (y1 - y0) / 2 - radius;
  return Shape{[=](float x, float y) {
                 const float qx = std::abs(x - cx) - hx;
                 const float qy = std::abs(y - cy) - hy;
                 const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
                 // The first term measures outside the inner box, the second inside it. At the
                 // centre of that 40 × 20 box the result is 0 − 5 − 5 = −10, half the height.
                 return outside + std::min(std::max(qx, qy), 0.0f) - radius;
               },
               Box{x0, y0, x1, y1}};
}

Shape polygon(std::vector<Point> points) {
  // Must be computed before the points are moved into the closure below.
  const Box box = bounds_of(points, 0);
  return Shape{[points = std::move(points)](float x, float y) {
                 float nearest = std::numeric_limits<float>::max();
                 bool inside = false;
                 const Point p{x, y};
                 // j trails i and starts at the last point, so the closing edge is included.
                 for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                   const Point a = points[j];
                   const Point b = points[i];
                   nearest = std::min(nearest, segment_distance(p, a, b));
                   // Counts the edges crossed to the right of the point; an odd number means
                   // inside, whichever way the points run. Comparing with > on both ends counts a
                   // shared corner once and leaves out level edges, which would divide by zero.
                   if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
                 }
                 return inside ? -nearest : nearest;
               },
               box};
}

// A negative amount shrinks the shape. The box is then left as it was, which is larger than needed
// but still encloses it.
Shape grown(const Shape& shape, float amount) {
  return Shape{[d = shape.distance, amount](float x, float y) { return d(x, y) - amount; },
               widened(shape.bounds, std::max(amount, 0.0f))};
}

Shape outline(const Shape& shape, float width) {
  // The band lies half on each side of the edge: with width 4, a point 1 inside gives 1 − 2 = −1
  // and is drawn, while one 3 inside gives 1 and is not.
  return Shape{[d = shape.distance, width](float x, float y) { return std::abs(d(x, y)) - width / 2; },
               widened(shape.bounds, width / 2)};
}

Shape joined(const Shape& a, const Shape& b) {
  return Shape{[da = a.distance, db = b.distance](float x, float y) { return std::min(da(x, y), db(x, y)); },
               box_union(a.bounds, b.bounds)};
}

Shape cut(const Shape& shape, const Shape& hole) {
  // Negating the hole's distance swaps its inside and outside, so a point must be in the shape and
  // out of the hole. Cutting never enlarges the shape, so its box still serves.
  return Shape{[d = shape.distance, dh = hole.distance](float x, float y) { return std::max(d(x, y), -dh(x, y)); },
               shape.bounds};
}

Shape moved(const Shape& shape, float dx, float dy) {
  // The point is shifted back by the offset before asking the original shape, while the box moves
  // forward by it.
  return Shape{[d = shape.distance, dx, dy](float x, float y) { return d(x - dx, y - dy); },
               Box{shape.bounds.x0 + dx, shape.bounds.y0 + dy, shape.bounds.x1 + dx, shape.bounds.y1 + dy}};
}

}  // namespace pellicor_art
