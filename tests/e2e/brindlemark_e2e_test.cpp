// The real brindlemark program under X with real input, on a crafted battlefield: the window, selecting,
// walking and striking with the mouse, Space, the status line, labels and reach markers on screenshots, and
// the close box. Also the one-line errors for a refused map, a missing picture and a missing display.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "brindlemark/draw.h"
#include "brindlemark/game.h"
#include "brindlemark/map_format.h"
#include "brindlemark/pictures.h"
#include "brindlemark/session.h"
#include "brindlemark/start_screen.h"
#include "brindlemark/team_colours.h"
#include "platform/font.h"
#include "platform/image_data.h"
#include "platform/input.h"
#include "platform/viewport.h"
#include "same_seed.h"
#include "xdriver.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

const std::string kProgram = BRINDLEMARK_PROGRAM;
constexpr int kTile = brindlemark::kTileSize;

std::string display_name() {
  const char* d = std::getenv("DISPLAY");
  return d ? d : "";
}

// The game's own camera for a pointer position: the battlefield's offset and the tile under the pointer.
struct View {
  int scroll_x, scroll_y, column, row;
};
View view_for(int mx, int my) {
  brindlemark::Game game;
  platform::Input input;
  input.pointer_moved(mx, my);
  brindlemark::UpdateCamera(game, input);
  return {game.Scroll->X, game.Scroll->Y, game.Cursor->X, game.Cursor->Y};
}

// A pointer position whose tile is (column, row).
std::array<int, 2> pointer_for(int column, int row) {
  return {brindlemark::PointerForTile(column, false), brindlemark::PointerForTile(row, true)};
}

// A copy of the program with its pictures and one map of our own, so each test controls its battlefield.
struct Installation {
  fs::path folder;
  explicit Installation(const std::string& name, const std::vector<std::uint8_t>& map,
                        const std::vector<std::string>& skip_pictures = {}) {
    folder = fs::temp_directory_path() / ("brindlemark-e2e-" + name);
    fs::remove_all(folder);
    fs::create_directories(folder / "graphics");
    fs::create_directories(folder / "maps");
    const fs::path source = fs::path(kProgram).parent_path();
    fs::copy_file(kProgram, folder / "brindlemark");
    fs::copy(source / "icons", folder / "icons");
    for (const auto& entry : fs::directory_iterator(source / "graphics")) {
      const std::string file = entry.path().filename().string();
      if (std::find(skip_pictures.begin(), skip_pictures.end(), file) == skip_pictures.end())
        fs::copy_file(entry.path(), folder / "graphics" / file);
    }
    std::ofstream(folder / "maps" / "test.map", std::ios::binary)
        .write(reinterpret_cast<const char*>(map.data()), static_cast<std::streamsize>(map.size()));
  }
  ~Installation() { fs::remove_all(folder); }
  std::string program() const { return (folder / "brindlemark").string(); }
};

// All water but for the listed land tiles.
std::vector<std::uint8_t> map_with_land(const std::vector<std::array<int, 2>>& land) {
  std::vector<std::uint8_t> map(brindlemark::kMapBytes, brindlemark::kWaterByte);
  for (auto [c, r] : land) map[static_cast<std::size_t>(brindlemark::MapByteIndex(c, r))] = brindlemark::kLandByte;
  return map;
}

// Blue stands on five of the six land tiles of column 15 (rows 2..7); Red on the five of column 16 (rows 3..7).
std::vector<std::uint8_t> duel_map() {
  std::vector<std::array<int, 2>> land;
  for (int r = 2; r <= 7; ++r) land.push_back({15, r});
  for (int r = 3; r <= 7; ++r) land.push_back({16, r});
  return map_with_land(land);
}

