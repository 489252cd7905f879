// The enlarged picture's place on the output and the pointer's way back into game pixels:
// floor((p - border) / scale) on each axis, so the border and a captured pointer off the window map outside
// the picture.
#include "platform/viewport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace platform {
namespace {

TEST(Viewport, PointerPositionsMapBackToGamePixels) {
  struct Case {
    const char* name;
    Viewport v;
    int px, py;  // on the output
    int gx, gy;  // in game pixels
  };
  const Viewport one = centred_viewport(640, 400, 640, 400, 1);
  const Viewport two = centred_viewport(640, 400, 1280, 800, 2);
  const Viewport three = centred_viewport(640, 400, 1920, 1200, 3);
  const Viewport two_bordered = fitted_viewport(640, 480, 1280, 1024);    // 32 black rows above and below
  const Viewport three_bordered = fitted_viewport(640, 480, 2560, 1440);  // 320 black columns each side
  const Case cases[] = {
      {"factor 1: identity", one, 0, 0, 0, 0},
      {"factor 1: far corner", one, 639, 399, 639, 399},
      {"factor 1: captured off the window", one, -5, 412, -5, 412},
      {"factor 2: a block's last pixel", two, 1, 1, 0, 0},
      {"factor 2: the next block", two, 2, 3, 1, 1},
      {"factor 2: far corner", two, 1279, 799, 639, 399},
      {"factor 2: just off the window", two, -1, 800, -1, 400},
      {"factor 3: first block", three, 2, 2, 0, 0},
      {"factor 3: second block", three, 3, 5, 1, 1},
      {"factor 3: far corner", three, 1919, 1199, 639, 399},
      {"factor 2 bordered: over the top border", two_bordered, 0, 31, 0, -1},
      {"factor 2 bordered: the picture's corner", two_bordered, 0, 32, 0, 0},
      {"factor 2 bordered: its far corner", two_bordered, 1279, 991, 639, 479},
      {"factor 2 bordered: over the bottom border", two_bordered, 640, 1023, 320, 495},
      {"factor 3 bordered: over the left border", three_bordered, 319, 0, -1, 0},
      {"factor 3 bordered: the picture's corner", three_bordered, 320, 0, 0, 0},
      {"factor 3 bordered: its far corner", three_bordered, 2239, 1439, 639, 479},
      {"factor 3 bordered: over the right border", three_bordered, 2240, 700, 640, 233},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.v.to_game_x(c.px), c.gx) << c.name;
    EXPECT_EQ(c.v.to_game_y(c.py), c.gy) << c.name;
  }
}

TEST(Viewport, FittingPicksTheLargestWholeFactorCentredOrAFractionOnASmallDisplay) {
  struct Case {
    int out_w, out_h;
    double scale;
    int x, y, w, h;
    bool direct;
  };
  const Case cases[] = {
      {640, 480, 1, 0, 0, 640, 480, true},
      {1024, 768, 1, 192, 144, 640, 480, false},  // 1.6 fits; the whole factor is 1, bordered
      {1280, 1024, 2, 0, 32, 1280, 960, false},
      {1920, 1080, 2, 320, 60, 1280, 960, false},
      {3840, 2160, 4, 640, 120, 2560, 1920, false},
      {320, 240, 0.5, 0, 0, 320, 240, false},
      {600, 480, 0.9375, 0, 15, 600, 450, false},
  };
  for (const Case& c : cases) {
    const Viewport v = fitted_viewport(640, 480, c.out_w, c.out_h);
    EXPECT_DOUBLE_EQ(v.scale, c.scale) << c.out_w << " x " << c.out_h;
    EXPECT_EQ((std::array<int, 4>{v.x, v.y, v.w, v.h}), (std::array<int, 4>{c.x, c.y, c.w, c.h}))
        << c.out_w << " x " << c.out_h;
    EXPECT_EQ(v.direct(), c.direct) << c.out_w << " x " << c.out_h;
  }
  // On the fraction, every output pixel of the picture maps to a game pixel inside it.
  const Viewport small = fitted_viewport(640, 480, 600, 480);
  EXPECT_EQ(small.to_game_x(small.x + small.w - 1), 638);
  EXPECT_EQ(small.to_game_y(small.y + small.h - 1), 478);
}

