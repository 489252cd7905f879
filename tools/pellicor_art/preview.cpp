// See preview.h. A small stand-in for the game: it deals a board, lets two greedy players make moves, and
// draws the screens in the game's order with the game's positions.
#include "preview.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "art_palette.h"
#include "canvas.h"
#include "cells.h"
#include "icon.h"
#include "lettering.h"
#include "pellicor/layout.h"
#include "png_writer.h"

namespace pellicor_art {

namespace {

using pellicor::kCellPicture;
using pellicor::kPointerPicture;

struct Screen {
  int width = pellicor::kScreenWidth;
  int height = pellicor::kScreenHeight;
  std::vector<std::uint8_t> rgb = std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 3), 0);

  void put(int x, int y, const std::uint8_t* c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    std::copy(c, c + 3, &rgb[(static_cast<std::size_t>(y) * width + x) * 3]);
  }
  // Frame n of a strip of frame_w × frame_h cells, drawn in mask mode.
  void draw(const Picture& picture, int frame_w, int frame_h, int n, int x, int y) {
    const int columns = picture.width / frame_w;
    const int ox = (n % columns) * frame_w;
    const int oy = (n / columns) * frame_h;
    for (int fy = 0; fy < frame_h; ++fy)
      for (int fx = 0; fx < frame_w; ++fx)
        if (picture.drawn(ox + fx, oy + fy))
          put(x + fx, y + fy, &picture.pixels[(static_cast<std::size_t>(oy + fy) * picture.width + ox + fx) *
                                              picture.channels()]);
  }
  // Frame n of a picture cut as the game cuts it.
  void draw(const Picture& picture, const pellicor::PictureFile& cut, int n, int x, int y) {
    draw(picture, cut.frame_width, cut.frame_height, n, x, y);
  }
  void draw(const Picture& picture, int x, int y) { draw(picture, picture.width, picture.height, 0, x, y); }
  // A filled rectangle with real edges: the pixels whose centres it covers.
  void rect(double x, double y, double w, double h, std::array<std::uint8_t, 3> colour) {
    for (int py = 0; py < height; ++py)
      for (int px = 0; px < width; ++px)
        if (px + 0.5 >= x && px + 0.5 < x + w && py + 0.5 >= y && py + 0.5 < y + h) put(px, py, colour.data());
  }
};

struct Board {
  std::array<std::array<int, pellicor::kRows>, pellicor::kColumns> colour{};
  std::array<std::array<int, pellicor::kRows>, pellicor::kColumns> owner{};
  int player = 1;
};

// A fixed linear congruential sequence, so the previews are the same every run.
struct Dealer {
  std::uint32_t state = 20240611u;
  int next(int n) {
    state = state * 1664525u + 1013904223u;
    return static_cast<int>((state >> 16) % static_cast<std::uint32_t>(n));
  }
};

Board deal() {
  Board board;
  Dealer dealer;
  for (int row = 0; row < pellicor::kRows; ++row)
    for (int column = 0; column < pellicor::kColumns; ++column)
      if (pellicor::IsBoardCell(column, row)) board.colour[column][row] = dealer.next(pellicor::kColours) + 1;
  board.owner[pellicor::kHome1.column][pellicor::kHome1.row] = 1;
  board.owner[pellicor::kHome2.column][pellicor::kHome2.row] = 2;
  return board;
}

bool touches(const Board& board, int column, int row, int player) {
  const int up = column % 2 == 1 ? -1 : 0;  // the side neighbours of odd columns sit half a row higher
  const std::array<std::array<int, 2>, 6> around = {{{0, -1}, {0, 1}, {-1, up}, {-1, up + 1}, {1, up}, {1, up + 1}}};
  for (const auto& [dc, dr] : around) {
    const int c = column + dc;
    const int r = row + dr;
    if (c >= 0 && c < pellicor::kColumns && r >= 0 && r < pellicor::kRows && board.owner[c][r] == player) return true;
  }
  return false;
}

