// The drawing of whole frames, read from the recorded draw list: the order of the passes, the tile pass,
// the reach and route display rules, OpponentCount and the status line.
#include <gtest/gtest.h>

#include <cmath>

#include "brindlemark/draw.h"
#include "brindlemark/game.h"
#include "brindlemark/terrain.h"
#include "support.h"

namespace brindlemark {
namespace {

using platform::DrawCommand;
using platform::DrawKind;
using platform::kMouseLeft;
using platform::Rgb;
using test::Put;
using test::ReachCount;

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};

std::vector<DrawCommand> OfImage(const test::Table& t, platform::Image image) {
  std::vector<DrawCommand> found;
  for (const DrawCommand& c : t.list.commands())
    if (c.image == image.id) found.push_back(c);
  return found;
}

int CountColour(const std::vector<DrawCommand>& commands, Rgb colour) {
  int n = 0;
  for (const DrawCommand& c : commands) n += c.colour == colour;
  return n;
}

// Blue at (2, 2) beside a pond at (2, 4), Red at (4, 2); pointer at rest on the top-left.
class Frames : public ::testing::Test {
 protected:
  void SetUp() override {
    t.game.Terrain[2][4] = 1;
    ComputeEdgeFrames(t.game);
    blue = Put(t.game, kBlue, 0, 2, 2);
    red = Put(t.game, kRed, 1, 4, 2);
    CalcPaths(t.game);
  }
  std::vector<DrawCommand> Markers() const { return OfImage(t, t.game.Pictures.SelectionImage); }
  std::vector<DrawCommand> Reflections() const { return OfImage(t, t.game.Pictures.ReflectionImage); }

  test::Table t;
  UnitRef blue, red;
};

TEST_F(Frames, SelectedUnitOnTurnWithThePointerOnItsReachShowsOnlyTheRoute) {
  t.game.Selected = blue;
  t.PointAt(1, 0);  // left, up, up: three steps
  t.Frame();
  ASSERT_NE(t.game.HoverPath, nullptr);
  const auto markers = Markers();
  ASSERT_EQ(markers.size(), 4u);  // the route's four tiles, the unit's own included, nothing else
  EXPECT_EQ(CountColour(markers, kWhite), 4);
  EXPECT_EQ(Reflections().size(), 4u);
  const float route_x[] = {32, 64, 64, 64};  // hovered node first, back to the root
  const float route_y[] = {0, 0, 32, 64};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(markers[i].x, route_x[i]);
    EXPECT_EQ(markers[i].y, route_y[i]);
  }
}

TEST_F(Frames, SelectedUnitOnTurnWithThePointerOffItsReachShowsItAllInItsColour) {
  t.game.Selected = blue;
  t.PointAt(2, 4);  // the pond
  t.Frame();
  EXPECT_EQ(t.game.HoverPath, nullptr);
  const auto markers = Markers();
  EXPECT_EQ(static_cast<int>(markers.size()), ReachCount(*blue));
  EXPECT_EQ(CountColour(markers, kBlueColour), ReachCount(*blue));
  EXPECT_TRUE(Reflections().empty());
}

TEST_F(Frames, SelectedEnemyAlwaysShowsItsWholeReachAndNoRoute) {
  t.game.Selected = red;
  for (const auto& [x, y] : {std::pair{5, 2}, std::pair{2, 4}, std::pair{4, 2}}) {
    t.PointAt(x, y);
    t.Frame();
    EXPECT_EQ(t.game.HoverPath, nullptr);
    const auto markers = Markers();
    EXPECT_EQ(CountColour(markers, kRedColour), ReachCount(*red));
    EXPECT_EQ(static_cast<int>(markers.size()), ReachCount(*red));
    EXPECT_TRUE(Reflections().empty());
  }
}

TEST_F(Frames, PointingAtAnUnmovedUnitShowsItsReachAMovedOneNothing) {
  t.PointAt(4, 2);
  t.Frame();
  EXPECT_EQ(CountColour(Markers(), kRedColour), ReachCount(*red));
  EXPECT_EQ(Markers().size(), static_cast<std::size_t>(ReachCount(*red)));
  red->Moved = 1;
  t.Frame();
  EXPECT_TRUE(Markers().empty());
}

