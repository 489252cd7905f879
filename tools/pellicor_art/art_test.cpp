// Tests of the colour-territory game's pictures: the committed files are the tool's current output, the
// cells tile the board without gaps or overlaps, the pointers' tips sit on the hot spot, and the six
// colours stay apart for colour-blind players.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "art_palette.h"
#include "board_layout.h"
#include "lettering.h"
#include "pictures.h"
#include "platform/image_data.h"

namespace pellicor_art {
namespace {

// Painting takes a while, so each picture is painted once, when a test first asks for it.
class ArtTest : public ::testing::Test {
 protected:
  static void TearDownTestSuite() {
    for (auto& p : pictures_) p.reset();
  }
  static const Picture& picture(int n) {
    auto& slot = pictures_[static_cast<std::size_t>(n)];
    if (!slot) slot = std::make_unique<Picture>(make_picture(n));
    return *slot;
  }

  static std::array<std::unique_ptr<Picture>, kPictureCount> pictures_;
};

std::array<std::unique_ptr<Picture>, kPictureCount> ArtTest::pictures_;

// Is pixel (x, y) of a 36 × 32 frame inside the cell's hexagon? Worked out row by row: the slanted sides
// come in half a pixel for every pixel away from the middle row.
bool in_cell_hexagon(int x, int y) {
  const double from_middle = std::abs(y + 0.5 - 16);
  const double inset = from_middle / 2;
  return x + 0.5 > inset && x + 0.5 < 36 - inset;
}

bool drawn_in_frame(const Picture& strip, int frame_w, int frame_h, int n, int x, int y) {
  const int columns = strip.width / frame_w;
  return strip.drawn((n % columns) * frame_w + x, (n / columns) * frame_h + y);
}

TEST_F(ArtTest, PicturesHaveTheSizesTheGameCutsThemTo) {
  struct Case {
    const char* name;
    int width, height;
  };
  const std::array<Case, 5> cases = {{{"0000.png", 640, 480},
                                      {"0001.png", 576, 128},
                                      {"0002.png", 144, 32},
                                      {"0003.png", 640, 480},
                                      {"0004.png", 640, 480}}};
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    const Picture& p = picture(static_cast<int>(i));
    EXPECT_EQ(p.name, cases[i].name);
    EXPECT_EQ(p.width, cases[i].width);
    EXPECT_EQ(p.height, cases[i].height);
    EXPECT_EQ(p.pixels.size(), static_cast<std::size_t>(p.width * p.height * p.channels()));
  }
  // The full-screen pictures are all drawn: nothing else clears the screen under them.
  for (int n : {0, 3}) {
    const Picture& p = picture(n);
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) ASSERT_TRUE(p.drawn(x, y)) << p.name << " at " << x << "," << y;
  }
}

TEST_F(ArtTest, CommittedFilesAreTheToolsCurrentOutput) {
  for (int n = 0; n < 5; ++n) {
    const Picture& made = picture(n);
    SCOPED_TRACE(made.name + ": run `pellicor_art pellicor/gfx` to bring the committed file up to date");
    std::string why;
    const auto file = platform::load_png_file(std::string(PELLICOR_GFX_DIR) + "/" + made.name, &why);
    ASSERT_TRUE(file.has_value()) << why;
    ASSERT_EQ(file->width, made.width);
    ASSERT_EQ(file->height, made.height);
    ASSERT_EQ(file->has_alpha, made.has_alpha);
    int differing = 0;
    for (int y = 0; y < made.height; ++y) {
      for (int x = 0; x < made.width; ++x) {
        const std::uint8_t* a = file->at(x, y);
        const std::uint8_t* b = &made.pixels[(static_cast<std::size_t>(y) * made.width + x) * made.channels()];
        // Another compiler or maths library may round a colour step differently; the shape must not move.
        bool same = std::abs(a[0] - b[0]) <= 2 && std::abs(a[1] - b[1]) <= 2 && std::abs(a[2] - b[2]) <= 2;
        if (made.has_alpha) same = same && a[3] == b[3];
        if (!same) ++differing;
      }
    }
    EXPECT_EQ(differing, 0);
  }
}

TEST_F(ArtTest, EveryCellFrameIsExactlyItsHexagon) {
  const Picture& strip = picture(1);
  for (int owner = 0; owner <= 2; ++owner) {
    for (int colour = 1; colour <= 6; ++colour) {
      const int n = colour + 16 * owner;
      SCOPED_TRACE("frame " + std::to_string(n));
      int wrong = 0;
      for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 36; ++x)
          if (drawn_in_frame(strip, 36, 32, n, x, y) != in_cell_hexagon(x, y)) ++wrong;
      EXPECT_EQ(wrong, 0);
    }
  }
  // Positions outside the board are drawn with frame 0, which leaves the recess behind them showing.
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 36; ++x) EXPECT_FALSE(drawn_in_frame(strip, 36, 32, 0, x, y));
}

