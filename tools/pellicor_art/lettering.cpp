// See lettering.h. Each glyph is a few polylines on a grid 6 units tall; curves are arcs cut into short
// segments. Widths are in grid units; the stroke's own width is added around them when set in pixels.
#include "lettering.h"

#include <array>
#include <cctype>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace pellicor_art {

namespace {

using Polyline = std::vector<Point>;

// Turns a string into one distance shape. A table of stroke drawings is built once, on the first
// lookup, and each character then finds its entry by upper-cased code. Measuring and drawing both
// step from letter to letter by the same pixel advance, so the computed width and the drawn
// strokes stay in agreement. Drawing flattens the strokes into a list of pixel segments, and the
// shape measures the distance to the nearest of them.
struct Glyph {
  float width = 4;
  std::vector<Polyline> strokes;
};

// Points along an ellipse arc from angle a0 to a1 in degrees (0 = right, 90 = down, as y grows downward).
Polyline arc(float cx, float cy, float rx, float ry, float a0, float a1) {
  // One step covers at most 9 degrees, so a half circle gets 20 steps and 21 points. The minimum
  // of two keeps a very short arc from collapsing into a single point, which would be drawn as a
  // dot.
  const int steps = std::max(2, static_cast<int>(std::ceil(std::abs(a1 - a0) / 9)));
  Polyline points;
  for (int i = 0; i <= steps; ++i) {
    // Both ends are included, since i runs from 0 to steps. With a1 below a0 the arc runs
    // backwards, which lets a letter's pieces follow one another head to tail.
    const double a = (a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps)) * std::numbers::pi / 180;
    points.push_back(Point{cx + rx * static_cast<float>(std::cos(a)), cy + ry * static_cast<float>(std::sin(a))});
  }
  return points;
}

// Joins pieces into one polyline, so curves and lines meet without a gap.
Polyline path(std::initializer_list<Polyline> pieces) {
  Polyline out;
  // Nothing is added between pieces: text_shape later draws a line from each point to the next, so
  // a jump becomes a straight side. In the ring, the first arc ends at (4, 2) and the second
  // starts at (4, 4), which gives the right side. A point repeated at a join does no harm, as it
  // only makes a segment of no length.
  for (const Polyline& piece : pieces) out.insert(out.end(), piece.begin(), piece.end());
  return out;
}

// A polyline of one point has no pair to join, so text_shape handles it separately as a segment
// from the point to itself, which comes out as a round dot as wide as the stroke.
Polyline dot(float x, float y) { return Polyline{Point{x, y}}; }

