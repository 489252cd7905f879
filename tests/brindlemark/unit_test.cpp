// Units: creation, the move and its walk of 1 + 8n frames, the strike with its damage by kinds, and the
// drawing of a unit with its health label.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "brindlemark/draw.h"
#include "brindlemark/game.h"
#include "support.h"

namespace brindlemark {
namespace {

using test::Put;
using test::ScriptedRandom;

TEST(UnitCreate, StartsAtRestWithFullHealth) {
  const UnitRef unit = TUnit::Create(1, 2, 7, 9);
  EXPECT_EQ(unit->Team, 1);
  EXPECT_EQ(unit->Char, 2);
  EXPECT_EQ(unit->Health, 100);
  EXPECT_EQ(unit->Pos->X, 7);
  EXPECT_EQ(unit->Pos->Y, 9);
  EXPECT_EQ(unit->SPos->X, 224);
  EXPECT_EQ(unit->SPos->Y, 288);
  EXPECT_EQ(unit->Range, 4);
  EXPECT_EQ(unit->Moved, 0);
  EXPECT_EQ(unit->Attacked, 0);
  EXPECT_EQ(unit->Path, nullptr);
  EXPECT_EQ(unit->Node, nullptr);
}

TEST(UnitMove, UnitsGridFollowsAtOnceAndEveryReachIsRebuilt) {
  Game game;
  const UnitRef unit = Put(game, 0, 1, 5, 5);
  const UnitRef other = Put(game, 1, 0, 9, 5);
  CalcPaths(game);
  const NodeRef destination = unit->Paths[7][5];
  const NodeRef others_old = other->Paths[8][5];
  const PointRef old_pos = unit->Pos;
  unit->Attacked = 0;
  unit->Move(game, 7, 5);
  EXPECT_EQ(game.Units[5][5], nullptr);
  EXPECT_EQ(game.Units[7][5], unit);
  EXPECT_EQ(unit->Pos->X, 7);
  EXPECT_NE(unit->Pos, old_pos);  // a new point; the old one is untouched
  EXPECT_EQ(old_pos->X, 5);
  EXPECT_EQ(unit->Path, destination);
  EXPECT_EQ(unit->SPos->X, 160);  // the walk has not begun
  EXPECT_EQ(unit->Moved, 1);
  EXPECT_EQ(unit->Attacked, 0);
  EXPECT_NE(other->Paths[8][5], others_old);
  EXPECT_EQ(unit->Paths[7][5], nullptr);
  EXPECT_NE(unit->Paths[5][5], nullptr);  // its old tile is free now
}

TEST(UnitMove, SurvivesWhenTheGridHeldTheOnlyOtherReference) {
  Game game;
  Put(game, 0, 0, 2, 2);
  CalcPaths(game);
  game.Units[2][2]->Move(game, 2, 4);
  ASSERT_NE(game.Units[2][4], nullptr);
  EXPECT_EQ(game.Units[2][4]->Pos->Y, 4);
}

TEST(UnitUpdate, AtRestChangesNothing) {
  const UnitRef unit = TUnit::Create(0, 0, 3, 3);
  for (int i = 0; i < 5; ++i) unit->Update();
  EXPECT_EQ(unit->SPos->X, 96);
  EXPECT_EQ(unit->SPos->Y, 96);
}

// Frames until Path and Node are both null again, checking every step along the way.
int WalkFrames(TUnit& unit) {
  int calls = 0;
  int last_x = unit.SPos->X;
  int last_y = unit.SPos->Y;
  while (unit.Path || unit.Node) {
    unit.Update();
    ++calls;
    const int moved = std::abs(unit.SPos->X - last_x) + std::abs(unit.SPos->Y - last_y);
    EXPECT_TRUE(moved == 0 || moved == 4) << "call " << calls;
    if (calls == 1) {
      EXPECT_EQ(moved, 0) << "the first node is the tile the unit stands on";
    }
    last_x = unit.SPos->X;
    last_y = unit.SPos->Y;
    if (calls > 100) break;
  }
  return calls;
}

TEST(UnitUpdate, ARouteOfNStepsIsWalkedInOnePlusEightNCalls) {
  const std::pair<int, int> destinations[] = {{6, 5}, {6, 4}, {7, 6}, {5, 1}, {3, 3}};
  for (const auto& [x, y] : destinations) {
    Game game;
    const UnitRef unit = Put(game, 0, 0, 5, 5);
    CalcPaths(game);
    const int steps = std::abs(x - 5) + std::abs(y - 5);
    unit->Move(game, x, y);
    EXPECT_EQ(WalkFrames(*unit), 1 + 8 * steps) << x << "," << y;
    EXPECT_EQ(unit->SPos->X, 32 * x);
    EXPECT_EQ(unit->SPos->Y, 32 * y);
    unit->Update();
    EXPECT_EQ(unit->SPos->X, 32 * x);
  }
}

// The walk as the game runs it: the move's own frame takes the unit's tile and moves nothing, then each frame
// steps 4 pixels, so a route of n steps ends at rest on the frame 1 + 8n, counted from the click's.
TEST(UnitWalk, OneStepOfFourPixelsPerFrameThroughWholeFrames) {
  const std::pair<int, int> destinations[] = {{6, 5}, {6, 4}, {3, 3}, {5, 1}};
  for (const auto& [x, y] : destinations) {
    test::Table t;
    const UnitRef unit = Put(t.game, kBlue, 0, 5, 5);
    CalcPaths(t.game);
    t.game.Selected = unit;
    t.PointAt(x, y);
    t.Click(platform::kMouseLeft);
    const int steps = std::abs(x - 5) + std::abs(y - 5);
    for (int frame = 1; frame <= 1 + 8 * steps + 2; ++frame) {
      t.Frame();
      const int walked = std::abs(unit->SPos->X - 5 * kTileSize) + std::abs(unit->SPos->Y - 5 * kTileSize);
      ASSERT_EQ(walked, std::min(4 * (frame - 1), kTileSize * steps)) << x << "," << y << " frame " << frame;
      const bool walking = unit->Path || unit->Node;
      ASSERT_EQ(walking, frame < 1 + 8 * steps) << x << "," << y << " frame " << frame;
    }
    EXPECT_EQ(unit->SPos->X, kTileSize * x);
    EXPECT_EQ(unit->SPos->Y, kTileSize * y);
  }
}

TEST(UnitUpdate, WalkFollowsTheRouteTileByTile) {
  Game game;
  const UnitRef unit = Put(game, 0, 0, 5, 5);
  CalcPaths(game);
  unit->Move(game, 7, 7);  // (5,5) (6,5) (7,5) (7,6) (7,7)
  std::vector<std::pair<int, int>> corners;
  for (int i = 0; i < 33; ++i) {
    unit->Update();
    if (unit->SPos->X % 32 == 0 && unit->SPos->Y % 32 == 0) {
      const std::pair<int, int> tile{unit->SPos->X / 32, unit->SPos->Y / 32};
      if (corners.empty() || corners.back() != tile) corners.push_back(tile);
    }
  }
  EXPECT_EQ(corners, (std::vector<std::pair<int, int>>{{5, 5}, {6, 5}, {7, 5}, {7, 6}, {7, 7}}));
}

TEST(UnitUpdate, ASecondMoveMidWalkFinishesTheStepThenHeadsForTheNewRoute) {
  Game game;
  const UnitRef unit = Put(game, 0, 0, 5, 5);
  CalcPaths(game);
  unit->Move(game, 5, 1);
  for (int i = 0; i < 12; ++i) unit->Update();  // halfway from (5, 4) to (5, 3)
  EXPECT_EQ(unit->SPos->Y, 32 * 4 - 12);
  unit->Moved = 0;
  unit->Move(game, 8, 1);  // from its grid tile (5, 1)
  int calls = 0;
  while ((unit->Path || unit->Node) && calls < 200) {
    unit->Update();
    ++calls;
  }
  EXPECT_EQ(unit->SPos->X, 32 * 8);
  EXPECT_EQ(unit->SPos->Y, 32 * 1);
  // 5 calls to finish the step to (5, 3), 16 from there to the new route's first node (5, 1), then 3 steps of 8.
  EXPECT_EQ(calls, 5 + 16 + 24);
}

// --- Strikes ---

// One strike from full health with the damage draw r; sparks' draws left at 0.
int HealthAfter(int attacker_kind, int target_kind, double r, int health = 100) {
  Game game;
  ScriptedRandom random{r};
  const UnitRef attacker = Put(game, 0, attacker_kind, 4, 4);
  const UnitRef target = Put(game, 1, target_kind, 4, 5);
  target->Health = health;
  attacker->Attack(game, random, *target);
  return target->Health;
}

TEST(UnitAttack, KindTable) {
  // multiplier[a][t], from the damage at r = 0 (30 points) and r just under 10.
  const double multiplier[3][3] = {{1, 1.5, 0.5}, {0.5, 1, 1.5}, {1.5, 0.5, 1}};
  for (int a = 0; a < 3; ++a) {
    for (int t = 0; t < 3; ++t) {
      EXPECT_EQ(HealthAfter(a, t, 0), static_cast<int>(100 - 30 * multiplier[a][t])) << a << " on " << t;
      EXPECT_EQ(HealthAfter(a, t, 9.999), static_cast<int>(100 - 39.999 * multiplier[a][t])) << a << " on " << t;
    }
  }
}

TEST(UnitAttack, DamageRangesFromFullHealth) {
  struct Case {
    int attacker, target, low, high;
  };
  const Case cases[] = {{1, 1, 60, 70}, {0, 1, 40, 55}, {2, 0, 40, 55}, {1, 0, 80, 85}, {0, 2, 80, 85}};
  for (const Case& c : cases) {
    EXPECT_EQ(HealthAfter(c.attacker, c.target, 0), c.high);
    EXPECT_EQ(HealthAfter(c.attacker, c.target, 9.9999), c.low);
    for (double r = 0; r < 10; r += 0.37) {
      const int health = HealthAfter(c.attacker, c.target, r);
      ASSERT_GE(health, c.low);
      ASSERT_LE(health, c.high);
    }
  }
  // Truncation toward zero of the health in double: 100 - 31.5 = 68.5 gives 68.
  EXPECT_EQ(HealthAfter(1, 1, 1.5), 68);
}

TEST(UnitAttack, LowHealthAlwaysFallsToZeroNeverBelow) {
  struct Case {
    int attacker, target, health;
  };
  const Case cases[] = {{0, 2, 15}, {1, 1, 30}, {0, 1, 45}, {0, 1, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(HealthAfter(c.attacker, c.target, 0, c.health), 0);
    EXPECT_EQ(HealthAfter(c.attacker, c.target, 9.99, c.health), 0);
  }
  EXPECT_EQ(HealthAfter(0, 2, 0, 16), 1);
}

TEST(UnitAttack, FlagsSparksAndTheirDraws) {
  Game game;
  ScriptedRandom random{5};
  // Spark 0: vy -1, vx 1, v 31.9, u 0.5; the rest draw zeros.
  for (double draw : {-1.0, 1.0, 31.9, 0.5}) random.push(draw);
  const UnitRef attacker = Put(game, 0, 0, 4, 4);
  const UnitRef target = Put(game, 1, 0, 5, 4);
  attacker->Attack(game, random, *target);
  EXPECT_EQ(attacker->Moved, 1);
  EXPECT_EQ(attacker->Attacked, 1);
  EXPECT_EQ(target->Health, 65);
  EXPECT_EQ(game.Units[5][4], target);
  ASSERT_EQ(game.Particles.size(), 50u);
  const auto& first = *game.Particles.front();
  EXPECT_EQ(first.Pos->X, 160);  // 160 + 0.5
  EXPECT_EQ(first.Pos->Y, 159);  // 128 + 31.9
  EXPECT_EQ(first.Vel->X, 1);
  EXPECT_EQ(first.Vel->Y, -1);
  for (const auto& spark : game.Particles) {
    EXPECT_EQ(spark->R, 200);
    EXPECT_EQ(spark->G, 100);
    EXPECT_EQ(spark->B, 80);
  }
  const auto& calls = random.calls();
  ASSERT_EQ(calls.size(), 1u + 50 * 4);
  EXPECT_EQ(calls[0], "real 10");
  EXPECT_EQ(calls[1], "integer -1 1");
  EXPECT_EQ(calls[2], "integer -1 1");
  EXPECT_EQ(calls[3], "real 32");
  EXPECT_EQ(calls[4], "real 32");
}

TEST(UnitAttack, AFallenTargetThrowsBlackSparksAndStaysInTheGrid) {
  Game game;
  ScriptedRandom random;
  const UnitRef attacker = Put(game, 0, 0, 4, 4);
  const UnitRef target = Put(game, 1, 1, 4, 3);
  target->Health = 20;
  attacker->Attack(game, random, *target);
  EXPECT_EQ(target->Health, 0);
  EXPECT_EQ(game.Units[4][3], target);
  for (const auto& spark : game.Particles) {
    ASSERT_EQ(spark->R + spark->G + spark->B, 0);
    ASSERT_GE(spark->Pos->X, 128);
    ASSERT_LT(spark->Pos->X, 160);
  }
}

// --- Drawing ---

TEST(UnitRender, PictureThenOutlinedLabelCentredAboveInTeamColour) {
  struct Case {
    int team, health, label_dx;
    platform::Rgb colour;
  };
  const Case cases[] = {{0, 100, 4, {80, 100, 200}}, {1, 55, 8, {200, 100, 80}}, {1, 7, 12, {200, 100, 80}}};
  for (const Case& c : cases) {
    test::Table t;
    const UnitRef unit = Put(t.game, c.team, 2, 3, 2);
    unit->Health = c.health;
    unit->Render(t.game, t.list, -40, 10);
    const auto& cmds = t.list.commands();
    ASSERT_EQ(cmds.size(), 10u);
    EXPECT_EQ(cmds[0].image, t.game.Pictures.UnitImage.id);
    EXPECT_EQ(cmds[0].frame, 2);
    EXPECT_EQ(cmds[0].x, 96 - 40);
    EXPECT_EQ(cmds[0].y, 64 + 10);
    const float lx = 96 - 40 + static_cast<float>(c.label_dx);
    const float ly = 64 + 10 - 8;
    for (int i = 1; i <= 8; ++i) {
      EXPECT_EQ(cmds[i].colour, (platform::Rgb{0, 0, 0}));
      EXPECT_EQ(t.list.text(cmds[i]), std::to_string(c.health));
      EXPECT_NEAR(cmds[i].x, lx, 1.0f);
    }
    EXPECT_EQ(cmds[9].colour, c.colour);
    EXPECT_EQ(cmds[9].x, lx);
    EXPECT_EQ(cmds[9].y, ly);
    EXPECT_EQ(t.list.colour(), (platform::Rgb{255, 255, 255}));
  }
}

// In a battle begun from the start screen each unit stands on its side's base and shows its health on its
// side's tag, so a frame tells the sides apart by more than a colour; an acted unit's base and picture are
// dimmed, its figures are not.
TEST(UnitRender, WithSideMarksEachSideHasItsOwnBaseAndTag) {
  for (const int team : {kBlue, kRed}) {
    for (const bool acted : {false, true}) {
      test::Table t;
      const MenuPictures menu = test::AddTestMenuPictures(t.images);
      t.game.Look = BattleLook{true, true, menu.Sides};
      const UnitRef unit = Put(t.game, team, 1, 3, 2);
      unit->Moved = acted;
      unit->Health = 64;
      unit->Render(t.game, t.list, 0, 0);
      const auto& cmds = t.list.commands();
      ASSERT_EQ(cmds.size(), 4u) << "base, soldier, tag, figures: no rim";
      const platform::Rgb shade = acted ? kActedShade : platform::Rgb{255, 255, 255};
      EXPECT_EQ(cmds[0].image, menu.Sides.id);
      EXPECT_EQ(cmds[0].frame, SideBase(team));
      EXPECT_EQ(cmds[0].y, 64 + kTileSize - kSideMarkHeight) << "under the tile's lower half";
      EXPECT_EQ(cmds[0].colour, shade);
      EXPECT_EQ(cmds[1].image, t.game.Pictures.UnitImage.id);
      EXPECT_EQ(cmds[1].colour, shade);
      EXPECT_EQ(cmds[2].image, menu.Sides.id);
      EXPECT_EQ(cmds[2].frame, SideTag(team));
      EXPECT_EQ(cmds[2].y, 64 - 8) << "behind the figures";
      EXPECT_EQ(t.list.text(cmds[3]), "64");
      EXPECT_EQ(cmds[3].colour, kSideTagText[team]);
    }
  }
  EXPECT_NE(SideBase(kBlue), SideBase(kRed));
  EXPECT_NE(SideTag(kBlue), SideTag(kRed));
}

}  // namespace
}  // namespace brindlemark