TEST_F(Frames, PointingAtAnotherUnitAddsItsReachToTheSelectedOnes) {
  t.game.Selected = blue;
  t.PointAt(4, 2);  // Red: not in Blue's reach, so Blue's whole reach shows too
  t.Frame();
  const auto markers = Markers();
  EXPECT_EQ(CountColour(markers, kBlueColour), ReachCount(*blue));
  EXPECT_EQ(CountColour(markers, kRedColour), ReachCount(*red));
}

TEST_F(Frames, PointingAtTheSelectedUnitItselfAddsNothing) {
  t.game.Selected = blue;
  t.PointAt(2, 2);
  t.Frame();
  const auto markers = Markers();
  EXPECT_EQ(static_cast<int>(markers.size()), ReachCount(*blue));
  EXPECT_EQ(CountColour(markers, kBlueColour), ReachCount(*blue));
}

TEST_F(Frames, AMovedSelectedUnitShowsNothing) {
  t.game.Selected = blue;
  t.PointAt(2, 1);
  t.Click(kMouseLeft);
  t.Frame();  // moves
  ASSERT_EQ(t.game.Units[2][1], blue);
  t.PointAt(2, 4);
  t.Frame();
  EXPECT_TRUE(Markers().empty());
  EXPECT_TRUE(Reflections().empty());
}

TEST_F(Frames, AfterAVictoryTheSelectedReachStaysAndNoRouteIsShown) {
  t.game.Units[4][2] = nullptr;
  t.game.Selected = blue;
  t.PointAt(1, 0);
  t.Frame();
  t.Frame();
  ASSERT_EQ(t.game.Turn, kBlueWins);
  EXPECT_EQ(t.game.HoverPath, nullptr);
  EXPECT_TRUE(Reflections().empty());
  EXPECT_EQ(CountColour(Markers(), kBlueColour), ReachCount(*blue));
}

TEST_F(Frames, OpponentCountCountsTheSideNotOnTurn) {
  Put(t.game, kRed, 0, 20, 10);
  Put(t.game, kRed, 0, 30, 19);
  t.Frame();
  EXPECT_EQ(t.game.OpponentCount, 3);
  t.Space();
  t.Frame();
  EXPECT_EQ(t.game.OpponentCount, 1);
}

TEST_F(Frames, PassesComeInOrderAndTilesColumnByColumn) {
  t.game.Terrain[6][0] = 1;
  t.game.Terrain[0][19] = 1;
  ComputeEdgeFrames(t.game);
  t.game.Selected = blue;
  for (int k = 0; k < 3; ++k) TParticle::Create(t.game.Particles, 100 + k, 100, 0, 0, 200, 100, 80);
  t.PointAt(2, 1);  // a route of one step
  t.Frame();
  const auto& cmds = t.list.commands();
  ASSERT_EQ(cmds.front().kind, DrawKind::Tile);
  ASSERT_EQ(cmds.front().image, t.game.Pictures.GrassImage.id);

  // The tile pass (with a route under the pointer it draws no markers): every picture lies on a tile no
  // earlier, column by column, than the one before.
  std::size_t i = 1;
  int last_tile = -1;
  for (; i < cmds.size() && cmds[i].image != t.game.Pictures.SelectionImage.id; ++i) {
    ASSERT_NE(cmds[i].kind, DrawKind::Rect);
    if (cmds[i].kind != DrawKind::Image) continue;
    const int tile = static_cast<int>(cmds[i].x) / 32 * kRows + static_cast<int>(cmds[i].y) / 32;
    ASSERT_GE(tile, last_tile) << "command " << i;
    last_tile = tile;
  }
  // Then the route (markers and reflections), then the sparks, then the status line.
  EXPECT_EQ(last_tile, 6 * kRows + 0);  // the water at (6, 0) is the last picture of the pass
  const std::size_t route_start = i;
  for (; i < cmds.size() && cmds[i].kind != DrawKind::Rect; ++i)
    ASSERT_TRUE(cmds[i].image == t.game.Pictures.SelectionImage.id ||
                cmds[i].image == t.game.Pictures.ReflectionImage.id);
  EXPECT_EQ(i - route_start, 4u);
  int sparks = 0;
  for (; i < cmds.size() && cmds[i].kind == DrawKind::Rect; ++i) ++sparks;
  EXPECT_EQ(sparks, 3);
  EXPECT_EQ(cmds.size() - i, 9u);
  for (; i < cmds.size(); ++i) ASSERT_EQ(cmds[i].kind, DrawKind::Text);
}

