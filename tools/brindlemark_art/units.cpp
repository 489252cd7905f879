// The three soldiers, one 32 × 32 frame each: the spearman (kind 0), the rider (kind 1) and the archer
// (kind 2). They wear no side colours (the health label shows the side), stand on a soft shadow and carry
// a dark rim so that they read over grass and water alike. The label above a unit covers roughly its top
// six rows, so heads sit lower and only weapon tips reach up there.
#include <algorithm>
#include <cmath>

#include "art.h"
#include "shapes.h"

namespace art {

namespace {

const Colour kSkin = rgb(228, 184, 142);
const Colour kLeather = rgb(118, 84, 54);
const Colour kDarkLeather = rgb(74, 50, 34);
const Colour kTrousers = rgb(96, 82, 68);

// Shades a part lit from the upper left, over the box around the region's rough centre and size.
void part(Canvas& c, const Region& r, Colour colour, Point centre, Point half, float strength = 0.25f) {
  fill(c, r, lit(colour, centre.x, centre.y, half.x, half.y, strength));
}

void spearman(Canvas& c) {
  // Legs and boots.
  part(c, capsule({13.2f, 22}, {12.6f, 28}, 1.6f), kTrousers, {13, 25}, {2, 4});
  part(c, capsule({18.8f, 22}, {19.4f, 28}, 1.6f), kTrousers, {19, 25}, {2, 4});
  fill(c, capsule({11.9f, 28.6f}, {13.9f, 28.8f}, 1.3f), flat(kDarkLeather));
  fill(c, capsule({18.9f, 28.8f}, {20.9f, 28.6f}, 1.3f), flat(kDarkLeather));
  // Mail shirt under a plain surcoat, with a belt.
  part(c, polygon({{11, 13.5f}, {21, 13.5f}, {22.2f, 23.5f}, {9.8f, 23.5f}}), kDarkSteel, {16, 18}, {6, 5});
  part(c, polygon({{12.6f, 15}, {19.4f, 15}, {20.6f, 24}, {11.4f, 24}}), rgb(204, 186, 140), {16, 19}, {5, 5});
  fill(c, polygon({{10.6f, 19.6f}, {21.4f, 19.6f}, {21.6f, 21.1f}, {10.4f, 21.1f}}), flat(kLeather));
  // The spear, leaning a little forward, gripped at chest height.
  const Point butt{23.6f, 30.4f};
  const Point top{27.6f, 1.0f};
  const float t = 0.79f;
  const Point socket{butt.x + (top.x - butt.x) * t, butt.y + (top.y - butt.y) * t};
  fill(c, capsule(butt, socket, 0.8f), lit(kWood, 25, 16, 1, 14, 0.3f));
  fill(c, leaf({socket.x - 0.1f, socket.y + 0.6f}, top, 3.2f), lit(rgb(214, 220, 228), 26.5f, 4, 1.5f, 3, 0.35f));
  part(c, capsule({20.6f, 15.2f}, {24.3f, 18.4f}, 1.7f), kDarkSteel, {22, 16}, {2, 2});
  fill(c, circle(24.8f, 18.6f, 1.5f), lit(kSkin, 24.8f, 18.6f, 1.5f, 1.5f));
  // Head under a pointed helmet with a nose guard.
  fill(c, circle(16, 11, 3.5f), lit(kSkin, 16, 11, 3.5f, 3.5f));
  part(c, polygon({{11.9f, 10.4f}, {20.1f, 10.4f}, {19.0f, 7.2f}, {16, 4.6f}, {13.0f, 7.2f}}), kSteel, {16, 8},
       {4, 3}, 0.35f);
  fill(c, capsule({12.2f, 10.3f}, {19.8f, 10.3f}, 0.7f), flat(kDarkSteel));
  fill(c, capsule({16, 10.2f}, {16, 12.6f}, 0.55f), flat(kDarkSteel));
  fill(c, circle(14.5f, 11.9f, 0.55f), flat(kInk));
  fill(c, circle(17.5f, 11.9f, 0.55f), flat(kInk));
  // Round wooden shield with an iron rim and boss, in front.
  fill(c, circle(10.2f, 19.4f, 6.6f), flat(kInk));
  part(c, circle(10.2f, 19.4f, 5.9f), kDarkSteel, {10, 19}, {6, 6}, 0.3f);
  part(c, circle(10.2f, 19.4f, 4.9f), rgb(146, 110, 70), {10, 19}, {5, 5}, 0.3f);
  fill(c, capsule({10.2f, 14.8f}, {10.2f, 24.0f}, 0.55f), flat(rgb(120, 78, 42)));
  fill(c, circle(10.2f, 19.4f, 1.7f), lit(kSteel, 10, 19, 1.7f, 1.7f, 0.5f));
}

void rider(Canvas& c) {
  const Colour coat = rgb(128, 86, 56);
  const Colour far_coat = scaled(coat, 0.75f);
  const Colour mane = rgb(66, 42, 28);
  // Far legs first, darker.
  fill(c, stroke({{10.2f, 22}, {9.0f, 26}, {9.6f, 29.2f}}, 1.1f), flat(far_coat));
  fill(c, stroke({{21.0f, 22}, {21.8f, 26}, {21.2f, 29.2f}}, 1.1f), flat(far_coat));
  // Tail.
  fill(c, stroke(bezier({7.5f, 17.5f}, {3.0f, 18.5f}, {4.0f, 26.0f}, 8), 1.3f), flat(mane));
  // Near legs with dark hooves.
  fill(c, stroke({{12.2f, 22}, {11.4f, 26}, {12.4f, 29.2f}}, 1.25f), lit(coat, 12, 26, 2, 4));
  fill(c, stroke({{23.2f, 21}, {24.4f, 25}, {24.8f, 29.2f}}, 1.25f), lit(coat, 24, 26, 2, 4));
  for (const Point& hoof : {Point{9.6f, 29.4f}, Point{21.2f, 29.4f}, Point{12.4f, 29.4f}, Point{24.9f, 29.4f}})
    fill(c, capsule({hoof.x - 0.5f, hoof.y}, {hoof.x + 0.7f, hoof.y}, 1.0f), flat(rgb(44, 36, 32)));
  // Body, neck and head.
  part(c, ellipse(16.2f, 19.6f, 9.6f, 4.3f), coat, {16, 19}, {9, 4});
  part(c, polygon({{19.5f, 17.5f}, {22.6f, 10.8f}, {25.6f, 9.6f}, {26.6f, 13.0f}, {25.2f, 20.0f}}), coat, {23, 14},
       {3, 5});
  part(c, turned_ellipse(27.0f, 12.4f, 3.9f, 1.9f, 38), coat, {27, 12}, {3, 2});
  fill(c, turned_ellipse(29.0f, 14.0f, 1.5f, 1.3f, 38), flat(rgb(98, 60, 38)));
  fill(c, polygon({{24.6f, 9.6f}, {25.0f, 6.6f}, {26.4f, 9.4f}}), flat(coat));
  fill(c, stroke({{20.0f, 16.0f}, {22.4f, 11.0f}, {25.2f, 8.8f}}, 1.15f), flat(mane));
  fill(c, circle(26.6f, 11.3f, 0.55f), flat(kInk));
  // Saddle cloth.
  fill(c, polygon({{11.2f, 15.6f}, {18.6f, 15.6f}, {19.2f, 21.4f}, {10.8f, 21.4f}}), flat(kInk));
  part(c, polygon({{11.9f, 16.1f}, {17.9f, 16.1f}, {18.4f, 20.7f}, {11.5f, 20.7f}}), rgb(210, 196, 152), {15, 18},
       {4, 3});
  // The rider: leg, mail coat, helmet, and a sword raised toward the front.
  fill(c, stroke({{15.0f, 16.5f}, {16.2f, 20.5f}, {15.4f, 23.4f}}, 1.5f), lit(kTrousers, 15, 20, 2, 3));
  fill(c, capsule({15.0f, 23.7f}, {16.8f, 23.9f}, 1.2f), flat(kDarkLeather));
  part(c, polygon({{12.8f, 11.2f}, {17.4f, 11.2f}, {18.2f, 17.6f}, {12.2f, 17.6f}}), kDarkSteel, {15, 14}, {3, 3});
  fill(c, polygon({{12.3f, 16.0f}, {18.0f, 16.0f}, {18.2f, 17.3f}, {12.2f, 17.3f}}), flat(kLeather));
  fill(c, leaf({21.4f, 8.2f}, {29.2f, 2.2f}, 1.8f), lit(rgb(216, 222, 230), 25, 5, 4, 3, 0.35f));
  fill(c, capsule({20.2f, 6.8f}, {21.6f, 9.2f}, 0.6f), flat(rgb(196, 160, 70)));
  part(c, capsule({16.6f, 12.4f}, {20.4f, 8.8f}, 1.5f), kDarkSteel, {18, 10}, {2, 2});
  fill(c, circle(20.8f, 8.4f, 1.3f), lit(kSkin, 20.8f, 8.4f, 1.3f, 1.3f));
  fill(c, circle(15.2f, 9.0f, 2.9f), lit(kSkin, 15, 9, 3, 3));
  part(c, intersect(circle(15.0f, 8.8f, 3.3f), [](float, float y) { return y < 8.8f; }), kSteel, {15, 7}, {3, 2},
       0.35f);
  fill(c, capsule({11.8f, 8.7f}, {18.2f, 8.7f}, 0.6f), flat(kDarkSteel));
  fill(c, circle(16.6f, 9.9f, 0.5f), flat(kInk));
}

void archer(Canvas& c) {
  const Colour green = rgb(70, 108, 58);
  const Colour dark_green = rgb(48, 76, 44);
  const Colour trousers = rgb(112, 86, 58);
  // Legs in a wide stance.
  part(c, capsule({13.6f, 22}, {11.6f, 28.2f}, 1.6f), trousers, {12, 25}, {2, 4});
  part(c, capsule({17.4f, 22}, {19.8f, 28.2f}, 1.6f), trousers, {19, 25}, {2, 4});
  fill(c, capsule({10.4f, 28.8f}, {12.4f, 28.8f}, 1.3f), flat(kDarkLeather));
  fill(c, capsule({19.6f, 28.8f}, {21.6f, 28.8f}, 1.3f), flat(kDarkLeather));
  // Quiver on the back with fletchings showing.
  fill(c, capsule({9.8f, 10.8f}, {11.8f, 20.0f}, 1.9f), lit(kLeather, 11, 15, 2, 5));
  fill(c, capsule({8.9f, 8.6f}, {9.8f, 11.0f}, 0.7f), flat(rgb(232, 224, 204)));
  fill(c, capsule({10.6f, 8.2f}, {11.0f, 10.8f}, 0.7f), flat(rgb(196, 170, 112)));
  // Cloak and tunic with a belt.
  part(c, polygon({{11.6f, 12.2f}, {14.6f, 11.6f}, {14.2f, 24.4f}, {10.2f, 24.8f}}), dark_green, {12, 18}, {2, 6});
  part(c, polygon({{12.8f, 12.2f}, {18.4f, 12.2f}, {19.0f, 23.4f}, {12.2f, 23.4f}}), green, {16, 17}, {4, 6});
  fill(c, polygon({{12.3f, 19.4f}, {18.8f, 19.4f}, {18.9f, 20.9f}, {12.2f, 20.9f}}), flat(kLeather));
  // The bow, drawn: its stave, the string pulled back to the cheek and the arrow on it.
  const Point bow_top{21.6f, 5.8f};
  const Point bow_bottom{21.6f, 26.4f};
  const Point nock{15.8f, 15.2f};
  fill(c, stroke({bow_top, nock, bow_bottom}, 0.35f), flat(rgb(236, 232, 216)));
  fill(c, stroke(bezier(bow_top, {29.4f, 16.1f}, bow_bottom, 16), 0.95f), lit(kWood, 25, 16, 3, 10, 0.3f));
  fill(c, capsule(nock, {27.2f, 15.2f}, 0.45f), flat(rgb(214, 190, 140)));
  fill(c, polygon({{27.0f, 13.9f}, {30.2f, 15.2f}, {27.0f, 16.5f}}), lit(kSteel, 28, 15, 1.5f, 1.5f, 0.4f));
  // Arms: the back hand at the nock, the front hand on the grip.
  part(c, capsule({14.4f, 13.2f}, {16.2f, 15.0f}, 1.4f), green, {15, 14}, {2, 2});
  fill(c, circle(16.4f, 15.2f, 1.25f), lit(kSkin, 16.4f, 15.2f, 1.25f, 1.25f));
  part(c, capsule({17.4f, 13.4f}, {24.6f, 15.4f}, 1.35f), green, {21, 14}, {4, 2});
  fill(c, circle(25.3f, 15.6f, 1.3f), lit(kSkin, 25.3f, 15.6f, 1.3f, 1.3f));
  // Head in a pointed hood.
  fill(c, circle(16.4f, 9.8f, 3.0f), lit(kSkin, 16.4f, 9.8f, 3, 3));
  const Region hood = unite(subtract(circle(15.8f, 9.4f, 3.7f), ellipse(18.2f, 10.6f, 2.4f, 2.7f)),
                            polygon({{13.4f, 7.2f}, {10.2f, 12.0f}, {13.6f, 12.2f}}));
  part(c, hood, green, {15, 9}, {3, 3}, 0.35f);
  fill(c, circle(18.2f, 10.0f, 0.55f), flat(kInk));
}

// A dark rim one pixel wide around everything drawn on the layer.
Canvas outlined(const Canvas& figure) {
  Canvas out(figure.width(), figure.height());
  for (int y = 0; y < figure.height(); ++y)
    for (int x = 0; x < figure.width(); ++x) {
      float rim = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx;
          const int ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= figure.width() || ny >= figure.height()) continue;
          const float weight = (dx != 0 && dy != 0) ? 0.75f : 1.0f;
          rim = std::max(rim, figure.at(nx, ny).a * weight);
        }
      Colour ink = kInk;
      ink.a = rim;
      out.set(x, y, ink);
    }
  out.draw(figure, 0, 0);
  return out;
}

using DrawUnit = void (*)(Canvas&);

Canvas unit_frame(DrawUnit draw, float shadow_width) {
  Canvas figure(kTile, kTile);
  draw(figure);
  Canvas frame(kTile, kTile);
  fill(frame, ellipse(16, 29.6f, shadow_width, 2.3f), flat(rgb(0, 0, 0, 0.32f)));
  frame.draw(outlined(figure), 0, 0);
  return frame;
}

}  // namespace

Canvas make_units() {
  Canvas strip(3 * kTile, kTile);
  strip.draw(unit_frame(spearman, 9.0f), 0, 0);
  strip.draw(unit_frame(rider, 12.5f), kTile, 0);
  strip.draw(unit_frame(archer, 9.0f), 2 * kTile, 0);
  return strip;
}

}  // namespace art
