// Headless games of the computer general against the baselines; see selfplay.h.
#include "selfplay.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <deque>
#include <filesystem>
#include <optional>

#include "brindlemark/map_files.h"
#include "brindlemark/terrain.h"
#include "platform/random.h"
#include "support/measure.h"

namespace selfplay {

namespace bm = brindlemark;

namespace {

// No game needs this many frames; more would mean a player that never ends its turn.
constexpr int kFrameCap = 10'000'000;
// The baseline's own draws come from a sequence apart from the game's, so both follow from the seed alone.
constexpr std::uint64_t kBaselineSeedSalt = 0x9e3779b97f4a7c15ULL;

// Steps to a tile that no land leads to.
constexpr std::int16_t kFarSteps = 999;

// Steps over land from (x, y) to every tile, units ignored since they move; kFarSteps where no land leads.
bm::TileGrid<std::int16_t> LandSteps(const bm::Game& game, int x, int y) {
  bm::TileGrid<std::int16_t> steps;
  for (auto& column : steps) column.fill(kFarSteps);
  std::array<std::pair<int, int>, bm::kColumns * bm::kRows> queue;
  std::size_t head = 0;
  std::size_t tail = 0;
  steps[x][y] = 0;
  queue[tail++] = {x, y};
  while (head < tail) {
    const auto [cx, cy] = queue[head++];
    for (const auto [dx, dy] : bm::kNeighbourSteps) {
      const int nx = cx + dx;
      const int ny = cy + dy;
      if (!bm::OnGrid(nx, ny) || !bm::IsLand(game.Terrain[nx][ny]) || steps[nx][ny] != kFarSteps) continue;
      steps[nx][ny] = static_cast<std::int16_t>(steps[cx][cy] + 1);
      queue[tail++] = {nx, ny};
    }
  }
  return steps;
}

// Where a unit may end its walk: its own tile, then every tile of its reach.
std::vector<std::pair<int, int>> EndTiles(const bm::TUnit& unit) {
  std::vector<std::pair<int, int>> tiles{{unit.Pos->X, unit.Pos->Y}};
  for (int x = 0; x < bm::kColumns; ++x)
    for (int y = 0; y < bm::kRows; ++y)
      if (unit.Paths[x][y]) tiles.emplace_back(x, y);
  return tiles;
}

std::vector<bm::UnitRef> EnemiesBeside(const bm::Game& game, int team, int x, int y) {
  std::vector<bm::UnitRef> enemies;
  for (const auto [dx, dy] : bm::kNeighbourSteps) {
    const int nx = x + dx;
    const int ny = y + dy;
    if (bm::OnGrid(nx, ny) && game.Units[nx][ny] && game.Units[nx][ny]->Team != team)
      enemies.push_back(game.Units[nx][ny]);
  }
  return enemies;
}

std::vector<bm::UnitRef> ReadyUnits(const bm::Game& game, int team, const std::vector<bm::UnitRef>& done) {
  std::vector<bm::UnitRef> units;
  for (const auto& column : game.Units)
    for (const bm::UnitRef& unit : column)
      if (unit && unit->Team == team && unit->Moved == 0 && std::find(done.begin(), done.end(), unit) == done.end())
        units.push_back(unit);
  return units;
}

template <class T>
const T& Pick(const std::vector<T>& items, platform::Random& random) {
  return items[static_cast<std::size_t>(random.integer(0, static_cast<int>(items.size()) - 1))];
}

std::optional<bm::TAction> RandomAction(const bm::Game& game, int team, const std::vector<bm::UnitRef>& done,
                                        platform::Random& random) {
  const auto units = ReadyUnits(game, team, done);
  if (units.empty()) return std::nullopt;
  bm::TAction action;
  action.Unit = Pick(units, random);
  std::tie(action.X, action.Y) = Pick(EndTiles(*action.Unit), random);
  const auto enemies = EnemiesBeside(game, team, action.X, action.Y);
  if (!enemies.empty()) action.Target = Pick(enemies, random);
  return action;
}

// The strike with the highest expected damage anywhere; else the first unit's walk toward its nearest enemy.
std::optional<bm::TAction> GreedyAction(const bm::Game& game, int team, const std::vector<bm::UnitRef>& done) {
  const auto units = ReadyUnits(game, team, done);
  if (units.empty()) return std::nullopt;
  std::optional<bm::TAction> best;
  for (const bm::UnitRef& unit : units) {
    for (const auto& [x, y] : EndTiles(*unit)) {
      for (const bm::UnitRef& enemy : EnemiesBeside(game, team, x, y)) {
        const double damage = bm::ExpectedBlow(unit->Char, enemy->Char, enemy->Health).Damage;
        if (!best || damage > best->Gain) best = bm::TAction{unit, x, y, enemy, damage};
      }
    }
  }
  if (best) return best;
  const bm::UnitRef& unit = units.front();
  std::vector<bm::TileGrid<std::int16_t>> steps;
  for (const auto& column : game.Units)
    for (const bm::UnitRef& enemy : column)
      if (enemy && enemy->Team != team) steps.push_back(LandSteps(game, enemy->Pos->X, enemy->Pos->Y));
  bm::TAction walk{unit, unit->Pos->X, unit->Pos->Y, nullptr, 0};
  int nearest = kFarSteps;
  for (const auto& [x, y] : EndTiles(*unit)) {
    for (const auto& grid : steps) {
      if (grid[x][y] >= nearest) continue;
      nearest = grid[x][y];
      walk.X = x;
      walk.Y = y;
    }
  }
  return walk;
}

// A baseline's turn: one action at a time, given as the clicks a person would make, then Space.
class Baseline {
 public:
  Baseline(Opponent kind, std::uint64_t seed) : kind_(kind), random_(seed ^ kBaselineSeedSalt) {}