TEST(BoardLayoutTest, CellsTileTheBoardWithoutGapsOrOverlaps) {
  std::vector<int> covered(640 * 480, 0);
  int cells = 0;
  for (int column = 0; column < kColumns; ++column) {
    for (int row = 0; row < kRows; ++row) {
      if (!on_board(column, row)) continue;
      ++cells;
      for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 36; ++x)
          if (in_cell_hexagon(x, y)) ++covered[static_cast<std::size_t>((cell_y(column, row) + y) * 640 + cell_x(column) + x)];
    }
  }
  EXPECT_EQ(cells, 242);
  // Inside the zigzag edges every pixel belongs to exactly one cell.
  for (int y = 84; y < 436; ++y)
    for (int x = 30; x < 610; ++x) ASSERT_EQ(covered[static_cast<std::size_t>(y * 640 + x)], 1) << x << "," << y;
  // And nothing is drawn outside the board's span.
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (x < 22 || x > 617 || y < 68 || y > 451) {
        ASSERT_EQ(covered[static_cast<std::size_t>(y * 640 + x)], 0);
      }
}

TEST_F(ArtTest, PointerTipsSitOnTheHotSpotAndTheNeutralPointerHidesThePlayers) {
  const Picture& strip = picture(2);
  for (int n = 0; n < 3; ++n) EXPECT_TRUE(drawn_in_frame(strip, 48, 32, n, 0, 0)) << "frame " << n;
  // The game-over screen draws the neutral pointer over the last player's pointer at the same spot.
  for (int n = 1; n < 3; ++n) {
    int showing = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 48; ++x)
        if (drawn_in_frame(strip, 48, 32, n, x, y) && !drawn_in_frame(strip, 48, 32, 0, x, y)) ++showing;
    EXPECT_EQ(showing, 0) << "pixels of frame " << n << " left uncovered by frame 0";
  }
}

TEST_F(ArtTest, BannersHoldTheirWordsOnAPlateAndLeaveMostOfTheBoardInSight) {
  const Picture& strip = picture(4);
  for (int n = 0; n < 2; ++n) {
    int drawn = 0;
    for (int y = 0; y < 240; ++y)
      for (int x = 0; x < 640; ++x) drawn += drawn_in_frame(strip, 640, 240, n, x, y) ? 1 : 0;
    EXPECT_LT(drawn, 640 * 240 / 2) << "frame " << n;
    // The plate is solid across the middle, where the words stand.
    for (int x = 80; x < 560; ++x) ASSERT_TRUE(drawn_in_frame(strip, 640, 240, n, x, 120)) << "frame " << n;
  }
}

// CIELAB of a colour as seen by a viewer whose cones are modelled by `m` (linear RGB to linear RGB).
std::array<double, 3> seen_lab(Colour c, const std::array<std::array<double, 3>, 3>& m) {
  const auto linear = [](float v) {
    const double s = v / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  const std::array<double, 3> rgb = {linear(c.r), linear(c.g), linear(c.b)};
  std::array<double, 3> v{};
  for (int i = 0; i < 3; ++i)
    v[i] = std::clamp(m[i][0] * rgb[0] + m[i][1] * rgb[1] + m[i][2] * rgb[2], 0.0, 1.0);
  const double x = (0.4124 * v[0] + 0.3576 * v[1] + 0.1805 * v[2]) / 0.95047;
  const double y = 0.2126 * v[0] + 0.7152 * v[1] + 0.0722 * v[2];
  const double z = (0.0193 * v[0] + 0.1192 * v[1] + 0.9505 * v[2]) / 1.08883;
  const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

TEST(PaletteTest, CellColoursStayApartForColourBlindPlayers) {
  // Full-strength simulations of the three kinds of dichromacy (Machado, Oliveira and Fernandes, 2009).
  using Matrix = std::array<std::array<double, 3>, 3>;
  struct Vision {
    const char* name;
    Matrix m;
  };
  const std::array<Vision, 4> visions = {{
      {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
      {"protanopia", {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
      {"deuteranopia", {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
      {"tritanopia", {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
  }};
  for (const Vision& vision : visions) {
    for (std::size_t i = 0; i < kCellColours.size(); ++i) {
      for (std::size_t j = i + 1; j < kCellColours.size(); ++j) {
        const auto a = seen_lab(kCellColours[i], vision.m);
        const auto b = seen_lab(kCellColours[j], vision.m);
        const double distance = std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
        EXPECT_GE(distance, 20) << vision.name << ": colours " << i + 1 << " and " << j + 1;
      }
    }
  }
}

TEST(LetteringTest, TextWidthIsTheWidthTheLettersCover) {
  struct Case {
    const char* text;
    TextStyle style;
  };
  const std::array<Case, 4> cases = {{{"NEW BOARD", {8, 1.45f, 1.2f}},
                                      {"PLAYER 1 WINS", {34, 6.5f, 1.5f}},
                                      {"I", {10, 2, 1}},
                                      {"WAVY Q,", {20, 3, 1.3f}}}};
  for (const Case& c : cases) {
    const Shape shape = text_shape(c.text, 10, 10, c.style);
    // Scans columns in from both sides until one holds ink.
    const auto inked = [&shape](float x) {
      for (float y = 0; y < 80; y += 0.25f)
        if (shape.contains(x, y)) return true;
      return false;
    };
    float left = 0;
    while (left < 600 && !inked(left)) left += 0.25f;
    float right = shape.bounds.x1 + 20;
    while (right > 0 && !inked(right)) right -= 0.25f;
    EXPECT_NEAR(left, 10, 0.3) << c.text;
    EXPECT_NEAR(right, 10 + text_width(c.text, c.style), 0.3) << c.text;
  }
}

}  // namespace
}  // namespace pellicor_art
