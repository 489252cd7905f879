// Checks of the tactics game's pictures: file sizes as the game cuts them, repeatable output, edges that
// wrap without a seam, water quarters that join in every combination, and soldiers that read on any ground;
// and of its icon: a clean tile at every size, both sides in sight, small sizes crisp and committed as drawn;
// and that the preview writes its sheets of the art.
#include "art.h"
#include "brindlemark/team_colours.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "noise.h"
#include "platform/font.h"
#include "platform/image_data.h"
#include "preview.h"
#include "shapes.h"

namespace {

using art::Canvas;
using art::Colour;
using brindlemark::kGrassPicture;
using brindlemark::kReflectionPicture;
using brindlemark::kSelectionPicture;
using brindlemark::kUnitPicture;
using brindlemark::kWaterPicture;

int byte(float v) { return art::to_byte(v); }

// Premultiplied colour and alpha in 0..255, what a pixel adds to the screen.
std::array<int, 4> shown(Colour c) { return {byte(c.r * c.a), byte(c.g * c.a), byte(c.b * c.a), byte(c.a)}; }

int step(Colour a, Colour b) {
  const auto x = shown(a);
  const auto y = shown(b);
  int most = 0;
  for (int k = 0; k < 4; ++k) most = std::max(most, std::abs(x[k] - y[k]));
  return most;
}

// Largest step between neighbouring pixels inside the picture, and across its wrapping edges.
struct Steps {
  int inside = 0;
  int across_edges = 0;
};

Steps wrap_steps(const Canvas& c) {
  Steps s;
  const int w = c.width();
  const int h = c.height();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int& right = x + 1 == w ? s.across_edges : s.inside;
      right = std::max(right, step(c.at(x, y), c.at((x + 1) % w, y)));
      int& down = y + 1 == h ? s.across_edges : s.inside;
      down = std::max(down, step(c.at(x, y), c.at(x, (y + 1) % h)));
    }
  return s;
}

// Each picture is drawn once per test program, and only when a test asks for it.
class Pictures : public ::testing::Test {
 protected:
  static const Canvas& get(brindlemark::PictureId id) {
    static std::map<brindlemark::PictureId, Canvas> drawn;
    auto it = drawn.find(id);
    if (it == drawn.end()) it = drawn.emplace(id, art::make_picture(id).canvas).first;
    return it->second;
  }
  // The file name, for messages.
  static const char* file_name(brindlemark::PictureId id) { return brindlemark::kPictures[id].File; }
};

// ---- files ----

// A scratch path of this process alone, so that test runs in several build folders never collide.
std::filesystem::path scratch(const std::string& name) {
  return std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
}

TEST_F(Pictures, SizesFitHowTheGameCutsThem) {
  // Exactly the frames the game cuts from each picture, row by row, and nothing left over.
  for (int n = 0; n < static_cast<int>(brindlemark::kPictures.size()); ++n) {
    const auto id = static_cast<brindlemark::PictureId>(n);
    const brindlemark::PictureFile& cut = brindlemark::kPictures[id];
    if (cut.CellWidth == 0) continue;
    EXPECT_EQ(get(id).width() % cut.CellWidth, 0) << file_name(id);
    EXPECT_EQ(get(id).height() % cut.CellHeight, 0) << file_name(id);
    EXPECT_EQ((get(id).width() / cut.CellWidth) * (get(id).height() / cut.CellHeight), cut.Count) << file_name(id);
  }
  EXPECT_EQ(get(kWaterPicture).width(), 256);  // 16 frames of 16 a row
  EXPECT_EQ(get(kWaterPicture).height(), 32);  // two rows
  EXPECT_EQ(get(kUnitPicture).width(), 96);   // three frames of 32
  EXPECT_EQ(get(kUnitPicture).height(), 32);
  EXPECT_EQ(get(kSelectionPicture).width(), 32);
  EXPECT_EQ(get(kSelectionPicture).height(), 32);
  // The reflection drifts through 64 phases: its sides must divide 64 for the drift to loop cleanly.
  EXPECT_EQ(64 % get(kReflectionPicture).width(), 0);
  EXPECT_EQ(64 % get(kReflectionPicture).height(), 0);
  EXPECT_GT(get(kGrassPicture).width(), 0);
}

