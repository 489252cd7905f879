// Finger events into gestures: a table of touch sequences, frame by frame, and what each frame made of them;
// and Input's side: the fingers' queue, its bound, and when the touch controls show.
#include "platform/touch_gestures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

using Kind = TouchEvent::Kind;
// A hold is timed in frames, the landing frame included, so a finger down in frame 0 becomes a
// hold at index kHold - 1.
constexpr int kHold = TouchGestures::kHoldFrames;

using Script = std::vector<std::vector<TouchEvent>>;

// A sequence: the events of each frame, in order; frames without events are empty.
struct Sequence {
  std::string name;
  Script frames;
  // The answer given for every point when step asks whether a hold may come there. The table's
  // rows are filled by position, so the order of these fields matters.
  bool holdable = true;
  // What came of it: the frame (index) of each tap and hold, where, and the drag's sum.
  int tap_frame = -1;
  int hold_frame = -1;
  // Compared only when a tap or a hold comes, so rows with neither leave it at its default;
  // dragged is compared for every row, so leaving it out demands a sum of zero.
  TouchPoint at{};
  TouchPoint dragged{};
};

// Empty frames must still be stepped: a hold comes from the passing of steps, not from an event.
Script Still(int frames) { return Script(static_cast<std::size_t>(frames)); }

