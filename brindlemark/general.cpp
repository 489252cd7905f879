// The computer general's pacing, clicks and camera; see general.h. What it does is judged in tactics.cpp.
#include "brindlemark/general.h"

#include "brindlemark/game.h"

namespace brindlemark {

namespace {

// The click after `step` in `plan`: a walk only when it ends elsewhere, a strike only on a target.
TStep StepAfter(TStep step, const TAction& plan) {
  const bool walks = plan.X != plan.Unit->Pos->X || plan.Y != plan.Unit->Pos->Y;
  if (step == TStep::Select && walks) return TStep::Walk;
  if (step != TStep::Strike && plan.Target) return TStep::Strike;
  return TStep::Choose;
}

// The plan's next click: select the unit, walk it, then strike.
TOrders NextClick(TGeneral& general) {
  const TAction& plan = general.Plan;
  TOrders orders;
  switch (general.Step) {
    case TStep::Select: orders = ClickOn(plan.Unit->Pos->X, plan.Unit->Pos->Y, false); break;
    case TStep::Walk: orders = ClickOn(plan.X, plan.Y, false); break;
    case TStep::Strike: orders = ClickOn(plan.Target->Pos->X, plan.Target->Pos->Y, true); break;
    case TStep::Choose: break;
  }
  general.Step = StepAfter(general.Step, plan);
  return orders;
}

// At the start of its side's turn: counts the turns in a row that began with every unit's health as it was at
// the start of the one before, that is with no strike by either side in between.
void BeginTurn(const Game& game, TGeneral& general) {
  const int health = SideHealth(game, kBlue) + SideHealth(game, kRed);
  general.QuietTurns = health == general.FieldHealth ? general.QuietTurns + 1 : 0;
  general.FieldHealth = health;
  general.TurnBegun = true;
}

// The next unit's action as the general's level plays it: the easy general plays some actions as a beginner.
std::optional<TAction> NextAction(const Game& game, const TGeneral& general) {
  if (general.Level == TLevel::Easy && general.Commanded.size() >= kBeginnersUnits) return std::nullopt;
  if (general.Level == TLevel::Easy && PlaysAsBeginner(game, general.Team, general.Commanded.size()))
    return ChooseBeginnersAction(game, general.Team, general.Commanded);
  return ChooseAction(game, general.Team, general.Commanded, general.QuietTurns);
}

// Chooses the next unit's action; false when none is worth taking.
bool ChoosePlan(const Game& game, TGeneral& general) {
  const std::optional<TAction> action = NextAction(game, general);
  if (!action) return false;
  general.Plan = *action;
  general.Commanded.push_back(action->Unit);
  general.Step = TStep::Select;
  return true;
}

}  // namespace

void EnableComputer(Game& game, int team) {
  game.General.Team = team;
  game.General.Wait = game.General.Pace;
}

bool ComputerOnTurn(const Game& game) { return game.General.Team != kNoSide && game.General.Team == game.Turn; }

bool ComputerWon(const Game& game) {
  return game.General.Team != kNoSide && game.Turn == game.General.Team + kBlueWins;
}

TOrders DirectGeneral(Game& game) {
  TGeneral& general = game.General;
  if (!general.TurnBegun) BeginTurn(game, general);
  if (general.Wait > 0) --general.Wait;
  if (general.Wait > 0 || (general.Plan.Unit && Walking(*general.Plan.Unit))) return {};
  general.Wait = general.Pace;
  if (general.Step != TStep::Choose || ChoosePlan(game, general)) return NextClick(general);
  general.Plan = TAction{};
  general.Commanded.clear();
  general.TurnBegun = false;
  TOrders space;
  space.EndTurn = true;
  return space;
}

void FollowGeneral(Game& game) { FollowUnit(game, game.General.Plan.Unit); }

void FollowUnit(Game& game, const UnitRef& unit) {
  if (unit) {
    // The unit's middle at the middle of the window; SPos follows its walk, so the view does too.
    game.Scroll = ClampedScroll(game.Look, ViewWidth(game.Look) / 2 - (unit->SPos->X + kTileSize / 2),
                                ViewHeight(game.Look) / 2 - (unit->SPos->Y + kTileSize / 2));
  } else {
    game.Scroll = game.Scroll ? TPoint::Create(game.Scroll->X, game.Scroll->Y) : TPoint::Create(0, 0);
  }
  game.Cursor = TPoint::Create(-1, -1);
}

}  // namespace brindlemark