class Brindlemark : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(x_.connected()) << "no X display";
    const fs::path grass = fs::path(kProgram).parent_path() / brindlemark::PicturePath(brindlemark::kGrassPicture);
    const auto g = platform::load_png_file(grass.string());
    ASSERT_TRUE(g.has_value());
    grass_ = *g;
  }

  void point(Window w, int column, int row) {
    const auto [mx, my] = pointer_for(column, row);
    ASSERT_GE(mx, 0) << "no pointer position reaches tile " << column << ", " << row;
    // On an enlarged window the game pixel (mx, my) is a block of factor × factor; aim at its top-left corner.
    x_.move_pointer(w, border_x_ + mx * factor_, border_y_ + my * factor_);
    view_ = view_for(mx, my);
    e2e::pause_ms(120);
  }
  void click(int button) {
    x_.click(button);
    e2e::pause_ms(200);
  }

  // Health labels reach 9 pixels into the tile of their unit and 9 into the tile above, so the band between
  // is where a tile shows what stands on it.
  static constexpr int kBandTop = 10;
  static constexpr int kBandBottom = 23;

  // How far a tile's middle band is from plain grass, on average per channel.
  double off_grass(const e2e::Screenshot& shot, int column, int row) const {
    double total = 0;
    int n = 0;
    for (int y = kBandTop; y < kBandBottom; ++y)
      for (int x = 0; x < kTile; ++x) {
        const int sx = view_.scroll_x + column * kTile + x, sy = view_.scroll_y + row * kTile + y;
        const auto p = shot.at(sx, sy);
        const std::uint8_t* g = grass_.at((column * kTile + x) % grass_.width, (row * kTile + y) % grass_.height);
        total += std::abs(p[0] - g[0]) + std::abs(p[1] - g[1]) + std::abs(p[2] - g[2]);
        n += 3;
      }
    return total / n;
  }
  // Mean of one colour channel over a tile's middle band.
  double channel(const e2e::Screenshot& shot, int column, int row, int c) const {
    double total = 0;
    for (int y = kBandTop; y < kBandBottom; ++y)
      for (int x = 0; x < kTile; ++x)
        total += shot.at(view_.scroll_x + column * kTile + x, view_.scroll_y + row * kTile + y)[c];
    return total / ((kBandBottom - kBandTop) * kTile);
  }
  // Pixels of a screen rectangle that are near one colour.
  static int count_near(const e2e::Screenshot& shot, int x0, int y0, int w, int h, std::array<int, 3> colour,
                        int tolerance = 40) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) {
        const auto p = shot.at(x, y);
        n += std::abs(p[0] - colour[0]) + std::abs(p[1] - colour[1]) + std::abs(p[2] - colour[2]) <= tolerance;
      }
    return n;
  }

  // The window as the game drew it, at its own size: every game pixel is one pixel of the shot.
  e2e::Screenshot screenshot(Window w) {
    e2e::Screenshot shot = x_.screenshot(w);
    if (border_x_ > 0 || border_y_ > 0)
      shot = shot.crop(border_x_, border_y_, brindlemark::kWindowWidth * factor_, brindlemark::kWindowHeight * factor_);
    EXPECT_EQ(shot.mixed_blocks(factor_), 0) << "every game pixel is a sharp block of " << factor_ << " x " << factor_;
    return shot.shrunk(factor_);
  }

  e2e::XDriver x_{display_name()};
  platform::Pixels grass_;
  View view_{};
  int factor_ = 1;
  // Where the picture lies in a window larger than it: the black border's width and height.
  int border_x_ = 0;
  int border_y_ = 0;
};

// The same duel in a window at its own size and at twice its size (--scale 2): the clicks reach the same
// tiles and the picture is the same, every pixel doubled.
class BrindlemarkDuel : public Brindlemark, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    Brindlemark::SetUp();
    factor_ = GetParam();
  }
};

