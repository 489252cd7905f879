// pellicor by touch: a tap clicks the button or corner whose larger target holds it, a move played by a tap
// through the real frame, the page's Leave plate, and the question's Yes and No plates.
#include "pellicor/touch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support.h"

namespace pellicor {
namespace {

using test::HomeColour;
using test::PaintBoard;
using test::Table;

void Tap(platform::Input& input, int x, int y) {
  input.finger_down(1, x, y);
  input.finger_up(1, x, y);
}

// Each tap lands in a zone of the game's own: a finger's miss by a few pixels still hits what it was meant for.
TEST(TouchTargets, ATapLandsOnTheButtonOrCornerItWasMeantFor) {
  struct Case {
    const char* name;
    int x, y;
    int colour;  // the palette colour clicked, or 0
    bool new_board, back_to_title, computer, two_person;
  };
  const std::vector<Case> table = {
      {"on a palette button", ButtonX(3) + 18, kPaletteY + 16, 3, false, false, false, false},
      {"just under a palette button", ButtonX(5) + 18, kPaletteBottom + 10, 5, false, false, false, false},
      {"above a palette button, at the screen's top", ButtonX(1) + 4, 1, 1, false, false, false, false},
      {"in the bottom left corner", 40, 470, 0, true, false, true, false},
      {"forty pixels over the bottom left corner", 40, kBottomZoneTop - 30, 0, true, false, true, false},
      {"over the bottom right corner", 600, kBottomZoneTop - 20, 0, false, true, false, true},
      {"on the board, far from every button", 320, 240, 0, false, false, false, false},
      {"beside the palette", kPaletteX - 20, kPaletteY + 16, 0, false, false, false, false},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.name);
    const platform::TouchPoint at = TouchTarget(c.x, c.y);
    EXPECT_EQ(InPalette(at.x, at.y) ? PaletteColour(at.x) : 0, c.colour);
    EXPECT_EQ(InNewBoardZone(at.x, at.y), c.new_board);
    EXPECT_EQ(InBackToTitleZone(at.x, at.y), c.back_to_title);
    EXPECT_EQ(InComputerZone(at.x, at.y), c.computer);
    EXPECT_EQ(InTwoPersonZone(at.x, at.y), c.two_person);
  }
}

// At a phone's size (844 × 390 CSS pixels, the picture 390 high) a finger needs about 7 mm, 26.5 CSS pixels: the
// palette's and the corners' targets are at least that, counted in game pixels at that enlargement.
TEST(TouchTargets, AreAFingerWideAtAPhonesSize) {
  const double css_per_pixel = 390.0 / kScreenHeight;
  const double finger = 7 * 96 / 25.4;
  EXPECT_GE(kCellWidth * css_per_pixel, finger * 0.95) << "a button's width";
  EXPECT_GE((kTouchPaletteBottom - kTouchPaletteTop) * css_per_pixel, finger) << "the palette's row";
  EXPECT_GE((kScreenHeight - kTouchBottomTop) * css_per_pixel, finger) << "the corners";
  EXPECT_GE(kLeaveTarget.w * css_per_pixel, finger);
  EXPECT_GE(kLeaveTarget.h * css_per_pixel, finger);
}

TEST(Touch, ATapBesideAButtonPlaysItsColourThroughTheFrame) {
  Table table;
  PaintBoard(table.game, 3, 1, 2);
  table.game.Screen = kTwoPersonGame;
  table.game.Player = 1;
  TouchPlay touch;
  Tap(table.input, ButtonX(4) + 18, kPaletteBottom + 8);  // colour 4, a little under its button
  EXPECT_FALSE(ReadTouch(touch, table.input, true));
  table.Frame();
  EXPECT_EQ(table.game.Player, 2);
  EXPECT_EQ(HomeColour(table.game, kHome1), 4);
}

TEST(Touch, TheLeavePlateLeavesOnlyWhereItShows) {
  const int x = kLeavePlate.x + 4, y = kLeavePlate.y + 4;
  {
    TouchPlay touch;
    platform::Input input;
    Tap(input, x, y);
    EXPECT_TRUE(ReadTouch(touch, input, true));
    EXPECT_EQ(input.mouse_hits(platform::kMouseLeft), 0) << "the tap was the plate's, no click";
  }
  {
    TouchPlay touch;
    platform::Input input;
    Tap(input, x, y);
    EXPECT_FALSE(ReadTouch(touch, input, false)) << "no plate: the desktop's Escape is there";
    EXPECT_EQ(input.mouse_hits(platform::kMouseLeft), 1);
  }
}

TEST(Touch, TheQuestionsPlatesAnswerAsTheKeysDo) {
  struct Case {
    const char* name;
    int key;       // pressed, or 0
    int x, y;      // clicked, or -1
    Answer answer;
  };
  const std::vector<Case> table = {
      {"Y", platform::kKeyY, -1, -1, Answer::FullScreen},
      {"N", platform::kKeyN, -1, -1, Answer::Window},
      {"a click on Yes", 0, kYesPlate.x + 5, kYesPlate.y + 5, Answer::FullScreen},
      {"a click on No", 0, kNoPlate.x + kNoPlate.w - 2, kNoPlate.y + kNoPlate.h - 2, Answer::Window},
      {"a click between them", 0, kYesPlate.x + kYesPlate.w + 4, kYesPlate.y + 5, Answer::None},
      {"a click on the question", 0, kQuestionX + 2, kQuestionY + 2, Answer::None},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.name);
    platform::Input input;
    if (c.key) input.key_down(c.key, false);
    if (c.x >= 0) {
      input.pointer_moved(c.x, c.y);
      input.button_down(platform::kMouseLeft);
    }
    EXPECT_EQ(LookForAnswerOrPlate(input), c.answer);
  }
}

}  // namespace
}  // namespace pellicor
