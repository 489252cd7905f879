// Frame drawing above the grass; see draw.h.
#include "brindlemark/draw.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "brindlemark/game.h"
#include "brindlemark/terrain.h"
#include "platform/font.h"

namespace brindlemark {

namespace {

void SetWhite(platform::DrawList& list) { list.set_colour(255, 255, 255); }

// The names a strike's report gives the sides and the kinds.
std::string SideName(int team) { return team == kBlue ? "Blue" : "Red"; }
constexpr std::array<const char*, kUnitKinds> kKindNames{"spearman", "rider", "archer"};

std::string StrikeText(const TStrikeReport& strike) {
  return SideName(strike.Striker) + "'s " + kKindNames[strike.StrikerKind] + " struck " + SideName(strike.Target) +
         "'s " + kKindNames[strike.TargetKind] + ": " + std::to_string(strike.Damage);
}

std::string FallText(const TStrikeReport& strike) {
  return SideName(strike.Target) + "'s " + kKindNames[strike.TargetKind] + " fell";
}

// The band under the view, its ground dark so that every side's colour reads on it, and its texts from the left:
// whose turn it is (or who has won) in that side's bright colour, then the last strike, and a fall, in white.
void DrawStatusBand(const Game& game, platform::DrawList& list) {
  const float top = static_cast<float>(ViewHeight(game.Look));
  list.set_colour(kStatusBandGround.r, kStatusBandGround.g, kStatusBandGround.b);
  list.draw_rect(0, top, static_cast<float>(PictureWidth(game.Look)), kStatusBandHeight);
  float x = kStatusBandMargin;
  const std::vector<std::string> texts = StatusTexts(game);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const platform::Rgb colour = i == 0 ? kSideBright[game.Turn % 2] : platform::Rgb{255, 255, 255};
    list.set_colour(colour.r, colour.g, colour.b);
    list.draw_text(texts[i], x, top + (kStatusBandHeight - platform::kGlyphHeight) / 2.0f);
    x += static_cast<float>(platform::text_width(texts[i]) + kStatusBandGap);
  }
  SetWhite(list);
}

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

std::vector<std::string> StatusTexts(const Game& game) {
  std::vector<std::string> texts{game.TurnTexts[static_cast<std::size_t>(game.Turn)]};
  const TStrikeReport& strike = game.LastStrike;
  if (strike.Striker < 0 || game.Frame - strike.Frame > kStrikeReportFrames) return texts;
  texts.push_back(StrikeText(strike));
  if (strike.Fell) texts.push_back(FallText(strike));
  return texts;
}

void DrawStatusLine(const Game& game, platform::DrawList& list) {
  list.set_alpha(1);
  if (game.Look.StatusBand) {
    DrawStatusBand(game, list);
    return;
  }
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
