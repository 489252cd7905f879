// Hit counting for keys and mouse buttons; see input.h.
#include "platform/input.h"

#include <algorithm>

namespace platform {

namespace {
bool in_range(int value, int size) { return value >= 0 && value < size; }
}  // namespace

int Input::key_hits(int code) {
  pump();
  if (!in_range(code, kKeys)) return 0;
  int hits = key_counts_[code];
  key_counts_[code] = 0;
  return hits;
}

int Input::mouse_hits(int button) {
  pump();
  if (!in_range(button, kButtons)) return 0;
  int hits = button_counts_[button];
  button_counts_[button] = 0;
  return hits;
}

int Input::mouse_x() {
  pump();
  return x_;
}

int Input::mouse_y() {
  pump();
  return y_;
}

int Input::wheel_steps() {
  pump();
  const int steps = wheel_;
  wheel_ = 0;
  return steps;
}

std::string Input::typed_text() {
  pump();
  std::string text;
  text.swap(typed_);
  return text;
}

void Input::text_typed(std::string_view text) {
  typed_.append(text.substr(0, kTypedMost - std::min(kTypedMost, typed_.size())));
}

std::vector<TouchEvent> Input::touch_events() {
  pump();
  std::vector<TouchEvent> events;
  events.swap(touches_);
  return events;
}

bool Input::touch_shown() {
  pump();
  return touch_shown_;
}

// A flood keeps its first events: a finger's lift may then be lost, which the reader of the events survives (a
// later Down of another finger, or a Cancel, ends what it waited for).
void Input::add_touch(TouchEvent event) {
  if (touches_.size() < kTouchMost) touches_.push_back(event);
}

void Input::finger_down(std::int64_t finger, int x, int y) {
  touch_shown_ = true;
  add_touch({TouchEvent::Kind::Down, finger, x, y});
}

void Input::finger_moved(std::int64_t finger, int x, int y) { add_touch({TouchEvent::Kind::Move, finger, x, y}); }

void Input::finger_up(std::int64_t finger, int x, int y) { add_touch({TouchEvent::Kind::Up, finger, x, y}); }

void Input::mouse_moved_by_hand() { touch_shown_ = false; }

bool Input::close_requested() {
  pump();
  bool requested = close_;
  close_ = false;
  return requested;
}

// Auto-repeat and a second "down" without an "up" are one press held, not new presses.
void Input::key_down(int code, bool repeat) {
  if (!in_range(code, kKeys) || repeat || key_held_[code]) return;
  key_held_[code] = true;
  ++key_counts_[code];
}

void Input::key_up(int code) {
  if (in_range(code, kKeys)) key_held_[code] = false;
}

void Input::button_down(int button) {
  if (!in_range(button, kButtons) || button_held_[button]) return;
  button_held_[button] = true;
  ++button_counts_[button];
}

void Input::button_up(int button) {
  if (in_range(button, kButtons)) button_held_[button] = false;
}

void Input::pointer_moved(int x, int y) {
  x_ = x;
  y_ = y;
}

void Input::wheel_turned(int steps) { wheel_ += steps; }

// Keys released while another window had focus never report their release, so the held state goes too.
void Input::focus_changed() {
  typed_.clear();
  key_counts_.fill(0);
  key_held_.fill(false);
  button_counts_.fill(0);
  button_held_.fill(false);
  wheel_ = 0;
  // Fingers lifted while another window had focus never report it either.
  touches_.clear();
  touches_.push_back({TouchEvent::Kind::Cancel, 0, 0, 0});
}

void Input::close_box() { close_ = true; }

}  // namespace platform
