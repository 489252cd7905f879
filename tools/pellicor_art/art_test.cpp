// Tests of the colour-territory game's pictures: the committed files are the tool's current output, the
// cells tile the board without gaps or overlaps, the pointers' tips sit on the hot spot, and the six
// colours stay apart for colour-blind players; of its icon: a position the game can reach, every cell
// showing its colour and owner at every size; and that the preview writes its sheets of the art.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "art_palette.h"
#include "icon.h"
#include "lettering.h"
#include "pellicor/layout.h"
#include "pictures.h"
#include "platform/image_data.h"
#include "preview.h"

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

// Is pixel (x, y) of frame n drawn, with the strip cut as the game cuts it?
bool drawn_in_frame(const Picture& strip, const pellicor::PictureFile& cut, int n, int x, int y) {
  const int columns = strip.width / cut.frame_width;
  return strip.drawn((n % columns) * cut.frame_width + x, (n / columns) * cut.frame_height + y);
}

TEST_F(ArtTest, PicturesHaveTheSizesTheGameCutsThemTo) {
  struct Case {
    pellicor::PictureFile file;
    int per_row;  // frames side by side in a row of the picture
  };
  const std::array<Case, kPictureCount> cases = {{{pellicor::kBoardPicture, 1},
                                                  {pellicor::kCellPicture, 16},
                                                  {pellicor::kPointerPicture, 3},
                                                  {pellicor::kTitlePicture, 1},
                                                  {pellicor::kBannerPicture, 1}}};
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const pellicor::PictureFile& file = cases[i].file;
    SCOPED_TRACE(file.name);
    const Picture& p = picture(static_cast<int>(i));
    const int rows = (file.frames + cases[i].per_row - 1) / cases[i].per_row;
    EXPECT_EQ(p.name, file.name);
    EXPECT_EQ(p.width, cases[i].per_row * file.frame_width);
    EXPECT_EQ(p.height, rows * file.frame_height);
    EXPECT_EQ(p.pixels.size(), static_cast<std::size_t>(p.width * p.height * p.channels()));
  }
  // The full-screen pictures are all drawn: nothing else clears the screen under them.
  for (int n : {0, 3}) {
    const Picture& p = picture(n);
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) ASSERT_TRUE(p.drawn(x, y)) << p.name << " at " << x << "," << y;
  }
}

// Checks that the committed file in `folder` holds the picture as the tool paints it now.
void expect_committed(const Picture& made, const std::string& folder) {
  std::string why;
  const auto file = platform::load_png_file(folder + "/" + made.name, &why);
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

TEST_F(ArtTest, CommittedFilesAreTheToolsCurrentOutput) {
  for (int n = 0; n < kPictureCount; ++n) {
    const Picture& made = picture(n);
    SCOPED_TRACE(made.name + ": run `pellicor_art pellicor/gfx` to bring the committed file up to date");
    expect_committed(made, PELLICOR_GFX_DIR);
  }
}

// The preview shows the art itself, not screens of a game (those are the screenshots tool's): exactly its
// three sheets, each readable and as wide as the screen.
TEST_F(ArtTest, PreviewWritesItsSheetsAndNothingElse) {
  const auto folder = std::filesystem::temp_directory_path() / ("pellicor_art_preview_" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::vector<Picture> pictures;
  for (int n = 0; n < kPictureCount; ++n) pictures.push_back(picture(n));
  ASSERT_TRUE(write_previews(pictures, folder.string()));
  std::set<std::string> written;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) written.insert(entry.path().filename());
  EXPECT_EQ(written, (std::set<std::string>{"icons.png", "pointers.png", "specimen.png"}));
  for (const std::string& name : written) {
    const auto sheet = platform::load_png_file((folder / name).string());
    ASSERT_TRUE(sheet) << name;
    EXPECT_EQ(sheet->width, pellicor::kScreenWidth) << name;
  }
  EXPECT_FALSE(write_previews(pictures, (folder / "not_there").string()));
  std::filesystem::remove_all(folder);
}

TEST(IconTest, CommittedIconsAreTheToolsCurrentOutput) {
  for (const Picture& made : all_icons()) {
    SCOPED_TRACE(made.name + ": run `pellicor_art pellicor/gfx --icons pellicor/icons` to bring it up to date");
    expect_committed(made, PELLICOR_ICONS_DIR);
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
          if (drawn_in_frame(strip, pellicor::kCellPicture, n, x, y) != in_cell_hexagon(x, y)) ++wrong;
      EXPECT_EQ(wrong, 0);
    }
  }
  // Positions outside the board are drawn with frame 0, which leaves the recess behind them showing.
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 36; ++x) EXPECT_FALSE(drawn_in_frame(strip, pellicor::kCellPicture, 0, x, y));
}