void capture(Board& board, int player, int colour) {
  for (int column = 0; column < pellicor::kColumns; ++column)
    for (int row = 0; row < pellicor::kRows; ++row)
      if (board.owner[column][row] == player) board.colour[column][row] = colour;
  for (bool grew = true; grew;) {
    grew = false;
    for (int column = 1; column <= 22; ++column)
      for (int row = 1; row <= 12; ++row)
        if (board.colour[column][row] == colour && board.owner[column][row] == 0 && touches(board, column, row, player)) {
          board.owner[column][row] = player;
          grew = true;
        }
  }
}

int count(const Board& board, int player) {
  int n = 0;
  for (const auto& column : board.owner) n += static_cast<int>(std::count(column.begin(), column.end(), player));
  return n;
}

bool allowed(const Board& board, int colour) {
  return colour != board.colour[pellicor::kHome1.column][pellicor::kHome1.row] &&
         colour != board.colour[pellicor::kHome2.column][pellicor::kHome2.row];
}

// The move that gains the most cells now.
void greedy_move(Board& board) {
  int best = 0;
  int best_count = -1;
  for (int colour = 1; colour <= pellicor::kColours; ++colour) {
    if (!allowed(board, colour)) continue;
    Board trial = board;
    capture(trial, board.player, colour);
    if (count(trial, board.player) > best_count) {
      best_count = count(trial, board.player);
      best = colour;
    }
  }
  capture(board, board.player, best);
  board.player = board.player == 1 ? 2 : 1;
}

void draw_board_screen(Screen& screen, const std::vector<Picture>& pictures, const Board& board, int mouse_x,
                       int mouse_y) {
  screen.draw(pictures[0], 0, 0);
  for (int colour = 1; colour <= pellicor::kColours; ++colour)
    if (allowed(board, colour))
      screen.draw(pictures[1], kCellPicture, pellicor::kButtonFrames + colour, pellicor::ButtonX(colour),
                  pellicor::kPaletteY);
  for (int parity = 1; parity >= 0; --parity)
    for (int row = 1; row <= 12; ++row)
      for (int column = 2 - parity; column <= 22; column += 2)
        screen.draw(pictures[1], kCellPicture,
                    board.colour[column][row] + pellicor::kOwnerFrameStep * board.owner[column][row],
                    pellicor::CellX(column), pellicor::CellY(column, row));
  const double unit = static_cast<double>(pellicor::kBarScale) * 3;
  const double w1 = unit * count(board, 1);
  const double w2 = unit * count(board, 2);
  screen.rect(pellicor::kBar1X, pellicor::kBarY, w1, pellicor::kBarHeight, {0, 255, 0});
  screen.rect(pellicor::kBar2Right - w2, pellicor::kBarY, w2, pellicor::kBarHeight, {0, 255, 0});
  screen.draw(pictures[2], kPointerPicture, board.player, mouse_x, mouse_y);
}

// An enlarged piece of a screen, each pixel a factor × factor block.
Screen zoom(const Screen& screen, int x, int y, int factor) {
  Screen out;
  for (int py = 0; py < out.height; ++py)
    for (int px = 0; px < out.width; ++px)
      out.put(px, py, &screen.rgb[(static_cast<std::size_t>(y + py / factor) * screen.width + x + px / factor) * 3]);
  return out;
}

// Every letter at the sizes the pictures use, and every cell frame enlarged, for checking shapes closely.
Screen specimen() {
  Canvas canvas(pellicor::kScreenWidth, pellicor::kScreenHeight);
  canvas.fill(rounded_rect(0, 0, pellicor::kScreenWidth, pellicor::kScreenHeight, 0), kFrameBottom);
  const std::string_view lines[] = {"ABCDEFGHIJKLM", "NOPQRSTUVWXYZ", "0123456789 .,:'-!?/<>"};
  float top = 8;
  for (const float size : {30.0f, 10.0f, 8.0f}) {
    const TextStyle style{size, std::max(1.3f, size / 6), 1.3f};
    for (const std::string_view line : lines) {
      canvas.fill(text_shape(line, 8, top, style), kPearl);
      top += size * 1.6f;
    }
  }
  const Canvas strip = cell_strip();
  for (int y = 0; y < 2 * strip.height(); ++y)
    for (int x = 0; x < 2 * strip.width() && x < pellicor::kScreenWidth; ++x)
      if (strip.alpha(x / 2, y / 2) >= 0.5f) canvas.blend(x, 224 + y, strip.colour(x / 2, y / 2), 1);
  Screen out;
  out.rgb = canvas.rgb_bytes(kTray);
  return out;
}

