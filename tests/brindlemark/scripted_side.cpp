// A side played by a script, a click a frame; see scripted_side.h.
#include "scripted_side.h"

#include "brindlemark/game.h"

namespace brindlemark::test {

namespace {

TOrders EndOfTurn() {
  TOrders orders;
  orders.EndTurn = true;
  return orders;
}

}  // namespace

TOrders ScriptedSide::Next(const Game& game, std::int32_t turn) {
  if (turn != TurnSeen) {
    TurnSeen = turn;
    Done.clear();
    Plan.reset();
    const int health = SideHealth(game, kBlue) + SideHealth(game, kRed);
    QuietTurns = health == HealthSeen ? QuietTurns + 1 : 0;
    HealthSeen = health;
  }
  if (Passive) return EndOfTurn();
  for (;;) {
    if (!Plan) {
      Plan = ChooseAction(game, Side, Done, QuietTurns);
      if (!Plan) return EndOfTurn();
      Done.push_back(Plan->Unit);
    }
    const TAction& action = *Plan;
    const TUnit& unit = *action.Unit;
    if (game.Selected != action.Unit) return ClickOn(unit.Pos->X, unit.Pos->Y, false);
    if (unit.Moved == 0 && (unit.Pos->X != action.X || unit.Pos->Y != action.Y)) return ClickOn(action.X, action.Y, false);
    if (action.Target && unit.Attacked == 0 && action.Target->Health > 0)
      return ClickOn(action.Target->Pos->X, action.Target->Pos->Y, true);
    Plan.reset();  // done: the next action
  }
}

}  // namespace brindlemark::test