TEST_P(BrindlemarkDuel, PlaysADuelWithTheMouseAndSpaceAndClosesWithCodeZero) {
  Installation install("duel", duel_map());
  std::vector<std::string> args{"test.map"};
  if (factor_ > 1) args = {"--scale", std::to_string(factor_), "test.map"};
  e2e::Process game(install.program(), args, display_name());
  const auto found = x_.find_window(brindlemark::kCaption, 20s);
  ASSERT_TRUE(found.has_value()) << game.stderr_text();
  const Window w = *found;
  EXPECT_EQ(x_.title(w), brindlemark::kCaption);
  EXPECT_EQ(x_.size(w), (std::array<int, 2>{brindlemark::kWindowWidth * factor_, brindlemark::kWindowHeight * factor_}));
  EXPECT_EQ(x_.icon_size(w), (std::array<int, 2>{64, 64})) << "the window shows the game's icon";

  const std::string prefix = factor_ == 1 ? "brindlemark_" : "brindlemark_x" + std::to_string(factor_) + "_";
  // Which of Blue's six tiles is empty: the one that shows plain grass.
  point(w, 13, 1);  // over water, away from every unit
  e2e::pause_ms(300);
  e2e::Screenshot shot = screenshot(w);
  shot.save_png(prefix + "start.png");
  int empty_row = -1;
  double emptiest = 1e9;
  for (int r = 2; r <= 7; ++r)
    if (off_grass(shot, 15, r) < emptiest) emptiest = off_grass(shot, 15, r), empty_row = r;
  ASSERT_LT(emptiest, 3.0) << "one tile of column 15 is bare grass";
  for (int r = 2; r <= 7; ++r) {
    if (r != empty_row) {
      EXPECT_GT(off_grass(shot, 15, r), 8.0) << "a Blue unit stands on 15, " << r;
    }
  }
  for (int r = 3; r <= 7; ++r) EXPECT_GT(off_grass(shot, 16, r), 8.0) << "a Red unit stands on 16, " << r;

  // The status line: light text with a dark rim.
  const int status_x = static_cast<int>(brindlemark::kStatusX), status_y = static_cast<int>(brindlemark::kStatusY);
  EXPECT_GT(count_near(shot, status_x, status_y, 11 * 8, 16, {255, 255, 255}), 40);
  EXPECT_GT(count_near(shot, status_x - 1, status_y - 1, 11 * 8 + 2, 18, {0, 0, 0}), 60);
  // Health labels "100" over the units, in the side's colour: Blue (80, 100, 200) and Red (200, 100, 80).
  const int label_row = empty_row == 2 ? 3 : 2;
  EXPECT_GT(count_near(shot, view_.scroll_x + 15 * kTile + 4, view_.scroll_y + label_row * kTile - 8, 24, 16,
                       {80, 100, 200}),
            10);
  EXPECT_GT(count_near(shot, view_.scroll_x + 16 * kTile + 4, view_.scroll_y + 3 * kTile - 8, 24, 16, {200, 100, 80}),
            10);

  // Pointing at the Blue unit beside the empty tile shows its reach there, tinted blue.
  const int walker = empty_row == 7 ? 6 : empty_row + 1;
  const double blue_before = channel(shot, 15, empty_row, 2) - channel(shot, 15, empty_row, 1);
  point(w, 15, walker);
  shot = screenshot(w);
  shot.save_png(prefix + "reach.png");
  EXPECT_GT(channel(shot, 15, empty_row, 2) - channel(shot, 15, empty_row, 1), blue_before + 10)
      << "the reach marker tints the empty tile blue";

  // Select it and walk onto the empty tile.
  click(1);
  point(w, 15, empty_row);
  click(1);
  point(w, 13, 1);
  e2e::pause_ms(800);  // 1 + 8 frames of walking, and more
  shot = screenshot(w);
  shot.save_png(prefix + "moved.png");
  EXPECT_GT(off_grass(shot, 15, empty_row), 8.0) << "the unit arrived";
  EXPECT_LT(off_grass(shot, 15, walker), 3.0) << "and left its tile";

  // Another Blue unit strikes the Red unit across from it; sparks fly and its label changes.
  const int striker = walker == 3 ? 4 : 3;
  point(w, 15, striker);
  click(1);
  point(w, 13, 1);
  const e2e::Screenshot before_strike = screenshot(w);
  point(w, 16, striker);
  click(3);
  point(w, 13, 1);
  e2e::pause_ms(1000);  // the sparks have gone after 40 frames
  shot = screenshot(w);
  shot.save_png(prefix + "struck.png");
  int label_changed = 0;
  for (int y = -8; y < 8; ++y)
    for (int x = 0; x < kTile; ++x) {
      const int sx = view_.scroll_x + 16 * kTile + x, sy = view_.scroll_y + striker * kTile + y;
      label_changed += before_strike.at(sx, sy) != shot.at(sx, sy);
    }
  EXPECT_GT(label_changed, 10) << "the struck unit's health label changed";

  // Space: Red's turn, and the status line changes.
  const e2e::Screenshot blue_turn = screenshot(w);
  x_.key("space");
  e2e::pause_ms(300);
  shot = screenshot(w);
  shot.save_png(prefix + "red_turn.png");
  int status_changed = 0;
  for (int y = 16; y < 32; ++y)
    for (int x = 240; x < 240 + 11 * 8; ++x) status_changed += blue_turn.at(x, y) != shot.at(x, y);
  EXPECT_GT(status_changed, 20);

  x_.close_box(w);
  EXPECT_EQ(game.wait(10s), std::optional<int>(0)) << game.stderr_text();
  EXPECT_EQ(game.stderr_text(), "");
}

INSTANTIATE_TEST_SUITE_P(Factors, BrindlemarkDuel, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& factor) { return "x" + std::to_string(factor.param); });

// A mistyped map name still gives a battle on an all-land field, as it always did, but the player hears why.
// (The window also carries the game's icon.)
TEST_F(Brindlemark, AMissingMapIsNamedWithTheMapsThereAreAndPlayedAsAllLand) {
  Installation install("missing-map", duel_map());
  e2e::Process game(install.program(), {"river"}, display_name());
  const auto found = x_.find_window(brindlemark::kCaption, 20s);
  ASSERT_TRUE(found.has_value()) << game.stderr_text();
  e2e::pause_ms(300);
  EXPECT_EQ(game.stderr_text(), "brindlemark: maps/river not found; playing an all-land battlefield (maps: test.map)\n");
  EXPECT_EQ(x_.icon_size(*found), (std::array<int, 2>{64, 64})) << "the window shows the game's icon";
  x_.close_box(*found);
  EXPECT_EQ(game.wait(10s), std::optional<int>(0));
}

// --seed fixes the armies' places: the same number places them alike on a shipped battlefield, another number
// elsewhere.
TEST_F(Brindlemark, TheSameSeedPlacesTheArmiesAlike) {
  const auto first_frame = [&](const std::string& seed) {
    e2e::Process game(kProgram, {"--seed", seed, "river.map"}, display_name());
    const auto found = x_.find_window(brindlemark::kCaption, 20s);
    EXPECT_TRUE(found.has_value()) << game.stderr_text();
    if (!found) return e2e::Screenshot{};
    point(*found, 0, 0);
    e2e::pause_ms(300);
    const e2e::Screenshot shot = screenshot(*found);
    x_.close_box(*found);
    EXPECT_EQ(game.wait(10s), std::optional<int>(0)) << game.stderr_text();
    return shot;
  };
  e2e::ExpectTheSeedFixesThePicture(first_frame, "11", "12");
}

