// What a game's start-up asks of the window system: a window of its picture's size, or a full screen. The
// graphics module is the real one; tests give a stand-in, so start-up's choices are tested without a display.
#pragma once

#include <string>

#include "platform/viewport.h"

namespace platform {

class Screen {
 public:
  virtual ~Screen() = default;
  // See Graphics: a window showing the width × height picture at `scale`, paced at `rate`.
  [[nodiscard]] virtual bool open_window(int width, int height, int rate, WindowScale scale, std::string* why) = 0;
  // See Graphics: a full screen for the picture, false only when no full screen can be had.
  [[nodiscard]] virtual bool open_full_screen(int width, int height, int depth, int rate, std::string* why) = 0;
};

}  // namespace platform
