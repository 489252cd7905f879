// See board_background.h. The game draws the palette buttons, the cells and the green score bars over this
// picture, so everything here is laid out to the pixel positions those take.
#include "board_background.h"

#include <algorithm>
#include <string>

#include "art_palette.h"
#include "pellicor/layout.h"
#include "plates.h"
#include "texture.h"

namespace pellicor_art {

namespace {

using pellicor::kBar1X;
using pellicor::kBar2Right;

// One cell of score is 0.413 × 3 pixels; more than the game's winning count of cells wins.
constexpr float kScorePerCell = pellicor::kBarScale * 3;
constexpr float kWinningBar = kScorePerCell * (pellicor::kWinningCount + 1);

void paint_frame(Canvas& canvas) {
  paint_textured(canvas, vertical(kFrameTop, 0, kFrameBottom, pellicor::kScreenHeight), 2.0f, 40, 0.05f);
}

void paint_board_recess(Canvas& canvas) {
  // The board's cells reach from (22, 68) to (618, 452); the well leaves a dark margin round their zigzag
  // edges, where the cells outside the board are drawn clear.
  const Shape well = rounded_rect(14, 61, 626, 458, 9);
  for (int step = 0; step < 5; ++step)
    canvas.fill(moved(grown(well, 6.0f - static_cast<float>(step)), 1, 2), kTray, 0.12f);
  sunken_recess(canvas, well, kTray, kFrameBottom);
}

void paint_palette_sockets(Canvas& canvas) {
  constexpr int margin = 4;
  const Shape bay = rounded_rect(pellicor::kPaletteX - margin, pellicor::kPaletteY - margin,
                                 pellicor::ButtonX(pellicor::kColours) + pellicor::kCellWidth + margin,
                                 pellicor::kPaletteY + pellicor::kCellHeight + margin, 8);
  sunken_recess(canvas, bay, kTray, kFrameTop);
  for (int colour = 1; colour <= pellicor::kColours; ++colour) {
    const float x = static_cast<float>(pellicor::ButtonX(colour));
    const float y = pellicor::kPaletteY;
    // An empty socket: a dim key-shaped hollow with a faint ring where a colour's key would sit.
    const Shape socket = rounded_rect(x + 2, y + 2, x + 34, y + 30, 5);
    canvas.fill(socket, Colour{22, 30, 40});
    canvas.fill(cut(socket, moved(socket, 1, 2)), Colour{8, 10, 16});
    canvas.fill(outline(circle(Point{x + 18, y + 16}, 6), 1.2f), Colour{44, 58, 70});
  }
}

void paint_gauge(Canvas& canvas, int player) {
  // Player 1's bar grows to the right, player 2's to the left, in the channel the game draws them in; the
  // trough leaves a margin of 4 pixels round the channel.
  const bool left = player == 1;
  const float top = pellicor::kBarY;
  const float bottom = pellicor::kBarY + pellicor::kBarHeight;
  const float x0 = left ? kBar1X - 4 : 435;
  const float x1 = left ? 205 : kBar2Right + 4;
  const Shape trough = rounded_rect(x0, top - 4, x1, bottom + 4, 4);
  sunken_recess(canvas, trough, kTray, kFrameTop);
  canvas.fill(rounded_rect(left ? kBar1X : x0 + 3, top, left ? x1 - 3 : kBar2Right, bottom, 1), Colour{20, 28, 36});
  // Fine marks every ten cells, and a gold mark at the winning length.
  for (int cells = 10; cells <= 120; cells += 10) {
    const float length = kScorePerCell * static_cast<float>(cells);
    const float at = left ? kBar1X + length : kBar2Right - length;
    canvas.fill(rounded_rect(at - 0.5f, bottom - 4, at + 0.5f, bottom, 0), Colour{52, 66, 78});
  }
  const float win = left ? kBar1X + kWinningBar : kBar2Right - kWinningBar;
  canvas.fill(rounded_rect(win - 0.6f, top, win + 0.6f, bottom, 0), darker(kGold, 0.35f));
  canvas.fill(polygon({{win - 3.5f, 8}, {win + 3.5f, 8}, {win, 13.5f}}), kGold);
  canvas.fill(polygon({{win - 3.5f, 48}, {win + 3.5f, 48}, {win, 42.5f}}), kGold);

  PlateStyle badge{owner_hue(player), owner_contrast(player), kTray, 6};
  const float bx = left ? 6 : 596;
  raised_plate(canvas, bx, 13, bx + 38, 43, left ? "P1" : "P2", TextStyle{13, 2.6f, 1.4f}, badge);
}

void paint_buttons(Canvas& canvas) {
  const TextStyle small{8, 1.45f, 1.2f};
  const PlateStyle plate{};
  // Each plate lies inside the corner zone that answers a click on it.
  const float top = pellicor::kBottomZoneTop + 1.5f;
  const float bottom = pellicor::kScreenHeight - 1.5f;
  raised_plate(canvas, 3, top, pellicor::kNewBoardZoneRight - 3, bottom, "NEW BOARD", small, plate);
  raised_plate(canvas, pellicor::kBackToTitleZoneLeft + 4, top, pellicor::kScreenWidth - 3, bottom, "TO TITLE", small,
               plate);
  const TextStyle note{7, 1.2f, 1.3f};
  const std::string rule = "MORE THAN " + std::to_string(pellicor::kWinningCount) + " CELLS WINS";
  canvas.fill(centred_text(rule, 320, 466, note), kInscription, 0.55f);
}

}  // namespace

Canvas board_background() {
  Canvas canvas(pellicor::kBoardPicture.frame_width, pellicor::kBoardPicture.frame_height);
  paint_frame(canvas);
  paint_board_recess(canvas);
  paint_palette_sockets(canvas);
  paint_gauge(canvas, 1);
  paint_gauge(canvas, 2);
  paint_buttons(canvas);
  return canvas;
}

}  // namespace pellicor_art