// Help and version need no display, and never start a game.
TEST_F(Brindlemark, HelpAndVersionPrintAndExitWithCodeZero) {
  Installation install("help", duel_map());
  e2e::Process help(install.program(), {"--help", "river.map"}, "");
  EXPECT_EQ(help.wait(10s), std::optional<int>(0));
  const std::string text = help.stdout_text();
  EXPECT_EQ(text.rfind("usage: brindlemark [--menu] [--scale N|auto|fill] [--computer red|blue] [--computer-level "
                       "easy|normal] [--seed N] [MAP]\n",
                       0),
            0u)
      << text;
  EXPECT_NE(text.find("Maps are read from " + (install.folder / "maps").string() + "/ (test.map)"), std::string::npos)
      << text;
  EXPECT_EQ(help.stderr_text(), "");

  e2e::Process version(install.program(), {"--version"}, "");
  EXPECT_EQ(version.wait(10s), std::optional<int>(0));
  EXPECT_EQ(version.stdout_text().rfind("brindlemark ", 0), 0u);

  e2e::Process refused(install.program(), {"--scale", "9"}, "");
  EXPECT_EQ(refused.wait(10s), std::optional<int>(2));
  const std::string refusal = refused.stderr_text();
  EXPECT_EQ(std::count(refusal.begin(), refusal.end(), '\n'), 2) << refusal;
}

// Whether the status line shows `text` in the colour `is_colour` accepts. The game draws it from its place with
// the built-in font, over a black outline, and units and their labels can pass behind it while the view moves:
// so every pixel of the text's glyphs must be of its colour and every pixel beside them that is not part of the
// text must not be.
template <class IsColour>
bool ShowsStatusIn(const e2e::Screenshot& shot, const std::string& text, IsColour is_colour,
                   int left = static_cast<int>(brindlemark::kStatusX), int top = static_cast<int>(brindlemark::kStatusY)) {
  const int width = platform::text_width(text);
  auto lit = [&](int x, int y) {
    if (x < 0 || x >= width) return false;
    const unsigned char code = static_cast<unsigned char>(text[static_cast<std::size_t>(x / platform::kGlyphWidth)]);
    return platform::glyph_pixel(code, x % platform::kGlyphWidth, y);
  };
  auto coloured = [&](int x, int y) { return is_colour(shot.at(left + x, top + y)); };
  for (int y = -1; y <= platform::kGlyphHeight; ++y)
    for (int x = -1; x <= width; ++x) {
      const bool beside = lit(x - 1, y) || lit(x + 1, y) || lit(x, y - 1) || lit(x, y + 1);
      if (lit(x, y) ? !coloured(x, y) : beside && coloured(x, y)) return false;
    }
  return true;
}

// The status line without --menu: white.
bool ShowsStatus(const e2e::Screenshot& shot, const std::string& text) {
  return ShowsStatusIn(shot, text, [](std::array<int, 3> p) { return p[0] >= 230 && p[1] >= 230 && p[2] >= 230; });
}

// One person against the computer on the duel map. The person, Blue, only ends each turn with Space, so the
// computer, Red, must come and win through the same rules at its own pace: the game is played to its end and
// the window then closes with exit code 0. (A person who strikes back makes the length of the game depend on
// the armies' random kinds; the duel test covers the person's clicks.)
TEST_F(Brindlemark, PlaysAGameAgainstTheComputerToItsEnd) {
  Installation install("computer", duel_map());
  e2e::Process game(install.program(), {"--computer", "red", "test.map"}, display_name());
  const auto found = x_.find_window(brindlemark::kCaption, 20s);
  ASSERT_TRUE(found.has_value()) << game.stderr_text();
  const Window w = *found;
  point(w, 13, 1);
  auto wait_for = [&](auto done, std::chrono::seconds limit) {
    for (const auto deadline = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < deadline;
         e2e::pause_ms(100))
      if (done(x_.screenshot(w))) return true;
    return false;
  };
  ASSERT_TRUE(wait_for([](const e2e::Screenshot& shot) { return ShowsStatus(shot, "Blue's turn"); }, 10s));
  // Against a person who never strikes, the computer wins the duel within 11 of its turns whatever the kinds.
  bool over = false;
  int rounds = 0;
  while (!over && rounds++ < 20) {
    x_.key("space");
    // The computer's turn: it begins, then Blue's turn comes back, or a side has won.
    wait_for([](const e2e::Screenshot& shot) { return !ShowsStatus(shot, "Blue's turn"); }, 3s);
    ASSERT_TRUE(wait_for(
        [&](const e2e::Screenshot& shot) {
          over = ShowsStatus(shot, "Red wins!") || ShowsStatus(shot, "Blue wins!");
          return over || ShowsStatus(shot, "Blue's turn");
        },
        40s))
        << "the computer's turn " << rounds << " never ended";
  }
  x_.screenshot(w).save_png("brindlemark_against_the_computer.png");
  ASSERT_TRUE(over) << "no side won in " << rounds << " rounds";
  EXPECT_TRUE(ShowsStatus(x_.screenshot(w), "Red wins!")) << "a side that never strikes cannot win";
  x_.close_box(w);
  EXPECT_EQ(game.wait(10s), std::optional<int>(0)) << game.stderr_text();
  EXPECT_EQ(game.stderr_text(), "");
}

