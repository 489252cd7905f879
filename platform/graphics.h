// The window or full screen, its OpenGL context, and presenting paced frames. Built on SDL2 and OpenGL 3.3
// core; the only module besides the renderer and the event pump that touches SDL or GL.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/draw_list.h"
#include "platform/image_store.h"
#include "platform/input.h"

namespace platform {

class Graphics {
 public:
  // `clock` paces the frames and must outlive the graphics.
  explicit Graphics(Clock& clock);
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  void set_caption(const std::string& caption);

  // depth 0: a window whose client area is width × height, not resizable. depth > 0: a full screen of that size,
  // colour depth and rate. Opening again replaces the previous graphics. Both buffers start black.
  // On failure returns false and error() says why in one line.
  bool open(int width, int height, int depth, int rate);
  const std::string& error() const { return error_; }

  // Feeds window events (keys, buttons, pointer, focus, close box) into `input` at each of its queries.
  void attach_input(Input& input);

  // Replays the frame's commands into the back buffer, shows it and waits for the next slot of the pace.
  // False when the graphics card refused the pictures' textures; error() names the picture.
  [[nodiscard]] bool present(const DrawList& list, const ImageStore& images);
  // Replays the commands into the back buffer only (tests read it back; the benchmark times it).
  [[nodiscard]] bool render(const DrawList& list, const ImageStore& images);
  // Shows the back buffer without pacing (benchmarks run uncapped).
  void swap();
  // Clears the back buffer to black (benchmarks; the games paint every pixel themselves).
  void clear();
  // Waits for all GL work to finish.
  void finish();
  // Makes this window's GL context current again, after another GL user on the thread (the benchmark's
  // SDL_Renderer) took over.
  void make_current();
  // The back buffer as RGBA rows, top row first.
  std::vector<std::uint8_t> read_pixels();

  void hide_pointer(bool hidden);

  int width() const { return width_; }
  int height() const { return height_; }
  bool fullscreen() const { return fullscreen_; }
  bool vsync() const { return vsync_; }
  int rate() const;
  int draw_calls() const;  // of the last replay
  // The largest texture side the graphics card takes; images loaded for these graphics must fit it.
  int max_texture_size() const;

  struct Impl;

 private:
  bool fail(const std::string& why);
  bool measure_vsync(int rate);
  void pace();

  Clock& clock_;
  std::unique_ptr<Impl> impl_;
  std::string caption_;
  std::string error_;
  int width_ = 0;
  int height_ = 0;
  bool fullscreen_ = false;
  bool vsync_ = false;
};

}  // namespace platform