TEST(BoardLayoutTest, CellsTileTheBoardWithoutGapsOrOverlaps) {
  constexpr int width = pellicor::kScreenWidth;
  std::vector<int> covered(static_cast<std::size_t>(width * pellicor::kScreenHeight), 0);
  int cells = 0;
  for (int column = 0; column < pellicor::kColumns; ++column) {
    for (int row = 0; row < pellicor::kRows; ++row) {
      if (!pellicor::IsBoardCell(column, row)) continue;
      ++cells;
      const int left = pellicor::CellX(column);
      const int top = pellicor::CellY(column, row);
      for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 36; ++x)
          if (in_cell_hexagon(x, y)) ++covered[static_cast<std::size_t>((top + y) * width + left + x)];
    }
  }
  EXPECT_EQ(cells, 242);
  // Inside the zigzag edges every pixel belongs to exactly one cell.
  for (int y = 84; y < 436; ++y)
    for (int x = 30; x < 610; ++x) ASSERT_EQ(covered[static_cast<std::size_t>(y * width + x)], 1) << x << "," << y;
  // And nothing is drawn outside the board's span.
  for (int y = 0; y < pellicor::kScreenHeight; ++y)
    for (int x = 0; x < width; ++x)
      if (x < 22 || x > 617 || y < 68 || y > 451) {
        ASSERT_EQ(covered[static_cast<std::size_t>(y * width + x)], 0);
      }
}

TEST_F(ArtTest, PointerTipsSitOnTheHotSpotAndTheNeutralPointerHidesThePlayers) {
  const Picture& strip = picture(2);
  const pellicor::PictureFile& cut = pellicor::kPointerPicture;
  for (int n = 0; n < cut.frames; ++n) EXPECT_TRUE(drawn_in_frame(strip, cut, n, 0, 0)) << "frame " << n;
  // The game-over screen draws the neutral pointer over the last player's pointer at the same spot.
  for (int n = 1; n < cut.frames; ++n) {
    int showing = 0;
    for (int y = 0; y < cut.frame_height; ++y)
      for (int x = 0; x < cut.frame_width; ++x)
        if (drawn_in_frame(strip, cut, n, x, y) && !drawn_in_frame(strip, cut, 0, x, y)) ++showing;
    EXPECT_EQ(showing, 0) << "pixels of frame " << n << " left uncovered by frame 0";
  }
}