// A tile's reach markers belong to its own place in the tile pass: over its own unit, under the water, units
// and health labels of every later tile. A label reaches up into the tile above its unit, so a marker drawn
// after all tiles would cover it.
TEST_F(Frames, ReachMarkersLieInTheTilePassBetweenTheTilesBeforeAndAfter) {
  t.game.Selected = blue;
  t.PointAt(4, 2);  // Red: both reaches show, Blue's and Red's
  t.Frame();
  const auto& cmds = t.list.commands();
  const auto tile_of = [&](const DrawCommand& c) {  // place in the pass: column by column, then row
    const int column = static_cast<int>(c.x - static_cast<float>(t.game.Scroll->X)) / kTileSize;
    const int row = static_cast<int>(c.y - static_cast<float>(t.game.Scroll->Y)) / kTileSize;
    return column * kRows + row;
  };
  // Each unit's or water quarter's place in the pass, and the span of its commands (a unit's label follows it).
  struct Span {
    int tile;
    std::size_t first, last;
  };
  std::vector<Span> others;
  std::vector<std::pair<int, std::size_t>> markers;
  for (std::size_t i = 0; i < cmds.size(); ++i) {
    if (cmds[i].image == t.game.Pictures.SelectionImage.id) markers.emplace_back(tile_of(cmds[i]), i);
    if (cmds[i].image == t.game.Pictures.WaterImage.id) others.push_back({tile_of(cmds[i]), i, i});
    if (cmds[i].image == t.game.Pictures.UnitImage.id) {
      std::size_t last = i;
      while (last + 1 < cmds.size() && cmds[last + 1].kind == DrawKind::Text) ++last;
      others.push_back({tile_of(cmds[i]), i, last});
    }
  }
  ASSERT_EQ(static_cast<int>(markers.size()), ReachCount(*blue) + ReachCount(*red));
  ASSERT_EQ(others.size(), 6u);  // two units and the pond's four quarters
  for (const auto& [tile, at] : markers) {
    for (const Span& other : others) {
      const bool earlier = other.tile < tile;
      if (other.tile == tile) continue;
      EXPECT_TRUE(earlier ? other.last < at : other.first > at)
          << "the marker of tile " << tile << (earlier ? " lies under" : " covers") << " tile " << other.tile;
    }
  }
}

TEST_F(Frames, UnitsAreDrawnAtTheirWalkingPositionWhiteAtFullAlpha) {
  t.input.pointer_moved(320, 200);  // Scroll (-192, -120)
  t.Frame();
  const auto units = OfImage(t, t.game.Pictures.UnitImage);
  ASSERT_EQ(units.size(), 2u);
  EXPECT_EQ(units[0].x, 64 - 192);
  EXPECT_EQ(units[0].y, 64 - 120);
  EXPECT_EQ(units[0].frame, 0);
  EXPECT_EQ(units[1].x, 128 - 192);
  EXPECT_EQ(units[1].frame, 1);
  for (const auto& u : units) {
    EXPECT_EQ(u.colour, kWhite);
    EXPECT_EQ(u.alpha, 1);
  }
}