TEST(ArtFiles, WritesFiveFilesAndTheSameBytesEachRun) {
  const auto folder = scratch("brindlemark_art_test");
  std::filesystem::remove_all(folder);
  std::string error;
  ASSERT_TRUE(art::write_all(folder.string(), &error)) << error;
  const std::vector<art::Picture> again = art::all_pictures();
  ASSERT_EQ(again.size(), 5u);
  for (std::size_t n = 0; n < again.size(); ++n) EXPECT_EQ(again[n].file, brindlemark::kPictures[n].File);
  for (const art::Picture& p : again) {
    std::ifstream in(folder / p.file, std::ios::binary);
    const std::vector<std::uint8_t> written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, art::encode(p)) << p.file;
  }
  std::filesystem::remove_all(folder);
}

TEST(ArtFiles, UnwritableFolderNamesTheFile) {
  const auto blocker = scratch("brindlemark_art_blocker");
  std::ofstream(blocker) << "a file where a folder should be";
  std::string error;
  EXPECT_FALSE(art::write_all((blocker / "graphics").string(), &error));
  EXPECT_NE(error.find(brindlemark::kPictures[kGrassPicture].File), std::string::npos) << error;
  std::filesystem::remove(blocker);
}

// ---- previews ----

// The preview shows the art itself, read back from the written files, not a battlefield (that is the screenshots
// tool's): exactly its three sheets. A folder without the pictures names the first one missing.
TEST(Previews, WritesItsThreeSheetsFromTheWrittenPictures) {
  const auto folder = scratch("brindlemark_art_preview");
  const auto graphics = folder / "graphics";
  const auto sheets = folder / "preview";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(sheets);
  std::string error;
  ASSERT_TRUE(art::write_all(graphics.string(), &error)) << error;
  ASSERT_TRUE(art::write_previews(graphics.string(), sheets.string(), &error)) << error;
  std::set<std::string> written;
  for (const auto& entry : std::filesystem::directory_iterator(sheets)) written.insert(entry.path().filename());
  EXPECT_EQ(written, (std::set<std::string>{"icons.png", "sheet.png", "soldiers.png"}));
  for (const std::string& name : written) EXPECT_TRUE(platform::load_png_file((sheets / name).string())) << name;

  EXPECT_FALSE(art::write_previews(sheets.string(), sheets.string(), &error));
  EXPECT_NE(error.find(brindlemark::kPictures[kGrassPicture].File), std::string::npos) << error;
  std::filesystem::remove_all(folder);
}

// ---- wrapping ----

TEST(Wrapping, NoiseRepeatsWithItsPeriod) {
  for (float x : {0.3f, 5.7f, 31.2f})
    for (float y : {0.0f, 9.9f, 63.5f})
      EXPECT_FLOAT_EQ(art::periodic_fbm(x, y, 64, 4, 3, 5), art::periodic_fbm(x + 64, y - 64, 64, 4, 3, 5));
}

TEST(Wrapping, ShapeOverAnEdgeComesBackAtTheOtherSide) {
  // A disc centred on the top-left corner: its four quarters must land in the four corners, whole.
  Canvas c(16, 16);
  art::fill_wrapped(c, art::circle(0, 0, 3), art::flat(art::rgb(255, 255, 255)), art::Box{-4, -4, 4, 4});
  float total = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) total += c.at(x, y).a;
  EXPECT_NEAR(total, 3.14159f * 9, 0.5f);
  for (auto [x, y] : {std::pair{0, 0}, {15, 0}, {0, 15}, {15, 15}}) EXPECT_GT(c.at(x, y).a, 0.9f) << x << "," << y;
  EXPECT_EQ(c.at(8, 8).a, 0.0f);
}

TEST_F(Pictures, TexturesThatRepeatShowNoSeam) {
  for (const auto id : {kGrassPicture, kReflectionPicture}) {
    const Steps s = wrap_steps(get(id));
    EXPECT_LE(s.across_edges, s.inside) << file_name(id);
  }
}

// ---- grass ----

TEST_F(Pictures, GrassIsOpaqueAndNeverTheMaskColour) {
  const Canvas& g = get(kGrassPicture);
  for (int y = 0; y < g.height(); ++y)
    for (int x = 0; x < g.width(); ++x) {
      const auto p = shown(g.at(x, y));
      ASSERT_EQ(p[3], 255) << x << "," << y;
      ASSERT_GT(p[0] + p[1] + p[2], 0) << x << "," << y;
    }
}