TEST_F(ArtTest, BannersHoldTheirWordsOnAPlateAndLeaveMostOfTheBoardInSight) {
  const Picture& strip = picture(4);
  const pellicor::PictureFile& cut = pellicor::kBannerPicture;
  for (int n = 0; n < cut.frames; ++n) {
    int drawn = 0;
    for (int y = 0; y < cut.frame_height; ++y)
      for (int x = 0; x < cut.frame_width; ++x) drawn += drawn_in_frame(strip, cut, n, x, y) ? 1 : 0;
    EXPECT_LT(drawn, cut.frame_width * cut.frame_height / 2) << "frame " << n;
    // The plate is solid across the middle, where the words stand.
    for (int x = 80; x < 560; ++x) ASSERT_TRUE(drawn_in_frame(strip, cut, n, x, 120)) << "frame " << n;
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

// ---- the icon ----

const std::uint8_t* icon_pixel(const Picture& icon, int x, int y) {
  return &icon.pixels[(static_cast<std::size_t>(y) * icon.width + x) * 4];
}

// Is the centre of pixel (x, y) inside the hexagon of an icon cell, and at least `margin` pixels from its
// edge? The slanted sides come in half a unit for every unit away from the middle row, as on the board.
bool in_icon_cell(const IconCell& cell, float scale, int x, int y, float margin = 0) {
  const float dy = std::abs(static_cast<float>(y) + 0.5f - cell.centre.y);
  const float dx = std::abs(static_cast<float>(x) + 0.5f - cell.centre.x);
  return dy < 16 * scale - margin && dx < 18 * scale - dy / 2 - margin * 1.12f;
}

TEST(IconTest, EverySizeIsASquarePictureWithAlphaClearAroundItsCells) {
  for (int size : kIconSizes) {
    SCOPED_TRACE("size " + std::to_string(size));
    const Picture icon = icon_picture(size);
    EXPECT_EQ(icon.name, std::to_string(size) + ".png");
    ASSERT_EQ(icon.width, size);
    ASSERT_EQ(icon.height, size);
    ASSERT_TRUE(icon.has_alpha);
    ASSERT_EQ(icon.pixels.size(), static_cast<std::size_t>(size * size * 4));
    for (auto [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}})
      EXPECT_EQ(icon_pixel(icon, x, y)[3], 0) << "corner " << x << "," << y;
    // Every cell is solid inside its anti-aliased edge, and the cells fit in the picture.
    const IconLayout layout = icon_layout(size);
    for (const IconCell& cell : layout.cells) {
      EXPECT_GE(cell.centre.x - 18 * layout.scale, 0);
      EXPECT_LE(cell.centre.x + 18 * layout.scale, size);
      EXPECT_GE(cell.centre.y - 16 * layout.scale, 0);
      EXPECT_LE(cell.centre.y + 16 * layout.scale, size);
      for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
          if (in_icon_cell(cell, layout.scale, x, y, 1)) {
            ASSERT_EQ(icon_pixel(icon, x, y)[3], 255) << x << "," << y;
          }
    }
  }
}

// Neighbouring cells' centres lie one cell height apart, straight down or across the slanted sides.
bool neighbours(const IconCell& a, const IconCell& b, float scale) {
  const float d = std::hypot(a.centre.x - b.centre.x, a.centre.y - b.centre.y);
  return d > 0 && d < 33 * scale;
}

// The cells of `cells` reachable from the first through neighbours that pass `keep`.
template <typename Keep>
std::size_t connected(const std::vector<IconCell>& cells, float scale, Keep keep) {
  std::vector<std::size_t> reached;
  for (std::size_t i = 0; i < cells.size() && reached.empty(); ++i)
    if (keep(cells[i])) reached.push_back(i);
  for (std::size_t k = 0; k < reached.size(); ++k)
    for (std::size_t j = 0; j < cells.size(); ++j)
      if (keep(cells[j]) && neighbours(cells[reached[k]], cells[j], scale) &&
          std::find(reached.begin(), reached.end(), j) == reached.end())
        reached.push_back(j);
  return reached.size();
}

TEST(IconTest, EverySizeShowsAPositionTheGameCanReach) {
  for (int size : kIconSizes) {
    SCOPED_TRACE("size " + std::to_string(size));
    const IconLayout layout = icon_layout(size);
    const auto& cells = layout.cells;
    EXPECT_EQ(connected(cells, layout.scale, [](const IconCell&) { return true; }), cells.size()) << "one cluster";
    std::array<int, 3> colour_of{};  // each territory's one colour; 0 while unseen
    std::array<float, 3> mean_y{};
    for (int owner = 0; owner <= 2; ++owner) {
      const auto owned = [owner](const IconCell& c) { return c.owner == owner; };
      const auto count = static_cast<std::size_t>(std::count_if(cells.begin(), cells.end(), owned));
      EXPECT_GE(count, 1u) << "owner " << owner;
      if (owner > 0) {
        EXPECT_EQ(connected(cells, layout.scale, owned), count) << "player " << owner << " in one piece";
      }
      for (const IconCell& cell : cells) {
        if (cell.owner != owner) continue;
        mean_y[owner] += cell.centre.y / static_cast<float>(count);
        if (owner == 0) continue;
        if (colour_of[owner] == 0) colour_of[owner] = cell.colour;
        EXPECT_EQ(cell.colour, colour_of[owner]) << "a territory has one colour";
      }
    }
    EXPECT_NE(colour_of[1], colour_of[2]) << "neither player may take the other's colour";
    // A free cell of a territory's colour touching it would have been swallowed.
    for (const IconCell& free : cells)
      for (const IconCell& owned : cells)
        if (free.owner == 0 && owned.owner != 0 && neighbours(free, owned, layout.scale)) {
          EXPECT_NE(free.colour, owned.colour);
        }
    // Player 1 starts at the top left, player 2 at the bottom right.
    EXPECT_LT(mean_y[1], mean_y[2]);
  }
}

constexpr int kReadsPearl = 7;
constexpr int kReadsJet = 8;

// The colour a pixel reads as: the nearest of the six cell colours (1..6), pearl or jet.
int reads_as(const std::uint8_t* p) {
  std::array<Colour, 8> hues{};
  std::copy(kCellColours.begin(), kCellColours.end(), hues.begin());
  hues[kReadsPearl - 1] = kPearl;
  hues[kReadsJet - 1] = kJet;
  int best = 0;
  float best_distance = 1e9f;
  for (std::size_t i = 0; i < hues.size(); ++i) {
    const float d = std::hypot(p[0] - hues[i].r, p[1] - hues[i].g, p[2] - hues[i].b);
    if (d < best_distance) {
      best_distance = d;
      best = static_cast<int>(i) + 1;
    }
  }
  return best;
}

// What a cell shows from its top edge down toward its middle: how many pixels read as jet (the seam every
// cell has, and player 2's rim), and what the first pixel after them reads as.
struct FromTheTop {
  int dark = 0;
  int then = 0;
};

FromTheTop from_the_top(const Picture& icon, const IconCell& cell, float scale) {
  const int x = static_cast<int>(cell.centre.x);
  FromTheTop seen;
  for (int y = static_cast<int>(std::ceil(cell.centre.y - 16 * scale)); y < static_cast<int>(cell.centre.y); ++y) {
    seen.then = reads_as(icon_pixel(icon, x, y));
    if (seen.then != kReadsJet) break;
    ++seen.dark;
  }
  return seen;
}

TEST(IconTest, EveryCellShowsItsColourAndItsOwnerAtEverySize) {
  for (int size : kIconSizes) {
    SCOPED_TRACE("size " + std::to_string(size));
    const Picture icon = icon_picture(size);
    const IconLayout layout = icon_layout(size);
    int darkest_other = 0;
    int lightest_player_2 = size;
    for (const IconCell& cell : layout.cells) {
      SCOPED_TRACE("colour " + std::to_string(cell.colour) + " owner " + std::to_string(cell.owner));
      // The cell's colour outweighs every other cell colour in it, and covers a fair part of it.
      std::array<int, 9> seen{};
      int total = 0;
      for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
          if (in_icon_cell(cell, layout.scale, x, y)) {
            ++seen[static_cast<std::size_t>(reads_as(icon_pixel(icon, x, y)))];
            ++total;
          }
      const int own = seen[static_cast<std::size_t>(cell.colour)];
      EXPECT_GE(own * 5, total);
      for (int other = 1; other <= 6; ++other) {
        if (other != cell.colour) {
          EXPECT_LT(seen[static_cast<std::size_t>(other)], own) << "colour " << other;
        }
      }
      // Inside the seam: player 1's pearl rim, player 2's jet rim that lengthens the dark seam, or a free
      // cell's own colour.
      const FromTheTop top = from_the_top(icon, cell, layout.scale);
      EXPECT_GE(top.dark, 1) << "every cell has a dark seam";
      if (cell.owner == 2) {
        lightest_player_2 = std::min(lightest_player_2, top.dark);
        continue;
      }
      darkest_other = std::max(darkest_other, top.dark);
      EXPECT_EQ(top.then, cell.owner == 1 ? kReadsPearl : cell.colour);
    }
    EXPECT_GT(lightest_player_2, darkest_other);
  }
}

}  // namespace
}  // namespace pellicor_art
