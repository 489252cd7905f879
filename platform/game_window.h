// A game's window and all its frames run on: the clock, the graphics, the image store, the frame's draw list, the
// input and the random numbers, opened in one way by both games' programs and by the tools and benchmarks that
// run the real games.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/draw_list.h"
#include "platform/graphics.h"
#include "platform/image_store.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/viewport.h"

namespace platform {

// How a program opens its window. Every field has its default, so an opening names only what it sets.
struct WindowOpening {
  std::string_view program{};  // the name the program's one-line messages start with, "brindlemark"
  std::string caption{};
  int rate = 0;            // frames a second
  WindowScale scale{};     // the enlargement the player chose (--scale); without one, the picture's own size
  bool resizable = false;  // the player may resize the window
  bool icon = false;       // the desktop shows icons/64.png, from the program's folder, for the window
  bool events = true;      // window events reach the input, as in a game; a tool may set the pointer itself
  // A game's own way to open its first window on the graphics, when it has one (pellicor's, which it opens again
  // later); without it, a window of the picture's size at `rate` and `scale`.
  std::function<bool(Screen& screen, std::string* why)> open_window{};
};

struct GameWindow {
  // For a width × height picture. Nothing is shown until open().
  GameWindow(int width, int height) : list(images, width, height) {}

  // Opens the window as `opening` says, tells the graphics' notice (a window larger than the desktop) under the
  // program's name, and holds the images to what the graphics card takes. False, with `why`, when no window
  // opens. The random numbers are the program's to seed (a game's from --seed or the clock).
  [[nodiscard]] bool open(const WindowOpening& opening, std::string* why);

  SteadyClock clock;
  Graphics graphics{clock};
  ImageStore images;
  DrawList list;
  Input input;
  SeededRandom random;
};

}  // namespace platform