// ---- water ----

// Alpha (0..1) of pixel (x, y) of the 16 × 16 water frame f, cut as the game cuts the strip.
float frame_alpha(const Canvas& water, int f, int x, int y) { return water.at((f % 16) * 16 + x, (f / 16) * 16 + y).a; }

TEST_F(Pictures, EachWaterQuarterHasItsShoreOnTheLandSides) {
  const Canvas& water = get(kWaterPicture);
  for (int variant = 0; variant < 8; ++variant)
    for (int qx = 0; qx < 2; ++qx)
      for (int qy = 0; qy < 2; ++qy) {
        SCOPED_TRACE("variant " + std::to_string(variant) + " quarter " + std::to_string(qx) + std::to_string(qy));
        const bool h = (variant >> 2) & 1;
        const bool d = (variant >> 1) & 1;
        const bool v = variant & 1;
        const int f = 2 * variant + qx + 16 * qy;
        // Columns and rows of the frame, counted from its outer side toward the tile's centre.
        const auto at = [&](int from_vertical_edge, int from_horizontal_edge) {
          const int x = qx == 0 ? from_vertical_edge : 15 - from_vertical_edge;
          const int y = qy == 0 ? from_horizontal_edge : 15 - from_horizontal_edge;
          return frame_alpha(water, f, x, y);
        };
        EXPECT_GT(at(15, 15), 0.95f) << "the tile's centre is open water";
        EXPECT_EQ(at(0, 12) < 0.2f, !h) << "outer vertical edge";
        EXPECT_EQ(at(12, 0) < 0.2f, !v) << "outer horizontal edge";
        EXPECT_EQ(at(0, 0) < 0.2f, !(h && v && d)) << "outer corner";
      }
}

// Every pair of neighbouring water pixels that belong to different quarters, on a battlefield laid out with
// the game's quarter rule, must step no more than the pixels on either side of them step: a seam shows as
// a jump where the picture is otherwise smooth.
TEST_F(Pictures, WaterQuartersJoinWithoutSeamsOnAnyShore) {
  const Canvas& water = get(kWaterPicture);
  constexpr int kCols = 24;
  constexpr int kRows = 18;
  std::set<int> frames_used;
  int boundaries_checked = 0;
  for (std::uint64_t seed = 1; seed <= 6; ++seed) {
    art::Rng rng(seed);
    std::array<std::array<int, kRows>, kCols> terrain{};
    for (auto& column : terrain)
      for (int& t : column) t = rng.real(0, 1) < 0.3f + 0.08f * static_cast<float>(seed) ? 1 : 0;
    const auto terrain_at = [&](int c, int r) {
      return c < 0 || r < 0 || c >= kCols || r >= kRows ? 1 : terrain[c][r];
    };
    // The battlefield's water layer, from the quarter frames the game would pick.
    Canvas layer(kCols * 32, kRows * 32);
    std::vector<bool> wet(static_cast<std::size_t>(kCols) * 32 * kRows * 32, false);
    for (int c = 0; c < kCols; ++c)
      for (int r = 0; r < kRows; ++r) {
        if (!terrain[c][r]) continue;
        for (int qx = 0; qx < 2; ++qx)
          for (int qy = 0; qy < 2; ++qy) {
            const int sx = qx ? 1 : -1;
            const int sy = qy ? 1 : -1;
            const int variant =
                4 * terrain_at(c + sx, r) + 2 * terrain_at(c + sx, r + sy) + terrain_at(c, r + sy);
            const int f = 2 * variant + qx + 16 * qy;
            frames_used.insert(f);
            for (int y = 0; y < 16; ++y)
              for (int x = 0; x < 16; ++x) {
                const int px = c * 32 + qx * 16 + x;
                const int py = r * 32 + qy * 16 + y;
                layer.set(px, py, water.at((f % 16) * 16 + x, (f / 16) * 16 + y));
                wet[static_cast<std::size_t>(py) * layer.width() + px] = true;
              }
          }
      }
    const auto is_wet = [&](int x, int y) {
      return x >= 0 && y >= 0 && x < layer.width() && y < layer.height() &&
             wet[static_cast<std::size_t>(y) * layer.width() + x];
    };
    // Boundary between pixel a (last of one quarter) and b (first of the next), along x or along y.
    const auto check = [&](int ax, int ay, int dx, int dy) {
      const int bx = ax + dx, by = ay + dy;
      if (!is_wet(ax - dx, ay - dy) || !is_wet(bx + dx, by + dy) || !is_wet(ax, ay) || !is_wet(bx, by)) return;
      const int before = step(layer.at(ax - dx, ay - dy), layer.at(ax, ay));
      const int after = step(layer.at(bx, by), layer.at(bx + dx, by + dy));
      const int across = step(layer.at(ax, ay), layer.at(bx, by));
      ++boundaries_checked;
      ASSERT_LE(across, std::max(before, after) * 3 / 2 + 3)
          << "seed " << seed << " between (" << ax << "," << ay << ") and (" << bx << "," << by << ")";
    };
    for (int y = 0; y < layer.height(); ++y)
      for (int x = 15; x + 1 < layer.width(); x += 16) check(x, y, 1, 0);
    for (int y = 15; y + 1 < layer.height(); y += 16)
      for (int x = 0; x < layer.width(); ++x) check(x, y, 0, 1);
  }
  EXPECT_EQ(frames_used.size(), 32u) << "the maps should exercise every frame";
  EXPECT_GT(boundaries_checked, 10000);
}

