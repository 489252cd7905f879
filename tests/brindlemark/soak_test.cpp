// Soak: thousands of frames of random input, legal and illegal (clicks anywhere, Space, the pointer inside
// and outside the window), mixed with purposeful play so that games reach their end, checking the game's
// invariants after every frame; between two people, and against the computer general.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <tuple>

#include "brindlemark/game.h"
#include "brindlemark/general.h"
#include "brindlemark/terrain.h"
#include "support.h"

namespace brindlemark {
namespace {

using platform::kMouseLeft;
using platform::kMouseRight;

void CheckInvariants(const Game& game, int frame) {
  SCOPED_TRACE("frame " + std::to_string(frame));
  std::set<const TUnit*> seen;
  for (int c = 0; c < kColumns; ++c) {
    for (int r = 0; r < kRows; ++r) {
      const UnitRef& unit = game.Units[c][r];
      if (!unit) continue;
      ASSERT_TRUE(seen.insert(unit.get()).second) << "a unit in two cells";
      ASSERT_EQ(unit->Pos->X, c);
      ASSERT_EQ(unit->Pos->Y, r);
      ASSERT_EQ(game.Terrain[c][r], 0) << "a unit on water";
      ASSERT_GT(unit->Health, 0) << "a fallen unit left on the field";
      ASSERT_LE(unit->Health, 100);
      for (int x = 0; x < kColumns; ++x) {
        for (int y = 0; y < kRows; ++y) {
          NodeRef node = unit->Paths[x][y];
          if (!node) continue;
          ASSERT_EQ(node->Pos->X, x);
          ASSERT_EQ(node->Pos->Y, y);
          int steps = 0;
          for (; node->Parent; node = node->Parent, ++steps) {
            ASSERT_EQ(std::abs(node->Pos->X - node->Parent->Pos->X) + std::abs(node->Pos->Y - node->Parent->Pos->Y), 1);
            ASSERT_LT(steps, unit->Range);
          }
          ASSERT_EQ(node->Pos->X, c) << "a route that does not lead back to its unit";
          ASSERT_EQ(node->Pos->Y, r);
        }
      }
    }
  }
  if (game.Selected) {
    ASSERT_TRUE(seen.count(game.Selected.get())) << "a selected unit off the field";
  }
  for (const auto& spark : game.Particles) {
    ASSERT_GE(spark->Life, 1);
    ASSERT_LT(spark->Life, 40);
  }
  ASSERT_GE(game.Turn, 0);
  ASSERT_LE(game.Turn, 3);
}

// Random water on a tenth of the tiles, on a map that has room for both armies.
void RandomMap(Game& game, platform::Random& random) {
  do {
    for (auto& column : game.Terrain)
      for (auto& tile : column) tile = random.real(1) < 0.1 ? 1 : 0;
  } while (!CheckArmyRoom(game.Terrain, "soak", nullptr));
  ComputeEdgeFrames(game);
}

// Purposeful play for the side on turn: select a unit, walk it toward the nearest enemy, strike a neighbour,
// sometimes end the turn. Its clicks go through the same input as the noise.
class Player {
 public:
  Player(test::Table& t, platform::Random& random) : t_(t), random_(random) {}

  void Step() {
    switch (phase_) {
      case 0: PickUnit(); break;
      case 1: Walk(); break;
      case 2: Strike(); break;
      default: EndTurnSometimes(); break;
    }
    phase_ = (phase_ + 1) % 4;
  }
  int strikes = 0;
  int moves = 0;

