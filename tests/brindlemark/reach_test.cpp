// The reach search (CalcPaths) and the drawing of reach markers and routes (TNode::Render).
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "brindlemark/game.h"
#include "support.h"

namespace brindlemark {
namespace {

using test::Put;
using test::ReachCount;

// The route from the unit to (x, y), unit's tile first.
std::vector<std::pair<int, int>> Route(const TUnit& unit, int x, int y) {
  std::vector<std::pair<int, int>> route;
  // The walk goes from the far tile back to the root through Parent, and inserting at the front
  // turns it round. A tile out of reach has a null node and gives an empty route. The size is the
  // number of steps plus one.
  for (NodeRef node = unit.Paths[x][y]; node; node = node->Parent) route.insert(route.begin(), {node->Pos->X, node->Pos->Y});
  return route;
}

using Tiles = std::vector<std::pair<int, int>>;

// On open land four steps reach 4 + 8 + 12 + 16 = 40 tiles. Several shortest routes may lead to
// one tile, and the expected ones fit a search that tries up, right, down, left and keeps the
// first route found. A change of that order keeps the count but breaks these routes.
TEST(CalcPaths, WorkedExampleOnOpenLand) {
  Game game;
  const UnitRef unit = Put(game, 0, 0, 5, 5);
  CalcPaths(game);
  EXPECT_EQ(ReachCount(*unit), 40);
  EXPECT_EQ(Route(*unit, 6, 4), (Tiles{{5, 5}, {5, 4}, {6, 4}}));  // up, then right
  EXPECT_EQ(Route(*unit, 4, 4), (Tiles{{5, 5}, {5, 4}, {4, 4}}));  // up, then left
  EXPECT_EQ(Route(*unit, 6, 6), (Tiles{{5, 5}, {6, 5}, {6, 6}}));  // right, then down
  EXPECT_EQ(Route(*unit, 4, 6), (Tiles{{5, 5}, {5, 6}, {4, 6}}));  // down, then left
  EXPECT_EQ(Route(*unit, 7, 7), (Tiles{{5, 5}, {6, 5}, {7, 5}, {7, 6}, {7, 7}}));
  EXPECT_EQ(Route(*unit, 5, 1).size(), 5u);
  // The unit's own tile, and anything five steps away, are out of reach.
  EXPECT_EQ(unit->Paths[5][5], nullptr);
  EXPECT_EQ(unit->Paths[5][0], nullptr);
  EXPECT_EQ(unit->Paths[8][7], nullptr);
  EXPECT_EQ(unit->Paths[10][5], nullptr);
}

TEST(CalcPaths, EveryNodeIsAShortestRouteOfOrthogonalSteps) {
  Game game;
  for (int r = 0; r < kRows; ++r)
    if (r != 6) game.Terrain[8][r] = 1;  // a wall with one gap, which bends the routes
  const UnitRef unit = Put(game, 1, 2, 7, 5);
  CalcPaths(game);
  for (int x = 0; x < kColumns; ++x) {
    for (int y = 0; y < kRows; ++y) {
      const Tiles route = Route(*unit, x, y);
      if (route.empty()) continue;
      ASSERT_EQ(route.front(), (std::pair{7, 5}));
      // The unit's own tile has no node, so a route that exists has at least one step, which is
      // two tiles, and at most four steps, which is five.
      ASSERT_GE(route.size(), 2u);
      ASSERT_LE(route.size(), 5u);
      for (std::size_t i = 1; i < route.size(); ++i) {
        // The two differences must add up to 1, which rules out both a diagonal step (2) and a
        // repeated tile (0).
        ASSERT_EQ(std::abs(route[i].first - route[i - 1].first) + std::abs(route[i].second - route[i - 1].second), 1);
        ASSERT_EQ(game.Terrain[route[i].first][route[i].second], 0);
      }
      // No route can be shorter than the distance along the grid; round the wall it may be longer.
      ASSERT_GE(route.size() - 1, static_cast<std::size_t>(std::abs(x - 7) + std::abs(y - 5)));
    }
  }
  // (9, 5) is two columns away, but the water at (8, 5) forces the way through row 6: four steps,
  // the most a unit has.
  EXPECT_EQ(Route(*unit, 9, 5), (Tiles{{7, 5}, {7, 6}, {8, 6}, {9, 6}, {9, 5}}));  // through the gap
  EXPECT_NE(unit->Paths[10][6], nullptr);
  EXPECT_EQ(unit->Paths[9][4], nullptr);  // three steps as the crow flies, five through the gap
  EXPECT_EQ(unit->Paths[8][5], nullptr);  // water
}

// Water and units must block alike, also when mixed, and in a corner the two missing neighbours
// must not count as ways out.
TEST(CalcPaths, BlockedOnAllSidesReachesNothing) {
  struct Case {
    const char* name;
    int x, y;
    Tiles water, units;
  };
  const Case cases[] = {
      {"water all round", 10, 10, {{10, 9}, {11, 10}, {10, 11}, {9, 10}}, {}},
      {"units all round", 10, 10, {}, {{10, 9}, {11, 10}, {10, 11}, {9, 10}}},
      {"corner, water and a unit", 0, 0, {{1, 0}}, {{0, 1}}},
      {"bottom-right corner", 31, 19, {{30, 19}, {31, 18}}, {}},
  };
  for (const Case& c : cases) {
    Game game;
    for (const auto& [x, y] : c.water) game.Terrain[x][y] = 1;
    for (const auto& [x, y] : c.units) Put(game, 1, 0, x, y);
    const UnitRef unit = Put(game, 0, 0, c.x, c.y);
    CalcPaths(game);
    EXPECT_EQ(ReachCount(*unit), 0) << c.name;
  }
}

// The counts are the 40 tiles of open land less those that fall off the field. At (0, 10) the
// columns to the left would hold 7 + 5 + 3 + 1 = 16, leaving 24. At (1, 1) each near edge cuts off
// 9 and one tile is cut by both, so 40 - 17 = 23.
TEST(CalcPaths, EdgesNeverGiveNodesOffTheFieldOrDiagonalNeighbours) {
  struct Case {
    int x, y, reach;
  };
  // Tiles within four steps that lie on the battlefield.
  const Case cases[] = {{0, 0, 14}, {31, 19, 14}, {0, 10, 24}, {31, 10, 24}, {10, 0, 24}, {10, 19, 24},
                        {1, 1, 23}, {30, 1, 23}};
  for (const Case& c : cases) {
    Game game;
    const UnitRef unit = Put(game, 0, 0, c.x, c.y);
    CalcPaths(game);
    EXPECT_EQ(ReachCount(*unit), c.reach) << c.x << "," << c.y;
  }
  // Row 1: the right neighbour is (X + 1, 1); column 1: the lower neighbour is (1, Y + 1).
  Game game;
  // The two units stand 15 steps apart, so neither can get in the other's way.
  const UnitRef a = Put(game, 0, 0, 5, 1);
  const UnitRef b = Put(game, 0, 0, 1, 12);
  CalcPaths(game);
  EXPECT_EQ(Route(*a, 6, 1), (Tiles{{5, 1}, {6, 1}}));
  EXPECT_EQ(Route(*b, 1, 13), (Tiles{{1, 12}, {1, 13}}));
}

TEST(CalcPaths, AUnitInAGapClosesItForBothSides) {
  Game game;
  for (int r = 0; r < kRows; ++r)
    if (r != 10) game.Terrain[12][r] = 1;
  // This unit is on the same side as the one at (13, 10), so the test shows that a unit's own side
  // cannot pass through it either.
  Put(game, 1, 0, 12, 10);  // Red in the gap
  const UnitRef blue = Put(game, 0, 0, 11, 10);
  const UnitRef red = Put(game, 1, 0, 13, 10);
  CalcPaths(game);
  // Column 12 is included in both loops: the occupied gap itself is no goal, nor is anything
  // beyond it.
  for (int x = 12; x < kColumns; ++x)
    for (int y = 0; y < kRows; ++y) ASSERT_EQ(blue->Paths[x][y], nullptr) << x << "," << y;
  for (int x = 0; x <= 12; ++x)
    for (int y = 0; y < kRows; ++y) ASSERT_EQ(red->Paths[x][y], nullptr) << x << "," << y;
}

TEST(CalcPaths, RecomputingMakesNewNodesWithTheSameReach) {
  Game game;
  const UnitRef a = Put(game, 0, 0, 3, 3);
  Put(game, 1, 1, 4, 5);
  CalcPaths(game);
  const NodeRef before = a->Paths[3][2];
  Tiles routes;
  for (int x = 0; x < kColumns; ++x)
    for (int y = 0; y < kRows; ++y)
      if (a->Paths[x][y]) routes.push_back({x, y});
  CalcPaths(game);
  EXPECT_NE(a->Paths[3][2], before);  // a new tree: the drift starts again
  Tiles again;
  for (int x = 0; x < kColumns; ++x)
    for (int y = 0; y < kRows; ++y)
      if (a->Paths[x][y]) again.push_back({x, y});
  EXPECT_EQ(routes, again);
  // The other unit's tile is only three steps from (3, 3), so it is missing because it is
  // occupied, not because it is too far.
  EXPECT_EQ(a->Paths[4][5], nullptr);
}

// --- Rendering of nodes ---

NodeRef Chain(const Tiles& tiles) {
  // The first tile is created with a null parent and becomes the root; the node returned is the
  // last tile, the end of the route.
  NodeRef node;
  for (const auto& [x, y] : tiles) node = TNode::Create(node, x, y);
  return node;
}

TEST(NodeRender, MarkerOnlyLeavesAnimAndColour) {
  test::Table t;
  const NodeRef node = Chain({{2, 2}, {2, 3}});
  t.list.set_colour(80, 100, 200);
  // With false only this node is drawn, not its parent, hence one command. The offsets are added
  // to the tile's place in pixels: 2 * 32 = 64 and 3 * 32 = 96.
  node->Render(t.game, t.list, false, -10, -20);
  ASSERT_EQ(t.list.commands().size(), 1u);
  const auto& marker = t.list.commands()[0];
  EXPECT_EQ(marker.image, t.game.Pictures.SelectionImage.id);
  EXPECT_EQ(marker.x, -10 + 64);
  EXPECT_EQ(marker.y, -20 + 96);
  EXPECT_FLOAT_EQ(marker.alpha, 0.5f);
  EXPECT_EQ(marker.colour, (platform::Rgb{80, 100, 200}));
  EXPECT_EQ(node->Anim, 0);
  EXPECT_EQ(t.list.colour(), (platform::Rgb{80, 100, 200}));
  EXPECT_EQ(t.list.alpha(), 1);
}

TEST(NodeRender, RouteDrawsMarkersBackToTheRootThenReflectionsForward) {
  test::Table t;
  const NodeRef node = Chain({{1, 1}, {2, 1}, {2, 2}});
  t.list.set_colour(255, 255, 255);
  node->Render(t.game, t.list, true, 0, 0);
  const auto& cmds = t.list.commands();
  ASSERT_EQ(cmds.size(), 6u);
  // These are the tiles from the end back to the root, (2, 2), (2, 1), (1, 1), times 32.
  const float marker_x[] = {64, 64, 32};
  const float marker_y[] = {64, 32, 32};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(cmds[i].image, t.game.Pictures.SelectionImage.id);
    EXPECT_EQ(cmds[i].x, marker_x[i]);
    EXPECT_EQ(cmds[i].y, marker_y[i]);
    EXPECT_FLOAT_EQ(cmds[i].alpha, 0.5f);
  }
  for (int i = 3; i < 6; ++i) {
    // The reflections run the other way: i = 3 reads entry 2, the root, and i = 5 reads entry 0,
    // the end.
    const float px = marker_x[5 - i];
    const float py = marker_y[5 - i];
    EXPECT_EQ(cmds[i].kind, platform::DrawKind::Tile);
    EXPECT_EQ(cmds[i].image, t.game.Pictures.ReflectionImage.id);
    EXPECT_EQ(cmds[i].x, px - 63);  // a new node is first drawn with phase -63
    EXPECT_EQ(cmds[i].y, py - 63);
    EXPECT_FLOAT_EQ(cmds[i].alpha, 0.2f);
    EXPECT_EQ(cmds[i].colour, (platform::Rgb{255, 255, 255}));
    // The picture starts 63 pixels up and left of its tile, so the clip keeps it inside: 2 pixels
    // off each side of 32 leave 28.
    EXPECT_EQ(cmds[i].clip, (platform::ClipRect{px + 2, py + 2, 28, 28}));
  }
  // Clip and alpha must be put back, or whatever is drawn next would be cut off or faint.
  EXPECT_EQ(t.list.clip(), (platform::ClipRect{0, 0, 640, 400}));
  EXPECT_EQ(t.list.alpha(), 1);
}

TEST(NodeRender, DriftRepeatsEverySixtyFourFrames) {
  test::Table t;
  const NodeRef node = Chain({{1, 1}, {1, 2}});
  std::vector<int> phases;
  for (int frame = 0; frame < 64 + 64; ++frame) {
    node->Render(t.game, t.list, true, 0, 0);
    phases.push_back(node->Anim);
    ASSERT_GE(node->Anim, -64);
    ASSERT_LE(node->Anim, -1);
    // One call on the end node moves the whole route on by one, so its reflections drift in step.
    ASSERT_EQ(node->Parent->Anim, node->Anim);
  }
  // A new node has Anim 0, which becomes -63 at its first drawing; 62 more frames bring it to -1,
  // and the next gives -64 instead of 0.
  EXPECT_EQ(phases[0], -63);
  EXPECT_EQ(phases[62], -1);
  EXPECT_EQ(phases[63], -64);  // the 64th frame goes from -1 to -64
  for (int i = 0; i < 64; ++i) ASSERT_EQ(phases[i], phases[i + 64]);
}

}  // namespace
}  // namespace brindlemark
