// See title_screen.h. The middle of the screen shows the real cells in the real layout, two small
// territories growing toward each other, fading out at the sides.
#include "title_screen.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "art_palette.h"
#include "cells.h"
#include "lettering.h"
#include "pellicor/layout.h"
#include "pellicor/shape.h"
#include "plates.h"
#include "texture.h"

namespace pellicor_art {

namespace {

constexpr std::string_view kName = "PELLICOR";

// The glimpse is a piece of the board in the game's own layout, moved down into the middle of the screen.
constexpr int kGlimpseShiftX = -4;
constexpr int kGlimpseShiftY = 140;

// The glimpse of a game: which colour and owner each cell of a small field shows.
struct GlimpseCell {
  int colour;
  int owner;
};

GlimpseCell glimpse_cell(int column, int row) {
  // Player 1 holds an amber patch on the left, player 2 a sky-blue one on the right.
  const float x = static_cast<float>(column) - 6.0f;
  const float y = static_cast<float>(row) - 1.5f;
  if (x * x + y * y * 1.6f < 5.5f) return GlimpseCell{2, 1};
  const float x2 = static_cast<float>(column) - 15.5f;
  const float y2 = static_cast<float>(row) - 2.0f;
  if (x2 * x2 + y2 * y2 * 1.4f < 7.0f) return GlimpseCell{5, 2};
  const float pick = (grain(column, row, 31) + 1) * 3;
  return GlimpseCell{std::clamp(static_cast<int>(pick), 0, 5) + 1, 0};
}

void paint_glimpse(Canvas& canvas) {
  std::vector<Canvas> frames;  // colour 1..6 and owner 0..2 at (colour − 1) × 3 + owner
  for (int colour = 1; colour <= 6; ++colour)
    for (int owner = 0; owner <= 2; ++owner) frames.push_back(cell_frame(colour, owner));
  // Odd columns first, then the even ones half a cell lower over their edges, as on the board; as far right
  // as the board's span.
  for (int parity = 1; parity >= 0; --parity) {
    for (int column = 0; column <= pellicor::kLastBoardColumn; ++column) {
      if (column % 2 != parity) continue;
      for (int row = 0; row < 4; ++row) {
        const int x = pellicor::CellX(column) + kGlimpseShiftX;
        const int y = pellicor::CellY(column, row) + kGlimpseShiftY;
        const float fade = std::clamp((330 - std::abs(static_cast<float>(x) + 18 - 320)) / 150, 0.0f, 1.0f);
        if (fade <= 0) continue;
        const GlimpseCell cell = glimpse_cell(column, row);
        const Canvas& frame = frames[static_cast<std::size_t>((cell.colour - 1) * 3 + cell.owner)];
        for (int fy = 0; fy < frame.height(); ++fy)
          for (int fx = 0; fx < frame.width(); ++fx)
            if (frame.alpha(fx, fy) >= 0.5f) canvas.blend(x + fx, y + fy, frame.colour(fx, fy), fade);
      }
    }
  }
}

void paint_name(Canvas& canvas) {
  const TextStyle style{62, 12, 1.7f};
  const float width = text_width(kName, style);
  const float left = 320 - width / 2;
  const float top = 44;
  const float unit = style.cap_height / 6;
  const Shape all = text_shape(kName, left, top, style);
  canvas.fill(moved(grown(all, 4), 4, 6), Colour{6, 8, 12}, 0.6f);
  canvas.fill(grown(all, 4), kJet);
  canvas.fill(grown(all, 2.2f), vertical(lighter(kGold, 0.3f), top, darker(kGold, 0.3f), top + style.cap_height));
  // Each letter takes one of the six cell colours in turn.
  float pen = left;
  for (std::size_t i = 0; i < kName.size(); ++i) {
    const std::string_view letter = kName.substr(i, 1);
    const Colour base = kCellColours[i % kCellColours.size()];
    const Shape shape = text_shape(letter, pen, top, style);
    canvas.fill(shape, vertical(lighter(base, 0.25f), top, darker(base, 0.2f), top + style.cap_height));
    // A highlight along the upper side of each stroke gives the letters a rounded, glazed body.
    canvas.fill(cut(grown(shape, -2.5f), moved(grown(shape, -2.5f), 1.5f, 2.5f)), lighter(base, 0.55f), 0.8f);
    pen += text_width(letter, style) + style.tracking * unit;
  }
}

void paint_lines(Canvas& canvas) {
  const TextStyle tagline{10, 1.6f, 2.2f};
  canvas.fill(centred_text("A GAME OF COLOUR AND TERRITORY", 320, 138, tagline), kGold);

  const Shape panel = rounded_rect(48, 346, 592, 432, 10);
  canvas.fill(grown(panel, 1.5f), Colour{70, 92, 104}, 0.8f);
  canvas.fill(panel, Colour{12, 18, 26}, 0.86f);
  const TextStyle rule{10, 1.7f, 1.4f};
  const Colour ink = Colour{226, 232, 228};
  canvas.fill(centred_text("PICK A COLOUR: YOUR LAND TAKES IT AND SWALLOWS", 320, 358, rule), ink);
  canvas.fill(centred_text("EVERY TOUCHING CELL OF THAT COLOUR.", 320, 378, rule), ink);
  const std::string goal = "OWN MORE THAN " + std::to_string(pellicor::kWinningCount) + " CELLS TO WIN.";
  canvas.fill(centred_text(goal, 320, 404, rule), kGold);
}

void paint_choices(Canvas& canvas) {
  const TextStyle label{9, 1.65f, 1.3f};
  const PlateStyle gold{kGold, kJet, kTray, 6};
  // Each plate lies inside the corner zone that answers a click on it.
  const float top = pellicor::kBottomZoneTop + 0.5f;
  const float bottom = pellicor::kScreenHeight - 1.5f;
  raised_plate(canvas, 3, top, pellicor::kComputerZoneRight - 3, bottom, "PLAY THE COMPUTER", label, gold);
  raised_plate(canvas, pellicor::kTwoPersonZoneLeft + 3, top, pellicor::kScreenWidth - 3, bottom, "TWO PLAYERS", label,
               gold);
  const TextStyle note{7, 1.2f, 1.4f};
  canvas.fill(centred_text("ESCAPE QUITS", 357, 466, note), kInscription, 0.6f);
}

}  // namespace

Canvas title_screen() {
  Canvas canvas(pellicor::kTitlePicture.frame_width, pellicor::kTitlePicture.frame_height);
  paint_textured(canvas, vertical(Colour{40, 58, 74}, 0, Colour{14, 20, 30}, pellicor::kScreenHeight), 2.0f, 40,
                 0.05f);
  paint_glimpse(canvas);
  paint_name(canvas);
  paint_lines(canvas);
  paint_choices(canvas);
  return canvas;
}

}  // namespace pellicor_art