TEST_F(Frames, WaterIsDrawnOverGrassBeforeTheUnitsOfLaterTiles) {
  t.Frame();
  const auto water = OfImage(t, t.game.Pictures.WaterImage);
  ASSERT_EQ(water.size(), 4u);
  for (const auto& w : water) EXPECT_FLOAT_EQ(w.alpha, 0.4f);
  EXPECT_EQ(t.list.alpha(), 1);
  EXPECT_EQ(t.list.colour(), kWhite);
}

// --- Status line ---

TEST(StatusLine, TextForEveryTurnAtAFixedPlaceWithABlackRimThenWhite) {
  const char* texts[] = {"Blue's turn", "Red's turn", "Blue wins!", "Red wins!"};
  // One pixel above first, then clockwise; diagonals at 0.7071 of a pixel.
  const double d = std::sqrt(0.5);
  const double dx[] = {0, d, 1, d, 0, -d, -1, -d};
  const double dy[] = {-1, -d, 0, d, 1, d, 0, -d};
  for (int turn = 0; turn < 4; ++turn) {
    test::Table t;
    t.game.Turn = turn;
    t.Frame();
    const auto& cmds = t.list.commands();
    ASSERT_GE(cmds.size(), 9u);
    for (int k = 0; k < 9; ++k) {
      const DrawCommand& c = cmds[cmds.size() - 9 + static_cast<std::size_t>(k)];
      ASSERT_EQ(c.kind, DrawKind::Text);
      EXPECT_EQ(t.list.text(c), texts[turn]);
      EXPECT_EQ(c.alpha, 1);
      if (k < 8) {
        EXPECT_EQ(c.colour, kBlack);
        EXPECT_NEAR(c.x, 240 + dx[k], 1e-4) << k;
        EXPECT_NEAR(c.y, 16 + dy[k], 1e-4) << k;
      } else {
        EXPECT_EQ(c.colour, kWhite);
        EXPECT_EQ(c.x, 240);
        EXPECT_EQ(c.y, 16);
      }
    }
    EXPECT_EQ(t.list.colour(), kWhite);
  }
}

TEST(StatusLine, FullAlphaEvenAfterAFadingSpark) {
  test::Table t;
  TParticle::Create(t.game.Particles, 10, 10, 0, 0, 1, 2, 3);
  t.game.Particles.back()->Life = 20;
  t.Frame();
  const auto& cmds = t.list.commands();
  EXPECT_FLOAT_EQ(cmds[cmds.size() - 10].alpha, 1 - 21 / 40.0f);
  EXPECT_EQ(cmds.back().alpha, 1);
  EXPECT_EQ(t.list.alpha(), 1);
}

// --- The start screen's battles: acted units dimmed, the status line in the side's colour ---

TEST(BattleLook, AUnitThatHasActedIsDimmedOnlyWhenAskedForItsLabelNever) {
  struct Case {
    bool dim;
    bool moved;
    Rgb picture;
  };
  const Case cases[] = {
      {false, false, kWhite}, {false, true, kWhite}, {true, false, kWhite}, {true, true, kActedShade}};
  for (const Case& c : cases) {
    test::Table t;
    t.game.Look.DimActed = c.dim;
    const UnitRef unit = Put(t.game, kBlue, 1, 2, 2);
    unit->Moved = c.moved ? 1 : 0;
    t.Frame();
    const auto pictures = OfImage(t, t.game.Pictures.UnitImage);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].colour, c.picture) << c.dim << c.moved;
    EXPECT_EQ(pictures[0].frame, 1);
    const auto& cmds = t.list.commands();
    const auto label = std::find_if(cmds.begin(), cmds.end(), [&](const DrawCommand& d) {
      return d.kind == DrawKind::Text && t.list.text(d) == "100" && d.colour != kBlack;
    });
    ASSERT_NE(label, cmds.end());
    EXPECT_EQ(label->colour, kBlueColour) << "the health label keeps its side's colour";
    EXPECT_EQ(t.list.colour(), kWhite);
  }
}

