// Frame drawing above the grass: hover, the tile pass (water, units, reach markers), the path preview and
// the status line, with the outlined text and team colours they share with the units.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "brindlemark/team_colours.h"
#include "platform/draw_list.h"

namespace brindlemark {

struct Game;

// Where the status line's text starts, in window pixels.
inline constexpr float kStatusX = 240;
inline constexpr float kStatusY = 16;

// The tint of a unit that has acted this turn, when the battle's look asks for it: its picture at about half
// its brightness, still plain to read.
inline constexpr platform::Rgb kActedShade{120, 120, 120};

// Blue, or Red when `team` is 1.
void SetTeamColour(platform::DrawList& list, int team);
// A one-pixel black rim around a text: the text drawn eight times around (x, y), leaving the colour black.
void DrawOutlinedText(platform::DrawList& list, std::string_view text, double x, double y);

// HoverPath from the selected unit's reach under the Cursor, and a fresh OpponentCount.
void SetHover(Game& game);
// Every tile, column by column: water, its unit (walked, counted, drawn), then the reach markers on it.
void DrawTilePass(Game& game, platform::DrawList& list);
// The route under the pointer back to the selected unit.
void DrawPathPreview(Game& game, platform::DrawList& list);
// Whose turn it is, or who has won, at the top of the window: white, or in that side's colour when the battle's
// look asks for it. With the look's status band, in that band under the view instead, each side's turn in its
// bright colour on the band's dark ground, followed for kStrikeReportFrames by the last strike and a fall.
void DrawStatusLine(const Game& game, platform::DrawList& list);
// The status band's texts, left to right: the turn ("Blue's turn", "Red wins!"), and while the last strike is
// fresh, "Blue's rider struck Red's archer: 34", then "Red's archer fell" when it fell.
std::vector<std::string> StatusTexts(const Game& game);

// How long the band names the last strike: four seconds at 60 frames a second.
inline constexpr int kStrikeReportFrames = 240;
// The band's ground and layout, and each side's colour made bright enough to read on it.
inline constexpr platform::Rgb kStatusBandGround{20, 24, 22};
inline constexpr float kStatusBandMargin = 8;
inline constexpr int kStatusBandGap = 24;
inline constexpr platform::Rgb kSideBright[2] = {{150, 170, 255}, {255, 160, 130}};

}  // namespace brindlemark