TEST_F(Brindlemark, RefusesAMapWithoutRoomForAnArmy) {
  std::vector<std::array<int, 2>> land;
  for (int r = 0; r < 20; ++r) land.push_back({2, r});
  for (int r = 0; r < 4; ++r) land.push_back({20, r});  // four land tiles on the right
  Installation install("refused", map_with_land(land));
  e2e::Process game(install.program(), {"test.map"}, display_name());
  const auto code = game.wait(20s);
  ASSERT_TRUE(code.has_value());
  EXPECT_NE(*code, 0);
  EXPECT_EQ(game.stderr_text(),
            "brindlemark: maps/test.map: the right half (columns 16..31) has only 4 land tiles, but each army "
            "needs 5\n");
}

TEST_F(Brindlemark, AMissingPictureIsNamedAndEndsTheProgram) {
  Installation install("no-units", duel_map(), {brindlemark::kPictures[brindlemark::kUnitPicture].File});
  e2e::Process game(install.program(), {"test.map"}, display_name());
  const auto code = game.wait(20s);
  ASSERT_TRUE(code.has_value());
  EXPECT_NE(*code, 0);
  EXPECT_EQ(game.stderr_text(), "brindlemark: graphics/units.png: cannot open the file: No such file or directory\n");
}

// A FIFO as the map would keep the game waiting for a writer at a black window that ignores its close box.
TEST_F(Brindlemark, AMapThatIsAFifoEndsAtOnceWithOneLine) {
  Installation install("fifo", duel_map());
  ASSERT_EQ(mkfifo((install.folder / "maps" / "f.map").c_str(), 0600), 0);
  e2e::Process game(install.program(), {"f.map"}, display_name());
  EXPECT_EQ(game.wait(20s), std::optional<int>(1));
  EXPECT_EQ(game.stderr_text(), "brindlemark: maps/f.map is not a regular file\n");
}

TEST_F(Brindlemark, WithoutADisplayItSaysSoInOneLine) {
  Installation install("no-display", duel_map());
  e2e::Process game(install.program(), {"test.map"}, "");
  const auto code = game.wait(20s);
  ASSERT_TRUE(code.has_value());
  EXPECT_NE(*code, 0);
  const std::string text = game.stderr_text();
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
  EXPECT_NE(text.find("brindlemark: cannot open a window"), std::string::npos) << text;
}

// ---- brindlemark --menu ----

