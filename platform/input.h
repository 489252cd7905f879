// Polled keyboard, mouse and touch: hit counters, pointer position, the fingers' events, focus and the close
// request. A window backend feeds events in; every query first asks the backend to process pending events.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr int kKeyTab = 9;
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyEscape = 27;
inline constexpr int kKeySpace = 32;
inline constexpr int kKeyN = 78;
inline constexpr int kKeyY = 89;
// The arrow keys have no ASCII code: theirs lie just above it.
inline constexpr int kKeyLeft = 128;
inline constexpr int kKeyRight = 129;
inline constexpr int kKeyUp = 130;
inline constexpr int kKeyDown = 131;
inline constexpr int kKeyHome = 132;
inline constexpr int kKeyEnd = 133;
inline constexpr int kKeyPageUp = 134;
inline constexpr int kKeyPageDown = 135;
inline constexpr int kMouseLeft = 1;
inline constexpr int kMouseRight = 2;

// A finger's event on the screen, at its game pixel (which may lie off the picture, as a finger that slides off
// it does). Cancel ends every finger at once without a lift: focus went elsewhere, or the system took the touch.
struct TouchEvent {
  enum class Kind { Down, Move, Up, Cancel };
  Kind kind = Kind::Down;
  std::int64_t finger = 0;  // the same number from a finger's Down to its Up
  int x = 0;
  int y = 0;
  friend bool operator==(const TouchEvent&, const TouchEvent&) = default;
};

class Input {
 public:
  // `pump` processes pending window events into this object; empty in tests that feed events directly.
  void set_pump(std::function<void()> pump) { pump_ = std::move(pump); }

  // Queries. Each processes pending events first; the hit queries reset the count they return.
  int key_hits(int code);
  int mouse_hits(int button);
  int mouse_x();
  int mouse_y();
  bool close_requested();  // true once per use of the close box
  // The mouse wheel's notches since the last call: positive towards the player or to the right (on to what
  // follows), negative away or to the left.
  int wheel_steps();
  // The text typed since the last call, in UTF-8 as the keyboard's layout makes it (a pasted text too), with a
  // backspace character ('\b') for each press of Backspace, its repeats included: for a code or an address the
  // player types. At most kTypedMost bytes wait; the rest of a flood is dropped.
  std::string typed_text();
  static constexpr std::size_t kTypedMost = 4096;
  // The fingers' events since the last call, in order. At most kTouchMost wait; the rest of a flood is dropped.
  std::vector<TouchEvent> touch_events();
  static constexpr std::size_t kTouchMost = 256;
  // Whether the player plays by touch: true from a finger's first touch until the mouse next moves by hand.
  // A game shows its touch controls while it is.
  bool touch_shown();

  // Events, fed by the backend (or a test). Letters and digits use their upper-case ASCII codes.
  void key_down(int code, bool repeat);
  void key_up(int code);
  void button_down(int button);
  void button_up(int button);
  void pointer_moved(int x, int y);
  void wheel_turned(int steps);  // as wheel_steps counts them
  void text_typed(std::string_view text);
  void finger_down(std::int64_t finger, int x, int y);
  void finger_moved(std::int64_t finger, int x, int y);
  void finger_up(std::int64_t finger, int x, int y);
  void mouse_moved_by_hand();  // a real mouse's movement, not one a touch or a refit made: touch is over
  void focus_changed();  // focus lost or gained: every count is cleared and every finger cancelled
  void close_box();

 private:
  static constexpr int kKeys = 256;
  static constexpr int kButtons = 4;
  void pump() {
    if (pump_) pump_();
  }
  void add_touch(TouchEvent event);

  std::function<void()> pump_;
  std::array<int, kKeys> key_counts_{};
  std::array<bool, kKeys> key_held_{};
  std::array<int, kButtons> button_counts_{};
  std::array<bool, kButtons> button_held_{};
  int x_ = 0;
  int y_ = 0;
  int wheel_ = 0;
  std::string typed_;
  std::vector<TouchEvent> touches_;
  bool touch_shown_ = false;
  bool close_ = false;
};

}  // namespace platform
