// A look inside the graphics for the programs that time, check or capture drawing: the benchmarks, the GL
// tests and the screenshots tool. It takes the steps of a present() one at a time, unpaced, reads the pictures
// back and gives the counters; the games themselves only present(). Its verbs are defined in graphics.cpp,
// beside the private state they look into.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/draw_list.h"
#include "platform/graphics.h"
#include "platform/image_store.h"

namespace platform {

class GraphicsProbe {
 public:
  // `graphics` must outlive the probe.
  explicit GraphicsProbe(Graphics& graphics) : graphics_(graphics) {}

  // Replays the commands into the picture only (tests read it back; the benchmarks time it). False as
  // present() is, when the graphics card refused the pictures' textures.
  [[nodiscard]] bool render(const DrawList& list, const ImageStore& images, std::string* why);
  // Puts the picture on the window's back buffer at the viewport's scale (nothing to do when drawing direct).
  void compose();
  // Shows the back buffer without pacing (benchmarks run uncapped).
  void swap();
  // Clears the picture to black (benchmarks; the games paint every pixel themselves).
  void clear();
  // Makes the window's GL context current again, after another GL user on the thread (the benchmark's
  // SDL_Renderer) took over.
  void make_current();

  // The picture as RGBA rows, top row first, width() × height() of the graphics.
  std::vector<std::uint8_t> read_pixels();
  // The window's back buffer as composed, RGBA rows, top row first, at the viewport's output size.
  std::vector<std::uint8_t> read_output_pixels();

  int draw_calls() const;  // of the last replay
  // Frames present() drew and showed, and frames it found already on the window, since the graphics opened.
  int presented_frames() const;
  int skipped_frames() const;
  // The clock time, in ms, that the pace has set for the end of the frame last presented.
  std::int64_t pace_target() const;

 private:
  Graphics& graphics_;
};

}  // namespace platform
