// The games' pages show the desktop games' very pixels: each game, with a fixed seed and at its own size, plays
// the same steps on the desktop under X and on its page in headless chromium (tests/web/capture_frames.mjs), and
// the pictures taken at the same moments are compared pixel by pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "brindlemark/game.h"
#include "pellicor/game.h"
#include "pellicor/layout.h"
#include "pellicor/touch.h"
#include "platform/draw_list.h"
#include "platform/image_data.h"
#include "platform/image_store.h"
#include "platform/random.h"
#include "xdriver.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr int kSeed = 7;

std::string display_name() {
  const char* d = std::getenv("DISPLAY");
  return d ? d : "";
}

// One step for both players: what capture_frames.mjs reads, and what the X driver does with it.
struct Step {
  enum Kind { Move, Click, Key, Settle, Shot } kind;
  int x = 0, y = 0;
  std::string text;  // Key: the X keysym and the DOM key name, "keysym|dom"; Shot: the picture's name

  std::string for_page() const {
    const std::string at = std::to_string(x) + "," + std::to_string(y);
    switch (kind) {
      case Move: return "move:" + at;
      case Click: return "click:" + at;
      case Key: return "key:" + text.substr(text.find('|') + 1);
      case Settle: return "settle";
      case Shot: return "shot:" + text;
    }
    return "";
  }
};
Step move(int x, int y) { return {Step::Move, x, y, ""}; }
Step click(int x, int y) { return {Step::Click, x, y, ""}; }
Step key(const std::string& keysym, const std::string& dom) { return {Step::Key, 0, 0, keysym + "|" + dom}; }
Step settle() { return {Step::Settle, 0, 0, ""}; }
Step shot(const std::string& name) { return {Step::Shot, 0, 0, name}; }