// ---- soldiers ----

Colour unit_pixel(const Canvas& units, int kind, int x, int y) { return units.at(kind * 32 + x, y); }

TEST_F(Pictures, SoldiersStandOnClearGroundWithADarkRim) {
  const Canvas& units = get(kUnitPicture);
  for (int kind = 0; kind < 3; ++kind) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    int solid = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        const Colour p = unit_pixel(units, kind, x, y);
        if (p.a < 0.5f) continue;
        ++solid;
        // A solid pixel beside open background belongs to the rim, which must be dark.
        const bool at_edge = x == 0 || y == 0 || x == 31 || y == 31 || unit_pixel(units, kind, x - 1, y).a == 0 ||
                             unit_pixel(units, kind, x + 1, y).a == 0 || unit_pixel(units, kind, x, y - 1).a == 0 ||
                             unit_pixel(units, kind, x, y + 1).a == 0;
        if (at_edge) {
          EXPECT_LT(std::max({p.r, p.g, p.b}), 0.3f) << x << "," << y;
        }
      }
    for (auto [x, y] : {std::pair{0, 0}, {31, 0}, {0, 31}, {31, 31}})
      EXPECT_EQ(unit_pixel(units, kind, x, y).a, 0.0f) << "corner " << x << "," << y;
    EXPECT_GT(solid, 32 * 32 / 6);
    EXPECT_LT(solid, 32 * 32 * 3 / 4);
  }
}

TEST_F(Pictures, SoldiersHaveShapesOfTheirOwn) {
  const Canvas& units = get(kUnitPicture);
  for (int a = 0; a < 3; ++a)
    for (int b = a + 1; b < 3; ++b) {
      int differ = 0;
      for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
          differ += (unit_pixel(units, a, x, y).a >= 0.5f) != (unit_pixel(units, b, x, y).a >= 0.5f);
      EXPECT_GT(differ, 32 * 32 / 8) << "kinds " << a << " and " << b;
    }
}

// The side shows only in the health label, so no soldier may wear colours close to a side's.
TEST_F(Pictures, SoldiersWearNoSideColours) {
  const Canvas& units = get(kUnitPicture);
  const std::array<std::array<int, 3>, 2> sides{{{80, 100, 200}, {200, 100, 80}}};
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 96; ++x) {
      const Colour p = units.at(x, y);
      if (p.a < 0.5f) continue;
      for (const auto& side : sides) {
        const float dr = static_cast<float>(byte(p.r) - side[0]);
        const float dg = static_cast<float>(byte(p.g) - side[1]);
        const float db = static_cast<float>(byte(p.b) - side[2]);
        EXPECT_GT(std::sqrt(dr * dr + dg * dg + db * db), 40.0f) << "pixel " << x << "," << y;
      }
    }
}

// ---- markers ----

// The game tints both markers; only a grey picture takes the tint as the side's own colour.
TEST_F(Pictures, MarkersAreGreySoTheTintShowsTrue) {
  for (const auto id : {kSelectionPicture, kReflectionPicture}) {
    const Canvas& c = get(id);
    for (int y = 0; y < c.height(); ++y)
      for (int x = 0; x < c.width(); ++x) {
        const Colour p = c.at(x, y);
        ASSERT_TRUE(byte(p.r) == byte(p.g) && byte(p.g) == byte(p.b)) << file_name(id) << " " << x << "," << y;
      }
  }
}