TEST(BattleLook, TheStatusLineTakesTheColourOfTheSideOnTurnOrOfTheWinner) {
  const Rgb colours[] = {kBlueColour, kRedColour, kBlueColour, kRedColour};
  for (int turn = 0; turn < 4; ++turn) {
    test::Table t;
    t.game.Look.StatusInSide = true;
    t.game.Turn = turn;
    t.Frame();
    const DrawCommand& text = t.list.commands().back();
    EXPECT_EQ(t.list.text(text), t.game.TurnTexts[turn]);
    EXPECT_EQ(text.colour, colours[turn]) << turn;
    EXPECT_EQ(t.list.commands()[t.list.commands().size() - 2].colour, kBlack) << "over its black rim";
    EXPECT_EQ(t.list.colour(), kWhite) << "the next frame starts white";
  }
}

// With the status band (battles begun from the start screen), the status line lies in a band of its own under
// the view: the turn, then for four seconds the last strike and a fall, played here as a scripted battle of
// orders; the battlefield, units and sparks included, is drawn only above the band.
TEST(BattleLook, TheStatusBandNamesTheTurnTheLastStrikeAFallAndTheWinner) {
  test::Table t;
  t.game.Look.StatusBand = true;
  Put(t.game, kBlue, 1, 2, 19);
  const UnitRef archer = Put(t.game, kRed, 2, 3, 19);
  const UnitRef spearman = Put(t.game, kRed, 0, 30, 0);
  CalcPaths(t.game);
  StillView(t.game);
  auto play = [&](const TOrders& orders) {
    t.list.begin_frame();
    PlayFrame(t.game, orders, t.list, t.random);
  };
  const auto texts = [&] { return StatusTexts(t.game); };
  play({});
  EXPECT_EQ(texts(), std::vector<std::string>{"Blue's turn"});

  archer->Health = 40;
  t.random.push(4);  // 34 damage, times 1.5 for riders on archers: 51, more than its 40
  play(ClickOn(2, 19, false));
  play(ClickOn(3, 19, true));
  EXPECT_EQ(texts(), (std::vector<std::string>{"Blue's turn", "Blue's rider struck Red's archer: 40",
                                               "Red's archer fell"}));
  // The band is the frame's last: a dark ground under the view, and its texts on it; nothing else below the view.
  const auto& cmds = t.list.commands();
  const float top = static_cast<float>(ViewHeight(t.game.Look));
  ASSERT_EQ(ViewHeight(t.game.Look), kWindowHeight);
  ASSERT_EQ(PictureHeight(t.game.Look), kWindowHeight + kStatusBandHeight);
  std::size_t band = 0;
  while (band < cmds.size() && !(cmds[band].kind == DrawKind::Rect && cmds[band].y == top)) ++band;
  ASSERT_LT(band, cmds.size()) << "the band's ground";
  EXPECT_EQ(cmds[band].colour, kStatusBandGround);
  EXPECT_EQ(cmds[band].w, kWindowWidth);
  for (std::size_t i = 0; i < band; ++i)
    EXPECT_LE(cmds[i].clip.y + cmds[i].clip.h, top) << "command " << i << " may draw on the band";
  for (std::size_t i = band + 1; i < cmds.size(); ++i) EXPECT_GE(cmds[i].y, top) << "command " << i;
  EXPECT_EQ(cmds[band + 1].colour, kSideBright[kBlue]);

  for (int frame = 0; frame <= kStrikeReportFrames; ++frame) play({});
  EXPECT_EQ(texts(), std::vector<std::string>{"Blue's turn"}) << "the strike is named for four seconds";

  // The last enemy struck down: the winner, and the strike that won.
  spearman->Health = 5;
  Put(t.game, kBlue, 2, 29, 0)->Health = 100;
  CalcPaths(t.game);
  t.random.push(0);
  play(ClickOn(29, 0, false));
  play(ClickOn(30, 0, true));
  play({});
  EXPECT_EQ(texts(), (std::vector<std::string>{"Blue wins!", "Blue's archer struck Red's spearman: 5",
                                               "Red's spearman fell"}));
}

}  // namespace
}  // namespace brindlemark