 private:
  void ClickTile(int x, int y, int button) {
    t_.PointAt(x, y);
    t_.Click(button);
  }
  std::vector<UnitRef> Side(int team) const {
    std::vector<UnitRef> units;
    for (const auto& column : t_.game.Units)
      for (const UnitRef& u : column)
        if (u && u->Team == team) units.push_back(u);
    return units;
  }
  void PickUnit() {
    const auto own = Side(t_.game.Turn);
    unit_ = own.empty() ? nullptr : own[static_cast<std::size_t>(random_.integer(0, static_cast<int>(own.size()) - 1))];
    if (unit_) ClickTile(unit_->Pos->X, unit_->Pos->Y, kMouseLeft);
  }
  int DistanceToEnemy(int x, int y) const {
    int best = 1000;
    for (const UnitRef& e : Side(1 - unit_->Team))
      best = std::min(best, std::abs(e->Pos->X - x) + std::abs(e->Pos->Y - y));
    return best;
  }
  void Walk() {
    if (!unit_ || unit_->Moved != 0) return;
    int best = DistanceToEnemy(unit_->Pos->X, unit_->Pos->Y);
    int bx = -1;
    int by = -1;
    for (int x = 0; x < kColumns; ++x)
      for (int y = 0; y < kRows; ++y)
        if (unit_->Paths[x][y] && DistanceToEnemy(x, y) < best) {
          best = DistanceToEnemy(x, y);
          bx = x;
          by = y;
        }
    if (bx < 0) {
      // Nothing closer: wander to any tile of the reach, which unblocks crowded corners.
      std::vector<std::pair<int, int>> reach;
      for (int x = 0; x < kColumns; ++x)
        for (int y = 0; y < kRows; ++y)
          if (unit_->Paths[x][y]) reach.emplace_back(x, y);
      if (reach.empty() || DistanceToEnemy(unit_->Pos->X, unit_->Pos->Y) == 1) return;
      std::tie(bx, by) = reach[static_cast<std::size_t>(random_.integer(0, static_cast<int>(reach.size()) - 1))];
    }
    ClickTile(bx, by, kMouseLeft);
    ++moves;
  }
  void Strike() {
    if (!unit_ || t_.game.Units[unit_->Pos->X][unit_->Pos->Y] != unit_) return;
    for (const auto [dx, dy] : kNeighbourSteps) {
      const int x = unit_->Pos->X + dx;
      const int y = unit_->Pos->Y + dy;
      if (!OnGrid(x, y) || !t_.game.Units[x][y] || t_.game.Units[x][y]->Team == unit_->Team) continue;
      ClickTile(x, y, kMouseRight);
      ++strikes;
      return;
    }
  }
  // Once every unit of the side has acted, and now and then before.
  void EndTurnSometimes() {
    bool all_acted = true;
    for (const UnitRef& u : Side(t_.game.Turn)) all_acted = all_acted && u->Moved != 0;
    if (all_acted || random_.real(1) < 0.2) t_.Space();
  }

