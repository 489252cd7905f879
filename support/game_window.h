// A game's window for the benchmarks and tools that run the real games: graphics of the picture's size and
// rate, always at its own size (no --scale) and without the game's icon, an image store fit for the graphics
// card, the frame's draw list and the input.
#pragma once

#include <string>

#include "platform/clock.h"
#include "platform/draw_list.h"
#include "platform/graphics.h"
#include "platform/image_store.h"
#include "platform/input.h"

namespace support {

struct GameWindow {
  GameWindow(int width, int height) : list(images, width, height), width_(width), height_(height) {}

  // Enters `folder` (the game's data: its pictures are read from there) and opens the window; false with
  // `why` when either fails. With `events`, window events reach `input` as in the game.
  [[nodiscard]] bool Open(const std::string& caption, int rate, const std::string& folder, bool events,
                          std::string* why);

  platform::SteadyClock clock;
  platform::Graphics graphics{clock};
  platform::ImageStore images;
  platform::DrawList list;
  platform::Input input;

 private:
  int width_, height_;
};

}  // namespace support
