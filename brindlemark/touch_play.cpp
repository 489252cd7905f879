// brindlemark by touch; see touch_play.h.
#include "brindlemark/touch_play.h"

#include <array>
#include <cmath>
#include <cstdlib>

#include "brindlemark/general.h"
#include "brindlemark/menu.h"
#include "brindlemark/pictures.h"
#include "platform/font.h"

namespace brindlemark {

namespace {

constexpr float kTouchPlateW = 80;
constexpr float kTouchPlateGap = 8;
constexpr float kTouchPlateMargin = 4;
// The marks of the units a selected unit can strike: a rim in the warm colour of a warning.
constexpr platform::Rgb kStrikeMark = kMenuWarning;
// The hold's ring: dots around where the finger landed, lit one by one as the hold goes on. It shows only once
// the touch has lasted a little, so that a quick tap never flashes it.
constexpr int kRingDots = 16;
constexpr float kRingRadius = 22;
constexpr float kRingDot = 4;
// A share of the full hold, not seconds. At 0.15, int(0.15 * 16) = 2, so the ring appears with two
// dots already lit.
constexpr float kRingShownFrom = 0.15f;

bool InBox(int x, int y, const PlateBox& box) { return Inside(x, y, box.x, box.y, box.w, box.h); }

// No point gives (-1, -1), which OnGrid refuses, so callers need no separate test for it.
platform::TouchPoint TileOf(const Game& game, std::optional<platform::TouchPoint> at) {
  return at ? TileAt(game, at->x, at->y) : platform::TouchPoint{-1, -1};
}

// A tap that names a tile of the view, not a plate nor the band.
std::optional<platform::TouchPoint> FieldTap(const Game& game, const platform::TouchFrame& frame) {
  // Plates are tested before the tile because without a status band they lie over the view, where
  // TileAt would find a tile beneath them. The result is the tapped point itself, which callers
  // still turn into a tile.
  if (!frame.tap || TouchPlateAt(game.Look, frame.tap->x, frame.tap->y) != TouchPlate::None) return std::nullopt;
  const platform::TouchPoint tile = TileAt(game, frame.tap->x, frame.tap->y);
  return OnGrid(tile.x, tile.y) ? frame.tap : std::nullopt;
}

// A Turn above kRed belongs to neither side, so then nothing can be held and no strike marks are
// drawn.
bool PersonOnTurn(const Game& game) { return game.Turn <= kRed && !ComputerOnTurn(game); }

// Draws nothing once the selected unit has attacked or when it is not of the side on turn. Needs
// game.Scroll, which TouchCamera sets.
void DrawStrikeMarks(const Game& game, platform::DrawList& list) {
  const UnitRef& striker = game.Selected;
  if (!striker || striker->Team != game.Turn || striker->Attacked != 0 || !PersonOnTurn(game)) return;
  constexpr std::array<std::array<int, 2>, 4> kNext{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
  for (const auto& [dx, dy] : kNext) {
    const int x = striker->Pos->X + dx, y = striker->Pos->Y + dy;
    if (!OnGrid(x, y) || !game.Units[x][y]) continue;
    DrawRim(list, static_cast<float>(x * kTileSize + game.Scroll->X), static_cast<float>(y * kTileSize + game.Scroll->Y),
            kTileSize, kTileSize, kStrikeMark);
  }
}

void DrawHoldRing(const platform::TouchFrame& frame, platform::DrawList& list) {
  if (!frame.holding || frame.hold_progress < kRingShownFrom) return;
  // Rounded down: at progress 0.5 eight dots are lit, and the sixteenth lights only at 1.
  const int lit = static_cast<int>(frame.hold_progress * kRingDots);
  for (int dot = 0; dot < kRingDots; ++dot) {
    // Clockwise from the top, as a clock's hand fills it.
    const double angle = 2 * 3.14159265358979 * dot / kRingDots;
    // The ring gives each dot's centre, so half a dot is taken off to get its corner. Sine goes to
    // x and minus cosine to y because y grows downward: dot 0 is straight above the finger, dot 4
    // straight to its right.
    const float x = static_cast<float>(frame.holding->x + kRingRadius * std::sin(angle)) - kRingDot / 2;
    const float y = static_cast<float>(frame.holding->y - kRingRadius * std::cos(angle)) - kRingDot / 2;
    list.set_colour(0, 0, 0);
    list.set_alpha(0.6f);
    list.draw_rect(x - 1, y - 1, kRingDot + 2, kRingDot + 2);
    const platform::Rgb colour = dot < lit ? kMenuWhite : platform::Rgb{90, 90, 90};
    list.set_alpha(1);
    list.set_colour(colour.r, colour.g, colour.b);
    list.draw_rect(x, y, kRingDot, kRingDot);
  }
  list.set_colour(255, 255, 255);
}

void DrawTouchPlate(const BattleLook& look, TouchPlate plate, const char* text, platform::DrawList& list) {
  const PlateBox box = TouchPlateBox(look, plate);
  DrawShade(list, box.x, box.y, box.w, box.h, 0.7f);
  DrawRim(list, box.x, box.y, box.w, box.h, kMenuGold);
  const float text_x = box.x + (box.w - static_cast<float>(platform::text_width(text))) / 2;
  DrawLabel(list, text, text_x, box.y + (box.h - platform::kGlyphHeight) / 2, kMenuWhite);
}

}  // namespace

// The test passed to the gestures lets a hold begin only on a tile with a unit while a person is
// on turn; with no battle nothing can be held.
void ReadTouch(TouchPlay& touch, platform::Input& input, const Game* battle) {
  touch.shown = input.touch_shown();
  const auto holdable = [battle](platform::TouchPoint at) {
    if (!battle || !PersonOnTurn(*battle)) return false;
    const platform::TouchPoint tile = TileAt(*battle, at.x, at.y);
    return OnGrid(tile.x, tile.y) && battle->Units[tile.x][tile.y] != nullptr;
  };
  touch.frame = touch.gestures.step(input.touch_events(), holdable);
}

// The tap is used up here, so MenuTapped and AddTouchOrders, if called later with this frame, do
// not answer it a second time.
void TapsAsClicks(TouchPlay& touch, platform::Input& input) {
  if (touch.frame.tap) platform::click_at(input, *touch.frame.tap);
  touch.frame.tap.reset();
}

// In the status band at its right end, Menu outermost; a battle without the band has them at the view's foot.
PlateBox TouchPlateBox(const BattleLook& look, TouchPlate plate) {
  const float top = look.StatusBand ? static_cast<float>(ViewHeight(look))
                                    : static_cast<float>(ViewHeight(look)) - kPlateHeight - kTouchPlateMargin;
  // Worked from the right edge: in a picture W wide, Menu spans W - 84 to W - 4 and End turn W -
  // 172 to W - 92, leaving the gap of 8.
  float right = static_cast<float>(PictureWidth(look)) - kTouchPlateMargin;
  if (plate == TouchPlate::EndTurn) right -= kTouchPlateW + kTouchPlateGap;
  return {right - kTouchPlateW, top, kTouchPlateW, kPlateHeight};
}

TouchPlate TouchPlateAt(const BattleLook& look, int x, int y) {
  for (const TouchPlate plate : {TouchPlate::EndTurn, TouchPlate::Menu})
    if (InBox(x, y, TouchPlateBox(look, plate))) return plate;
  return TouchPlate::None;
}

platform::TouchPoint TileAt(const Game& game, int x, int y) {
  // This must come before the division, which rounds toward zero: with no scroll, x = -1 would
  // otherwise land in column 0.
  if (x < 0 || y < 0 || x >= ViewWidth(game.Look) || y >= ViewHeight(game.Look)) return {-1, -1};
  const int scroll_x = game.Scroll ? game.Scroll->X : 0, scroll_y = game.Scroll ? game.Scroll->Y : 0;
  return {(x - scroll_x) / kTileSize, (y - scroll_y) / kTileSize};
}

void TouchCamera(Game& game, const platform::TouchFrame& frame) {
  // The clamp keeps the battlefield over the whole view, so the whole field never moves.
  const int x = game.Scroll ? game.Scroll->X : 0, y = game.Scroll ? game.Scroll->Y : 0;
  // Scroll moves before any tile is looked up below, so the cursor matches the field as it now
  // lies. The first call sets Scroll even without a drag.
  if (!game.Scroll || frame.drag_x != 0 || frame.drag_y != 0)
    game.Scroll = ClampedScroll(game.Look, x + frame.drag_x, y + frame.drag_y);
  std::optional<platform::TouchPoint> at = FieldTap(game, frame);
  // Later lines win: a hold in progress over a finished one, and that over a tap. With none of
  // them the cursor stays where it was.
  if (frame.hold) at = frame.hold;
  if (frame.holding) at = frame.holding;
  if (at) {
    const platform::TouchPoint tile = TileAt(game, at->x, at->y);
    game.Cursor = TPoint::Create(tile.x, tile.y);
  } else if (!game.Cursor) {
    game.Cursor = TPoint::Create(-1, -1);
  }
}

// Adds to orders already given and clears none, but a touch on the field replaces X and Y. Call it
// after TouchCamera, so that tiles are found with the current scroll.
void AddTouchOrders(const Game& game, const platform::TouchFrame& frame, TOrders& orders) {
  if (frame.tap && TouchPlateAt(game.Look, frame.tap->x, frame.tap->y) == TouchPlate::EndTurn) orders.EndTurn = true;
  const std::optional<platform::TouchPoint> tap = FieldTap(game, frame);
  if (!tap && !frame.hold) return;
  // If a frame brings both, the hold's tile is used for Select and Strike alike.
  const platform::TouchPoint tile = TileOf(game, frame.hold ? frame.hold : tap);
  orders.Select = orders.Select || tap.has_value();
  orders.Strike = orders.Strike || frame.hold.has_value();
  orders.X = tile.x;
  orders.Y = tile.y;
}

bool MenuTapped(const Game& game, const platform::TouchFrame& frame) {
  return frame.tap && TouchPlateAt(game.Look, frame.tap->x, frame.tap->y) == TouchPlate::Menu;
}

void DrawTouchControls(const Game& game, const platform::TouchFrame& frame, platform::DrawList& list, bool menu) {
  // A clip left from drawing the view could cut off plates that lie in the band below it. The
  // plates come last, so they cover the marks and the ring.
  list.reset_clip();
  list.set_alpha(1);
  DrawStrikeMarks(game, list);
  DrawHoldRing(frame, list);
  DrawTouchPlate(game.Look, TouchPlate::EndTurn, "End turn", list);
  if (menu) DrawTouchPlate(game.Look, TouchPlate::Menu, "Menu", list);
}

}  // namespace brindlemark
