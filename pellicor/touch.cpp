// pellicor by touch and in a page; see touch.h.
#include "pellicor/touch.h"

#include "platform/font.h"

namespace pellicor {

namespace {

// A plate: a dark ground, a light rim and its word in the middle, in the screen's own font.
void DrawPlate(platform::DrawList& list, const Box& box, const char* text) {
  const auto x = static_cast<float>(box.x), y = static_cast<float>(box.y);
  const auto w = static_cast<float>(box.w), h = static_cast<float>(box.h);
  list.set_alpha(1);
  list.set_colour(40, 40, 64);
  list.draw_rect(x, y, w, h);
  list.set_colour(200, 200, 255);
  list.draw_outline(x, y, w, h, 2);
  list.set_colour(255, 255, 255);
  // Half the space left over goes before the word: 40 pixels of text on a plate 96 wide start 28
  // from its left edge.
  list.draw_text(text, x + (w - static_cast<float>(platform::text_width(text))) / 2,
                 y + (h - static_cast<float>(platform::kGlyphHeight)) / 2);
}

}  // namespace

platform::TouchPoint TouchTarget(int x, int y) {
  // Only y is moved, to the middle of the palette's row; x stays, because it tells which button
  // was meant.
  if (x > kPaletteX && x < kPaletteRight && y >= kTouchPaletteTop && y < kTouchPaletteBottom)
    return {x, kPaletteY + kCellHeight / 2};
  // A tap up to 39 pixels above the bottom zone, or on its top line, drops to the middle of the
  // zone; one already lower falls through unchanged.
  if (y > kTouchBottomTop && y <= kBottomZoneTop) return {x, (kBottomZoneTop + kScreenHeight) / 2};
  return {x, y};
}

bool ReadTouch(TouchPlay& touch, platform::Input& input, bool leave) {
  touch.shown = input.touch_shown();
  const platform::TouchFrame frame = touch.gestures.step(input.touch_events());
  if (!frame.tap) return false;
  // Leave is tested where the finger landed, before TouchTarget can move the point, and returns
  // without a click so that the same tap does not also play.
  if (leave && touch.shown && kLeaveTarget.holds(frame.tap->x, frame.tap->y)) return true;
  platform::click_at(input, TouchTarget(frame.tap->x, frame.tap->y));
  return false;
}

void DrawLeavePlate(platform::DrawList& list) { DrawPlate(list, kLeavePlate, "Leave"); }

void DrawAnswerPlates(platform::DrawList& list) {
  DrawPlate(list, kYesPlate, "Yes");
  DrawPlate(list, kNoPlate, "No");
}

// The plates stand 16 pixels apart, Yes covering 0 to 95 from kQuestionX and No 112 to 207, so a
// click between them answers nothing.
Answer AnswerPlateAt(int x, int y) {
  if (kYesPlate.holds(x, y)) return Answer::FullScreen;
  if (kNoPlate.holds(x, y)) return Answer::Window;
  return Answer::None;
}

// A key's answer wins over a click in the same frame. Without the test for a click, a pointer
// merely resting on a plate would answer.
Answer LookForAnswerOrPlate(platform::Input& input) {
  const Answer keys = LookForAnswer(input);
  if (keys != Answer::None) return keys;
  if (input.mouse_hits(platform::kMouseLeft) == 0) return Answer::None;
  return AnswerPlateAt(input.mouse_x(), input.mouse_y());
}

}  // namespace pellicor