// A folder of its own for a test's pictures, removed afterwards.
struct Folder {
  fs::path path;
  explicit Folder(const std::string& name) : path(fs::temp_directory_path() / ("same-pixels-" + name)) {
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~Folder() { fs::remove_all(path); }
};

// The desktop game, started with `args`, plays the steps; the shots are kept by name.
std::vector<std::pair<std::string, e2e::Screenshot>> play_on_desktop(const std::string& program,
                                                                     const std::vector<std::string>& args,
                                                                     const std::string& caption,
                                                                     const std::vector<Step>& steps) {
  std::vector<std::pair<std::string, e2e::Screenshot>> shots;
  e2e::XDriver x(display_name());
  EXPECT_TRUE(x.connected()) << "no X display";
  if (!x.connected()) return shots;
  e2e::Process game(program, args, display_name(), fs::path(program).parent_path().string());
  const auto window = x.find_window(caption, 20s);
  EXPECT_TRUE(window.has_value()) << game.stderr_text();
  if (!window) return shots;
  for (const Step& step : steps) {
    switch (step.kind) {
      case Step::Move: x.move_pointer(*window, step.x, step.y); e2e::pause_ms(100); break;
      case Step::Click:
        x.move_pointer(*window, step.x, step.y);
        e2e::pause_ms(100);
        x.click(1);
        e2e::pause_ms(100);
        break;
      case Step::Key: x.key(step.text.substr(0, step.text.find('|'))); e2e::pause_ms(100); break;
      case Step::Settle: e2e::pause_ms(800); break;
      case Step::Shot: shots.emplace_back(step.text, x.screenshot(*window)); break;
    }
  }
  EXPECT_TRUE(game.running()) << game.stderr_text();
  return shots;
}

// The page plays the same steps; its shots land in `folder` as NAME.png.
void play_on_page(const std::string& game, const std::string& query, const std::vector<Step>& steps,
                  const fs::path& folder) {
  setenv("WEB_SITE", WEB_TEST_SITE, 1);
  setenv("WEB_NODE_MODULES", WEB_TEST_NODE_MODULES, 1);
  setenv("GAME_FACTS", GAME_FACTS, 1);
  std::vector<std::string> args{CAPTURE_SCRIPT, folder.string(), game, query};
  for (const Step& step : steps) args.push_back(step.for_page());
  e2e::Process node(NODE_PROGRAM, args, display_name());
  const auto code = node.wait(180s);
  EXPECT_EQ(code, std::optional<int>(0)) << node.stderr_text();
}

// Each desktop shot against the page's of the same name: the same size and the same pixels. Two GL drivers
// (Mesa's on the desktop, SwiftShader under chromium) may round a blend of two colours differently, by one step
// of a channel: brindlemark's water, drawn translucent, shows it; anything the game did differently shows as
// more. So no channel may differ by more than one, and how many pixels differ at all is printed. What only a page
// draws (`page_only`: a shot's name and a pixel) is left out.
using PageOnly = std::function<bool(const std::string& shot, int x, int y)>;
void expect_same_pictures(const std::vector<std::pair<std::string, e2e::Screenshot>>& desktop,
                          const fs::path& folder, const PageOnly& page_only = {}) {
  for (const auto& [name, shot] : desktop) {
    std::string why;
    const auto page = platform::load_png_file((folder / (name + ".png")).string(), &why);
    ASSERT_TRUE(page.has_value()) << name << ": " << why;
    ASSERT_EQ(page->width, shot.width) << name;
    ASSERT_EQ(page->height, shot.height) << name;
    int rounded = 0, differing = 0;
    for (int y = 0; y < shot.height; ++y)
      for (int x = 0; x < shot.width; ++x) {
        if (page_only && page_only(name, x, y)) continue;
        const auto d = shot.at(x, y);
        const std::uint8_t* p = page->at(x, y);
        int most = 0;
        for (int c = 0; c < 3; ++c) most = std::max(most, std::abs(d[c] - p[c]));
        rounded += most == 1;
        differing += most > 1;
      }
    std::printf("%s: %d of %d pixels the same, %d a rounding step apart, %d different\n", name.c_str(),
                shot.width * shot.height - rounded - differing, shot.width * shot.height, rounded, differing);
    EXPECT_EQ(differing, 0) << name << ": pixels that differ between the desktop and the page";
    if (differing > 0) {  // both kept beside the test, to be looked at
      shot.save_png("same_pixels_desktop_" + name + ".png");
      fs::copy_file(folder / (name + ".png"), "same_pixels_page_" + name + ".png",
                    fs::copy_options::overwrite_existing);
    }
  }
}

const std::string seed_text = std::to_string(kSeed);

// pellicor: the question, the title, and a two-person board after its first move. The palette buttons are
// clicked from the first until the desktop's board changes (a colour either player holds changes nothing);
// the page gets the very same clicks.
TEST(SamePixels, PellicorQuestionTitleAndABoardAfterAMove) {
  const auto button = [](int colour) {
    return click(pellicor::ButtonX(colour) + pellicor::kCellWidth / 2, pellicor::kPaletteY + pellicor::kCellHeight / 2);
  };
  // The title's bottom right corner: a game for two people.
  const Step two_people = click((pellicor::kTwoPersonZoneLeft + pellicor::kScreenWidth) / 2,
                                (pellicor::kBottomZoneTop + pellicor::kScreenHeight) / 2);
  std::vector<Step> steps{move(330, 300), settle(), shot("question"), key("n", "n"), settle(), shot("title"),
                          two_people, move(330, 300), settle(), shot("board")};
  const std::vector<std::string> args{"--seed", seed_text, "--scale", "1"};
  auto desktop = play_on_desktop(PELLICOR_PROGRAM, args, pellicor::kCaption, steps);
  ASSERT_EQ(desktop.size(), 3u);
  // Find the first colour that moves, on the desktop, by playing the steps again up to each button.
  const e2e::Screenshot board = desktop.back().second;
  bool moved = false;
  for (int colour = 1; colour <= pellicor::kColours && !moved; ++colour) {
    std::vector<Step> more = steps;
    for (int c = 1; c <= colour; ++c) more.insert(more.end(), {button(c), move(330, 300), settle()});
    more.push_back(shot("moved"));
    auto tried = play_on_desktop(PELLICOR_PROGRAM, args, pellicor::kCaption, more);
    ASSERT_EQ(tried.size(), 4u);
    if (tried.back().second.rgb != board.rgb) {
      moved = true;
      steps = more;
      desktop = std::move(tried);
    }
  }
  ASSERT_TRUE(moved) << "a palette click made a move";

  Folder folder("pellicor");
  play_on_page("pellicor", "seed=" + seed_text + "&scale=1", steps, folder.path);
  // A page's question has Yes and No plates for a finger; the desktop's keeps to its keys.
  expect_same_pictures(desktop, folder.path, [](const std::string& shot, int x, int y) {
    return shot == "question" && (pellicor::kYesPlate.holds(x, y) || pellicor::kNoPlate.holds(x, y));
  });
}

// brindlemark on a shipped map: the battle's first picture, and a Blue unit's reach once it is clicked. Which
// unit stands where comes from the game's own start-up with the same seed.
TEST(SamePixels, BrindlemarkFirstFrameAndAUnitsReach) {
  const fs::path program = BRINDLEMARK_PROGRAM;
  const fs::path here = fs::current_path();
  fs::current_path(program.parent_path());  // the game's pictures and maps lie beside it
  platform::ImageStore images;
  platform::DrawList list{images, brindlemark::kWindowWidth, brindlemark::kWindowHeight};
  brindlemark::Game game;
  platform::SeededRandom random(kSeed);
  std::string why;
  const bool started = brindlemark::StartGame(game, images, list, random, "maps/default.map", nullptr, &why);
  fs::current_path(here);
  ASSERT_TRUE(started) << why;
  brindlemark::UnitRef blue;
  for (const auto& column : game.Units)
    for (const brindlemark::UnitRef& unit : column)
      if (unit && unit->Team == brindlemark::kBlue && !blue) blue = unit;
  ASSERT_TRUE(blue);
  const int ux = brindlemark::PointerForTile(blue->Pos->X, false), uy = brindlemark::PointerForTile(blue->Pos->Y, true);
  ASSERT_GE(ux, 0);
  ASSERT_GE(uy, 0);

  const std::vector<Step> steps{move(2, 2), settle(), shot("first"), click(ux, uy), move(ux, uy), settle(),
                                shot("reach")};
  const auto desktop = play_on_desktop(program.string(), {"--seed", seed_text, "--scale", "1", "default.map"},
                                       brindlemark::kCaption, steps);
  ASSERT_EQ(desktop.size(), 2u);
  EXPECT_NE(desktop[0].second.rgb, desktop[1].second.rgb) << "the click showed the unit's reach";
  Folder folder("brindlemark");
  play_on_page("brindlemark", "map=default.map&seed=" + seed_text + "&scale=1", steps, folder.path);
  expect_same_pictures(desktop, folder.path);
}

}  // namespace