std::array<Glyph, 128> build_glyphs() {
  // Characters that are not set below keep an empty stroke list, and glyph() takes that as the
  // sign of a missing shape.
  std::array<Glyph, 128> g{};
  // Width is the extent of the strokes' centre lines, so a single upright such as 'I' has width 0
  // and takes only the stroke's weight plus the tracking.
  const auto set = [&g](char c, float width, std::vector<Polyline> strokes) {
    g[static_cast<unsigned char>(c)] = Glyph{width, std::move(strokes)};
  };
  // A stadium: two half circles of radius 2 joined by straight sides; the round letters are cut from it.
  const Polyline ring = path({arc(2, 2, 2, 2, 180, 360), arc(2, 4, 2, 2, 0, 180), {{0, 2}}});

  set(' ', 2.2f, {});
  set('A', 4.4f, {{{0, 6}, {2.2f, 0}, {4.4f, 6}}, {{0.8f, 4}, {3.6f, 4}}});
  set('B', 4, {path({{{0, 3}, {0, 0}, {2.3f, 0}}, arc(2.3f, 1.5f, 1.5f, 1.5f, -90, 90), {{0, 3}}}),
               path({{{0, 3}, {2.5f, 3}}, arc(2.5f, 4.5f, 1.5f, 1.5f, -90, 90), {{0, 6}, {0, 3}}})});
  set('C', 4, {path({arc(2, 2, 2, 2, -35, -180), {{0, 4}}, arc(2, 4, 2, 2, 180, 35)})});
  set('D', 4, {path({{{0, 0}, {2, 0}}, arc(2, 2, 2, 2, -90, 0), {{4, 4}}, arc(2, 4, 2, 2, 0, 90), {{0, 6}, {0, 0}}})});
  set('E', 3.6f, {{{3.6f, 0}, {0, 0}, {0, 6}, {3.6f, 6}}, {{0, 3}, {3, 3}}});
  set('F', 3.6f, {{{3.6f, 0}, {0, 0}, {0, 6}}, {{0, 3}, {3, 3}}});
  set('G', 4, {path({arc(2, 2, 2, 2, -35, -180), {{0, 4}}, arc(2, 4, 2, 2, 180, 0), {{4, 3.2f}, {2.3f, 3.2f}}})});
  set('H', 4, {{{0, 0}, {0, 6}}, {{4, 0}, {4, 6}}, {{0, 3}, {4, 3}}});
  set('I', 0, {{{0, 0}, {0, 6}}});
  set('J', 3.6f, {path({{{3.6f, 0}, {3.6f, 4.2f}}, arc(1.8f, 4.2f, 1.8f, 1.8f, 0, 165)})});
  set('K', 4, {{{0, 0}, {0, 6}}, {{4, 0}, {0, 4}}, {{1.5f, 2.5f}, {4, 6}}});
  set('L', 3.4f, {{{0, 0}, {0, 6}, {3.4f, 6}}});
  set('M', 5, {{{0, 6}, {0, 0}, {2.5f, 4}, {5, 0}, {5, 6}}});
  set('N', 4, {{{0, 6}, {0, 0}, {4, 6}, {4, 0}}});
  set('O', 4, {ring});
  set('P', 4, {path({{{0, 6}, {0, 0}, {2.3f, 0}}, arc(2.3f, 1.7f, 1.7f, 1.7f, -90, 90), {{0, 3.4f}}})});
  set('Q', 4, {ring, {{2.4f, 4.4f}, {4.2f, 6.4f}}});
  set('R', 4, {path({{{0, 6}, {0, 0}, {2.3f, 0}}, arc(2.3f, 1.6f, 1.6f, 1.6f, -90, 90), {{0, 3.2f}}}),
               {{2.1f, 3.2f}, {4, 6}}});
  set('S', 4, {path({arc(2, 1.5f, 1.9f, 1.5f, -15, -270), arc(2, 4.5f, 2, 1.5f, -90, 165)})});
  set('T', 4, {{{0, 0}, {4, 0}}, {{2, 0}, {2, 6}}});
  set('U', 4, {path({{{0, 0}, {0, 4}}, arc(2, 4, 2, 2, 180, 0), {{4, 0}}})});
  set('V', 4.4f, {{{0, 0}, {2.2f, 6}, {4.4f, 0}}});
  set('W', 5.6f, {{{0, 0}, {1.4f, 6}, {2.8f, 1.6f}, {4.2f, 6}, {5.6f, 0}}});
  set('X', 4, {{{0, 0}, {4, 6}}, {{4, 0}, {0, 6}}});
  set('Y', 4.4f, {{{0, 0}, {2.2f, 3.2f}, {4.4f, 0}}, {{2.2f, 3.2f}, {2.2f, 6}}});
  set('Z', 4, {{{0, 0}, {4, 0}, {0, 6}, {4, 6}}});

  set('0', 4, {arc(2, 3, 2, 3, 0, 360)});
  set('1', 3, {{{0.3f, 1.2f}, {1.8f, 0}, {1.8f, 6}}});
  set('2', 4, {path({arc(2, 2, 2, 2, -165, 20), {{0, 6}, {4, 6}}})});
  set('3', 4, {path({arc(2, 1.5f, 1.8f, 1.5f, -160, 90), arc(2, 4.5f, 2, 1.5f, -90, 160)})});
  set('4', 4, {{{3, 6}, {3, 0}, {0, 4.2f}, {4, 4.2f}}});
  set('5', 4, {path({{{3.8f, 0}, {0.4f, 0}, {0.2f, 2.9f}}, arc(2, 4.2f, 2, 1.8f, -125, 150)})});
  set('6', 4, {path({arc(2.4f, 3, 2.4f, 3, -80, -180), {{0, 4}}}), arc(2, 4, 2, 2, 0, 360)});
  set('7', 4, {{{0, 0}, {4, 0}, {1.4f, 6}}});
  set('8', 4, {arc(2, 1.5f, 1.7f, 1.5f, 0, 360), arc(2, 4.4f, 2, 1.6f, 0, 360)});
  set('9', 4, {path({arc(1.6f, 3, 2.4f, 3, 100, 0), {{4, 2}}}), arc(2, 2, 2, 2, 0, 360)});

  set('.', 0, {dot(0, 6)});
  set(',', 0.6f, {{{0.6f, 6}, {0, 7.2f}}});
  set(':', 0, {dot(0, 2.4f), dot(0, 6)});
  set('\'', 0, {{{0, 0}, {0, 1.6f}}});
  set('-', 2.6f, {{{0, 3.4f}, {2.6f, 3.4f}}});
  set('!', 0, {{{0, 0}, {0, 4}}, dot(0, 6)});
  set('?', 3.6f, {path({arc(1.8f, 1.8f, 1.8f, 1.8f, -165, 60), {{1.8f, 4}}}), dot(1.8f, 6)});
  set('/', 3, {{{0, 6}, {3, 0}}});
  set('<', 3, {{{3, 0.6f}, {0, 3}, {3, 5.4f}}});
  set('>', 3, {{{0, 0.6f}, {3, 3}, {0, 5.4f}}});
  return g;
}

