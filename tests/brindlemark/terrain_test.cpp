// Battlefield terrain: map file reading, the terrain queries, the water shore frames, the army room check
// and the drawing of grass and water.
#include <gtest/gtest.h>

#include "brindlemark/game.h"
#include "brindlemark/terrain.h"
#include "support.h"

namespace brindlemark {
namespace {

using test::MapBytes;
using test::TempFolder;

// Follows terrain from the bytes of a map file to the commands that draw it. ReadMap fills
// Terrain; the queries and the army room check answer from it, and ComputeEdgeFrames turns it into
// one shore frame for each quarter of a tile, which DrawWater then draws. Most tests write Terrain
// directly, and those that look at shores have to call ComputeEdgeFrames after their last change,
// since the frames are stored and not worked out on demand.
TEST(MapFile, ReadsColumnByColumn) {
  TempFolder folder;
  std::vector<std::uint8_t> bytes(kMapBytes, 0);
  // Offsets are written out by hand as column * 20 + row, so the file layout is checked without
  // the help of MapByteIndex: 31 * 20 + 19 = 639.
  bytes[1] = 1;     // column 0, row 1
  bytes[20] = 1;    // column 1, row 0
  bytes[639] = 7;   // column 31, row 19, stored unchanged
  bytes[19] = 255;  // column 0, row 19
  Game game;
  ReadMap(game.Terrain, folder.write("m.map", bytes));
  EXPECT_EQ(game.Terrain[0][1], 1);
  EXPECT_EQ(game.Terrain[1][0], 1);
  EXPECT_EQ(game.Terrain[31][19], 7);
  EXPECT_EQ(game.Terrain[0][19], 255);
  // Counting the whole field shows that the four bytes landed on four tiles and nowhere else, and
  // that 255 was not read as a negative number.
  int water = 0;
  for (const auto& column : game.Terrain)
    for (int t : column) water += t > 0;
  EXPECT_EQ(water, 4);
}

TEST(MapFile, MissingEmptyAndZeroFilesGiveAllLand) {
  TempFolder folder;
  // The first path is only named and never written, so it stands for a file that does not exist.
  const std::string files[] = {folder.path("absent.map"), folder.write("empty.map", {}),
                               folder.write("zero.map", std::vector<std::uint8_t>(kMapBytes, 0))};
  for (const std::string& file : files) {
    // A new game for each file, so that no terrain carries over from the one before.
    Game game;
    ReadMap(game.Terrain, file);
    for (const auto& column : game.Terrain)
      for (int t : column) ASSERT_EQ(t, 0) << file;
  }
}

TEST(MapFile, ShortFileLeavesTheRestLand) {
  TempFolder folder;
  // 25 bytes of water: all of column 0 and rows 0..4 of column 1.
  Game game;
  ReadMap(game.Terrain, folder.write("short.map", std::vector<std::uint8_t>(25, 1)));
  // Tile (1, 4) is byte 24, the last one in the file; (1, 5) would be byte 25 and has to stay
  // land.
  for (int c = 0; c < kColumns; ++c)
    for (int r = 0; r < kRows; ++r) ASSERT_EQ(game.Terrain[c][r], c * kRows + r < 25 ? 1 : 0) << c << "," << r;
}

TEST(MapFile, BytesAfterThe640thAreIgnored) {
  TempFolder folder;
  std::vector<std::uint8_t> bytes = MapBytes({{3, 4}, {31, 19}});
  Game plain;
  ReadMap(plain.Terrain, folder.write("plain.map", bytes));
  // The 60 extra bytes are all water, so a reader that wrapped round or ran on into other tiles
  // would give a different field from the plain file.
  bytes.resize(700, 1);
  Game longer;
  ReadMap(longer.Terrain, folder.write("long.map", bytes));
  EXPECT_EQ(plain.Terrain, longer.Terrain);
  // Byte 639 is the last that counts. Finding its water also shows that the two fields are not
  // equal merely because both are empty.
  EXPECT_EQ(longer.Terrain[31][19], 1);
}

TEST(TerrainQueries, OutsideTheBattlefieldIsWaterAndNeverFree) {
  Game game;
  // One point past each of the four edges, then two opposite corners.
  const std::pair<int, int> outside[] = {{-1, 5}, {32, 0}, {0, 20}, {0, -1}, {-1, -1}, {32, 20}};
  for (const auto& [c, r] : outside) {
    EXPECT_EQ(TerrainAt(game, c, r), 1) << c << "," << r;
    EXPECT_FALSE(IsFree(game, c, r)) << c << "," << r;
  }
  // The first and last tiles of the field are inside it, which pins the bounds from the other
  // side.
  EXPECT_EQ(TerrainAt(game, 0, 0), 0);
  EXPECT_EQ(TerrainAt(game, 31, 19), 0);
  EXPECT_TRUE(IsFree(game, 0, 0));
  EXPECT_TRUE(IsFree(game, 31, 19));
}

TEST(TerrainQueries, WaterOfAnyValueAndUnitsAreNotFree) {
  Game game;
  game.Terrain[4][4] = 1;
  game.Terrain[5][4] = 200;
  // The query hands back the stored value, not just 0 or 1, so callers have to test for above 0
  // rather than for 1.
  EXPECT_EQ(TerrainAt(game, 5, 4), 200);
  EXPECT_FALSE(IsFree(game, 4, 4));
  EXPECT_FALSE(IsFree(game, 5, 4));

  game.Terrain[6][6] = 0;
  game.Units[6][6] = TUnit::Create(0, 0, 6, 6);
  CalcPaths(game);
  EXPECT_FALSE(IsFree(game, 6, 6));
  // A move has to free the tile it leaves as well as take the one it enters; both are checked.
  game.Units[6][6]->Move(game, 6, 7);
  EXPECT_TRUE(IsFree(game, 6, 6));
  EXPECT_FALSE(IsFree(game, 6, 7));
}

// The four quarter frames of tile (c, r): top-left, top-right, bottom-left, bottom-right.
std::array<int, 4> Quarters(const Game& game, int c, int r) {
  // EdgeFrames has two columns and two rows for each tile: tile (10, 10) owns columns 20 and 21
  // and rows 20 and 21.
  return {game.EdgeFrames[2 * c][2 * r], game.EdgeFrames[2 * c + 1][2 * r], game.EdgeFrames[2 * c][2 * r + 1],
          game.EdgeFrames[2 * c + 1][2 * r + 1]};
}

struct ShoreCase {
  const char* name;
  std::vector<std::pair<int, int>> water;
  int c, r;
  std::array<int, 4> frames;
};

class ShoreTest : public ::testing::TestWithParam<ShoreCase> {};

TEST_P(ShoreTest, QuarterFrames) {
  const ShoreCase& s = GetParam();
  Game game;
  // A new game is all land, so the listed tiles are the only water on the field.
  for (const auto& [c, r] : s.water) game.Terrain[c][r] = 1;
  ComputeEdgeFrames(game);
  EXPECT_EQ(Quarters(game, s.c, s.r), s.frames) << s.name;
}

// Both corners are included: Block(9, 9, 11, 11) gives nine tiles, the middle one with water on
// all eight sides.
std::vector<std::pair<int, int>> Block(int c0, int r0, int c1, int r1) {
  std::vector<std::pair<int, int>> tiles;
  for (int c = c0; c <= c1; ++c)
    for (int r = r0; r <= r1; ++r) tiles.emplace_back(c, r);
  return tiles;
}

// The expected frames add up: 1 for a right quarter, 16 for a bottom one, then 8 for water beside
// the quarter, 2 for water above or below it and 4 for water on its diagonal. The top-right
// quarter of the top-left corner tile has water above and on the diagonal, so 1 + 2 + 4 = 7.
INSTANTIATE_TEST_SUITE_P(
    Shores, ShoreTest,
    ::testing::Values(
        ShoreCase{"lone pool", {{10, 10}}, 10, 10, {0, 1, 16, 17}},
        ShoreCase{"open water", Block(9, 9, 11, 11), 10, 10, {14, 15, 30, 31}},
        ShoreCase{"water to the left only", {{9, 10}, {10, 10}}, 10, 10, {8, 1, 24, 17}},
        ShoreCase{"water above only", {{10, 9}, {10, 10}}, 10, 10, {2, 3, 16, 17}},
        ShoreCase{"water on the upper-right diagonal only", {{11, 9}, {10, 10}}, 10, 10, {0, 5, 16, 17}},
        // The border counts as water.
        ShoreCase{"top-left corner", {{0, 0}}, 0, 0, {14, 7, 28, 17}},
        ShoreCase{"bottom-right corner", {{31, 19}}, 31, 19, {0, 13, 22, 31}},
        ShoreCase{"top edge", {{12, 0}}, 12, 0, {6, 7, 16, 17}}),
    [](const auto& param_info) {
      std::string name = param_info.param.name;
      // GoogleTest allows only letters, digits and underscores in these names, so "top-left
      // corner" becomes top_left_corner. A new case with other punctuation needs it replaced here
      // too.
      for (char& ch : name)
        if (ch == ' ' || ch == '-') ch = '_';
      return name;
    });

TEST(Shores, BytesAboveOneCountAsPlainWater) {
  Game ones;
  Game mixed;
  for (const auto& [c, r] : Block(4, 4, 6, 6)) {
    ones.Terrain[c][r] = 1;
    // Gives each tile its own value, from 126 at (4, 4) to 188 at (6, 6), so a frame computed from
    // the raw value instead of "is water" would differ.
    mixed.Terrain[c][r] = static_cast<std::int32_t>(2 + c * 30 + r);
  }
  ComputeEdgeFrames(ones);
  ComputeEdgeFrames(mixed);
  EXPECT_EQ(ones.EdgeFrames, mixed.EdgeFrames);
  for (const auto& column : mixed.EdgeFrames)
    for (int frame : column) ASSERT_LT(frame, 32);
}

TEST(ArmyRoom, EachHalfNeedsFiveLandTiles) {
  struct Case {
    int left_land, right_land;
    bool refused;
    const char* reason;
  };
  // Five tiles a side is the smallest field accepted. When both halves fall short, the message has
  // to name at least the left one.
  const Case cases[] = {{5, 5, false, ""},
                        {4, 320, true, "the left half (columns 0..15) has only 4 land tiles, but each army needs 5"},
                        {320, 0, true, "the right half (columns 16..31) has only 0 land tiles, but each army needs 5"},
                        {0, 0, true, "the left half"}};
  for (const Case& c : cases) {
    Game game;
    for (auto& column : game.Terrain) column.fill(1);
    // Land is laid row by row, 16 tiles to a row: 4 gives the start of row 0, and 320 = 16 * 20
    // fills the half.
    for (int i = 0; i < c.left_land; ++i) game.Terrain[i % 16][i / 16] = 0;
    for (int i = 0; i < c.right_land; ++i) game.Terrain[16 + i % 16][i / 16] = 0;
    std::string why;
    ASSERT_EQ(!CheckArmyRoom(game.Terrain, "maps/sea.map", &why), c.refused) << c.left_land << " " << c.right_land;
    if (c.refused) {
      EXPECT_NE(why.find("maps/sea.map"), std::string::npos) << why;
      EXPECT_NE(why.find(c.reason), std::string::npos) << why;
      // The reason has to stay on a single line.
      EXPECT_EQ(why.find('\n'), std::string::npos);
    }
  }
}

TEST(TerrainDrawing, GrassTilesTheWindowFromTheScrollOffset) {
  test::Table t;
  t.input.pointer_moved(320, 200);
  t.Frame();
  // Grass has to be the frame's first command, since anything drawn before it would be covered.
  const platform::DrawCommand& grass = t.list.commands().front();
  EXPECT_EQ(grass.kind, platform::DrawKind::Tile);
  EXPECT_EQ(grass.image, t.game.Pictures.GrassImage.id);
  // With the pointer in the middle of the 640 by 400 window, the 1024 by 640 field is centred:
  // (640 - 1024) / 2 = -192 and (400 - 640) / 2 = -120.
  EXPECT_EQ(grass.x, -192);
  EXPECT_EQ(grass.y, -120);
  EXPECT_EQ(grass.colour, (platform::Rgb{255, 255, 255}));
  EXPECT_EQ(grass.alpha, 1);
  EXPECT_EQ(grass.clip, (platform::ClipRect{0, 0, 640, 400}));
}

TEST(TerrainDrawing, WaterQuartersInOrderAtFourTenthsThenAlphaOne) {
  test::Table t;
  t.game.Terrain[2][3] = 1;
  t.game.Terrain[3][3] = 1;
  ComputeEdgeFrames(t.game);
  t.input.pointer_moved(320, 200);  // Scroll (-192, -120)
  // No frame is run here, so the camera has to be updated by hand for the scroll to follow the
  // pointer.
  UpdateCamera(t.game, t.input);
  DrawWater(t.game, t.list, 2, 3);
  DrawWater(t.game, t.list, 4, 4);  // land: draws nothing
  const auto& cmds = t.list.commands();
  // Four commands are one water tile's quarters, so the land tile added none.
  ASSERT_EQ(cmds.size(), 4u);
  // top-left, bottom-left, top-right, bottom-right; water to the right only: h = 1 for the right quarters.
  const int frames[] = {0, 16, 9, 25};
  // Tile (2, 3) starts at 2 * 32 = 64 across and 3 * 32 = 96 down, and each quarter is 16 pixels
  // wide and high. The order runs down each column, unlike that of Quarters.
  const float xs[] = {-192 + 64, -192 + 64, -192 + 80, -192 + 80};
  const float ys[] = {-120 + 96, -120 + 112, -120 + 96, -120 + 112};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(cmds[i].image, t.game.Pictures.WaterImage.id);
    EXPECT_EQ(cmds[i].frame, frames[i]) << i;
    EXPECT_EQ(cmds[i].x, xs[i]) << i;
    EXPECT_EQ(cmds[i].y, ys[i]) << i;
    EXPECT_FLOAT_EQ(cmds[i].alpha, 0.4f);
    EXPECT_EQ(cmds[i].colour, (platform::Rgb{255, 255, 255}));
  }
  // The list's alpha has to be back at 1, or whatever is drawn next would be faint too.
  EXPECT_EQ(t.list.alpha(), 1);
}

}  // namespace
}  // namespace brindlemark
