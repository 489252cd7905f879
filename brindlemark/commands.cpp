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

void Strike(Game& game, platform::Random& random, int x, int y) {
  const UnitRef& striker = game.Selected;
  if (!striker || striker->Team != game.Turn) return;
  const UnitRef target = OnGrid(x, y) ? game.Units[x][y] : nullptr;
  if (!target || striker->Attacked != 0) return;
  const int distance = std::abs(striker->Pos->X - target->Pos->X) + std::abs(striker->Pos->Y - target->Pos->Y);
  if (distance != 1) return;
  const std::int32_t health = target->Health;
  striker->Attack(game, random, *target);
  game.LastStrike = TStrikeReport{striker->Team,           striker->Char,       target->Team, target->Char,
                                  health - target->Health, target->Health == 0, game.Frame};
  if (target->Health == 0) game.Units[x][y] = nullptr;
  CalcPaths(game);
}

void SelectOrMove(Game& game, int x, int y) {
  // A click off the battlefield (pointer captured outside the window) names no tile: it changes nothing.
  if (!OnGrid(x, y)) return;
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

TOrders ClickOn(int x, int y, bool right) {
  TOrders orders;
  orders.Select = !right;
  orders.Strike = right;
  orders.X = x;
  orders.Y = y;
  return orders;
}

TOrders ReadOrders(const Game& game, platform::Input& input) {
  TOrders orders;
  orders.EndTurn = input.key_hits(platform::kKeySpace) > 0;
  orders.Strike = input.mouse_hits(platform::kMouseRight) > 0;
  orders.Select = input.mouse_hits(platform::kMouseLeft) > 0;
  if (game.Cursor) {
    orders.X = game.Cursor->X;
    orders.Y = game.Cursor->Y;
  }
  return orders;
}

void ObeyOrders(Game& game, const TOrders& orders, platform::Random& random) {
  if (game.Turn > kRed) return;
  if (orders.EndTurn) EndTurn(game);
  if (orders.Strike) Strike(game, random, orders.X, orders.Y);
  if (orders.Select) SelectOrMove(game, orders.X, orders.Y);
  TestVictory(game);
}

}  // namespace brindlemark