TEST_F(Pictures, SelectionIsAFrameAroundAFaintFill) {
  const Canvas& s = get(kSelectionPicture);
  EXPECT_GT(s.at(16, 1).a, 0.8f);   // frame, top
  EXPECT_GT(s.at(1, 16).a, 0.8f);   // frame, left
  EXPECT_GT(s.at(30, 16).a, 0.8f);  // frame, right
  EXPECT_GT(s.at(16, 30).a, 0.8f);  // frame, bottom
  EXPECT_GT(s.at(16, 16).a, 0.05f);
  EXPECT_LT(s.at(16, 16).a, 0.4f);  // a unit on the marked tile must still show through
  EXPECT_EQ(s.at(0, 0).a, 0.0f);    // rounded corner
}

TEST_F(Pictures, ReflectionHasStreaksAndGaps) {
  const Canvas& r = get(kReflectionPicture);
  float lo = 1;
  float hi = 0;
  for (int y = 0; y < r.height(); ++y)
    for (int x = 0; x < r.width(); ++x) {
      lo = std::min(lo, r.at(x, y).a);
      hi = std::max(hi, r.at(x, y).a);
    }
  EXPECT_GT(hi - lo, 0.6f);
}

// ---- icon ----

class Icons : public Pictures {
 protected:
  static const Canvas& icon(int size) {
    static std::map<int, Canvas> drawn;
    auto it = drawn.find(size);
    if (it == drawn.end()) it = drawn.emplace(size, art::make_icon(size, get(kGrassPicture))).first;
    return it->second;
  }
};

TEST_F(Icons, EverySizeIsASolidTileWithClearCornersAndADarkRim) {
  for (int size : art::kIconSizes) {
    SCOPED_TRACE("size " + std::to_string(size));
    const Canvas& c = icon(size);
    ASSERT_EQ(c.width(), size);
    ASSERT_EQ(c.height(), size);
    for (auto [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}})
      EXPECT_EQ(c.at(x, y).a, 0.0f) << "rounded corner " << x << "," << y;
    // Away from its rounded corners the tile covers the whole picture, without a hole.
    const int corner = size / 4;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        const bool in_corner = (x < corner || x >= size - corner) && (y < corner || y >= size - corner);
        if (!in_corner) {
          ASSERT_EQ(byte(c.at(x, y).a), 255) << x << "," << y;
        }
      }
    const int mid = size / 2;
    // Its edge is dark, so it stands out on a light desktop; it is light enough inside for a dark one.
    for (auto [x, y] : {std::pair{0, mid}, {size - 1, mid}, {mid, 0}, {mid, size - 1}})
      EXPECT_LT(std::max({c.at(x, y).r, c.at(x, y).g, c.at(x, y).b}), 0.3f) << "rim at " << x << "," << y;
  }
}

// Blue's and Red's shields: the sides' colours, however the shields are lit.
bool looks_blue(Colour c) { return byte(c.b) > byte(c.r) + 50 && byte(c.b) > byte(c.g) + 40; }
bool looks_red(Colour c) { return byte(c.r) > byte(c.g) + 50 && byte(c.r) > byte(c.b) + 60; }

TEST_F(Icons, EverySizeShowsBlueOnTheLeftAndRedOnTheRight) {
  for (int size : art::kIconSizes) {
    SCOPED_TRACE("size " + std::to_string(size));
    const Canvas& c = icon(size);
    int blue = 0;
    int red = 0;
    long blue_x = 0;
    long red_x = 0;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        if (looks_blue(c.at(x, y))) {
          ++blue;
          blue_x += x;
        }
        if (looks_red(c.at(x, y))) {
          ++red;
          red_x += x;
        }
      }
    // Each side's shield covers a good part of the icon, Blue's on the left half as the armies start.
    EXPECT_GT(blue, size * size / 16);
    EXPECT_GT(red, size * size / 16);
    if (blue > 0 && red > 0) {
      EXPECT_LT(blue_x / blue, size / 2);
      EXPECT_GT(red_x / red, size / 2);
    }
  }
}