// The start screen's battles show the whole battlefield where the desktop holds it at its own size (here, on
// the tests' 1280 x 1024 screen, it does), with the status line in its band under the field; the window, made
// larger for them when it must, shows each picture as large as fits.
class BrindlemarkMenu : public Brindlemark {
 protected:
  // The picture the game shows now: the start screen's, or a battle's of look_.
  std::array<int, 2> picture() const {
    if (!in_battle_) return {brindlemark::kWindowWidth, brindlemark::kWindowHeight};
    return {brindlemark::PictureWidth(look_), brindlemark::PictureHeight(look_)};
  }
  // Where the picture lies in the window as it now is, as the game places it: filled, or, when the player chose
  // a scale, at the largest whole factor that fits.
  platform::Viewport placed(Window w) {
    const auto [pw, ph] = picture();
    const auto [ww, wh] = x_.size(w);
    return filled_ ? platform::filled_viewport(pw, ph, ww, wh) : platform::fitted_viewport(pw, ph, ww, wh);
  }
  // Waits for the window to hold the picture at its own size at least, as a battle's larger picture asks.
  void await_room(Window w) {
    for (int tries = 0; tries < 50; ++tries, e2e::pause_ms(100)) {
      const auto [pw, ph] = picture();
      const auto [ww, wh] = x_.size(w);
      if (ww >= pw && wh >= ph) return;
    }
    ADD_FAILURE() << "the window never grew to hold the picture";
  }
  void begin_battle() {
    in_battle_ = true;
    look_.StatusBand = true;
    look_.WholeField = whole_field_fits();
  }
  // As the game decides, from the same screen: the whole battlefield and its band fit 90 % of it.
  bool whole_field_fits() {
    brindlemark::BattleLook whole;
    whole.WholeField = whole.StatusBand = true;
    const auto screen = x_.screen_size();
    return brindlemark::PictureWidth(whole) <= screen[0] * 9 / 10 &&
           brindlemark::PictureHeight(whole) <= screen[1] * 9 / 10;
  }
  // The pointer onto game pixel (x, y) of the picture, at the middle of its block however large the block is.
  void aim(Window w, float x, float y) {
    const platform::Viewport v = placed(w);
    x_.move_pointer(w, v.x + static_cast<int>((x + 0.5f) * static_cast<float>(v.scale)),
                    v.y + static_cast<int>((y + 0.5f) * static_cast<float>(v.scale)));
    e2e::pause_ms(120);
  }
  void click_at(Window w, float x, float y) {
    aim(w, x, y);
    click(1);
  }
  void click_start(Window w) {
    const brindlemark::StartItem start = brindlemark::StartItems(brindlemark::StartScreen{}).back();
    click_at(w, start.x + start.w / 2, start.y + start.h / 2);
  }
  // The pointer onto a tile of the battle, through the battle's own camera.
  void aim_at_tile(Window w, int column, int row) {
    const int mx = brindlemark::PointerForTile(look_, column, false), my = brindlemark::PointerForTile(look_, row, true);
    ASSERT_GE(mx, 0);
    ASSERT_GE(my, 0);
    aim(w, static_cast<float>(mx), static_cast<float>(my));
    brindlemark::Game game;
    game.Look = look_;
    platform::Input input;
    input.pointer_moved(mx, my);
    brindlemark::UpdateCamera(game, input);
    view_ = {game.Scroll->X, game.Scroll->Y, game.Cursor->X, game.Cursor->Y};
  }
  // The game's picture from a shot of the window: each game pixel as the window shows its middle.
  e2e::Screenshot shot_of_picture(Window w) {
    const platform::Viewport v = placed(w);
    const e2e::Screenshot window = x_.screenshot(w);
    e2e::Screenshot shot;
    shot.width = v.picture_w;
    shot.height = v.picture_h;
    for (int y = 0; y < v.picture_h; ++y)
      for (int x = 0; x < v.picture_w; ++x) {
        const auto p = window.at(v.x + static_cast<int>((x + 0.5) * v.scale), v.y + static_cast<int>((y + 0.5) * v.scale));
        shot.rgb.insert(shot.rgb.end(), {static_cast<std::uint8_t>(p[0]), static_cast<std::uint8_t>(p[1]),
                                         static_cast<std::uint8_t>(p[2])});
      }
    return shot;
  }
  // Waits until a shot of the game's picture satisfies `done`.
  template <class Done>
  bool wait_for(Window w, Done done, std::chrono::seconds limit) {
    for (const auto deadline = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < deadline;
         e2e::pause_ms(100))
      if (done(shot_of_picture(w))) return true;
    return false;
  }
  // The start screen shows: its gold title with a dark rim at the top.
  static bool ShowsStartScreen(const e2e::Screenshot& shot) {
    if (shot.width != brindlemark::kWindowWidth) return false;
    int gold = 0;
    for (int y = 8; y < 56; ++y)
      for (int x = 180; x < 460; ++x) {
        const auto p = shot.at(x, y);
        gold += p[0] > 190 && p[1] > 120 && p[2] < 150 && p[0] - p[2] > 80;
      }
    return gold > 600 && count_near(shot, 180, 8, 280, 48, {28, 22, 20}, 30) > 600;
  }
  // The battle's band names `text` first, in the bright colour of `side`.
  bool band_shows(const e2e::Screenshot& shot, const std::string& text, int side) const {
    if (shot.width != brindlemark::PictureWidth(look_) || shot.height != brindlemark::PictureHeight(look_)) return false;
    const platform::Rgb colour = brindlemark::kSideBright[side];
    const int top = brindlemark::ViewHeight(look_) + (brindlemark::kStatusBandHeight - platform::kGlyphHeight) / 2;
    return ShowsStatusIn(
        shot, text,
        [&](std::array<int, 3> p) {
          return std::abs(p[0] - colour.r) + std::abs(p[1] - colour.g) + std::abs(p[2] - colour.b) <= 40;
        },
        static_cast<int>(brindlemark::kStatusBandMargin), top);
  }
  bool turn_shows(Window w, const std::string& text, int side, std::chrono::seconds limit) {
    return wait_for(
        w, [&](const e2e::Screenshot& shot) { return band_shows(shot, text, side); }, limit);
  }
  // The mean brightness of a rectangle of the picture.
  static double brightness(const e2e::Screenshot& shot, int x0, int y0, int w, int h) {
    double total = 0;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) {
        const auto p = shot.at(x, y);
        total += p[0] + p[1] + p[2];
      }
    return total / (3.0 * w * h);
  }

  brindlemark::BattleLook look_;
  bool in_battle_ = false;
  bool filled_ = true;  // without --scale; with it, whole factors
};

