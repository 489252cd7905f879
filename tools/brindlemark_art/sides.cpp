// The side marks of a battle begun from the start screen: under each unit a base, and behind its health a tag,
// in its side's colours. Blue's are dark and round, Red's light and pointed, so that the sides differ in
// lightness and in shape for players who cannot tell blue from red.
#include "art.h"
#include "brindlemark/team_colours.h"
#include "shapes.h"

namespace art {

namespace {

constexpr float kW = static_cast<float>(brindlemark::kSideMarkWidth);
constexpr float kH = static_cast<float>(brindlemark::kSideMarkHeight);

Colour colour(platform::Rgb c, float a = 1.0f) { return rgb(c.r, c.g, c.b, a); }

// Blue's base: a dark oval under the feet, rimmed in Blue's colour.
void blue_base(Canvas& c, float left) {
  const Region outer = ellipse(left + kW / 2, kH - 4.5f, 14.0f, 4.5f);
  const Region inner = ellipse(left + kW / 2, kH - 4.5f, 12.5f, 3.2f);
  const Box box{left, 0, left + kW, kH};
  fill_within(c, inner, flat(rgb(24, 32, 84, 0.85f)), box);
  fill_within(c, subtract(outer, inner), flat(colour(brindlemark::kBlueColour)), box);
}

// Red's base: a light lozenge under the feet, pointed at both ends, rimmed in Red's colour.
void red_base(Canvas& c, float left) {
  const float cx = left + kW / 2, cy = kH - 4.5f;
  const Region outer = polygon({{cx - 15, cy}, {cx - 9, cy - 4.5f}, {cx + 9, cy - 4.5f}, {cx + 15, cy},
                                {cx + 9, cy + 4.5f}, {cx - 9, cy + 4.5f}});
  const Region inner = polygon({{cx - 12.5f, cy}, {cx - 8, cy - 3}, {cx + 8, cy - 3}, {cx + 12.5f, cy},
                                {cx + 8, cy + 3}, {cx - 8, cy + 3}});
  const Box box{left, 0, left + kW, kH};
  fill_within(c, inner, flat(rgb(250, 206, 186, 0.9f)), box);
  fill_within(c, subtract(outer, inner), flat(colour(brindlemark::kRedColour)), box);
}

// A tag wide enough for three figures behind a unit's health: rows 1 to 12, as the figures' rows 2 to 11.
void tag(Canvas& c, float left, int team) {
  const float x0 = left + 2, x1 = left + kW - 2, y0 = 1, y1 = 13;
  const float cy = (y0 + y1) / 2;
  const Region outer = team == brindlemark::kBlue
                           ? rounded_rect(x0, y0, x1, y1, 6.0f)
                           : polygon({{x0, cy}, {x0 + 5, y0}, {x1 - 5, y0}, {x1, cy}, {x1 - 5, y1}, {x0 + 5, y1}});
  const Region inner = team == brindlemark::kBlue
                           ? rounded_rect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, 5.0f)
                           : polygon({{x0 + 1.6f, cy}, {x0 + 5.5f, y0 + 1}, {x1 - 5.5f, y0 + 1}, {x1 - 1.6f, cy},
                                      {x1 - 5.5f, y1 - 1}, {x0 + 5.5f, y1 - 1}});
  const Colour rim = team == brindlemark::kBlue ? colour(brindlemark::kBlueColour) : colour(brindlemark::kRedColour);
  const Box box{left, 0, left + kW, kH};
  fill_within(c, inner, flat(colour(brindlemark::kSideTagFill[team])), box);
  fill_within(c, subtract(outer, inner), flat(rim), box);
}

}  // namespace

Canvas make_sides() {
  Canvas c(brindlemark::kSideMarkWidth * brindlemark::kSideMarks, brindlemark::kSideMarkHeight);
  const auto left = [](int frame) { return static_cast<float>(frame * brindlemark::kSideMarkWidth); };
  blue_base(c, left(brindlemark::SideBase(brindlemark::kBlue)));
  red_base(c, left(brindlemark::SideBase(brindlemark::kRed)));
  for (const int team : {brindlemark::kBlue, brindlemark::kRed}) tag(c, left(brindlemark::SideTag(team)), team);
  return c;
}

}  // namespace art
