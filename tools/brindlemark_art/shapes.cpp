// See shapes.h.
#include "shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace art {

Region circle(float cx, float cy, float r) {
  // The numbers are captured by value, so the region stays usable after this call returns.
  // Comparing squares avoids a square root, and the edge itself counts as inside.
  return [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}

Region ellipse(float cx, float cy, float rx, float ry) {
  return [=](float x, float y) {
    // Dividing by the radii turns the test into one against the unit circle, so neither radius may
    // be zero.
    const float u = (x - cx) / rx;
    const float v = (y - cy) / ry;
    return u * u + v * v <= 1.0f;
  };
}

Region turned_ellipse(float cx, float cy, float rx, float ry, float degrees) {
  const float a = degrees * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(a);
  const float s = std::sin(a);
  return [=](float x, float y) {
    const float dx = x - cx;
    const float dy = y - cy;
    // The point is turned back by the angle instead of turning the ellipse. At 90 degrees, a point
    // straight below the centre gets its distance in u, so rx then runs down the picture.
    const float u = (dx * c + dy * s) / rx;
    const float v = (-dx * s + dy * c) / ry;
    return u * u + v * v <= 1.0f;
  };
}

namespace {
float segment_distance_sq(Point a, Point b, float x, float y) {
  const float dx = b.x - a.x;
  const float dy = b.y - a.y;
  const float len_sq = dx * dx + dy * dy;
  // When both ends coincide, t is 0 and the distance is taken to a, so a capsule shrinks to a
  // circle instead of dividing by zero.
  float t = len_sq > 0 ? ((x - a.x) * dx + (y - a.y) * dy) / len_sq : 0.0f;
  // Clamping keeps the nearest point on the segment, which is what rounds the ends.
  t = std::clamp(t, 0.0f, 1.0f);
  const float ex = a.x + t * dx - x;
  const float ey = a.y + t * dy - y;
  return ex * ex + ey * ey;
}
}  // namespace

Region capsule(Point a, Point b, float r) {
  return [=](float x, float y) { return segment_distance_sq(a, b, x, y) <= r * r; };
}

Region stroke(const std::vector<Point>& points, float r) {
  return [=](float x, float y) {
    // Writing i + 1 < size, not i < size - 1, keeps an empty list from wrapping the unsigned size;
    // fewer than two points cover nothing.
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
      if (segment_distance_sq(points[i], points[i + 1], x, y) <= r * r) return true;
    return false;
  };
}

Region polygon(const std::vector<Point>& points) {
  return [=](float x, float y) {
    bool inside = false;
    // j trails i and starts at the last point, so the outline closes by itself without repeating
    // the first point.
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const Point& p = points[i];
      const Point& q = points[j];
      // Each edge crossed to the right of the point flips the answer. The first test skips
      // horizontal edges, so the division never meets a zero height, and it counts a corner shared
      // by two edges consistently.
      if ((p.y > y) != (q.y > y) && x < (q.x - p.x) * (y - p.y) / (q.y - p.y) + p.x) inside = !inside;
    }
    return inside;
  };
}

Region rounded_rect(float x0, float y0, float x1, float y1, float radius) {
  return [=](float x, float y) {
    if (x < x0 || x > x1 || y < y0 || y > y1) return false;
    // Clamping finds the nearest point of the rectangle shrunk by the radius. For 0 to 10 with
    // radius 3, corner (0, 0) is measured from (3, 3): 18 > 9, outside; (0, 5) from (3, 5): 9,
    // inside. The radius may not exceed half the shorter side, since clamp needs ordered limits.
    const float cx = std::clamp(x, x0 + radius, x1 - radius);
    const float cy = std::clamp(y, y0 + radius, y1 - radius);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
  };
}

Region leaf(Point base, Point tip, float width) {
  const float dx = tip.x - base.x;
  const float dy = tip.y - base.y;
  const float len = std::hypot(dx, dy);
  // (px, py) is at right angles to the blade and half the width long. Base and tip must differ,
  // because len divides here.
  const float px = -dy / len * width * 0.5f;
  const float py = dx / len * width * 0.5f;
  const Point widest{base.x + dx * 0.35f, base.y + dy * 0.35f};
  return polygon({base, Point{widest.x + px, widest.y + py}, tip, Point{widest.x - px, widest.y - py}});
}

