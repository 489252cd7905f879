// The computer general's choices on small crafted positions: kills in reach, prey its kind beats, tiles out
// of a stronger enemy's way, and never a strike on its own side.
#include <gtest/gtest.h>

#include <cstdlib>

#include "brindlemark/game.h"
#include "brindlemark/tactics.h"
#include "support.h"

namespace brindlemark {
namespace {

using test::kArchers;
using test::kRiders;
using test::kSpearmen;
using test::Lay;

struct Wound {
  int x, y, health;
};

// The computer plays Blue, the lower-case letters; the action it takes first is expected.
struct ChoiceCase {
  const char* name;
  std::vector<std::string> rows;
  std::vector<Wound> wounds;
  int unit_x, unit_y;      // the unit that acts
  int end_x, end_y;        // where it ends its walk
  int target_x, target_y;  // the enemy it strikes
};

std::ostream& operator<<(std::ostream& out, const ChoiceCase& c) { return out << c.name; }

class Choice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(Choice, FirstActionOfTheTurn) {
  const ChoiceCase& c = GetParam();
  Game game;
  Lay(game, c.rows, kBlue);
  for (const Wound& w : c.wounds) game.Units[w.x][w.y]->Health = w.health;
  const std::optional<TAction> action = ChooseAction(game, kBlue, {});
  ASSERT_TRUE(action.has_value());
  EXPECT_EQ(action->Unit, game.Units[c.unit_x][c.unit_y]);
  EXPECT_EQ(action->X, c.end_x);
  EXPECT_EQ(action->Y, c.end_y);
  EXPECT_EQ(action->Target, game.Units[c.target_x][c.target_y]);
  EXPECT_GT(action->Gain, 0);
}

// Each kind between prey it beats and an enemy of its own kind, one on either side: it strikes the prey.
std::vector<ChoiceCase> PreyCases() {
  std::vector<ChoiceCase> cases;
  const std::string ours = "sra";
  const std::string theirs = "SRA";
  const char* names[3][2] = {{"spearmen strike riders, left", "spearmen strike riders, right"},
                             {"riders strike archers, left", "riders strike archers, right"},
                             {"archers strike spearmen, left", "archers strike spearmen, right"}};
  for (int kind = 0; kind < 3; ++kind) {
    const char prey = theirs[static_cast<std::size_t>((kind + 1) % 3)];
    const char same = theirs[static_cast<std::size_t>(kind)];
    for (const bool prey_left : {true, false}) {
      std::string row = "~X.u.Y~";
      row[1] = prey_left ? prey : same;
      row[3] = ours[static_cast<std::size_t>(kind)];
      row[5] = prey_left ? same : prey;
      cases.push_back({names[kind][prey_left ? 0 : 1], {"~~~~~~~", row, "~~~~~~~"}, {}, 3, 1,
                       prey_left ? 2 : 4, 1, prey_left ? 1 : 5, 1});
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(PreyItsKindBeats, Choice, ::testing::ValuesIn(PreyCases()));

INSTANTIATE_TEST_SUITE_P(
    Positions, Choice,
    ::testing::Values(
        // A rider worn down to 20 falls to any spearmen's strike: the spearmen walk three tiles to finish it
        // rather than strike the fresh spearmen beside them.
        ChoiceCase{"a kill three tiles away before a fresh enemy beside it",
                   {"~~~~~~~~",  //
                    "~S.....~",  //
                    "~s...R.~",  //
                    "~......~",  //
                    "~~~~~~~~"},
                   {{5, 2, 20}},
                   1, 2, 4, 2, 5, 2},
        // Of two wounded riders, the one that surely falls.
        ChoiceCase{"the surer kill of two",
                   {"~~~~~~~~~",  //
                    "~R..s..R~",  //
                    "~~~~~~~~~"},
                   {{1, 1, 60}, {7, 1, 40}},
                   4, 1, 6, 1, 7, 1},
        // Riders can strike the archers from (2, 2), beside spearmen that beat them, or from (4, 2), which
        // the walled-in spearmen cannot reach: they take the long way round.
        ChoiceCase{"strikes from the tile a stronger kind cannot reach",
                   {"~~~~~~~",  //
                    "~~S~~~~",  //
                    "~~.A.~~",  //
                    "~~.~.~~",  //
                    "~~r..~~",  //
                    "~~~~~~~"},
                   {},
                   2, 4, 4, 2, 3, 2},
        ChoiceCase{"the same, mirrored",
                   {"~~~~~~~",  //
                    "~~~~S~~",  //
                    "~~.A.~~",  //
                    "~~.~.~~",  //
                    "~~..r~~",  //
                    "~~~~~~~"},
                   {},
                   4, 4, 2, 2, 3, 2}));

TEST(Tactics, StepsBackOutOfAStrongerKindsReachRatherThanCloseIn) {
  // Riders five tiles from spearmen in a lane: the spearmen can strike them next turn. The riders could walk up
  // and strike first, for half damage, or step back out of reach.
  Game game;
  Lay(game, {"~~~~~~~~~~~~~~", "~......r....S~", "~~~~~~~~~~~~~~"}, kBlue);
  const std::optional<TAction> action = ChooseAction(game, kBlue, {});
  ASSERT_TRUE(action.has_value());
  EXPECT_EQ(action->Target, nullptr);
  EXPECT_LE(action->X, 6) << "still within five tiles of the spearmen";
}

TEST(Tactics, ClosesInOnceAStandoffHasOutlastedItsPatience) {
  // The riders and spearmen above. While its patience lasts it keeps out of reach; once quiet turns have
  // outlasted it, the spearmen's threat counts for less and then nothing, and the riders close in.
  Game game;
  Lay(game, {"~~~~~~~~~~~~~~", "~......r....S~", "~~~~~~~~~~~~~~"}, kBlue);
  for (int quiet = 0; quiet < kPatientTurns; ++quiet) {
    EXPECT_EQ(Caution(quiet), 1.0);
    const std::optional<TAction> action = ChooseAction(game, kBlue, {}, quiet);
    ASSERT_TRUE(action.has_value());
    EXPECT_LE(action->X, 6) << quiet << " quiet turns";
  }
  EXPECT_LT(Caution(kPatientTurns), 1.0);
  const int reckless = kPatientTurns + static_cast<int>(1 / kCautionStep);
  EXPECT_EQ(Caution(reckless), 0.0);
  EXPECT_EQ(Caution(reckless + 100), 0.0);
  const std::optional<TAction> action = ChooseAction(game, kBlue, {}, reckless);
  ASSERT_TRUE(action.has_value());
  EXPECT_GT(action->X, 7) << "walks toward the spearmen";
}

TEST(Tactics, NeverStrikesItsOwnSide) {
  // Wounded friends on every side and an enemy out of reach: nothing to strike.
  Game game;
  Lay(game, {"~~~~~~~~~~~~~", "~.s.~~~~~~~~~", "~srs.......A~", "~.s.~~~~~~~~~", "~~~~~~~~~~~~~"}, kBlue);
  for (const auto& [x, y] : {std::pair{2, 1}, std::pair{1, 2}, std::pair{3, 2}, std::pair{2, 3}})
    game.Units[x][y]->Health = 5;
  std::vector<UnitRef> done;
  while (const std::optional<TAction> action = ChooseAction(game, kBlue, done)) {
    EXPECT_EQ(action->Target, nullptr);
    done.push_back(action->Unit);
  }
}

TEST(Tactics, NothingWorthDoingEndsTheTurn) {
  // Every unit has acted, or may not: no action.
  Game game;
  Lay(game, {"~~~~~~", "~s.S.~", "~~~~~~"}, kBlue);
  game.Units[1][1]->Moved = 1;
  EXPECT_FALSE(ChooseAction(game, kBlue, {}).has_value());
  game.Units[1][1]->Moved = 0;
  EXPECT_FALSE(ChooseAction(game, kBlue, {game.Units[1][1]}).has_value());
  EXPECT_TRUE(ChooseAction(game, kBlue, {}).has_value());
}

TEST(Tactics, TheSamePositionGivesTheSameAction) {
  Game a;
  Game b;
  const std::vector<std::string> rows = {"~~~~~~~~~~", "~s..r...S~", "~..a..R..~", "~S...A...~", "~~~~~~~~~~"};
  Lay(a, rows, kBlue);
  Lay(b, rows, kBlue);
  std::vector<UnitRef> done_a, done_b;
  for (int i = 0; i < 3; ++i) {
    const auto x = ChooseAction(a, kBlue, done_a);
    const auto y = ChooseAction(b, kBlue, done_b);
    ASSERT_EQ(x.has_value(), y.has_value());
    if (!x) break;
    EXPECT_EQ(x->Unit->Pos->X, y->Unit->Pos->X);
    EXPECT_EQ(x->Unit->Pos->Y, y->Unit->Pos->Y);
    EXPECT_EQ(x->X, y->X);
    EXPECT_EQ(x->Y, y->Y);
    EXPECT_EQ(x->Target != nullptr, y->Target != nullptr);
    EXPECT_EQ(x->Gain, y->Gain);
    done_a.push_back(x->Unit);
    done_b.push_back(y->Unit);
  }
}

// A beginner's mistakes where the general would make none: it walks the riders up to the spearmen that beat
// them and strikes, where the general steps back; it strikes the enemy it meets first rather than the prey its
// kind beats; it walks into reach heedless of the stronger kind; and it never strikes its own side.
TEST(Beginner, StrikesWhatItMeetsAndWalksStraightAtTheEnemy) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    int end_x, end_y;        // where the first unit to act ends its walk
    int target_x, target_y;  // whom it strikes; -1 for no one
  };
  const Case cases[] = {
      {"into the stronger kind's reach", {"~~~~~~~~~~~~~~", "~......r....S~", "~~~~~~~~~~~~~~"}, 11, 1, 12, 1},
      {"the first enemy met, not the prey", {"~~~~~~", "~.S.~~", "~.s.~~", "~.R.~~", "~~~~~~"}, 2, 2, 2, 1},
      {"straight at a far enemy", {"~~~~~~~~~~~~~~~~~~~~", "~s................A~", "~~~~~~~~~~~~~~~~~~~~"}, 5, 1,
       -1, -1},
      {"never its own wounded beside it", {"~~~~~~~~~", "~sa...A.~", "~~~~~~~~~"}, 5, 1, 6, 1},
  };
  for (const Case& c : cases) {
    Game game;
    Lay(game, c.rows, kBlue);
    for (const auto& column : game.Units)
      for (const UnitRef& unit : column)
        if (unit && unit->Team == kBlue) unit->Health = 10;
    const std::optional<TAction> action = ChooseBeginnersAction(game, kBlue, {});
    ASSERT_TRUE(action.has_value()) << c.name;
    EXPECT_EQ(action->X, c.end_x) << c.name;
    EXPECT_EQ(action->Y, c.end_y) << c.name;
    EXPECT_EQ(action->Target, c.target_x < 0 ? nullptr : game.Units[c.target_x][c.target_y]) << c.name;
  }
}

struct BlowCase {
  int attacker, target, health;
  double damage, fell;
};

class Blow : public ::testing::TestWithParam<BlowCase> {};

// Damage is uniform in [30, 40) times the kinds' multiplier; a target falls when less than 1 health is left.
TEST_P(Blow, AverageOfTheDamageRule) {
  const BlowCase& c = GetParam();
  const TBlow blow = ExpectedBlow(c.attacker, c.target, c.health);
  EXPECT_NEAR(blow.Damage, c.damage, 1e-9);
  EXPECT_NEAR(blow.Fell, c.fell, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Tactics, Blow,
                         ::testing::Values(BlowCase{kSpearmen, kSpearmen, 100, 35, 0},   // same kind, fresh
                                           BlowCase{kSpearmen, kRiders, 100, 52.5, 0},   // a kind it beats
                                           BlowCase{kSpearmen, kArchers, 100, 17.5, 0},  // a kind that beats it
                                           BlowCase{kRiders, kRiders, 30, 30, 1},        // always falls
                                           BlowCase{kRiders, kRiders, 41, 35, 0},        // never falls
                                           // Falls when the damage is above 34, 6 times in 10.
                                           BlowCase{kArchers, kArchers, 35, 33.75, 0.6}));

}  // namespace
}  // namespace brindlemark
