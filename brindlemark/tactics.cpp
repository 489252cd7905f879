// The computer general's judgement; see tactics.h. Every option of every unit is scored in health points:
// what its strike takes from the enemy, less what the enemy can take back next turn where it ends its walk,
// plus a small pull toward the enemies it hurts most. No randomness: ties go to the first option found.
#include "brindlemark/tactics.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "brindlemark/game.h"
#include "brindlemark/grid.h"

namespace brindlemark {

namespace {

// A fallen unit strikes no more: its fall is worth more than the health it had.
constexpr double kFellWorth = 40;
// An enemy that must walk first may find its way blocked or prefer other prey: its threat counts a little less.
constexpr double kAdjacentThreat = 1.0;
constexpr double kDistantThreat = 0.8;
// Worth of one tile nearer to prey; small beside any blow, so it only decides where no strike is at stake.
constexpr double kTileWorth = 1.5;
// Extra tiles an enemy of the same kind, or of a kind that beats the unit, seems to lie away: the unit goes
// for prey its kind beats unless the others are much nearer.
constexpr int kSameKindDetour = 3;
constexpr int kStrongerKindDetour = 6;
// A walk must be worth this much, so that units do not shuffle between tiles of equal worth.
constexpr double kLeastWalkGain = 0.5;

// Steps to a tile that no land leads to.
constexpr std::int16_t kFarSteps = 999;

// How an enemy can reach a tile next turn.
enum Reach : std::int8_t { kOutOfReach = 0, kAfterWalk = 1, kAdjacent = 2 };

// An enemy as the judgement sees it: where it can strike next turn.
struct Foe {
  const TUnit* Unit = nullptr;
  TileGrid<std::int8_t> Strikes{};
};

// The position as the judgement sees it. Pair tables are indexed [foe * Own.size() + own].
struct Field {
  std::vector<Foe> Foes;
  std::vector<const TUnit*> Own;
  std::vector<double> Threat;   // what the foe's strike on the own unit is worth to the enemy
  std::vector<double> Support;  // the damage the own unit can still deal the foe this turn, if it may act
  // For each kind among the units that may act: steps from every tile to the nearest enemy, detours counted.
  std::array<TileGrid<std::int16_t>, kUnitKinds> PreySteps{};
  double Caution = 1;  // how much the enemy's threat counts; less once a standoff has lasted
  std::size_t Pair(std::size_t foe, std::size_t own) const { return foe * Own.size() + own; }
};

void MarkNeighbours(TileGrid<std::int8_t>& grid, int x, int y, std::int8_t reach) {
  for (const auto [dx, dy] : kNeighbourSteps) {
    const int nx = x + dx;
    const int ny = y + dy;
    if (OnGrid(nx, ny) && grid[nx][ny] < reach) grid[nx][ny] = reach;
  }
}

// The tiles next to the unit's own tile, and next to every tile it can walk to: where it can strike.
TileGrid<std::int8_t> StrikeReach(const TUnit& unit) {
  TileGrid<std::int8_t> strikes{};
  for (int x = 0; x < kColumns; ++x)
    for (int y = 0; y < kRows; ++y)
      if (unit.Paths[x][y]) MarkNeighbours(strikes, x, y, kAfterWalk);
  MarkNeighbours(strikes, unit.Pos->X, unit.Pos->Y, kAdjacent);
  return strikes;
}

// What a strike of `striker` on `target` is worth to the striker's side.
double StrikeWorth(const TUnit& striker, const TUnit& target) {
  const TBlow blow = ExpectedBlow(striker.Char, target.Char, target.Health);
  return blow.Damage + blow.Fell * kFellWorth;
}

bool Done(const std::vector<UnitRef>& done, const TUnit& unit) {
  return std::any_of(done.begin(), done.end(), [&](const UnitRef& d) { return d.get() == &unit; });
}

bool MayAct(const TUnit& unit, const std::vector<UnitRef>& done) { return unit.Moved == 0 && !Done(done, unit); }

int KindDetour(int kind, const TUnit& foe) {
  const double multiplier = KindMultiplier(kind, foe.Char);
  if (multiplier > 1) return 0;
  return multiplier < 1 ? kStrongerKindDetour : kSameKindDetour;
}

// Steps over land from every tile to the nearest enemy, counting the detours that make prey of a unit of
// `kind` seem nearer: one breadth-first search from all enemies at once, which lets each enemy in when the
// search reaches its detour.
TileGrid<std::int16_t> PreySteps(const Game& game, const std::vector<Foe>& foes, int kind, bool detours = true) {
  TileGrid<std::int16_t> steps;
  for (auto& column : steps) column.fill(kFarSteps);
  std::vector<std::pair<int, int>> frontier;
  std::vector<std::pair<int, int>> next;
  for (int level = 0; level <= kStrongerKindDetour || !frontier.empty(); ++level) {
    for (const Foe& foe : foes) {
      const int x = foe.Unit->Pos->X;
      const int y = foe.Unit->Pos->Y;
      if ((detours ? KindDetour(kind, *foe.Unit) : 0) != level || steps[x][y] <= level) continue;
      steps[x][y] = static_cast<std::int16_t>(level);
      frontier.emplace_back(x, y);
    }
    for (const auto& [x, y] : frontier) {
      for (const auto [dx, dy] : kNeighbourSteps) {
        const int nx = x + dx;
        const int ny = y + dy;
        if (!OnGrid(nx, ny) || !IsLand(game.Terrain[nx][ny]) || steps[nx][ny] <= level + 1) continue;
        steps[nx][ny] = static_cast<std::int16_t>(level + 1);
        next.emplace_back(nx, ny);
      }
    }
    frontier.swap(next);
    next.clear();
  }
  return steps;
}

Field Survey(const Game& game, int team, const std::vector<UnitRef>& done, int quiet_turns) {
  Field field;
  field.Caution = Caution(quiet_turns);
  for (const auto& column : game.Units) {
    for (const UnitRef& unit : column) {
      if (!unit) continue;
      if (unit->Team == team) {
        field.Own.push_back(unit.get());
        continue;
      }
      Foe& foe = field.Foes.emplace_back();
      foe.Unit = unit.get();
      foe.Strikes = StrikeReach(*unit);
    }
  }
  std::array<bool, kUnitKinds> kinds{};
  for (const TUnit* own : field.Own) kinds[static_cast<std::size_t>(own->Char)] |= MayAct(*own, done);
  for (int kind = 0; kind < kUnitKinds; ++kind)
    if (kinds[static_cast<std::size_t>(kind)])
      field.PreySteps[static_cast<std::size_t>(kind)] = PreySteps(game, field.Foes, kind);
  std::vector<TileGrid<std::int8_t>> own_strikes;
  for (const TUnit* own : field.Own) own_strikes.push_back(StrikeReach(*own));
  for (const Foe& foe : field.Foes) {
    for (std::size_t o = 0; o < field.Own.size(); ++o) {
      const TUnit& own = *field.Own[o];
      field.Threat.push_back(StrikeWorth(*foe.Unit, own));
      const bool can_strike = own_strikes[o][foe.Unit->Pos->X][foe.Unit->Pos->Y] != kOutOfReach;
      field.Support.push_back(
          can_strike && MayAct(own, done) ? ExpectedBlow(own.Char, foe.Unit->Char, foe.Unit->Health).Damage : 0);
    }
  }
  return field;
}

double ReachWeight(std::int8_t reach) {
  if (reach == kAdjacent) return kAdjacentThreat;
  return reach == kAfterWalk ? kDistantThreat : 0;
}

// Each enemy strikes once next turn, at the own unit where its strike is worth most. The part that does not
// depend on where `mover` ends its walk: each foe's worst threat to the side's other units.
std::vector<double> ThreatToOthers(const Field& field, std::size_t mover) {
  std::vector<double> worst(field.Foes.size(), 0);
  for (std::size_t f = 0; f < field.Foes.size(); ++f) {
    for (std::size_t o = 0; o < field.Own.size(); ++o) {
      if (o == mover) continue;
      const TUnit& own = *field.Own[o];
      const double threat = ReachWeight(field.Foes[f].Strikes[own.Pos->X][own.Pos->Y]) * field.Threat[field.Pair(f, o)];
      worst[f] = std::max(worst[f], threat);
    }
  }
  return worst;
}

// What the enemies can take from the side next turn with `mover` on (x, y). `struck` is the enemy the mover
// strikes, which threatens only if it does not fall this turn (chance `fell`).
double Danger(const Field& field, const std::vector<double>& others, std::size_t mover, int x, int y,
              const TUnit* struck, double fell) {
  double danger = 0;
  for (std::size_t f = 0; f < field.Foes.size(); ++f) {
    const Foe& foe = field.Foes[f];
    const double worst = std::max(others[f], ReachWeight(foe.Strikes[x][y]) * field.Threat[field.Pair(f, mover)]);
    danger += foe.Unit == struck ? worst * (1 - fell) : worst;
  }
  return danger;
}

// The chance that `target` falls this turn when `mover` strikes it, counting on the damage the side's other
// units that may still act can deal it too.
double FellThisTurn(const Field& field, std::size_t mover, const TUnit& target) {
  double support = 0;
  for (std::size_t f = 0; f < field.Foes.size(); ++f) {
    if (field.Foes[f].Unit != &target) continue;
    for (std::size_t o = 0; o < field.Own.size(); ++o)
      if (o != mover) support += field.Support[field.Pair(f, o)];
  }
  const int left = std::max(1, target.Health - static_cast<int>(support));
  return ExpectedBlow(field.Own[mover]->Char, target.Char, left).Fell;
}

// The pull toward prey: fewer steps to the nearest enemy, counting the detours that make good prey nearer.
double Approach(const Field& field, const TUnit& unit, int x, int y) {
  return -kTileWorth * field.PreySteps[static_cast<std::size_t>(unit.Char)][x][y];
}

// What the side has after `mover` ends its walk on (x, y), then strikes `target` (or not).
double Worth(const Field& field, const std::vector<double>& others, std::size_t mover, int x, int y,
             const TUnit* target) {
  const TUnit& unit = *field.Own[mover];
  double worth = Approach(field, unit, x, y);
  double fell = 0;
  if (target) {
    worth += StrikeWorth(unit, *target);
    fell = FellThisTurn(field, mover, *target);
  }
  return worth - field.Caution * Danger(field, others, mover, x, y, target, fell);
}

// The best of one unit's options: each tile it can end on (its own included), with each enemy next to it
// or no strike, by its gain over standing still.
TAction BestOption(const Game& game, const Field& field, std::size_t mover) {
  const TUnit& unit = *field.Own[mover];
  const std::vector<double> others = ThreatToOthers(field, mover);
  const UnitRef& self = game.Units[unit.Pos->X][unit.Pos->Y];
  const double standing = Worth(field, others, mover, unit.Pos->X, unit.Pos->Y, nullptr);
  TAction best{self, unit.Pos->X, unit.Pos->Y, nullptr, 0};
  auto consider = [&](int x, int y) {
    const double walk = Worth(field, others, mover, x, y, nullptr) - standing;
    if (walk > best.Gain) best = TAction{self, x, y, nullptr, walk};
    for (const auto [dx, dy] : kNeighbourSteps) {
      const int nx = x + dx;
      const int ny = y + dy;
      if (!OnGrid(nx, ny)) continue;
      const UnitRef& target = game.Units[nx][ny];
      if (!target || target->Team == unit.Team) continue;
      const double gain = Worth(field, others, mover, x, y, target.get()) - standing;
      if (gain > best.Gain) best = TAction{self, x, y, target, gain};
    }
  };
  consider(unit.Pos->X, unit.Pos->Y);
  for (int x = 0; x < kColumns; ++x)
    for (int y = 0; y < kRows; ++y)
      if (unit.Paths[x][y]) consider(x, y);
  return best;
}

// The first enemy of `unit` next to (x, y), in the order of kNeighbourSteps; none when there is none.
UnitRef FirstEnemyBeside(const Game& game, const TUnit& unit, int x, int y) {
  for (const auto [dx, dy] : kNeighbourSteps) {
    const int nx = x + dx;
    const int ny = y + dy;
    if (OnGrid(nx, ny) && game.Units[nx][ny] && game.Units[nx][ny]->Team != unit.Team) return game.Units[nx][ny];
  }
  return nullptr;
}

// The units of `team` that may still act, column by column.
std::vector<UnitRef> ReadyUnits(const Game& game, int team, const std::vector<UnitRef>& done) {
  std::vector<UnitRef> units;
  for (const auto& column : game.Units)
    for (const UnitRef& unit : column)
      if (unit && unit->Team == team && MayAct(*unit, done)) units.push_back(unit);
  return units;
}

// The tile of the unit's reach nearest the nearest enemy by `steps`, when it is nearer than where it stands.
std::optional<std::pair<int, int>> StraightAtTheEnemy(const TUnit& unit, const TileGrid<std::int16_t>& steps) {
  std::optional<std::pair<int, int>> tile;
  int nearest = steps[unit.Pos->X][unit.Pos->Y];
  for (int x = 0; x < kColumns; ++x)
    for (int y = 0; y < kRows; ++y)
      if (unit.Paths[x][y] && steps[x][y] < nearest) {
        nearest = steps[x][y];
        tile = {x, y};
      }
  return tile;
}

// What a beginner does with one unit: strikes an enemy beside it, else walks straight at the nearest enemy and
// strikes whatever stands beside it there; nothing when it can do neither.
std::optional<TAction> BeginnersMove(const Game& game, const UnitRef& unit, const TileGrid<std::int16_t>& steps) {
  const int x = unit->Pos->X, y = unit->Pos->Y;
  if (UnitRef target = FirstEnemyBeside(game, *unit, x, y)) return TAction{unit, x, y, target, 0};
  const auto tile = StraightAtTheEnemy(*unit, steps);
  if (!tile) return std::nullopt;
  return TAction{unit, tile->first, tile->second, FirstEnemyBeside(game, *unit, tile->first, tile->second), 0};
}

}  // namespace

std::optional<TAction> ChooseBeginnersAction(const Game& game, int team, const std::vector<UnitRef>& done) {
  std::vector<Foe> foes;
  for (const auto& column : game.Units)
    for (const UnitRef& unit : column)
      if (unit && unit->Team != team) foes.push_back(Foe{unit.get(), {}});
  const TileGrid<std::int16_t> steps = PreySteps(game, foes, 0, false);
  for (const UnitRef& unit : ReadyUnits(game, team, done))
    if (const auto move = BeginnersMove(game, unit, steps)) return move;
  return std::nullopt;
}

bool PlaysAsBeginner(const Game& game, int team, std::size_t actions_done) {
  // FNV-1a over the position; its top bits, as a share of the whole, against kBeginnersShare.
  std::uint64_t hash = 14695981039346656037ULL;
  const auto mix = [&](std::uint64_t value) { hash = (hash ^ value) * 1099511628211ULL; };
  mix(static_cast<std::uint64_t>(team));
  mix(actions_done);
  for (const auto& column : game.Units)
    for (const UnitRef& unit : column)
      if (unit) {
        mix(static_cast<std::uint64_t>(unit->Pos->X * kRows + unit->Pos->Y));
        mix(static_cast<std::uint64_t>(unit->Health));
      }
  return static_cast<double>(hash >> 11) / static_cast<double>(1ULL << 53) < kBeginnersShare;
}

double Caution(int quiet_turns) { return std::clamp(1 - kCautionStep * (quiet_turns - kPatientTurns + 1), 0.0, 1.0); }

TBlow ExpectedBlow(int attacker, int target, int health) {
  const double multiplier = KindMultiplier(attacker, target);
  const double low = kBaseDamage * multiplier;
  const double high = (kBaseDamage + kDamageSpread) * multiplier;
  const double h = health;
  TBlow blow;
  // Health is truncated after the strike, so any damage above health - 1 fells the target.
  blow.Fell = std::clamp((high - (h - 1)) / (high - low), 0.0, 1.0);
  if (h <= low) {
    blow.Damage = h;
  } else if (h >= high) {
    blow.Damage = (low + high) / 2;
  } else {
    // Damage is uniform in [low, high) and takes at most the health there is.
    blow.Damage = ((h * h - low * low) / 2 + h * (high - h)) / (high - low);
  }
  return blow;
}

std::optional<TAction> ChooseAction(const Game& game, int team, const std::vector<UnitRef>& done, int quiet_turns) {
  const Field field = Survey(game, team, done, quiet_turns);
  std::optional<TAction> strike;
  std::optional<TAction> walk;
  for (std::size_t mover = 0; mover < field.Own.size(); ++mover) {
    const TUnit& unit = *field.Own[mover];
    if (!MayAct(unit, done)) continue;
    const TAction option = BestOption(game, field, mover);
    // Strikes go first: they change what the other units face, and a fallen enemy frees the way.
    if (option.Target) {
      if (!strike || option.Gain > strike->Gain) strike = option;
    } else if (option.Gain >= kLeastWalkGain && (!walk || option.Gain > walk->Gain)) {
      walk = option;
    }
  }
  return strike ? strike : walk;
}

}  // namespace brindlemark
