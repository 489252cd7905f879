// A side played by a script, a click a frame; see scripted_side.h.
#include "scripted_side.h"

#include "brindlemark/game.h"
#include "brindlemark/online_play.h"
#include "brindlemark/terrain.h"
#include "platform/random.h"

namespace brindlemark::test {

namespace {

TOrders EndOfTurn() {
  TOrders orders;
  orders.EndTurn = true;
  return orders;
}

}  // namespace

// Gives one order a call. Plan outlives the call, and the game's state on the next frame shows
// which of its steps are still to do.
TOrders ScriptedSide::Next(const Game& game, std::int32_t turn) {
  if (turn != TurnSeen) {
    TurnSeen = turn;
    Done.clear();
    Plan.reset();
    const int health = SideHealth(game, kBlue) + SideHealth(game, kRed);
    // Both sides' health is summed, so a loss on either side resets the count: 900 at two turn
    // starts running gives 1, then 850 gives 0.
    QuietTurns = health == HealthSeen ? QuietTurns + 1 : 0;
    HealthSeen = health;
  }
  if (Passive) return EndOfTurn();
  for (;;) {
    if (!Plan) {
      Plan = ChooseAction(game, Side, Done, QuietTurns);
      if (!Plan) return EndOfTurn();
      // Noted when chosen, not when finished, so the next ChooseAction this turn is told of this
      // unit.
      Done.push_back(Plan->Unit);
    }
    const TAction& action = *Plan;
    const TUnit& unit = *action.Unit;
    if (game.Selected != action.Unit) return ClickOn(unit.Pos->X, unit.Pos->Y, false);
    if (unit.Moved == 0 && (unit.Pos->X != action.X || unit.Pos->Y != action.Y)) return ClickOn(action.X, action.Y, false);
    // A target already fallen is passed over, and the loop goes on to another plan within the same
    // call.
    if (action.Target && unit.Attacked == 0 && action.Target->Health > 0)
      return ClickOn(action.Target->Pos->X, action.Target->Pos->Y, true);
    Plan.reset();  // done: the next action
  }
}

BattleOpening HostsOpening(std::uint64_t seed, const std::string& map_path, const std::string& map_name) {
  platform::SeededRandom random(seed);
  BattleOpening opening;
  opening.Seed = OpeningSeed(random);
  opening.HostSide = kBlue;
  opening.MapName = map_name;
  (void)ReadMap(opening.Terrain, map_path);
  return opening;
}

std::vector<ScriptedStep> ScriptBattle(const BattleOpening& opening) {
  platform::ImageStore images;
  Game game;
  platform::DrawList list{images, kFieldWidth, kFieldHeight};
  // Setup, matching and every frame draw from this one generator, so changing the order of these
  // calls changes the battle.
  platform::SeededRandom random(opening.Seed);
  std::string why;
  if (!SetUpBattleOn(game, random, opening.Terrain, opening.MapName, &why)) return {};
  if (opening.Matched) MatchKinds(game, random);
  StillView(game);
  ScriptedSide blue, red;
  blue.Side = kBlue;
  red.Side = kRed;
  red.Passive = true;
  std::vector<ScriptedStep> steps;
  std::int32_t turn = 1;
  // Turn goes above kRed once a side has won; the cap ends a battle that finds no winner.
  for (int n = 0; n < 5000 && game.Turn <= kRed; ++n) {
    const int side = game.Turn;
    const TOrders orders = (side == kBlue ? blue : red).Next(game, turn);
    steps.push_back({side, orders});
    list.begin_frame();
    PlayFrame(game, orders, list, random);
    // Counts both sides' turns together: Blue sees 1, 3, 5 and Red 2, 4.
    if (orders.EndTurn) ++turn;
  }
  return steps;
}

}  // namespace brindlemark::test