// The large icon shrunk by averaging every factor × factor block, as a plain box filter would.
Canvas box_filtered(const Canvas& big, int factor) {
  Canvas out(big.width() / factor, big.height() / factor);
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x) {
      Colour sum{0, 0, 0, 0};
      for (int j = 0; j < factor; ++j)
        for (int i = 0; i < factor; ++i) {
          const Colour p = big.at(x * factor + i, y * factor + j);
          sum = Colour{sum.r + p.r * p.a, sum.g + p.g * p.a, sum.b + p.b * p.a, sum.a + p.a};
        }
      const float n = static_cast<float>(factor * factor);
      out.set(x, y, sum.a > 0 ? Colour{sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / n} : Colour{0, 0, 0, 0});
    }
  return out;
}

// Mean step between neighbouring pixels of the tile, in 0..255: low for a muddy picture, high for a crisp one.
double crispness(const Canvas& c) {
  double total = 0;
  int pairs = 0;
  for (int y = 0; y + 1 < c.height(); ++y)
    for (int x = 0; x + 1 < c.width(); ++x) {
      total += step(c.at(x, y), c.at(x + 1, y)) + step(c.at(x, y), c.at(x, y + 1));
      pairs += 2;
    }
  return total / pairs;
}

// Mean difference of two pictures of one size, in 0..255.
double difference(const Canvas& a, const Canvas& b) {
  double total = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) total += step(a.at(x, y), b.at(x, y));
  return total / (a.width() * a.height());
}

TEST_F(Icons, SmallSizesAreTheSamePictureButCrisperThanTheLargeOneShrunk) {
  const Canvas& large = icon(256);
  for (int size : {16, 32}) {
    SCOPED_TRACE("size " + std::to_string(size));
    const Canvas shrunk = box_filtered(large, 256 / size);
    // Drawn for its own pixels, it must beat what a box filter makes of the large one...
    EXPECT_GT(crispness(icon(size)), crispness(shrunk));
    // ...yet keep its layout: seen as 4 × 4 blocks, river at the top and the two shields below, they agree.
    EXPECT_LT(difference(box_filtered(icon(size), size / 4), box_filtered(shrunk, size / 4)), 32.0);
  }
}

TEST(IconFiles, WritesASquareRgbaPngOfEverySize) {
  const auto folder = scratch("brindlemark_icons_test");
  std::filesystem::remove_all(folder);
  std::string error;
  ASSERT_TRUE(art::write_icons(folder.string(), &error)) << error;
  for (int size : art::kIconSizes) {
    SCOPED_TRACE("size " + std::to_string(size));
    std::string why;
    const auto file = platform::load_png_file((folder / (std::to_string(size) + ".png")).string(), &why);
    ASSERT_TRUE(file.has_value()) << why;
    EXPECT_EQ(file->width, size);
    EXPECT_EQ(file->height, size);
    EXPECT_TRUE(file->has_alpha);
  }
  std::filesystem::remove_all(folder);
}

// The pixels of a committed file that are not what the tool draws now. Another compiler or maths library may
// round a colour step differently, so colours may be 2 off; the shape must not move.
int DifferingPixels(const platform::Pixels& file, const art::Picture& made) {
  const std::vector<std::uint8_t> expected = made.canvas.to_rgba8(made.matte);
  if (file.rgba.size() != expected.size()) return static_cast<int>(expected.size() / 4);
  int differing = 0;
  for (std::size_t i = 0; i < expected.size(); i += 4) {
    bool same = file.rgba[i + 3] == expected[i + 3];
    for (std::size_t k = 0; k < 3; ++k) same = same && std::abs(file.rgba[i + k] - expected[i + k]) <= 2;
    if (!same) ++differing;
  }
  return differing;
}

TEST_F(Icons, CommittedIconsAreTheToolsCurrentOutput) {
  for (const art::Picture& made : art::all_icons()) {
    SCOPED_TRACE(made.file + ": run `brindlemark_art brindlemark/graphics --icons brindlemark/icons`");
    std::string why;
    const auto file = platform::load_png_file(std::string(BRINDLEMARK_ICONS_DIR) + "/" + made.file, &why);
    ASSERT_TRUE(file.has_value()) << why;
    EXPECT_EQ(DifferingPixels(*file, made), 0);
  }
}

// ---- the start screen's pictures ----