Region unite(Region a, Region b) {
  // The closure owns both regions, so the arguments may be temporaries; b is asked only where a
  // says no.
  return [a = std::move(a), b = std::move(b)](float x, float y) { return a(x, y) || b(x, y); };
}

Region intersect(Region a, Region b) {
  return [a = std::move(a), b = std::move(b)](float x, float y) { return a(x, y) && b(x, y); };
}

Region subtract(Region a, Region b) {
  // Taking an inner shape from a larger outer one leaves a rim between them.
  return [a = std::move(a), b = std::move(b)](float x, float y) { return a(x, y) && !b(x, y); };
}

std::vector<Point> bezier(Point a, Point control, Point b, int steps) {
  std::vector<Point> points;
  // Both ends are included, so steps segments give steps + 1 points, and steps must be at least 1.
  // The curve is drawn toward control without generally touching it: at t = 0.5 the weights are
  // 0.25, 0.5 and 0.25.
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    const float u = 1.0f - t;
    points.push_back(Point{u * u * a.x + 2 * u * t * control.x + t * t * b.x,
                           u * u * a.y + 2 * u * t * control.y + t * t * b.y});
  }
  return points;
}

Paint flat(Colour c) {
  return [=](float, float) { return c; };
}

Paint lit(Colour c, float cx, float cy, float rx, float ry, float strength) {
  return [=](float x, float y) {
    // The minus sign puts the light at the upper left, as y points down: the box's top-left corner
    // gives 1, its centre 0, its bottom-right corner -1. With strength 0.25 the factors are 1.25,
    // 1 and 0.75; the clamp holds points outside the box to that range.
    const float toward_light = -((x - cx) / rx + (y - cy) / ry) * 0.5f;
    return scaled(c, 1.0f + strength * std::clamp(toward_light, -1.0f, 1.0f));
  };
}

float coverage(const Region& region, int px, int py, int samples) {
  int inside = 0;
  // Samples sit at the centres of equal sub-squares: 4 a side gives offsets 0.125, 0.375, 0.625
  // and 0.875.
  const float step = 1.0f / static_cast<float>(samples);
  for (int j = 0; j < samples; ++j)
    for (int i = 0; i < samples; ++i)
      if (region(static_cast<float>(px) + (static_cast<float>(i) + 0.5f) * step,
                 static_cast<float>(py) + (static_cast<float>(j) + 0.5f) * step))
        ++inside;
  return static_cast<float>(inside) / static_cast<float>(samples * samples);
}

void fill(Canvas& canvas, const Region& region, const Paint& paint, int samples) {
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x) {
      const float cover = coverage(region, x, y, samples);
      // The paint is asked once, at the pixel's centre; only the coverage softens the edge.
      if (cover > 0) canvas.blend(x, y, paint(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), cover);
    }
}

void fill_within(Canvas& canvas, const Region& region, const Paint& paint, Box box, int samples) {
  // Rounding outward keeps partly covered pixels: 2.5 to 5.5 visits pixels 2 to 5. The box must
  // enclose the region, or the shape is cut off there.
  const int x0 = std::max(0, static_cast<int>(std::floor(box.x0)));
  const int y0 = std::max(0, static_cast<int>(std::floor(box.y0)));
  const int x1 = std::min(canvas.width(), static_cast<int>(std::ceil(box.x1)));
  const int y1 = std::min(canvas.height(), static_cast<int>(std::ceil(box.y1)));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const float cover = coverage(region, x, y, samples);
      if (cover > 0) canvas.blend(x, y, paint(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), cover);
    }
}

void fill_wrapped(Canvas& canvas, const Region& region, const Paint& paint, Box box, int samples) {
  const int w = canvas.width();
  const int h = canvas.height();
  const int x0 = static_cast<int>(std::floor(box.x0));
  const int y0 = static_cast<int>(std::floor(box.y0));
  const int x1 = static_cast<int>(std::ceil(box.x1));
  const int y1 = static_cast<int>(std::ceil(box.y1));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const float cover = coverage(region, x, y, samples);
      if (cover <= 0) continue;
      const Colour c = paint(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      // Region and paint see the unwrapped position; only the target pixel wraps. Adding w handles
      // negatives: x = -3 on a width of 64 lands on 61. A box wider than the canvas can blend into
      // one pixel more than once.
      canvas.blend(((x % w) + w) % w, ((y % h) + h) % h, c, cover);
    }
}

}  // namespace art