  test::Table& t_;
  platform::Random& random_;
  UnitRef unit_;
  int phase_ = 0;
};

void Noise(test::Table& t, platform::Random& random) {
  if (random.real(1) < 0.5) {
    // Mostly inside the window; sometimes far outside, as while a button holds the pointer captured.
    const bool outside = random.real(1) < 0.3;
    const int x = outside ? random.integer(-400, 1100) : random.integer(0, kWindowWidth - 1);
    const int y = outside ? random.integer(-400, 900) : random.integer(0, kWindowHeight - 1);
    t.input.pointer_moved(x, y);
  }
  if (random.real(1) < 0.3) t.Click(kMouseLeft);
  if (random.real(1) < 0.2) t.Click(kMouseRight);
  if (random.real(1) < 0.03) t.Space();
}

// A fresh game on a random battlefield, its armies placed and their reach found.
void NewGame(test::Table& t, platform::Random& random) {
  RandomMap(t.game, random);
  PlaceArmies(t.game, random);
  CalcPaths(t.game);
}

// One frame of a soak: the frame itself, the invariants, and that nothing changes the turn once a side has won.
void SoakFrame(test::Table& t, int frame) {
  const int turn_before = t.game.Turn;
  t.Frame();
  CheckInvariants(t.game, frame);
  if (::testing::Test::HasFatalFailure()) return;
  if (turn_before > kRed) {
    ASSERT_EQ(t.game.Turn, turn_before) << "Turn changed after a victory";
  }
}

TEST(Soak, ThousandsOfFramesOfRandomPlayKeepTheInvariants) {
  platform::SeededRandom random(20240611);
  int victories = 0;
  int strikes = 0;
  int moves = 0;
  int frame = 0;
  for (int game_number = 0; game_number < 6 && frame < 6000; ++game_number) {
    test::Table t;
    NewGame(t, random);
    Player player(t, random);
    int won_at = -1;
    int winner = -1;
    for (int local = 0; local < 2500; ++local, ++frame) {
      if (random.real(1) < 0.3)
        Noise(t, random);
      else
        player.Step();
      SoakFrame(t, frame);
      if (HasFatalFailure()) return;
      if (t.game.Turn > kRed && won_at < 0) {
        won_at = local;
        winner = t.game.Turn - 2;
        // The winner still has units; the loser has none.
        int loser_units = 0;
        int winner_units = 0;
        for (const auto& column : t.game.Units)
          for (const UnitRef& u : column)
            if (u) (u->Team == winner ? winner_units : loser_units)++;
        ASSERT_EQ(loser_units, 0);
        ASSERT_GT(winner_units, 0);
        ++victories;
      }
      if (won_at >= 0 && local > won_at + 60) break;  // the finished game keeps running; then a new one
    }
    strikes += player.strikes;
    moves += player.moves;
  }
  // The soak did play: units walked, struck and games were won.
  EXPECT_GT(moves, 100);
  EXPECT_GT(strikes, 100);
  EXPECT_GE(victories, 2);
  RecordProperty("frames", frame);
  RecordProperty("victories", victories);
  std::printf("soak: %d frames, %d games won, %d moves, %d strikes\n", frame, victories, moves, strikes);
}

// The computer takes a side, at a brisker pace so that whole games fit the soak; the person's side plays as
// above, and the noise goes on through the computer's turns, when it must change nothing. At either level.
class SoakAgainst : public ::testing::TestWithParam<TLevel> {};

TEST_P(SoakAgainst, GamesAgainstTheComputerKeepTheInvariants) {
  constexpr int kBriskPace = 4;
  platform::SeededRandom random(20240612);
  int victories = 0;
  int computer_wins = 0;
  int computer_frames = 0;
  int frame = 0;
  for (int game_number = 0; game_number < 4 && frame < 16000; ++game_number) {
    test::Table t;
    NewGame(t, random);
    const int computer = game_number % 2 == 0 ? kRed : kBlue;
    t.game.General.Pace = kBriskPace;
    t.game.General.Level = GetParam();
    EnableComputer(t.game, computer);
    Player player(t, random);
    int won_at = -1;
    for (int local = 0; local < 6000; ++local, ++frame) {
      const bool computers_turn = ComputerOnTurn(t.game);
      if (computers_turn || random.real(1) < 0.3)
        Noise(t, random);
      else
        player.Step();
      const int computer_health = SideHealth(t.game, computer);
      SoakFrame(t, frame);
      if (HasFatalFailure()) return;
      if (computers_turn) {
        ++computer_frames;
        ASSERT_EQ(SideHealth(t.game, computer), computer_health) << "the computer struck its own side, frame " << frame;
        if (t.game.Selected) {
          ASSERT_EQ(t.game.Selected->Team, computer) << "the person selected on the computer's turn, frame " << frame;
        }
      }
      if (t.game.Turn > kRed && won_at < 0) {
        won_at = local;
        ++victories;
        computer_wins += t.game.Turn - 2 == computer;
      }
      if (won_at >= 0 && local > won_at + 60) break;
    }
  }
  EXPECT_GE(victories, 2);
  EXPECT_GT(computer_frames, 1000);
  std::printf("soak against the computer: %d frames (%d on its turns), %d games won, %d by the computer\n", frame,
              computer_frames, victories, computer_wins);
}

INSTANTIATE_TEST_SUITE_P(Soak, SoakAgainst, ::testing::Values(TLevel::Normal, TLevel::Easy),
                         [](const auto& param) { return param.param == TLevel::Easy ? "Easy" : "Normal"; });

}  // namespace
}  // namespace brindlemark
