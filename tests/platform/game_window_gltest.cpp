// A game's window as every program opens it, the games' and the tools' that run them, seen from the X server: its
// caption and size, the game's icon and the window's events reaching the input when the program asks for them,
// and the graphics' notice told under the program's name.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/game_window.h"
#include "png_writer.h"
#include "xdriver.h"

namespace platform {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr int kW = 200;
constexpr int kH = 120;

// Each test runs in a folder of its own that holds an icons/64.png, as a game's folder does.
class GameWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(x_.connected()) << "no X display";
    folder_ = fs::temp_directory_path() / ("game_window_gltest-" + std::to_string(getpid()));
    fs::create_directories(folder_ / "icons");
    const std::vector<std::uint8_t> grey(64 * 64 * 3, 128);
    ASSERT_TRUE(pngwrite::save((folder_ / "icons/64.png").string(), pngwrite::encode_rgb(64, 64, grey)));
    previous_ = fs::current_path();
    fs::current_path(folder_);
  }
  void TearDown() override {
    fs::current_path(previous_);
    fs::remove_all(folder_);
  }

  e2e::XDriver x_{std::getenv("DISPLAY")};
  fs::path folder_, previous_;
};

TEST_F(GameWindowTest, OpensWithTheIconAndTheEventsTheProgramAsksFor) {
  struct Case {
    const char* what;  // also the caption
    bool icon, events;
    std::optional<std::array<int, 2>> icon_size;
    std::array<int, 2> pointer;  // where the input has the pointer, in game pixels
  };
  const Case cases[] = {
      {"a game's window", true, true, std::array<int, 2>{64, 64}, {30, 40}},
      {"a tool's window", false, false, std::nullopt, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameWindow window(kW, kH);
    std::string why;
    ASSERT_TRUE(window.open(
        {.program = "tested", .caption = c.what, .rate = 60, .scale = {false, 2}, .icon = c.icon, .events = c.events},
        &why))
        << why;
    const auto w = x_.find_window(c.what, 10s);
    ASSERT_TRUE(w.has_value());
    EXPECT_EQ(x_.size(*w), (std::array<int, 2>{kW * 2, kH * 2}));
    EXPECT_EQ(x_.icon_size(*w), c.icon_size);
    x_.move_pointer(*w, 60, 80);
    e2e::pause_ms(200);
    EXPECT_EQ((std::array<int, 2>{window.input.mouse_x(), window.input.mouse_y()}), c.pointer);
  }
}

// A window larger than the desktop opens, and the player hears of it in one line that names the program.
TEST_F(GameWindowTest, TellsTheNoticeUnderTheProgramsName) {
  const int factor = x_.screen_size()[0] / kW + 1;
  if (factor > kMaxScale) GTEST_SKIP() << "the display is wider than the largest window";
  GameWindow window(kW, kH);
  std::string why;
  ::testing::internal::CaptureStderr();
  const bool opened =
      window.open({.program = "tested", .caption = "too large", .rate = 60, .scale = {false, factor}}, &why);
  const std::string told = ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(opened) << why;
  EXPECT_NE(window.graphics.notice(), "");
  EXPECT_EQ(told, "tested: " + window.graphics.notice() + "\n");
}

}  // namespace
}  // namespace platform
