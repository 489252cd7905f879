// The camera: Scroll and Cursor from the pointer, with the clamps at both ends of each axis; and the whole
// battlefield in windows of any size, where a click lands on the tile under it.
#include <gtest/gtest.h>

#include "brindlemark/game.h"
#include "platform/viewport.h"

namespace brindlemark {
namespace {

struct CameraCase {
  int mx, my;
  int scroll_x, scroll_y;
  int cursor_x, cursor_y;
};

class CameraTest : public ::testing::TestWithParam<CameraCase> {};

TEST_P(CameraTest, PointerGivesScrollAndCursor) {
  const CameraCase& c = GetParam();
  platform::Input input;
  input.pointer_moved(c.mx, c.my);
  Game game;
  UpdateCamera(game, input);
  EXPECT_EQ(game.Scroll->X, c.scroll_x);
  EXPECT_EQ(game.Scroll->Y, c.scroll_y);
  EXPECT_EQ(game.Cursor->X, c.cursor_x);
  EXPECT_EQ(game.Cursor->Y, c.cursor_y);
}

INSTANTIATE_TEST_SUITE_P(
    Camera, CameraTest,
    ::testing::Values(CameraCase{0, 0, 0, 0, 0, 0},              // also the position before any pointer motion
                      CameraCase{639, 399, -384, -240, 31, 19},  // far corner
                      CameraCase{320, 200, -192, -120, 16, 10},  // centre
                      CameraCase{200, 125, 0, 0, 6, 3},          // last positions at rest on the top-left
                      CameraCase{201, 126, -1, -1, 6, 3},        // 320 - 321.6 = -1.6 truncates to -1
                      CameraCase{439, 274, -382, -238, 25, 16},  // one short of the far clamp
                      CameraCase{440, 275, -384, -240, 25, 16},  // at the far clamp
                      CameraCase{300, 187, -160, -99, 14, 8},    // 320 - 480 = -160; 200 - 299.2 = -99.2
                      // Captured outside the window: Scroll stays clamped, the Cursor leaves the grid;
                      // integer division truncates toward zero, so -31 still names column 0.
                      CameraCase{-31, -31, 0, 0, 0, 0}, CameraCase{-32, -64, 0, 0, -1, -2},
                      CameraCase{700, 460, -384, -240, 33, 21}));

TEST(Camera, EveryFrameMakesNewPointsRatherThanChangingTheOld) {
  platform::Input input;
  Game game;
  UpdateCamera(game, input);
  const PointRef old_scroll = game.Scroll;
  const PointRef old_cursor = game.Cursor;
  input.pointer_moved(639, 399);
  UpdateCamera(game, input);
  EXPECT_NE(game.Scroll, old_scroll);
  EXPECT_NE(game.Cursor, old_cursor);
  EXPECT_EQ(old_scroll->X, 0);
  EXPECT_EQ(old_cursor->X, 0);
}

TEST(Camera, CursorInsideTheWindowIsAlwaysOnTheBattlefield) {
  platform::Input input;
  Game game;
  for (int mx = 0; mx < kWindowWidth; ++mx) {
    input.pointer_moved(mx, mx * kWindowHeight / kWindowWidth);
    UpdateCamera(game, input);
    ASSERT_TRUE(CursorOnGrid(game)) << mx;
    ASSERT_GE(game.Scroll->X, -384);
    ASSERT_LE(game.Scroll->X, 0);
  }
}

// The camera backwards: every tile of the battlefield has a pointer position that shows it under the pointer.
TEST(Camera, EveryTileHasAPointerThatPointsAtIt) {
  for (int column = 0; column < kColumns; ++column)
    for (int row = 0; row < kRows; ++row) {
      platform::Input input;
      input.pointer_moved(PointerForTile(column, false), PointerForTile(row, true));
      Game game;
      UpdateCamera(game, input);
      ASSERT_EQ(game.Cursor->X, column);
      ASSERT_EQ(game.Cursor->Y, row);
    }
  EXPECT_EQ(PointerForTile(kColumns, false), -1);
}

// The whole battlefield with its status band, filled into windows of many sizes: all of it shows, nothing
// scrolls, and the window pixel in the middle of any tile, through the window's placing of the picture and the
// camera, names that tile; a pointer on the band names none.
TEST(Camera, TheWholeBattlefieldShowsInAnyWindowAndClicksLandOnTheirTile) {
  BattleLook look;
  look.WholeField = look.StatusBand = true;
  const int pw = PictureWidth(look), ph = PictureHeight(look);
  ASSERT_EQ(ViewWidth(look), kColumns * kTileSize);
  ASSERT_EQ(ViewHeight(look), kRows * kTileSize);
  const std::array<int, 2> windows[] = {{1024, 664}, {1280, 800}, {1366, 768}, {1600, 900},
                                        {1920, 1080}, {2560, 1440}, {3840, 2160}, {1100, 1400}};
  const std::array<int, 2> tiles[] = {{0, 0}, {31, 19}, {16, 10}, {7, 13}, {30, 1}, {1, 18}};
  for (const auto& [ww, wh] : windows) {
    const platform::Viewport v = platform::filled_viewport(pw, ph, ww, wh);
    const std::string name = std::to_string(ww) + " x " + std::to_string(wh);
    EXPECT_GE(v.x, 0) << name;
    EXPECT_GE(v.y, 0) << name;
    EXPECT_LE(v.x + v.w, ww) << name << ": the battlefield is all in the window";
    EXPECT_LE(v.y + v.h, wh) << name;
    EXPECT_GE(v.scale, 1) << name;
    for (const auto& [column, row] : tiles) {
      const double gx = (column + 0.5) * kTileSize, gy = (row + 0.5) * kTileSize;
      platform::Input input;
      input.pointer_moved(v.to_game_x(v.x + static_cast<int>(gx * v.scale)),
                          v.to_game_y(v.y + static_cast<int>(gy * v.scale)));
      Game game;
      game.Look = look;
      UpdateCamera(game, input);
      EXPECT_EQ(game.Scroll->X, 0) << name;
      EXPECT_EQ(game.Scroll->Y, 0) << name;
      EXPECT_EQ(game.Cursor->X, column) << name;
      EXPECT_EQ(game.Cursor->Y, row) << name;
    }
    platform::Input band;
    band.pointer_moved(10, v.to_game_y(v.y + v.h - 2));
    Game game;
    game.Look = look;
    UpdateCamera(game, band);
    EXPECT_FALSE(CursorOnGrid(game)) << name << ": the band lies on no tile";
  }
}

}  // namespace
}  // namespace brindlemark
