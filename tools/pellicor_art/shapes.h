// Shapes as signed distance functions in pixel units (negative inside), with their bounding boxes, so every
// picture is drawn from exact geometry and anti-aliased by the distance at each pixel centre.
#pragma once

#include <functional>
#include <vector>

namespace pellicor_art {

struct Point {
  float x = 0;
  float y = 0;
};

struct Box {
  float x0 = 0;
  float y0 = 0;
  float x1 = 0;
  float y1 = 0;
};

struct Shape {
  std::function<float(float x, float y)> distance;
  Box bounds;

  bool contains(float x, float y) const { return distance(x, y) < 0; }
};

Shape circle(Point centre, float radius);
Shape ellipse(Point centre, float rx, float ry);
Shape rounded_rect(float x0, float y0, float x1, float y1, float radius);
Shape polygon(std::vector<Point> points);  // any simple polygon, either winding

// The shape grown outward by `amount` (shrunk when negative).
Shape grown(const Shape& shape, float amount);
// A band of the given width centred on the outline of the shape.
Shape outline(const Shape& shape, float width);
Shape joined(const Shape& a, const Shape& b);
Shape cut(const Shape& shape, const Shape& hole);
Shape moved(const Shape& shape, float dx, float dy);

// Distance from p to the segment a-b.
float segment_distance(Point p, Point a, Point b);

}  // namespace pellicor_art