// Lays a picture with a true alpha channel over the canvas at (x, y), each pixel a zoom × zoom block.
void lay(Canvas& canvas, const Picture& picture, int x, int y, int zoom) {
  for (int py = 0; py < picture.height * zoom; ++py)
    for (int px = 0; px < picture.width * zoom; ++px) {
      const std::uint8_t* p = &picture.pixels[(static_cast<std::size_t>(py / zoom) * picture.width + px / zoom) * 4];
      canvas.blend(x + px, y + py, Colour{p[0] * 1.0f, p[1] * 1.0f, p[2] * 1.0f}, p[3] / 255.0f);
    }
}

// The icons at their own sizes on a light desktop and on a dark one, and the two smallest enlarged.
Screen icon_sheet(const std::vector<Picture>& icons) {
  Canvas canvas(pellicor::kScreenWidth, pellicor::kScreenHeight);
  canvas.fill(rounded_rect(0, 0, pellicor::kScreenWidth, 264, 0), Colour{236, 236, 232});
  canvas.fill(rounded_rect(0, 264, pellicor::kScreenWidth, pellicor::kScreenHeight, 0), Colour{32, 34, 38});
  int x = 8;
  for (const Picture& icon : icons) {
    lay(canvas, icon, x, 256 - icon.height, 1);
    x += icon.width + 8;
  }
  x = 8;
  for (const Picture& icon : icons) {
    if (icon.width > 128) continue;
    lay(canvas, icon, x, 472 - icon.height, 1);
    x += icon.width + 8;
  }
  for (const Picture& icon : icons) {
    if (icon.width > 32) continue;
    lay(canvas, icon, x, 344, 128 / icon.width);
    x += 136;
  }
  Screen out;
  out.rgb = canvas.rgb_bytes(kTray);
  return out;
}

bool save(const Screen& screen, const std::string& folder, const std::string& name) {
  return pngwrite::save(folder + "/" + name, pngwrite::encode_rgb(screen.width, screen.height, screen.rgb));
}

}  // namespace

bool write_previews(const std::vector<Picture>& pictures, const std::string& folder) {
  bool ok = true;
  Board board = deal();
  for (int move = 0; move < 14; ++move) greedy_move(board);
  Screen play;
  draw_board_screen(play, pictures, board, 300, 230);
  ok = save(play, folder, "board.png") && ok;
  ok = save(zoom(play, 0, 0, 3), folder, "board_top_left.png") && ok;
  ok = save(zoom(play, 426, 320, 3), folder, "board_bottom_right.png") && ok;
  ok = save(zoom(play, 160, 0, 3), folder, "board_palette.png") && ok;
  ok = save(zoom(play, 280, 210, 4), folder, "board_pointer.png") && ok;

  ok = save(specimen(), folder, "specimen.png") && ok;
  ok = save(icon_sheet(all_icons()), folder, "icons.png") && ok;

  Screen title;
  title.draw(pictures[3], 0, 0);
  title.draw(pictures[2], kPointerPicture, 0, 420, 300);
  ok = save(title, folder, "title.png") && ok;
  ok = save(zoom(title, 0, 320, 4), folder, "title_bottom_left.png") && ok;

  using pellicor::kWinningCount;
  while (count(board, 1) <= kWinningCount && count(board, 2) <= kWinningCount) greedy_move(board);
  Screen over;
  draw_board_screen(over, pictures, board, 500, 400);
  const int winner_banner = count(board, 1) > kWinningCount ? 0 : 1;
  over.draw(pictures[4], pellicor::kBannerPicture, winner_banner, pellicor::kBannerX, pellicor::kBannerY);
  over.draw(pictures[2], kPointerPicture, 0, 500, 400);
  ok = save(over, folder, "game_over.png") && ok;
  Screen other = over;
  other.draw(pictures[4], pellicor::kBannerPicture, 1 - winner_banner, pellicor::kBannerX, pellicor::kBannerY);
  ok = save(other, folder, "game_over_other.png") && ok;
  return ok;
}

}  // namespace pellicor_art
