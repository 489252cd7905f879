// The pause before the computer's answer and the mark of its colour; see answer_pace.h.
#include "pellicor/answer_pace.h"

#include <algorithm>

#include "pellicor/computer.h"
#include "pellicor/layout.h"
#include "pellicor/lookahead.h"

namespace pellicor {

namespace {

// The white frame around the marked place: one pixel wide, inside the place, so that it never reaches a button
// beside it.
constexpr float kMarkLine = 1;

}  // namespace

int FramesLasting(const Game& game, int millis) { return std::max(1, (millis * game.FrameRate + 500) / 1000); }

bool AnswersNow(Game& game) {
  if (game.Computer.Level == 0) return true;
  if (++game.Computer.Waited < FramesLasting(game, kAnswerPauseMillis)) return false;
  game.Computer.Waited = 0;
  return true;
}

int ComputerAnswer(Game& game) {
  if (game.Computer.Level == 0) return ComputerMove(game);
  const int colour = LevelMove(game, 2, game.Computer.Level);
  game.Computer.Marked = colour;
  game.Computer.MarkLeft = FramesLasting(game, kMarkMillis);
  return colour;
}

void ForgetAnswer(Game& game) {
  game.Computer.Waited = 0;
  game.Computer.MarkLeft = 0;
}

void DrawAnswerMark(const Game& game, platform::DrawList& list) {
  if (game.Computer.MarkLeft <= 0) return;
  const int colour = game.Computer.Marked;
  const auto x = static_cast<float>(ButtonX(colour));
  const auto y = static_cast<float>(kPaletteY);
  const auto width = static_cast<float>(kCellWidth);
  const auto height = static_cast<float>(kCellHeight);
  list.set_colour(255, 255, 255);  // untinted, as the palette is drawn
  list.draw_image(game.CellImage, colour + kOwnerFrameStep * 2, x, y);
  list.draw_outline(x, y, width, height, kMarkLine);
}

void AgeMark(Game& game) {
  if (game.Computer.MarkLeft > 0) --game.Computer.MarkLeft;
}

}  // namespace pellicor
