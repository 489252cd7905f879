// See board_background.h. The game draws the palette buttons, the cells and the green score bars over this
// picture, so everything here is laid out to the pixel positions those take.
#include "board_background.h"

#include <algorithm>

#include "art_palette.h"
#include "board_layout.h"
#include "plates.h"
#include "texture.h"

namespace pellicor_art {

namespace {

// One cell of score is 0.413 × 3 pixels; more than 115 cells win.
constexpr float kWinningBar = 0.413f * 3 * 116;

void paint_frame(Canvas& canvas) {
  paint_textured(canvas, vertical(kFrameTop, 0, kFrameBottom, 480), 2.0f, 40, 0.05f);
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
  const Shape bay = rounded_rect(kPaletteX - 4, kPaletteY - 4, button_x(6) + 36 + 4, kPaletteY + 36, 8);
  sunken_recess(canvas, bay, kTray, kFrameTop);
  for (int colour = 1; colour <= 6; ++colour) {
    const float x = static_cast<float>(button_x(colour));
    const float y = kPaletteY;
    // An empty socket: a dim key-shaped hollow with a faint ring where a colour's key would sit.
    const Shape socket = rounded_rect(x + 2, y + 2, x + 34, y + 30, 5);
    canvas.fill(socket, Colour{22, 30, 40});
    canvas.fill(cut(socket, moved(socket, 1, 2)), Colour{8, 10, 16});
    canvas.fill(outline(circle(Point{x + 18, y + 16}, 6), 1.2f), Colour{44, 58, 70});
  }
}

void paint_gauge(Canvas& canvas, int player) {
  // Player 1's bar grows right from x 52, player 2's grows left from x 588; both at y 19, 18 tall.
  const bool left = player == 1;
  const float x0 = left ? 48 : 435;
  const float x1 = left ? 205 : 592;
  const Shape trough = rounded_rect(x0, 15, x1, 41, 4);
  sunken_recess(canvas, trough, kTray, kFrameTop);
  canvas.fill(rounded_rect(left ? 52 : x0 + 3, 19, left ? x1 - 3 : 588, 37, 1), Colour{20, 28, 36});
  // Fine marks every ten cells, and a gold mark at the winning length.
  for (int cells = 10; cells <= 120; cells += 10) {
    const float at = left ? 52 + 0.413f * 3 * static_cast<float>(cells) : 588 - 0.413f * 3 * static_cast<float>(cells);
    canvas.fill(rounded_rect(at - 0.5f, 33, at + 0.5f, 37, 0), Colour{52, 66, 78});
  }
  const float win = left ? 52 + kWinningBar : 588 - kWinningBar;
  canvas.fill(rounded_rect(win - 0.6f, 19, win + 0.6f, 37, 0), darker(kGold, 0.35f));
  canvas.fill(polygon({{win - 3.5f, 8}, {win + 3.5f, 8}, {win, 13.5f}}), kGold);
  canvas.fill(polygon({{win - 3.5f, 48}, {win + 3.5f, 48}, {win, 42.5f}}), kGold);

  PlateStyle badge{owner_hue(player), owner_contrast(player), kTray, 6};
  const float bx = left ? 6 : 596;
  raised_plate(canvas, bx, 13, bx + 38, 43, left ? "P1" : "P2", TextStyle{13, 2.6f, 1.4f}, badge);
}

void paint_buttons(Canvas& canvas) {
  const TextStyle small{8, 1.45f, 1.2f};
  const PlateStyle plate{};
  raised_plate(canvas, 3, 461.5f, 97, 478.5f, "NEW BOARD", small, plate);
  raised_plate(canvas, 539, 461.5f, 637, 478.5f, "TO TITLE", small, plate);
  const TextStyle note{7, 1.2f, 1.3f};
  canvas.fill(centred_text("MORE THAN 115 CELLS WINS", 320, 466, note), kInscription, 0.55f);
}

}  // namespace

Canvas board_background() {
  Canvas canvas(640, 480);
  paint_frame(canvas);
  paint_board_recess(canvas);
  paint_palette_sockets(canvas);
  paint_gauge(canvas, 1);
  paint_gauge(canvas, 2);
  paint_buttons(canvas);
  return canvas;
}

}  // namespace pellicor_art
