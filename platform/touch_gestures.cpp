// Taps, holds and drags from finger events; see touch_gestures.h.
#include "platform/touch_gestures.h"

#include <algorithm>
#include <cstdlib>

namespace platform {

namespace {

bool near(TouchPoint a, TouchPoint b) {
  return std::abs(a.x - b.x) <= TouchGestures::kSlop && std::abs(a.y - b.y) <= TouchGestures::kSlop;
}

}  // namespace

void TouchGestures::begin(const TouchEvent& event, const Holdable& holdable) {
  press_ = Press::Still;
  finger_ = event.finger;
  landed_ = last_ = {event.x, event.y};
  holdable_ = holdable && holdable(landed_);
  frames_ = 0;
}

// A finger that wanders beyond the slop drags from where it landed, and can no longer tap or hold.
void TouchGestures::move(const TouchEvent& event, TouchFrame& frame) {
  const TouchPoint to{event.x, event.y};
  if (press_ == Press::Still && !near(landed_, to)) press_ = Press::Dragging;
  if (press_ == Press::Dragging) {
    frame.drag_x += to.x - last_.x;
    frame.drag_y += to.y - last_.y;
  }
  last_ = to;
}

void TouchGestures::lift(TouchFrame& frame) {
  if (press_ == Press::Still) frame.tap = landed_;
  press_ = Press::Void;  // until every finger is off the screen
}

// A second finger makes the touch no gesture of one finger: nothing comes of it until all are lifted.
void TouchGestures::another_finger(const TouchEvent& event) {
  down_.push_back(event.finger);
  press_ = Press::Void;
}

TouchFrame TouchGestures::step(const std::vector<TouchEvent>& events, const Holdable& holdable) {
  TouchFrame frame;
  for (const TouchEvent& event : events) {
    const bool known = std::find(down_.begin(), down_.end(), event.finger) != down_.end();
    switch (event.kind) {
      case TouchEvent::Kind::Down:
        // A finger already down whose lift was lost: what it did is void, and it begins afresh.
        if (known) down_.clear();
        if (down_.empty()) {
          down_.push_back(event.finger);
          begin(event, holdable);
        } else {
          another_finger(event);
        }
        break;
      case TouchEvent::Kind::Move:
        if (known && event.finger == finger_) move(event, frame);
        break;
      case TouchEvent::Kind::Up:
        if (!known) break;
        if (event.finger == finger_) {
          move(event, frame);
          lift(frame);
        }
        std::erase(down_, event.finger);
        break;
      case TouchEvent::Kind::Cancel:
        down_.clear();
        press_ = Press::Void;
        break;
    }
    if (down_.empty()) press_ = Press::None;
  }
  if (press_ == Press::Still && holdable_) {
    if (++frames_ >= kHoldFrames) {
      press_ = Press::Held;
      frame.hold = landed_;
    } else {
      frame.holding = landed_;
      frame.hold_progress = static_cast<float>(frames_) / kHoldFrames;
    }
  }
  frame.dragging = press_ == Press::Dragging;
  return frame;
}

void click_at(Input& input, TouchPoint at) {
  input.pointer_moved(at.x, at.y);
  input.button_down(kMouseLeft);
  input.button_up(kMouseLeft);
}

}  // namespace platform