// Joins frames end to end: one landing frame + Still(3) + one lifting frame puts the lift at index
// 4.
Script operator+(Script a, const Script& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TouchEvent Down(int x, int y, std::int64_t finger = 1) { return {Kind::Down, finger, x, y}; }
TouchEvent Move(int x, int y, std::int64_t finger = 1) { return {Kind::Move, finger, x, y}; }
TouchEvent Up(int x, int y, std::int64_t finger = 1) { return {Kind::Up, finger, x, y}; }

TEST(TouchGestures, ATableOfSequences) {
  // Movement within the slop adds nothing to the drag, but once past it the whole way from the
  // landing counts (70 to 100 gives 30), and so does the lift's own position. In the summed drag x
  // goes +20, 0, -5, -5 and y goes 0, +30, +5, 0, which makes {10, 35}. The slow tap comes at
  // kHold + 6 because the landing frame and kHold + 5 still ones go before the lift.
  const std::vector<Sequence> table = {
      {"a tap down and up in one frame", {{Down(50, 60), Up(50, 60)}}, true, 0, -1, {50, 60}},
      {"a tap over frames, wandering within the slop, lands where it landed",
       {{Down(50, 60)}, {Move(55, 64)}, {Up(58, 66)}}, true, 2, -1, {50, 60}},
      {"a hold fires once after half a second and its lift taps nothing",
       Script{{Down(70, 80)}} + Still(kHold + 5) + Script{{Up(70, 80)}}, true, -1, kHold - 1,
       {70, 80}},
      {"a long touch where no hold may come is a slow tap",
       Script{{Down(70, 80)}} + Still(kHold + 5) + Script{{Up(70, 80)}}, false, kHold + 6,
       -1, {70, 80}},
      {"a hold that moves away is a drag: no hold, no tap",
       Script{{Down(70, 80)}} + Still(10) + Script{{Move(100, 80)}} + Still(kHold) +
           Script{{Up(100, 80)}},
       true, -1, -1, {}, {30, 0}},
      {"a drag sums every movement",
       {{Down(10, 10)}, {Move(30, 10)}, {Move(30, 40), Move(25, 45)}, {Up(20, 45)}}, true, -1, -1, {}, {10, 35}},
      {"two fingers make nothing, even once one is lifted",
       Script{{Down(10, 10)}, {Down(200, 10, 2)}, {Up(200, 10, 2)}} + Still(kHold) +
           Script{{Up(10, 10)}},
       true, -1, -1},
      {"after two fingers, a new touch taps again",
       {{Down(10, 10), Down(20, 20, 2)}, {Up(10, 10), Up(20, 20, 2)}, {Down(40, 40, 3), Up(40, 40, 3)}}, true, 2, -1,
       {40, 40}},
      {"a touch that leaves the screen is no tap", {{Down(630, 10)}, {Up(700, 10)}}, true, -1, -1, {}, {70, 0}},
      {"a cancelled touch is no tap", {{Down(10, 10)}, {{Kind::Cancel, 0, 0, 0}}, {Up(10, 10)}}, true, -1, -1},
      {"a finger whose lift was lost begins afresh", {{Down(10, 10)}, {Down(90, 90), Up(90, 90)}}, true, 1, -1,
       {90, 90}},
  };
  for (const Sequence& sequence : table) {
    SCOPED_TRACE(sequence.name);
    // Made anew for each row, so no touch state carries from one sequence into the next.
    TouchGestures gestures;
    const auto holdable = [&](TouchPoint) { return sequence.holdable; };
    int taps = 0, holds = 0;
    TouchPoint dragged{};
    for (int f = 0; f < static_cast<int>(sequence.frames.size()); ++f) {
      const TouchFrame frame = gestures.step(sequence.frames[f], holdable);
      if (frame.tap) {
        ++taps;
        // A row that expects no tap holds -1, which no frame index equals, so a stray tap fails
        // here too.
        EXPECT_EQ(f, sequence.tap_frame);
        EXPECT_EQ(*frame.tap, sequence.at);
      }
      if (frame.hold) {
        ++holds;
        EXPECT_EQ(f, sequence.hold_frame);
        EXPECT_EQ(*frame.hold, sequence.at);
      }
      dragged.x += frame.drag_x;
      dragged.y += frame.drag_y;
    }
    // The checks in the loop run only when something comes; the counts also catch a tap or hold
    // that never came, or came twice.
    EXPECT_EQ(taps, sequence.tap_frame >= 0 ? 1 : 0);
    EXPECT_EQ(holds, sequence.hold_frame >= 0 ? 1 : 0);
    EXPECT_EQ(dragged, sequence.dragged);
  }
}

TEST(TouchGestures, AHoldShowsItsProgressUntilItComes) {
  TouchGestures gestures;
  const auto anywhere = [](TouchPoint) { return true; };
  TouchFrame frame = gestures.step({Down(5, 6)}, anywhere);
  ASSERT_TRUE(frame.holding);
  EXPECT_EQ(*frame.holding, (TouchPoint{5, 6}));
  float last = frame.hold_progress;
  // The landing was step 0 and this loop runs steps 1 to kHold - 2, which leaves the hold itself
  // to the step after it.
  for (int f = 1; f < kHold - 1; ++f) {
    frame = gestures.step({}, anywhere);
    ASSERT_TRUE(frame.holding);
    EXPECT_GT(frame.hold_progress, last);
    EXPECT_LT(frame.hold_progress, 1);
    last = frame.hold_progress;
  }
  frame = gestures.step({}, anywhere);
  EXPECT_TRUE(frame.hold);
  EXPECT_FALSE(frame.holding) << "the ring is full: the hold has come";
  // The finger is still down, but moving it after its hold must not bring the ring back.
  EXPECT_FALSE(gestures.step({Move(40, 40)}, anywhere).holding);
}

TEST(TouchGestures, ClickAtIsALeftClickThere) {
  Input input;
  click_at(input, {33, 44});
  EXPECT_EQ(input.mouse_x(), 33);
  EXPECT_EQ(input.mouse_y(), 44);
  EXPECT_EQ(input.mouse_hits(kMouseLeft), 1);
  // Reading the hits above has to use them up, or this second click would bring the count to 2.
  click_at(input, {1, 2});
  EXPECT_EQ(input.mouse_hits(kMouseLeft), 1) << "each click is a whole press and release";
}

TEST(InputTouch, FingersQueueUntilReadAndAFloodIsBounded) {
  Input input;
  EXPECT_FALSE(input.touch_shown());
  input.finger_down(7, 1, 2);
  input.finger_moved(7, 3, 4);
  input.finger_up(7, 3, 4);
  EXPECT_TRUE(input.touch_shown());
  EXPECT_EQ(input.touch_events(), (std::vector<TouchEvent>{{Kind::Down, 7, 1, 2}, {Kind::Move, 7, 3, 4},
                                                           {Kind::Up, 7, 3, 4}}));
  EXPECT_TRUE(input.touch_events().empty()) << "reading empties the queue";
  // The queue was emptied just before, so exactly kTouchMost of these moves must be kept.
  for (std::size_t i = 0; i < 3 * Input::kTouchMost; ++i) input.finger_moved(7, 0, 0);
  EXPECT_EQ(input.touch_events().size(), Input::kTouchMost);
}

TEST(InputTouch, TouchShowsUntilTheMouseMovesByHandAndFocusCancelsFingers) {
  Input input;
  input.finger_down(1, 10, 10);
  input.pointer_moved(50, 50);  // a tap played as a click, or the window refitted: not the mouse
  EXPECT_TRUE(input.touch_shown());
  input.mouse_moved_by_hand();
  EXPECT_FALSE(input.touch_shown());
  input.touch_events();
  input.finger_down(1, 10, 10);
  // The unread Down must go from the queue too, leaving a single Cancel that carries finger 0, not
  // finger 1.
  input.focus_changed();
  EXPECT_EQ(input.touch_events(), (std::vector<TouchEvent>{{Kind::Cancel, 0, 0, 0}}));
}

}  // namespace
}  // namespace platform
