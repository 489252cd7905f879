// Turns and commands; see commands.h. Every command that does not meet its conditions is ignored.
#include "brindlemark/commands.h"

#include <cstdlib>

#include "brindlemark/game.h"

namespace brindlemark {

namespace {

void EndTurn(Game& game) {
  game.Turn = 1 - game.Turn;
  game.Selected = nullptr;
  for (const auto& column : game.Units) {
    for (const UnitRef& unit : column) {
      if (!unit) continue;
      unit->Moved = 0;
      unit->Attacked = 0;
    }
  }
}

void Strike(Game& game, platform::Random& random) {
  const UnitRef& striker = game.Selected;
  if (!striker || striker->Team != game.Turn) return;
  const UnitRef target = UnitAtCursor(game);
  if (!target || striker->Attacked != 0) return;
  const int distance = std::abs(striker->Pos->X - target->Pos->X) + std::abs(striker->Pos->Y - target->Pos->Y);
  if (distance != 1) return;
  striker->Attack(game, random, *target);
  if (target->Health == 0) game.Units[game.Cursor->X][game.Cursor->Y] = nullptr;
  CalcPaths(game);
}

void SelectOrMove(Game& game) {
  // A click off the battlefield (pointer captured outside the window) names no tile: it changes nothing.
  if (!CursorOnGrid(game)) return;
  const int x = game.Cursor->X;
  const int y = game.Cursor->Y;
  const UnitRef& selected = game.Selected;
  if (selected && selected->Paths[x][y] && selected->Team == game.Turn && selected->Moved == 0) {
    selected->Move(game, x, y);
    return;
  }
  game.Selected = game.Units[x][y];
}

// The count comes from the previous frame's tile pass; the side on turn at that count is the winner, even
// when an end of turn came in between.
void TestVictory(Game& game) {
  if (game.OpponentCount == 0) game.Turn = game.CountedTurn + 2;
}

}  // namespace

void RunCommands(Game& game, platform::Input& input, platform::Random& random) {
  if (game.Turn > kRed) return;
  // Every count is read each frame, so presses never pile up across frames.
  if (input.key_hits(platform::kKeySpace) > 0) EndTurn(game);
  if (input.mouse_hits(platform::kMouseRight) > 0) Strike(game, random);
  if (input.mouse_hits(platform::kMouseLeft) > 0) SelectOrMove(game);
  TestVictory(game);
}

}  // namespace brindlemark
