// The tactics game's application icon: a rounded battlefield tile of grass with a river across it, and two
// spears crossed behind the round shields of the two sides, Blue on the left and Red on the right as the
// armies start. Drawn for each size on its own pixel grid, so the small sizes keep a clean silhouette.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "art.h"
#include "brindlemark/team_colours.h"
#include "noise.h"
#include "shapes.h"

namespace art {

namespace {

// The design is laid out on a square of 256 units, the largest size.
constexpr float kDesign = 256.0f;

// The spearheads' polish, brighter than the soldiers' steel so it reads at small sizes.
const Colour kBlade = rgb(214, 220, 228);
// The sides' colours, the game's own: those of the health labels and the reach markers.
Colour game_colour(platform::Rgb c) { return rgb(c.r, c.g, c.b); }
const Colour kBlue = game_colour(brindlemark::kBlueColour);
const Colour kRed = game_colour(brindlemark::kRedColour);

// What the icon shows at one size class, in design units. The small sizes drop what would only blur there.
struct Layout {
  float river_top;  // mean heights of the river's banks
  float river_bottom;
  float shield_radius;
  Point blue, red;  // shield centres
  bool spears;
  bool iron_band;    // the shields' iron rim, inside their dark outline
  bool fine_detail;  // crests on the water, seams between the shields' boards
};

Layout layout_for(int size) {
  // At 16 pixels the spears would be a scatter of light specks, so the shields stand alone, a little apart and
  // centred on whole pixels, their bosses one pixel each.
  if (size <= 16) return Layout{26, 92, 56, {72, 168}, {184, 168}, false, false, false};
  if (size <= 32) return Layout{30, 100, 58, {88, 164}, {168, 164}, true, true, false};
  return Layout{34, 100, 56, {88, 164}, {168, 164}, true, true, true};
}

// Where the design lands on a picture of one size, and how thick its lines must be there to show.
struct Grid {
  int size;
  float k;  // pixels per design unit
  Layout layout;

