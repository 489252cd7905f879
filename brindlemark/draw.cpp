// Frame drawing above the grass; see draw.h.
#include "brindlemark/draw.h"

#include <array>
#include <cmath>
#include <numbers>

#include "brindlemark/game.h"
#include "brindlemark/terrain.h"

namespace brindlemark {

namespace {

void SetWhite(platform::DrawList& list) { list.set_colour(255, 255, 255); }

// A fresh count of the units not of the side on turn, for the next frame's victory test.
void BeginOpponentCount(Game& game) {
  game.OpponentCount = 0;
  game.CountedTurn = game.Turn;
}

// A unit's part of the tile pass apart from its drawing: a step of its walk, and its place in the count.
void StepUnit(Game& game, TUnit& unit) {
  unit.Update();
  if (unit.Team != game.Turn) ++game.OpponentCount;
}

// Markers of `unit`'s reach on one tile, in its team colour.
void DrawReachMarker(Game& game, platform::DrawList& list, const TUnit& unit, int column, int row) {
  SetTeamColour(list, unit.Team);
  if (unit.Moved == 0 && unit.Paths[column][row])
    unit.Paths[column][row]->Render(game, list, false, game.Scroll->X, game.Scroll->Y);
}

void DrawTile(Game& game, platform::DrawList& list, const UnitRef& pointed, int column, int row) {
  DrawWater(game, list, column, row);
  if (const UnitRef& unit = game.Units[column][row]) {
    StepUnit(game, *unit);
    unit->Render(game, list, game.Scroll->X, game.Scroll->Y);
  }
  const UnitRef& selected = game.Selected;
  if (selected && !game.HoverPath && selected->Moved == 0) DrawReachMarker(game, list, *selected, column, row);
  if (pointed && pointed != selected) DrawReachMarker(game, list, *pointed, column, row);
  SetWhite(list);
}

}  // namespace

void SetTeamColour(platform::DrawList& list, int team) {
  const platform::Rgb colour = team == kRed ? kRedColour : kBlueColour;
  list.set_colour(colour.r, colour.g, colour.b);
}

void DrawOutlinedText(platform::DrawList& list, std::string_view text, double x, double y) {
  // The eight offsets (sin a, -cos a) for a = 0°, 45°, ..., 315°, worked out once: every label of every frame
  // is drawn around them.
  static const std::array<std::array<double, 2>, 8> kAround = [] {
    std::array<std::array<double, 2>, 8> around{};
    for (int step = 0; step < 8; ++step) {
      const double angle = step * 45.0 * std::numbers::pi / 180.0;
      around[static_cast<std::size_t>(step)] = {std::sin(angle), -std::cos(angle)};
    }
    return around;
  }();
  list.set_colour(0, 0, 0);
  for (const auto& [dx, dy] : kAround) list.draw_text(text, static_cast<float>(x + dx), static_cast<float>(y + dy));
}

void SetHover(Game& game) {
  game.HoverPath = nullptr;
  BeginOpponentCount(game);
  const UnitRef& selected = game.Selected;
  if (selected && selected->Moved == 0 && selected->Team == game.Turn && CursorOnGrid(game))
    game.HoverPath = selected->Paths[game.Cursor->X][game.Cursor->Y];
}

void DrawTilePass(Game& game, platform::DrawList& list) {
  // Units do not move between tiles during the pass, so the unit under the pointer is read once.
  const UnitRef pointed = UnitAtCursor(game);
  for (int c = 0; c < kColumns; ++c)
    for (int r = 0; r < kRows; ++r) DrawTile(game, list, pointed, c, r);
}

void DrawPathPreview(Game& game, platform::DrawList& list) {
  if (game.HoverPath) game.HoverPath->Render(game, list, true, game.Scroll->X, game.Scroll->Y);
}

void DrawStatusLine(const Game& game, platform::DrawList& list) {
  list.set_alpha(1);
  const std::string& text = game.TurnTexts[game.Turn];
  DrawOutlinedText(list, text, kStatusX, kStatusY);
  if (game.Look.StatusInSide)
    SetTeamColour(list, game.Turn % 2);  // a win's Turn is the winner's plus kBlueWins, which is even
  else
    SetWhite(list);
  list.draw_text(text, kStatusX, kStatusY);
  SetWhite(list);
}

}  // namespace brindlemark