// Filled, the picture takes the largest scale that fits, whole or not, centred; pointers still map back to the
// game pixel under them; and the whole factor it is first enlarged by is the one just above that scale.
TEST(Viewport, FillingTakesTheLargestScaleThatFitsAndEnlargesByTheFactorJustAbove) {
  struct Case {
    int pw, ph, out_w, out_h;
    double scale;
    int x, y, w, h;
    int enlargement;
    bool whole;
  };
  const Case cases[] = {
      {1024, 640, 1280, 800, 1.25, 0, 0, 1280, 800, 2, false},
      {640, 400, 1280, 800, 2, 0, 0, 1280, 800, 2, true},
      {640, 400, 1000, 700, 1.5625, 0, 37, 1000, 625, 2, false},
      {640, 424, 1280, 800, 800.0 / 424, 36, 0, 1207, 800, 2, false},
      {640, 400, 2000, 1500, 3.125, 0, 125, 2000, 1250, 4, false},
      {640, 400, 640, 400, 1, 0, 0, 640, 400, 1, true},
  };
  for (const Case& c : cases) {
    const Viewport v = filled_viewport(c.pw, c.ph, c.out_w, c.out_h);
    const std::string name = std::to_string(c.out_w) + " x " + std::to_string(c.out_h);
    EXPECT_DOUBLE_EQ(v.scale, c.scale) << name;
    EXPECT_EQ((std::array<int, 4>{v.x, v.y, v.w, v.h}), (std::array<int, 4>{c.x, c.y, c.w, c.h})) << name;
    EXPECT_EQ(v.enlargement(), c.enlargement) << name;
    EXPECT_EQ(v.whole(), c.whole) << name;
    // The last output pixel of the picture lies on its last game pixel, the first on its first.
    EXPECT_EQ(v.to_game_x(v.x), 0) << name;
    EXPECT_EQ(v.to_game_x(v.x + v.w - 1), c.pw - 1) << name;
    EXPECT_EQ(v.to_game_y(v.y + v.h - 1), c.ph - 1) << name;
  }
}

TEST(Viewport, AutomaticWindowsTakeTheLargestFactorThatFitsFromOneToEight) {
  EXPECT_EQ(largest_fitting_factor(640, 400, 1728, 972), 2);  // 90 % of 1920 x 1080
  EXPECT_EQ(largest_fitting_factor(640, 480, 1728, 972), 2);
  EXPECT_EQ(largest_fitting_factor(640, 400, 3456, 1944), 4);  // 90 % of 3840 x 2160
  EXPECT_EQ(largest_fitting_factor(640, 480, 921, 691), 1);    // 90 % of 1024 x 768
  EXPECT_EQ(largest_fitting_factor(640, 400, 576, 432), 1);    // smaller than the picture: still 1
  EXPECT_EQ(largest_fitting_factor(640, 400, 20000, 20000), kMaxScale);
}

// The number after --scale is read whole: every value from 1 to kMaxScale, and nothing a digit at a time.
TEST(WindowScale, TakesAutoFillOrAWholeNumberFromOneToTheLargestFactor) {
  for (int factor = 1; factor <= kMaxScale; ++factor)
    EXPECT_EQ(parse_window_scale(std::to_string(factor)), (WindowScale{false, factor})) << factor;
  EXPECT_EQ(parse_window_scale("auto"), (WindowScale{true, 1}));
  EXPECT_EQ(parse_window_scale("fill"), (WindowScale{true, 1, true}));

  const std::vector<std::string> out_of_range = {"0",           std::to_string(kMaxScale + 1), "10", "18", "80",
                                                 "99999999999", "18446744073709551617"};
  const std::vector<std::string> not_as_usage_writes_it = {"08", "008", "-2",  "+2",  " 2", "2 ",
                                                           "2x", "x2",  "2.0", "0x2", ""};
  const std::vector<std::string> not_auto = {"AUTO", "auto ", "automatic", "Fill", "filled"};
  for (const auto& refused : {out_of_range, not_as_usage_writes_it, not_auto})
    for (const std::string& text : refused) EXPECT_EQ(parse_window_scale(text), std::nullopt) << '\'' << text << '\'';
}

}  // namespace
}  // namespace platform