const Glyph& glyph(char c) {
  static const std::array<Glyph, 128> glyphs = build_glyphs();
  // toupper is defined only for unsigned char values and EOF, so a plain char that may be negative
  // has to be cast first.
  const int code = std::toupper(static_cast<unsigned char>(c));
  if (code < 0 || code >= 128) return glyphs[' '];
  const Glyph& found = glyphs[static_cast<std::size_t>(code)];
  // A missing shape returns the space's entry instead of its own, so it advances by the space's
  // 2.2 units and not by the default 4.
  return (found.strokes.empty() && code != ' ') ? glyphs[' '] : found;
}

// Pixel advance from one letter's left edge to the next one's.
float advance(char c, const TextStyle& style) {
  const float unit = style.cap_height / 6;
  // Tracking scales with the letter height but the weight is already in pixels. At cap height 12,
  // weight 2 and tracking 1, a unit is 2 pixels and 'A' advances (4.4 + 1) × 2 + 2 = 12.8.
  return (glyph(c).width + style.tracking) * unit + style.weight;
}

}  // namespace

float text_width(std::string_view text, const TextStyle& style) {
  if (text.empty()) return 0;
  float width = 0;
  for (char c : text) width += advance(c, style);
  // The last letter has no neighbour, so its tracking is taken off again. In the style above, "AB"
  // is 12.8 + 12 − 2 = 22.8 pixels. Empty text returns early, or it would come out negative.
  return width - style.tracking * style.cap_height / 6;
}

Shape text_shape(std::string_view text, float x, float top, const TextStyle& style) {
  const float unit = style.cap_height / 6;
  const float radius = style.weight / 2;
  std::vector<std::pair<Point, Point>> segments;
  // Strokes spread half their weight around the centre line, so the pen starts that far in and a
  // stroke at grid x 0 has its left edge exactly at x. There is no such shift downwards: a stroke
  // at grid y 0 reaches half the weight above `top`.
  float pen = x + radius;
  for (char c : text) {
    for (const Polyline& line : glyph(c).strokes) {
      const auto at = [&](Point p) { return Point{pen + p.x * unit, top + p.y * unit}; };
      if (line.size() == 1) segments.emplace_back(at(line[0]), at(line[0]));
      for (std::size_t i = 1; i < line.size(); ++i) segments.emplace_back(at(line[i - 1]), at(line[i]));
    }
    pen += advance(c, style);
  }
  // The extra unit and a half below the baseline leaves room for the comma, which goes down to 7.2
  // units, and the tail of 'Q', at 6.4.
  const Box box{x, top - unit - radius, x + text_width(text, style), top + style.cap_height + 1.5f * unit + radius};
  // The closure owns the finished segments, so the shape does not depend on `text` or the style
  // after this call.
  return Shape{[segments = std::move(segments), radius](float px, float py) {
                 // Starting from the largest float means the first segment is never skipped. Text
                 // without strokes keeps this value and so has no inside.
                 float nearest = std::numeric_limits<float>::max();
                 for (const auto& [a, b] : segments) {
                   // Skip segments whose box is farther than the best so far; long lines of text stay cheap.
                   if (px < std::min(a.x, b.x) - nearest || px > std::max(a.x, b.x) + nearest ||
                       py < std::min(a.y, b.y) - nearest || py > std::max(a.y, b.y) + nearest)
                     continue;
                   nearest = std::min(nearest, segment_distance(Point{px, py}, a, b));
                 }
                 // Taking the radius off the distance to the nearest centre line gives round ends
                 // and joints, and strokes that cross merge into one area.
                 return nearest - radius;
               },
               box};
}

Shape centred_text(std::string_view text, float centre_x, float top, const TextStyle& style) {
  return text_shape(text, centre_x - text_width(text, style) / 2, top, style);
}

}  // namespace pellicor_art