  float at(float units) const { return units * k; }
  Point at(Point p) const { return Point{p.x * k, p.y * k}; }
  // A line `units` wide in the design, but never thinner than `least` pixels.
  float width(float units, float least) const { return std::max(units * k, least); }
};

// Never under 3.5 pixels, so that even at the smallest size the corner pixels are left fully clear.
float corner_radius(const Grid& g) { return std::max(g.at(44), 3.5f); }
float ink_width(const Grid& g) { return g.width(3.5f, 1.0f); }

// The banks sway a little, so the water reads as a river and not as a straight band of colour.
float far_bank(const Grid& g, float x) {
  const float u = x / g.k / kDesign * std::numbers::pi_v<float>;
  return g.at(g.layout.river_top + 6.0f * std::sin(2.2f * u + 0.3f));
}

float near_bank(const Grid& g, float x) {
  const float u = x / g.k / kDesign * std::numbers::pi_v<float>;
  return g.at(g.layout.river_bottom + 8.0f * std::sin(2.6f * u + 0.6f));
}

// The grass of the battlefield at one design unit a texel, averaged over each pixel as a box filter would.
void paint_grass(Canvas& c, const Grid& g, const Canvas& grass) {
  const int samples = std::max(1, static_cast<int>(std::ceil(1.0f / g.k)));
  const float step = 1.0f / static_cast<float>(samples);
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      Colour sum{0, 0, 0, 0};
      for (int j = 0; j < samples; ++j)
        for (int i = 0; i < samples; ++i) {
          const float u = (static_cast<float>(x) + (static_cast<float>(i) + 0.5f) * step) / g.k;
          const float v = (static_cast<float>(y) + (static_cast<float>(j) + 0.5f) * step) / g.k;
          const Colour t = grass.at(static_cast<int>(u) % grass.width(), static_cast<int>(v) % grass.height());
          sum = Colour{sum.r + t.r, sum.g + t.g, sum.b + t.b, 1};
        }
      const float n = static_cast<float>(samples * samples);
      c.set(x, y, Colour{sum.r / n, sum.g / n, sum.b / n, 1});
    }
}

// The river as the game shows water: deep blue laid thinly over the grass, light foam along both banks and,
// where there is room, a few small crests.
void paint_river(Canvas& c, const Grid& g) {
  const Region water = [&g](float x, float y) { return y > far_bank(g, x) && y < near_bank(g, x); };
  const float foam_width = g.width(5, 0.8f);
  const float s = static_cast<float>(g.size);
  fill_within(c, water, [&g, foam_width](float x, float y) {
    const float depth = std::min(y - far_bank(g, x), near_bank(g, x) - y);
    Colour w = mix(rgb(44, 124, 186), rgb(10, 36, 160), smoothstep(0.0f, g.at(30), depth));
    const float foam = std::exp(-std::pow((depth - foam_width) / foam_width, 2.0f));
    w = mix(w, rgb(226, 242, 246), 0.7f * foam);
    w.a = 0.55f + 0.3f * foam;
    return w;
  }, Box{0, 0, s, g.at(g.layout.river_bottom + 10)});
  if (!g.layout.fine_detail) return;
  for (const Point& crest : {Point{44, 60}, Point{112, 80}, Point{150, 54}, Point{212, 76}, Point{84, 48}}) {
    const float half = 9;
    const std::vector<Point> arch = bezier(g.at({crest.x - half, crest.y + 1}), g.at({crest.x, crest.y - 2}),
                                           g.at({crest.x + half, crest.y + 1}), 8);
    const Point at = g.at(crest);
    fill_within(c, stroke(arch, g.width(1.6f, 0.5f)), flat(rgb(178, 216, 240, 0.6f)),
                Box{at.x - g.at(12), at.y - g.at(5), at.x + g.at(12), at.y + g.at(5)});
  }
}

// The pixels of the layer that hold anything, as a box of whole pixels; empty (x0 > x1) for a clear layer.
struct Extent {
  int x0, y0, x1, y1;
};

Extent drawn_extent(const Canvas& layer) {
  Extent e{layer.width(), layer.height(), -1, -1};
  for (int y = 0; y < layer.height(); ++y)
    for (int x = 0; x < layer.width(); ++x)
      if (layer.at(x, y).a > 0) e = Extent{std::min(e.x0, x), std::min(e.y0, y), std::max(e.x1, x), std::max(e.y1, y)};
  return e;
}

// A dark rim `radius` pixels wide around everything drawn on the layer, as the soldiers have, then the layer.
Canvas outlined(const Canvas& layer, float radius) {
  struct Tap {
    int dx, dy;
    float weight;  // full inside the radius, fading to nothing over its last pixel
  };
  const int reach = static_cast<int>(std::ceil(radius));
  std::vector<Tap> taps;
  for (int dy = -reach; dy <= reach; ++dy)
    for (int dx = -reach; dx <= reach; ++dx) {
      const float distance = std::hypot(static_cast<float>(dx), static_cast<float>(dy));
      const float weight = std::clamp(radius + 0.5f - distance, 0.0f, 1.0f);
      if (weight > 0) taps.push_back(Tap{dx, dy, weight});
    }
  Canvas out(layer.width(), layer.height());
  // Only pixels within reach of the drawing can take ink.
  const Extent e = drawn_extent(layer);
  for (int y = std::max(0, e.y0 - reach); y <= std::min(layer.height() - 1, e.y1 + reach); ++y)
    for (int x = std::max(0, e.x0 - reach); x <= std::min(layer.width() - 1, e.x1 + reach); ++x) {
      float rim = 0;
      for (const Tap& t : taps) {
        const int nx = x + t.dx;
        const int ny = y + t.dy;
        if (nx < 0 || ny < 0 || nx >= layer.width() || ny >= layer.height()) continue;
        rim = std::max(rim, layer.at(nx, ny).a * t.weight);
      }
      Colour ink = kInk;
      ink.a = rim;
      out.set(x, y, ink);
    }
  out.draw(layer, 0, 0);
  return out;
}

// The box around two points, widened by `margin` pixels.
Box around(Point a, Point b, float margin) {
  return Box{std::min(a.x, b.x) - margin, std::min(a.y, b.y) - margin, std::max(a.x, b.x) + margin,
             std::max(a.y, b.y) + margin};
}

// A spear from its butt to its tip, with its own dark rim.
void spear(Canvas& c, const Grid& g, Point butt, Point tip) {
  Canvas layer(c.width(), c.height());
  const float t = 0.78f;  // where the shaft meets the spearhead
  const Point socket{butt.x + (tip.x - butt.x) * t, butt.y + (tip.y - butt.y) * t};
  const Point mid = g.at(Point{(butt.x + socket.x) / 2, (butt.y + socket.y) / 2});
  const float shaft = g.width(4.5f, 0.5f);
  fill_within(layer, capsule(g.at(butt), g.at(socket), shaft), lit(kWood, mid.x, mid.y, g.at(60), g.at(60), 0.3f),
              around(g.at(butt), g.at(socket), shaft + 1));
  const Point head = g.at(Point{(socket.x + tip.x) / 2, (socket.y + tip.y) / 2});
  fill_within(layer, leaf(g.at(socket), g.at(tip), g.width(22, 2.0f)),
              lit(kBlade, head.x, head.y, g.at(14), g.at(14), 0.35f), around(g.at(socket), g.at(tip), g.at(12) + 2));
  c.draw(outlined(layer, ink_width(g)), 0, 0);
}

// A round wooden shield faced in a side's colour, with an iron rim, seams between its boards and a boss.
void shield(Canvas& c, const Grid& g, Point centre, Colour side) {
  Canvas layer(c.width(), c.height());
  const Point at = g.at(centre);
  const float r = g.at(g.layout.shield_radius);
  const Box box{at.x - r - 1, at.y - r - 1, at.x + r + 1, at.y + r + 1};
  const float band = g.layout.iron_band ? g.width(7, 1.0f) : 0.0f;
  fill_within(layer, circle(at.x, at.y, r), lit(kDarkSteel, at.x, at.y, r, r, 0.3f), box);
  fill_within(layer, circle(at.x, at.y, r - band), lit(side, at.x, at.y, r, r, 0.3f), box);
  if (g.layout.fine_detail) {
    const Colour seam = scaled(side, 0.7f);
    for (float dx : {-0.36f, 0.36f}) {
      const float x = at.x + dx * r;
      const Region board_edge = capsule({x, at.y - r}, {x, at.y + r}, g.width(1.6f, 0.5f));
      fill_within(layer, intersect(board_edge, circle(at.x, at.y, r - band)), flat(seam), box);
    }
  }
  // At the smallest size the boss is a single light pixel, without a ring that would smear it into a cross.
  const float boss = std::max(g.at(15), 0.56f);
  if (g.layout.iron_band) fill_within(layer, circle(at.x, at.y, boss + g.width(2.5f, 0)), flat(kInk), box);
  fill_within(layer, circle(at.x, at.y, boss), lit(kSteel, at.x, at.y, boss, boss, 0.5f), box);
  c.draw(outlined(layer, ink_width(g)), 0, 0);
}

// The soft shadow the shields cast on the grass, as the soldiers stand on one.
void shadow(Canvas& c, const Grid& g) {
  const float s = static_cast<float>(g.size);
  fill_within(c, ellipse(g.at(128), g.at(224), g.at(100), g.at(16)), flat(rgb(0, 0, 0, 0.3f)), Box{0, 0, s, s});
}

// Everything inside the tile, before the tile is cut out and rimmed.
Canvas scene(const Grid& g, const Canvas& grass) {
  Canvas c(g.size, g.size);
  paint_grass(c, g, grass);
  paint_river(c, g);
  shadow(c, g);
  if (g.layout.spears) {
    spear(c, g, {40, 234}, {224, 24});
    spear(c, g, {216, 234}, {32, 24});
  }
  shield(c, g, g.layout.red, kRed);
  shield(c, g, g.layout.blue, kBlue);
  return c;
}

}  // namespace

Canvas make_icon(int size, const Canvas& grass) {
  const Grid g{size, static_cast<float>(size) / kDesign, layout_for(size)};
  const Canvas inside = scene(g, grass);
  Canvas icon(size, size);
  const float s = static_cast<float>(size);
  const float corner = corner_radius(g);
  const float rim = ink_width(g);
  // The tile's edge is a dark rim, so the icon stands out on light desktops as well as dark ones.
  fill(icon, rounded_rect(0, 0, s, s, corner), flat(kInk));
  fill(icon, rounded_rect(rim, rim, s - rim, s - rim, corner - rim),
       [&inside](float x, float y) { return inside.at(static_cast<int>(x), static_cast<int>(y)); });
  return icon;
}

std::vector<Picture> all_icons() {
  const Canvas grass = make_grass();
  std::vector<Picture> icons;
  for (int size : kIconSizes) icons.push_back(Picture{std::to_string(size) + ".png", make_icon(size, grass), kInk});
  return icons;
}

bool write_icons(const std::string& folder, std::string* why) { return write_pictures(all_icons(), folder, why); }

}  // namespace art
