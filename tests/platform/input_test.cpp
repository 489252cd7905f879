// Key and button hit counting: presses between queries, auto-repeat, held keys, focus changes, close box.
#include "platform/input.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

// Feeds key, button, pointer, wheel, text and window events straight into an Input and checks what
// the queries return. Events add to counts or text kept inside the object, and reading one of
// these hands it over and resets it, so the order of queries matters and a second read finds
// nothing. Each test makes its own Input, so no state passes between them.
TEST(Input, CountsPressesSinceTheLastQueryOfThatKey) {
  Input input;
  input.key_down(kKeySpace, false);
  input.key_up(kKeySpace);
  input.key_down(kKeySpace, false);
  input.key_up(kKeySpace);
  input.key_down(kKeyN, false);
  EXPECT_EQ(input.key_hits(kKeySpace), 2);
  EXPECT_EQ(input.key_hits(kKeySpace), 0) << "the query resets the count";
  EXPECT_EQ(input.key_hits(kKeyN), 1) << "each key keeps its own count";
}

TEST(Input, HoldingAndAutoRepeatCountOnce) {
  Input input;
  input.key_down('A', false);
  input.key_down('A', true);
  input.key_down('A', true);
  input.key_down('A', false);  // a second down without an up is the same press held
  EXPECT_EQ(input.key_hits('A'), 1);
  input.key_up('A');
  input.key_down('A', false);
  EXPECT_EQ(input.key_hits('A'), 1);
}

TEST(Input, ButtonsCountLikeKeysAndReportThePointer) {
  Input input;
  EXPECT_EQ(input.mouse_x(), 0);
  EXPECT_EQ(input.mouse_y(), 0) << "(0, 0) until the pointer first moves";
  input.button_down(kMouseLeft);
  input.button_up(kMouseLeft);
  input.button_down(kMouseLeft);
  input.button_down(kMouseRight);
  // The position is kept as given, without being clipped to the window, so negative values must
  // survive.
  input.pointer_moved(-20, 700);  // captured while held: outside the window
  EXPECT_EQ(input.mouse_hits(kMouseLeft), 2);
  EXPECT_EQ(input.mouse_hits(kMouseRight), 1);
  EXPECT_EQ(input.mouse_hits(kMouseRight), 0);
  EXPECT_EQ(input.mouse_x(), -20);
  EXPECT_EQ(input.mouse_y(), 700);
}

TEST(Input, FocusChangeClearsEveryCount) {
  Input input;
  input.key_down(kKeyEscape, false);
  input.button_down(kMouseLeft);
  input.focus_changed();
  EXPECT_EQ(input.key_hits(kKeyEscape), 0);
  EXPECT_EQ(input.mouse_hits(kMouseLeft), 0);
  // No key_up came in between, so the focus change must also forget that the key was held;
  // otherwise this would count as the same press.
  input.key_down(kKeyEscape, false);  // a key held across the focus change counts again when pressed
  EXPECT_EQ(input.key_hits(kKeyEscape), 1);
}

// Notches add up either way until read, as presses do; a focus change clears them with the rest.
TEST(Input, WheelNotchesAddUpUntilReadAndClearWithTheFocus) {
  Input input;
  EXPECT_EQ(input.wheel_steps(), 0);
  input.wheel_turned(1);
  input.wheel_turned(1);
  input.wheel_turned(-3);
  EXPECT_EQ(input.wheel_steps(), -1);
  EXPECT_EQ(input.wheel_steps(), 0);
  input.wheel_turned(2);
  input.focus_changed();
  EXPECT_EQ(input.wheel_steps(), 0);
}

TEST(Input, CloseRequestReadsTrueOnce) {
  Input input;
  EXPECT_FALSE(input.close_requested());
  input.close_box();
  EXPECT_TRUE(input.close_requested());
  EXPECT_FALSE(input.close_requested());
}

TEST(Input, EveryQueryProcessesPendingEventsFirst) {
  Input input;
  int pumped = 0;
  input.set_pump([&] {
    ++pumped;
    // The press happens inside the pump, so key_hits can return 1 only if it pumps before it reads
    // the count.
    input.key_down(kKeyY, false);
  });
  EXPECT_EQ(input.key_hits(kKeyY), 1);
  input.mouse_hits(kMouseLeft);
  input.mouse_x();
  input.close_requested();
  // One call of the pump for each of the four queries above.
  EXPECT_EQ(pumped, 4);
}

TEST(Input, OutOfRangeCodesAreIgnored) {
  Input input;
  input.key_down(-1, false);
  input.key_down(100000, false);
  // The codes lie below and above the valid range; both events and queries must leave them alone,
  // and a query answers 0.
  input.button_down(9);
  EXPECT_EQ(input.key_hits(-1), 0);
  EXPECT_EQ(input.key_hits(100000), 0);
  EXPECT_EQ(input.mouse_hits(9), 0);
}

TEST(Input, TypedTextComesOnceInOrderBoundedAndGoesWithTheFocus) {
  Input input;
  input.text_typed("ab");
  input.text_typed("\b");
  input.text_typed("\xc3\xa9");
  EXPECT_EQ(input.typed_text(), "ab\b\xc3\xa9");
  EXPECT_EQ(input.typed_text(), "");
  // Text beyond kTypedMost bytes is dropped, not the text that came first. The buffer is then
  // full, so the "y" is lost as well.
  input.text_typed(std::string(Input::kTypedMost + 10, 'x'));
  input.text_typed("y");
  EXPECT_EQ(input.typed_text(), std::string(Input::kTypedMost, 'x'));
  input.text_typed("lost");
  input.focus_changed();
  EXPECT_EQ(input.typed_text(), "");
}

}  // namespace
}  // namespace platform