// The menu's window opens as large as fits (here: the whole factor that fits 90 % of the screen), starts at the
// start screen, and Start begins a battle against the computer, which plays Red, on the whole battlefield, the
// window grown to hold it; Escape asks before leaving, and the battle waits for the answer; Y returns to the
// start screen, which fills the larger window, and Escape there quits with code 0.
TEST_F(BrindlemarkMenu, FromTheStartScreenToABattleAgainstTheComputerAndBackWithEscape) {
  Installation install("menu", duel_map());
  e2e::Process game(install.program(), {"--menu", "test.map"}, display_name());
  const auto found = x_.find_window(brindlemark::kCaption, 20s);
  ASSERT_TRUE(found.has_value()) << game.stderr_text();
  const Window w = *found;
  const auto [width, height] = x_.size(w);
  const int factor = width / brindlemark::kWindowWidth;
  const auto screen = x_.screen_size();
  EXPECT_EQ(factor, std::max(1, std::min(screen[0] * 9 / 10 / brindlemark::kWindowWidth,
                                         screen[1] * 9 / 10 / brindlemark::kWindowHeight)));
  EXPECT_EQ(height, brindlemark::kWindowHeight * factor);

  ASSERT_TRUE(wait_for(w, ShowsStartScreen, 10s));
  shot_of_picture(w).save_png("brindlemark_menu_start.png");
  click_start(w);
  begin_battle();
  ASSERT_TRUE(look_.WholeField) << "the tests' screen holds the whole battlefield";
  await_room(w);
  ASSERT_TRUE(turn_shows(w, "Blue's turn", brindlemark::kBlue, 5s)) << "a battle, Blue's turn in the band";
  aim_at_tile(w, 13, 1);
  x_.key("space");
  ASSERT_TRUE(turn_shows(w, "Red's turn", brindlemark::kRed, 5s));
  ASSERT_TRUE(turn_shows(w, "Blue's turn", brindlemark::kBlue, 60s)) << "the computer played Red's turn";

  // The question's box lies in the middle of the battlefield, between and above its two plates.
  const brindlemark::PlatePlace yes = brindlemark::QuestionPlate(look_, 0);
  const int box_x = static_cast<int>(yes.x), box_y = static_cast<int>(yes.y) - 40;
  const e2e::Screenshot before = shot_of_picture(w);
  x_.key("Escape");
  e2e::pause_ms(300);
  const e2e::Screenshot asking = shot_of_picture(w);
  asking.save_png("brindlemark_menu_leave.png");
  EXPECT_LT(brightness(asking, box_x, box_y, 240, 36), brightness(before, box_x, box_y, 240, 36) - 20)
      << "the question's dark box in the middle";
  x_.key("space");  // no end of turn while the question waits
  x_.key("n");
  e2e::pause_ms(500);
  EXPECT_TRUE(band_shows(shot_of_picture(w), "Blue's turn", brindlemark::kBlue)) << "N plays on, still Blue";
  EXPECT_LT(brightness(before, box_x, box_y, 240, 36) - brightness(shot_of_picture(w), box_x, box_y, 240, 36), 10)
      << "and the question has gone";

  x_.key("Escape");
  e2e::pause_ms(200);
  x_.key("y");
  in_battle_ = false;
  ASSERT_TRUE(wait_for(w, ShowsStartScreen, 5s)) << "Y leaves the battle for the start screen";
  x_.key("Escape");
  EXPECT_EQ(game.wait(10s), std::optional<int>(0)) << game.stderr_text();
  EXPECT_EQ(game.stderr_text(), "");
}

// Chosen with keys alone: matched armies, then Start. The person, Blue, only ends turns, so the computer wins
// the duel; "Play again" then places the armies afresh for another battle with the same choices.
TEST_F(BrindlemarkMenu, AVictoryOffersPlayAgainWithTheSameChoices) {
  Installation install("menu-victory", duel_map());
  e2e::Process game(install.program(), {"--menu", "--scale", "1", "--computer", "red", "test.map"}, display_name());
  filled_ = false;
  const auto found = x_.find_window(brindlemark::kCaption, 20s);
  ASSERT_TRUE(found.has_value()) << game.stderr_text();
  const Window w = *found;
  EXPECT_EQ(x_.size(w), (std::array<int, 2>{brindlemark::kWindowWidth, brindlemark::kWindowHeight}))
      << "--scale 1 keeps the picture's own size";
  ASSERT_TRUE(wait_for(w, ShowsStartScreen, 10s));
  aim(w, 600, 30);  // away from every choice: the keys alone move the focus
  for (const char* key : {"Up", "Up", "Up", "Up", "Right", "Return", "Down", "Down", "Down", "Down", "Return"}) {
    x_.key(key);
    e2e::pause_ms(100);
  }
  begin_battle();
  await_room(w);
  EXPECT_EQ(x_.size(w), (std::array<int, 2>{brindlemark::PictureWidth(look_), brindlemark::PictureHeight(look_)}))
      << "the window takes the battle's picture at its own size";
  ASSERT_TRUE(turn_shows(w, "Blue's turn", brindlemark::kBlue, 5s));

  bool over = false;
  for (int rounds = 0; !over && rounds < 20; ++rounds) {
    x_.key("space");
    wait_for(
        w, [&](const e2e::Screenshot& shot) { return !band_shows(shot, "Blue's turn", brindlemark::kBlue); }, 3s);
    ASSERT_TRUE(wait_for(
        w,
        [&](const e2e::Screenshot& shot) {
          over = band_shows(shot, "Red wins!", brindlemark::kRed);
          return over || band_shows(shot, "Blue's turn", brindlemark::kBlue);
        },
        40s))
        << "the computer's turn " << rounds << " never ended";
  }
  ASSERT_TRUE(over) << "the computer won the duel";
  const e2e::Screenshot won = shot_of_picture(w);
  won.save_png("brindlemark_menu_victory.png");
  const brindlemark::PlatePlace again = brindlemark::VictoryPlate(look_, 0);
  EXPECT_GT(count_near(won, static_cast<int>(again.x), static_cast<int>(again.y), brindlemark::kPlateWidth,
                       brindlemark::kPlateHeight, {255, 255, 255}, 30),
            40)
      << "the words of Play again";

  x_.key("Return");  // Play again has the focus
  ASSERT_TRUE(turn_shows(w, "Blue's turn", brindlemark::kBlue, 5s)) << "another battle";
  aim_at_tile(w, 13, 1);
  e2e::pause_ms(300);
  const e2e::Screenshot fresh = shot_of_picture(w);
  fresh.save_png("brindlemark_menu_again.png");
  int blue = 0, red = 0;
  for (int r = 2; r <= 7; ++r) blue += off_grass(fresh, 15, r) > 8.0;
  for (int r = 3; r <= 7; ++r) red += off_grass(fresh, 16, r) > 8.0;
  EXPECT_EQ(blue, 5) << "Blue's army placed afresh";
  EXPECT_EQ(red, 5) << "Red's army placed afresh";
  x_.close_box(w);
  EXPECT_EQ(game.wait(10s), std::optional<int>(0)) << game.stderr_text();
  EXPECT_EQ(game.stderr_text(), "");
}

