// The window or full screen, its OpenGL context, and presenting paced frames. Built on SDL2 and OpenGL: 3.3 core
// on the desktop, ES 3.0 (WebGL 2) in a page; the only module besides the renderer, the event pump and the
// window system that touches SDL or GL.
// The game always draws its picture at its own size; on a larger window or screen the picture is shown
// enlarged by a whole factor, every game pixel an N × N block, centred on black, or in a filled window as large
// as fits, reduced smoothly from the whole factor just above (see viewport.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/draw_list.h"
#include "platform/image_data.h"
#include "platform/image_store.h"
#include "platform/input.h"
#include "platform/present_gate.h"
#include "platform/screen.h"
#include "platform/viewport.h"

namespace platform {

class Graphics final : public Screen {
 public:
  // `clock` paces the frames and must outlive the graphics.
  explicit Graphics(Clock& clock);
  ~Graphics() override;
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  void set_caption(const std::string& caption);
  // The picture the desktop shows for the window (its title bar, task bar, window switcher).
  void set_icon(const Pixels& icon);

  // Whether the windows opened from now on may be resized by the player (not by default). The picture is then
  // shown at the largest whole factor that fits the window, centred on black, and the window never gets
  // smaller than the picture.
  void set_resizable(bool resizable) { resizable_ = resizable; }
  // A window whose client area is the width × height picture shown at `scale`, resizable only when asked for;
  // frames paced at `rate`. Opening again replaces the previous graphics; both buffers start black. A filled
  // scale (WindowScale::fill) opens as the automatic one does, always resizable, and shows the picture as large
  // as fits the window, whole factor or not.
  [[nodiscard]] bool open_window(int width, int height, int rate, WindowScale scale, std::string* why) override;
  // Whether a window of width × height fits the desktop with the margin an automatic window leaves; in a page,
  // whether the page has room for a picture of that size.
  bool fits_desktop(int width, int height) const;
  // What the last opening has to tell the player: a chosen window larger than the desktop. Empty otherwise.
  const std::string& notice() const { return notice_; }
  // A full screen for a width × height picture at `depth` bits per pixel, paced at `rate`: the display's own
  // mode of that size when it offers one; otherwise the desktop's resolution, with the picture at the
  // largest whole factor that fits (the largest fraction on a display smaller than the picture), centred on
  // black. False only when no full screen can be had.
  [[nodiscard]] bool open_full_screen(int width, int height, int depth, int rate, std::string* why) override;

  // Feeds window events (keys, buttons, pointer in game pixels, focus, close box) into `input` at each of
  // its queries.
  void attach_input(Input& input);

  // Replays the frame's commands into the picture, shows it and waits for the next slot of the pace. A frame
  // identical to the one the window already shows is not replayed or shown again, only paced (see
  // present_gate.h). False when the graphics card refused the pictures' textures; `why` names the picture.
  // The picture takes the list's screen size: a game that draws a picture of another size shows it at once (a
  // window of a whole factor follows it; a resizable one grows to hold it at its own size, as the desktop
  // allows; a page's canvas takes it).
  [[nodiscard]] bool present(const DrawList& list, const ImageStore& images, std::string* why);

  void hide_pointer(bool hidden);

  // True when the last present found its frame already on show and drew nothing: the game waits.
  bool last_present_unchanged() const { return unchanged_; }
  int width() const { return viewport_.picture_w; }
  int height() const { return viewport_.picture_h; }
  const Viewport& viewport() const { return viewport_; }
  int rate() const;
  // The largest texture side the graphics card takes; images loaded for these graphics must fit it.
  int max_texture_size() const;

 private:
  // The steps of present() one at a time, the pictures read back and the counters, for the benchmarks, the
  // tests and the tools that look inside (see graphics_probe.h).
  friend class GraphicsProbe;

  struct Impl;
  enum class Fit { Window, Resizable, ExactMode, Desktop };

  // Puts the picture on the window's back buffer at the viewport's scale; shows the back buffer; makes the
  // window's GL context current again. The steps of present() that GraphicsProbe also takes one at a time.
  void compose();
  void swap();
  void make_current();

  bool start_video(std::string* why);
  bool ensure_window(int width, int height, std::string* why);
  void apply_icon();
  bool set_desktop_full_screen(int width, int height, Viewport* viewport, std::string* why);
  void finish_opening(Fit fit, Viewport viewport, int rate);
  void refit_to_window();
  void set_picture_size(int width, int height);
  // In a page: the canvas holds the picture at the whole factor the page asks for (page_enlargement), and the
  // page knows the picture's own size.
  void follow_page(int width, int height);
  Viewport viewport_for(int picture_w, int picture_h, int output_w, int output_h) const;
  void bind_picture_target();
  bool draw_and_show(const DrawList& list, const ImageStore& images, std::string* why);
  bool measure_vsync(int rate);
  void pace();

  Clock& clock_;
  std::unique_ptr<Impl> impl_;
  std::string caption_;
  std::string notice_;
  bool resizable_ = false;
  bool fill_ = false;  // the last window opened filled (WindowScale::fill)
  int page_factor_ = 0;  // in a page: the factor the canvas holds the picture at, 0 before the first frame
  Pixels icon_;
  Fit fit_ = Fit::Window;
  Viewport viewport_;
  PresentGate gate_;
  int presented_ = 0;
  int skipped_ = 0;
  bool unchanged_ = false;
  bool vsync_ = false;
};

}  // namespace platform