// Exactly the frames the game cuts, each plate look of its own, and the title as wide as its letters.
TEST(MenuPictures, SizesFitHowTheGameCutsThemAndEachPlateLooksItsOwn) {
  const std::vector<art::Picture> pictures = art::all_menu_pictures();
  ASSERT_EQ(pictures.size(), brindlemark::kMenuPictures.size());
  const Canvas& plates = pictures[brindlemark::kPlatePicture].canvas;
  EXPECT_EQ(plates.width(), brindlemark::kPlateWidth * brindlemark::kPlateLooks);
  EXPECT_EQ(plates.height(), brindlemark::kPlateHeight);
  const int middle = brindlemark::kPlateHeight / 2;
  std::set<std::array<std::uint8_t, 3>> looks;
  for (int look = 0; look < brindlemark::kPlateLooks; ++look) {
    const Colour body = plates.at(look * brindlemark::kPlateWidth + brindlemark::kPlateWidth / 2, middle);
    const Colour rim = plates.at(look * brindlemark::kPlateWidth + 1, middle);
    EXPECT_GT(body.a, 0.7f) << "text on it reads over any grass";
    looks.insert({art::to_byte(rim.r), art::to_byte(body.r), art::to_byte(body.g)});
  }
  EXPECT_EQ(looks.size(), 3u) << "plain, pointed and chosen plates differ";
  const Canvas& title = pictures[brindlemark::kTitlePicture].canvas;
  EXPECT_GE(title.width(), 11 * platform::kGlyphWidth * 3) << "eleven letters at three times their size";
  EXPECT_EQ(title.at(0, 0).a, 0) << "clear ground around the letters";
}

// Blue's marks and Red's differ in lightness and in shape, not only in hue, for players who cannot tell blue
// from red: Blue's dark, Red's light, and neither's outline the other's.
TEST(MenuPictures, TheSidesMarksDifferInLightnessAndShape) {
  const Canvas sides = art::make_sides();
  ASSERT_EQ(sides.width(), brindlemark::kSideMarkWidth * brindlemark::kSideMarks);
  ASSERT_EQ(sides.height(), brindlemark::kSideMarkHeight);
  struct Mark {
    double lightness = 0;  // the mean of the covered pixels' channels, 0..1
    std::vector<bool> covered;
  };
  const auto mark = [&](int frame) {
    Mark m;
    int count = 0;
    for (int y = 0; y < sides.height(); ++y)
      for (int x = 0; x < brindlemark::kSideMarkWidth; ++x) {
        const Colour c = sides.at(frame * brindlemark::kSideMarkWidth + x, y);
        m.covered.push_back(c.a > 0.5f);
        if (c.a <= 0.5f) continue;
        m.lightness += (c.r + c.g + c.b) / 3;
        ++count;
      }
    EXPECT_GT(count, 40) << "frame " << frame << " shows something";
    m.lightness /= std::max(count, 1);
    return m;
  };
  for (const auto& [blue_frame, red_frame] : {std::pair{brindlemark::SideBase(brindlemark::kBlue),
                                                       brindlemark::SideBase(brindlemark::kRed)},
                                             std::pair{brindlemark::SideTag(brindlemark::kBlue),
                                                       brindlemark::SideTag(brindlemark::kRed)}}) {
    const Mark blue = mark(blue_frame);
    const Mark red = mark(red_frame);
    EXPECT_GT(red.lightness - blue.lightness, 0.35) << "frames " << blue_frame << " and " << red_frame;
    int differ = 0;
    for (std::size_t i = 0; i < blue.covered.size(); ++i) differ += blue.covered[i] != red.covered[i];
    EXPECT_GE(differ, 12) << "frames " << blue_frame << " and " << red_frame << " have outlines of their own";
  }
}

TEST(MenuPictures, CommittedPicturesAreTheToolsCurrentOutput) {
  for (const art::Picture& made : art::all_menu_pictures()) {
    SCOPED_TRACE(made.file + ": run `brindlemark_art brindlemark/graphics`");
    std::string why;
    const auto file = platform::load_png_file(std::string(BRINDLEMARK_GRAPHICS_DIR) + "/" + made.file, &why);
    ASSERT_TRUE(file.has_value()) << why;
    EXPECT_EQ(DifferingPixels(*file, made), 0);
  }
}

}  // namespace