// The window made larger: the picture takes the largest whole factor that fits (the player chose --scale 1),
// centred on black, and the pointer still reaches the right choice and the right tile: Start, then a Blue unit
// walked onto the empty tile of the whole battlefield, shown in the middle of the window.
TEST_F(BrindlemarkMenu, AResizedWindowKeepsThePointerOnTheRightTile) {
  Installation install("menu-resize", duel_map());
  e2e::Process game(install.program(), {"--menu", "--scale", "1", "test.map"}, display_name());
  filled_ = false;
  const auto found = x_.find_window(brindlemark::kCaption, 20s);
  ASSERT_TRUE(found.has_value()) << game.stderr_text();
  const Window w = *found;
  ASSERT_TRUE(wait_for(w, ShowsStartScreen, 10s));
  constexpr int kWidth = 1280, kHeight = 1000;  // as large as the test's screen allows
  x_.resize(w, kWidth, kHeight);
  e2e::pause_ms(600);
  ASSERT_EQ(x_.size(w), (std::array<int, 2>{kWidth, kHeight}));
  const platform::Viewport v = placed(w);
  ASSERT_EQ(v.scale, 2) << "1280 x 800 fits, 1920 x 1200 does not";
  const e2e::Screenshot whole = x_.screenshot(w);
  EXPECT_EQ(count_near(whole, 0, 0, kWidth, v.y, {0, 0, 0}, 0), kWidth * v.y) << "black above";
  EXPECT_EQ(count_near(whole, 0, kHeight - v.y, kWidth, v.y, {0, 0, 0}, 0), kWidth * v.y) << "and below the picture";
  ASSERT_TRUE(wait_for(w, ShowsStartScreen, 5s)) << "the start screen, twice its size, in the middle";

  click_start(w);
  begin_battle();
  ASSERT_TRUE(turn_shows(w, "Blue's turn", brindlemark::kBlue, 5s));
  EXPECT_EQ(placed(w).scale, 1) << "the whole battlefield fits once, in the middle";
  aim_at_tile(w, 13, 1);
  e2e::pause_ms(300);
  e2e::Screenshot shot = shot_of_picture(w);
  shot.save_png("brindlemark_menu_resized.png");
  int empty_row = -1;
  double emptiest = 1e9;
  for (int r = 2; r <= 7; ++r)
    if (off_grass(shot, 15, r) < emptiest) emptiest = off_grass(shot, 15, r), empty_row = r;
  ASSERT_LT(emptiest, 3.0) << "one tile of column 15 is bare grass";
  const int walker = empty_row == 7 ? 6 : empty_row + 1;
  aim_at_tile(w, 15, walker);
  click(1);
  aim_at_tile(w, 15, empty_row);
  click(1);
  aim_at_tile(w, 13, 1);
  e2e::pause_ms(800);
  shot = shot_of_picture(w);
  EXPECT_GT(off_grass(shot, 15, empty_row), 8.0) << "the unit walked onto the tile the pointer named";
  EXPECT_LT(off_grass(shot, 15, walker), 3.0) << "and left its own";
  x_.close_box(w);
  EXPECT_EQ(game.wait(10s), std::optional<int>(0)) << game.stderr_text();
}

}  // namespace
