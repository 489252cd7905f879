// The start-up of the colour-territory game: the question and its answer, and the window or full screen the
// answer opens, asked of a stand-in for the window system.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pellicor/game.h"
#include "platform/failure.h"
#include "platform/screen.h"

namespace pellicor::test {
namespace {

// Checks the start-up in two halves: what the key presses answer, and which screen requests follow
// from that answer. LookForAnswer turns presses into an Answer, and OpenAnsweredScreen acts on one
// through StandInScreen, which records each request as text and can be told to refuse. Keys are
// pressed and released before the look, so a key need not still be held, and N followed by Y gives
// FullScreen just as Y followed by N does.
TEST(StartUpQuestion, IsAnsweredByNOrYAndYWinsBoth) {
  struct Case {
    std::vector<int> keys;
    Answer answer;
  };
  const Case cases[] = {
      {{}, Answer::None},
      {{platform::kKeyEscape, platform::kKeySpace, 'A'}, Answer::None},
      {{platform::kKeyN}, Answer::Window},
      {{platform::kKeyY}, Answer::FullScreen},
      {{platform::kKeyY, platform::kKeyN}, Answer::FullScreen},
      {{platform::kKeyN, platform::kKeyY}, Answer::FullScreen},
  };
  for (const Case& c : cases) {
    platform::Input input;
    for (int key : c.keys) {
      input.key_down(key, false);
      input.key_up(key);
    }
    EXPECT_EQ(LookForAnswer(input), c.answer) << c.keys.size() << " keys";
    // With Y and N both pressed, the first look must clear N as well, although Y won; a count left
    // over would make this second look answer Window.
    EXPECT_EQ(LookForAnswer(input), Answer::None) << "a look clears the counts";
  }
}

TEST(StartUpQuestion, IsDrawnInWhiteAtTheTopLeft) {
  platform::ImageStore images;
  platform::DrawList list(images, kScreenWidth, kScreenHeight);
  DrawQuestion(list);
  // An assertion that stops the test, because the next line indexes the first command.
  ASSERT_EQ(list.commands().size(), 1u);
  const auto& text = list.commands()[0];
  EXPECT_EQ(list.text(text), "FULLSCREEN Y/N");
  EXPECT_EQ(text.x, 9.0f);
  EXPECT_EQ(text.y, 9.0f);
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(text.colour, (platform::Rgb{255, 255, 255}));
}

// A window system that writes down what it is asked to open, and refuses what it is told to refuse.
class StandInScreen final : public platform::Screen {
 public:
  bool refuse_full_screen = false;
  bool refuse_window = false;
  // Requests in the order they came, refused ones included, since each is written down before the
  // refusal is decided.
  std::vector<std::string> asked;

  bool open_window(int width, int height, int rate, platform::WindowScale scale, std::string* why) override {
    // An automatic scale is written as "auto" and its factor is left out, so {true, 1} gives
    // "scale auto" and {false, 4} gives "scale 4".
    asked.push_back("window " + std::to_string(width) + "x" + std::to_string(height) + " at " + std::to_string(rate) +
                    " Hz, scale " + (scale.automatic ? "auto" : std::to_string(scale.factor)));
    if (refuse_window) return platform::fail(why, "the desktop has no room for a window");
    return true;
  }
  bool open_full_screen(int width, int height, int depth, int rate, std::string* why) override {
    asked.push_back("full screen " + std::to_string(width) + "x" + std::to_string(height) + "x" +
                    std::to_string(depth) + " at " + std::to_string(rate) + " Hz");
    if (refuse_full_screen) return platform::fail(why, "the display offers no full screen");
    return true;
  }
};

TEST(StartUpScreen, TheWindowIsThePicturesSizeAt60HzAtTheChosenScale) {
  for (const platform::WindowScale scale : {platform::WindowScale{false, 1}, platform::WindowScale{false, 4},
                                            platform::WindowScale{true, 1}}) {
    StandInScreen screen;
    std::string why;
    EXPECT_TRUE(OpenWindow(screen, scale, &why));
    ASSERT_EQ(screen.asked.size(), 1u);
    EXPECT_EQ(screen.asked[0], "window 640x480 at 60 Hz, scale " +
                                   (scale.automatic ? std::string("auto") : std::to_string(scale.factor)));
  }
  // A refusal has to reach the caller twice: as a false result and as the screen's own reason,
  // unchanged, in why.
  StandInScreen refusing;
  refusing.refuse_window = true;
  std::string why;
  EXPECT_FALSE(OpenWindow(refusing, {}, &why));
  EXPECT_EQ(why, "the desktop has no room for a window");
}

// The full screen is asked for at 30 Hz and the fallback window at 60 Hz, so the two requests
// differ in more than their kind.
TEST(StartUpScreen, YTriesTheFullScreenAndFallsBackToTheWindowNKeepsIt) {
  const std::string full_screen = "full screen 640x480x32 at 30 Hz";
  // The scale of 2 is the one handed to OpenAnsweredScreen below; the two must be changed
  // together.
  const std::string window = "window 640x480 at 60 Hz, scale 2";
  struct Case {
    const char* what;
    Answer answer;
    bool refuse_full_screen, refuse_window;
    std::vector<std::string> asked;
    bool opened;
    // The notice carries the full screen's refusal and why the window's. When the fallback window
    // opens, why must stay empty, so the first refusal's reason may not be left in it.
    std::string notice, why;
  };
  const Case cases[] = {
      {"N", Answer::Window, false, false, {}, true, "", ""},
      {"N asks nothing, not even where all would be refused", Answer::Window, true, true, {}, true, "", ""},
      {"Y", Answer::FullScreen, false, false, {full_screen}, true, "", ""},
      {"Y, the full screen refused", Answer::FullScreen, true, false, {full_screen, window}, true,
       "the display offers no full screen; playing in the window", ""},
      {"Y, the full screen refused and the window too", Answer::FullScreen, true, true, {full_screen, window}, false,
       "the display offers no full screen; playing in the window", "the desktop has no room for a window"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StandInScreen screen;
    screen.refuse_full_screen = c.refuse_full_screen;
    screen.refuse_window = c.refuse_window;
    std::string notice;
    std::string why;
    EXPECT_EQ(OpenAnsweredScreen(screen, c.answer, platform::WindowScale{false, 2}, &notice, &why), c.opened);
    // Comparing the whole list also catches a repeated request, a wrong order, or a window asked
    // for after the full screen has opened.
    EXPECT_EQ(screen.asked, c.asked);
    EXPECT_EQ(notice, c.notice);
    EXPECT_EQ(why, c.why);
  }
}

}  // namespace
}  // namespace pellicor::test