  bm::TOrders Next(const bm::Game& game) {
    if (clicks_.empty()) Plan(game);
    const bm::TOrders orders = clicks_.front();
    clicks_.pop_front();
    return orders;
  }

 private:
  void Plan(const bm::Game& game) {
    const auto action = Choose(game);
    if (!action) {
      bm::TOrders space;
      space.EndTurn = true;
      clicks_.push_back(space);
      done_.clear();
      return;
    }
    done_.push_back(action->Unit);
    clicks_.push_back(bm::ClickOn(action->Unit->Pos->X, action->Unit->Pos->Y, false));
    if (action->X != action->Unit->Pos->X || action->Y != action->Unit->Pos->Y)
      clicks_.push_back(bm::ClickOn(action->X, action->Y, false));
    if (action->Target) clicks_.push_back(bm::ClickOn(action->Target->Pos->X, action->Target->Pos->Y, true));
  }

  std::optional<bm::TAction> Choose(const bm::Game& game) {
    switch (kind_) {
      case Opponent::Random: return RandomAction(game, game.Turn, done_, random_);
      case Opponent::Greedy: return GreedyAction(game, game.Turn, done_);
      case Opponent::Passive: break;
    }
    return std::nullopt;
  }

  Opponent kind_;
  platform::SeededRandom random_;
  std::vector<bm::UnitRef> done_;
  std::deque<bm::TOrders> clicks_;
};

// Whether a unit is still walking: a player waits for the walk to end before its next click, as a person does.
bool AnyoneWalking(const bm::Game& game) {
  for (const auto& column : game.Units)
    for (const bm::UnitRef& unit : column)
      if (unit && bm::Walking(*unit)) return true;
  return false;
}

using support::Micros;

}  // namespace

void Tally::Add(const MatchResult& result) {
  ++Games;
  Won += result.Won;
  Capped += result.Capped;
  if (!result.Capped) Turns += result.Turns;
}

void Tally::Add(const Tally& other) {
  Games += other.Games;
  Won += other.Won;
  Capped += other.Capped;
  Turns += other.Turns;
}

MatchResult Play(const Match& match, const TurnTimer& timer) {
  bm::Game game;
  platform::SeededRandom random(match.Seed);
  bm::ReadMap(game.Terrain, match.Map);
  bm::ComputeEdgeFrames(game);
  bm::PlaceArmies(game, random);
  bm::CalcPaths(game);
  bm::StillView(game);
  game.General.Pace = 0;  // no one watches: each frame may carry a click
  game.General.Level = match.Level;
  bm::EnableComputer(game, match.GeneralTeam);
  Baseline baseline(match.Against, match.Seed);
  // The frames are the game's own; what they draw, with no pictures loaded, is thrown away.
  const platform::ImageStore no_pictures;
  platform::DrawList list(no_pictures, bm::kWindowWidth, bm::kWindowHeight);

  MatchResult result;
  result.Turns = 1;
  double turn_micros = 0;
  for (int frame = 0; frame < kFrameCap && game.Turn <= bm::kRed; ++frame) {
    bm::TOrders orders;
    const bool general = bm::ComputerOnTurn(game);
    if (general) {
      const auto start = std::chrono::steady_clock::now();
      orders = bm::DirectGeneral(game);
      // Its decisions: the frames that carry a click; in the others it only waits for its walk to end.
      if (orders.Given()) turn_micros += Micros(std::chrono::steady_clock::now() - start);
      if (orders.EndTurn && timer) timer(turn_micros);
      if (orders.EndTurn) turn_micros = 0;
    } else if (!AnyoneWalking(game)) {
      orders = baseline.Next(game);
    }
    const bool watched = general && orders.Given();  // only the general's own orders are watched for own harm
    const int health = watched ? bm::SideHealth(game, match.GeneralTeam) : 0;
    list.begin_frame();
    bm::PlayFrame(game, orders, list, random);
    if (watched) result.OwnHealthLost += health - bm::SideHealth(game, match.GeneralTeam);
    if (orders.EndTurn && game.Turn <= bm::kRed && ++result.Turns > kTurnCap) {
      result.Turns = kTurnCap;
      result.Capped = true;
      return result;
    }
  }
  result.Won = game.Turn == match.GeneralTeam + 2;
  result.Capped = game.Turn <= bm::kRed;
  return result;
}

std::vector<std::string> MapsIn(const std::string& folder) {
  std::vector<std::string> maps;
  for (const std::string& name : bm::MapsIn(folder)) maps.push_back((std::filesystem::path(folder) / name).string());
  return maps;
}

const char* Name(Opponent opponent) {
  switch (opponent) {
    case Opponent::Random: return "random";
    case Opponent::Greedy: return "greedy";
    case Opponent::Passive: return "passive";
  }
  return "?";
}

}  // namespace selfplay
