// What a frame's finger events mean to a game: a tap, a hold, a drag, or nothing (two fingers, a touch slid
// away). Pure bookkeeping over Input's touch events, counted in frames so that a hold lasts the same game time
// everywhere; a game reads one TouchFrame a frame and decides what each gesture does.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/input.h"

namespace platform {

struct TouchPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const TouchPoint&, const TouchPoint&) = default;
};

// One frame's gestures. At most one of tap and hold comes in a frame, and each once per touch.
struct TouchFrame {
  std::optional<TouchPoint> tap;   // a finger lifted near where it landed, before any hold: where it landed
  std::optional<TouchPoint> hold;  // a finger held still on a holdable place for kHoldFrames: where it landed
  // A finger down and still on a holdable place, its hold not yet come: where, and how far along (0 to 1).
  std::optional<TouchPoint> holding;
  float hold_progress = 0;
  int drag_x = 0;  // a one-finger drag's movement in this frame, in game pixels
  int drag_y = 0;
  bool dragging = false;  // a finger is moving the view
};

class TouchGestures {
 public:
  static constexpr int kHoldFrames = 30;  // half a second at 60 frames a second
  static constexpr int kSlop = 12;        // game pixels a finger may wander and still tap or hold

  // Whether a hold may come where a finger lands; elsewhere a long touch is only a slow tap.
  using Holdable = std::function<bool(TouchPoint)>;

  // The frame's gestures from its events (Input::touch_events), one call a frame: a frame without events still
  // counts towards a hold.
  TouchFrame step(const std::vector<TouchEvent>& events, const Holdable& holdable = {});

 private:
  enum class Press { None, Still, Dragging, Held, Void };
  void begin(const TouchEvent& event, const Holdable& holdable);
  void move(const TouchEvent& event, TouchFrame& frame);
  void lift(TouchFrame& frame);
  void another_finger(const TouchEvent& event);

  Press press_ = Press::None;
  std::int64_t finger_ = 0;  // the finger of the press
  TouchPoint landed_;
  TouchPoint last_;
  bool holdable_ = false;
  int frames_ = 0;  // frames the press has lasted
  std::vector<std::int64_t> down_;  // every finger on the screen
};

// A tap as the game's mouse sees a left click there: the pointer moved to it and one press of the left button.
// For screens where a finger does what the mouse does.
void click_at(Input& input, TouchPoint at);

}  // namespace platform
