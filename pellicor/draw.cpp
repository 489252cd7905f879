// Drawing of the board screens. See draw.h.
#include "pellicor/draw.h"

#include "pellicor/answer_pace.h"
#include "pellicor/board.h"

namespace pellicor {

namespace {

void DrawPalette(const Game& game, platform::DrawList& list) {
  for (int colour = 1; colour <= kColours; ++colour) {
    if (!IsAllowed(game, colour)) continue;  // the background shows where a held colour's button would be
    list.draw_image(game.CellImage, kButtonFrames + colour, static_cast<float>(ButtonX(colour)),
                    static_cast<float>(kPaletteY));
  }
}

// Row by row across every second column of the board's span from `first_column`. Odd columns go first, so
// the even columns, half a cell lower, lie over their neighbours' overlapping edges.
void DrawColumns(const Game& game, platform::DrawList& list, int first_column) {
  for (int row = kFirstBoardRow; row <= kLastBoardRow; ++row) {
    for (int column = first_column; column <= kLastBoardColumn; column += 2) {
      list.draw_image(game.CellImage, CellFrame(game, column, row), static_cast<float>(CellX(column)),
                      static_cast<float>(CellY(column, row)));
    }
  }
}

void DrawScoreBars(const Game& game, platform::DrawList& list) {
  list.set_colour(0, 255, 0);
  const double width1 = BarWidth(game.Cells1);
  const double width2 = BarWidth(game.Cells2);
  list.draw_rect(kBar1X, kBarY, static_cast<float>(width1), kBarHeight);
  list.draw_rect(static_cast<float>(kBar2Right - width2), kBarY, static_cast<float>(width2), kBarHeight);
  list.set_colour(255, 255, 255);
}

}  // namespace

int CellFrame(const Game& game, int column, int row) {
  return game.CellColour[column][row] + kOwnerFrameStep * game.CellOwner[column][row];
}

double BarWidth(int cells) { return static_cast<double>(kBarScale) * cells * 3; }

void DrawBoardScreen(Game& game, platform::Input& input, platform::DrawList& list) {
  list.draw_image(game.BoardImage, 0, 0, 0);
  DrawPalette(game, list);
  if (game.Screen == kComputerGame) DrawAnswerMark(game, list);
  DrawColumns(game, list, kFirstBoardColumn);
  DrawColumns(game, list, kFirstBoardColumn + 1);
  // Counted after the frame's move and before the bars, so the bars always show the position drawn.
  CountCells(game);
  DrawScoreBars(game, list);
  list.draw_image(game.PointerImage, game.Player, static_cast<float>(input.mouse_x()),
                  static_cast<float>(input.mouse_y()));
}

void DrawBanner(const Game& game, platform::DrawList& list) {
  list.draw_image(game.BannerImage, game.Cells1 > kWinningCount ? 0 : 1, static_cast<float>(kBannerX),
                  static_cast<float>(kBannerY));
}

}  // namespace pellicor
