// The SDL2 window or full screen with its GL context (OpenGL 3.3 core, or OpenGL ES 3.0 in a page), the enlarged
// presentation and the paced present; see graphics.h.
#include "platform/graphics.h"
#include "platform/graphics_probe.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/failure.h"
#include "platform/gl_renderer.h"
#include "platform/opengl.h"
#include "platform/pacing.h"
#include "platform/sdl_events.h"
#include "platform/window_system.h"

namespace platform {

struct Graphics::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  std::unique_ptr<GlRenderer> renderer;  // destroyed before the context it draws with
  FramePacer pacer{60, 0};
  bool sdl_ready = false;
  // The off-screen picture, when it is shown enlarged or bordered: the game draws here at its own size and
  // compose() copies it to the window with nearest sampling, so every game pixel becomes a sharp block.
  GLuint picture_fbo = 0;
  GLuint picture_buffer = 0;
  int picture_w = 0, picture_h = 0;
  // A filled window's picture at the whole factor just above its scale, reduced from there with linear sampling.
  GLuint enlarged_fbo = 0;
  GLuint enlarged_buffer = 0;
  int enlarged_w = 0, enlarged_h = 0;

  // The window's GL context, current, and the renderer drawing with it.
  bool make_context(std::string* why);
  void drop_picture_target() {
    if (picture_fbo) glDeleteFramebuffers(1, &picture_fbo);
    if (picture_buffer) glDeleteRenderbuffers(1, &picture_buffer);
    picture_fbo = picture_buffer = 0;
    picture_w = picture_h = 0;
    drop_enlarged_target();
  }
  void drop_enlarged_target() {
    if (enlarged_fbo) glDeleteFramebuffers(1, &enlarged_fbo);
    if (enlarged_buffer) glDeleteRenderbuffers(1, &enlarged_buffer);
    enlarged_fbo = enlarged_buffer = 0;
    enlarged_w = enlarged_h = 0;
  }
  // The enlarged picture's target, made (or made again) for width × height.
  void bind_enlarged_target(int width, int height) {
    if (enlarged_fbo && (enlarged_w != width || enlarged_h != height)) drop_enlarged_target();
    if (!enlarged_fbo) {
      glGenRenderbuffers(1, &enlarged_buffer);
      glBindRenderbuffer(GL_RENDERBUFFER, enlarged_buffer);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_RGB8, width, height);
      glGenFramebuffers(1, &enlarged_fbo);
      glBindFramebuffer(GL_FRAMEBUFFER, enlarged_fbo);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, enlarged_buffer);
      enlarged_w = width;
      enlarged_h = height;
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, enlarged_fbo);
  }
};

namespace {

std::string sdl_error() {
  const char* e = SDL_GetError();
  return (e && *e) ? e : "unknown error";
}

std::string size_text(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

// Reads a framebuffer's colour as RGBA rows, top row first (GL's rows run bottom-up).
std::vector<std::uint8_t> read_rows(GLuint framebuffer, GLenum buffer, int width, int height) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
  glFinish();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(buffer);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  const std::size_t stride = static_cast<std::size_t>(width) * 4;
  for (int y = 0; y < height / 2; ++y)
    std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(y * stride),
                     pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * stride),
                     pixels.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * stride));
  return pixels;
}

}  // namespace

bool Graphics::Impl::make_context(std::string* why) {
  context = SDL_GL_CreateContext(window);
  if (!context) return fail(why, std::string(kOpenGlName) + " is not available: " + sdl_error());
  SDL_GL_MakeCurrent(window, context);
  renderer = std::make_unique<GlRenderer>();
  return renderer->init(why);
}

Graphics::Graphics(Clock& clock)
    : clock_(clock),
      impl_(std::make_unique<Impl>()),
      gate_(kInPage ? PresentGate::kNever : PresentGate::kSafetyMillis) {}

Graphics::~Graphics() {
  make_current();  // another GL user on the thread may have taken over the current context
  if (impl_->context) impl_->drop_picture_target();
  impl_->renderer.reset();
  if (impl_->context) SDL_GL_DeleteContext(impl_->context);
  if (impl_->window) SDL_DestroyWindow(impl_->window);
  if (impl_->sdl_ready) SDL_Quit();
}

void Graphics::set_caption(const std::string& caption) {
  caption_ = caption;
  if (impl_->window) SDL_SetWindowTitle(impl_->window, caption_.c_str());
}

void Graphics::set_icon(const Pixels& icon) {
  icon_ = icon;
  apply_icon();
}

void Graphics::apply_icon() {
  if (!impl_->window || icon_.width <= 0 || icon_.height <= 0) return;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon_.rgba.data(), icon_.width, icon_.height, 32,
                                                            icon_.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;  // a window without its icon plays just the same
  SDL_SetWindowIcon(impl_->window, surface);
  SDL_FreeSurface(surface);
}

bool Graphics::start_video(std::string* why) {
  if (impl_->sdl_ready) return true;
  if (!prepare_video(why)) return false;
  // Signals end the program as usual; the close box alone is reported as a close request.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return fail(why, "cannot open a window (is there a display?): " + sdl_error());
  impl_->sdl_ready = true;
  if (!video_shows_windows(why)) {
    SDL_Quit();
    impl_->sdl_ready = false;
    return false;
  }
  return true;
}

// The same window and context serve every opening, so the loaded images stay on the GPU.
bool Graphics::ensure_window(int width, int height, std::string* why) {
  if (impl_->window) return true;
  request_gl_context();
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  impl_->window = SDL_CreateWindow(caption_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!impl_->window) return fail(why, "cannot open a window: " + sdl_error());
  if (!impl_->make_context(why)) {
    impl_->renderer.reset();
    if (impl_->context) SDL_GL_DeleteContext(impl_->context);
    impl_->context = nullptr;
    SDL_DestroyWindow(impl_->window);
    impl_->window = nullptr;
    return false;
  }
  apply_icon();
  return true;
}

bool Graphics::open_window(int width, int height, int rate, WindowScale scale, std::string* why) {
  if (width <= 0 || height <= 0 || rate <= 0) return fail(why, "cannot open graphics of that size or rate");
  if (!start_video(why)) return false;
  // In a browser the page enlarges the canvas and fits it to the page as the browser's window changes.
  if (kInPage) scale = WindowScale{};
  fill_ = scale.fill;
  const bool resizable = (resizable_ || fill_) && !kInPage;
  int factor = std::clamp(scale.factor, 1, kMaxScale);
  const SDL_Rect usable = usable_area(width * factor, height * factor);
  // Automatic: the largest window that leaves a margin on the desktop's usable area.
  if (scale.automatic) factor = largest_fitting_factor(width, height, usable.w * 9 / 10, usable.h * 9 / 10);
  const int out_w = width * factor, out_h = height * factor;
  // An enlargement the player chose is kept even when the window is larger than the desktop; the player is told.
  notice_.clear();
  if (!scale.automatic && factor > 1 && (out_w > usable.w || out_h > usable.h))
    notice_ = "a window of " + size_text(out_w, out_h) + " (--scale " + std::to_string(factor) +
              ") does not fit the desktop's " + size_text(usable.w, usable.h) + "; --scale auto would fit it";
  if (!ensure_window(out_w, out_h, why)) return false;
  SDL_SetWindowFullscreen(impl_->window, 0);
  SDL_SetWindowBordered(impl_->window, SDL_TRUE);
  // A resizable window never shrinks below the picture's own size, so the picture is never cut or shrunk.
  SDL_SetWindowResizable(impl_->window, resizable ? SDL_TRUE : SDL_FALSE);
  SDL_SetWindowMinimumSize(impl_->window, resizable ? width : 1, resizable ? height : 1);
  SDL_SetWindowSize(impl_->window, out_w, out_h);
  SDL_SetWindowPosition(impl_->window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  finish_opening(resizable ? Fit::Resizable : Fit::Window, centred_viewport(width, height, out_w, out_h, factor),
                 rate);
  return true;
}

bool Graphics::fits_desktop(int width, int height) const {
  const SDL_Rect usable = usable_area(width, height);
  // A page's room is the game's alone; a window leaves the desktop a margin.
  const int share = kInPage ? 10 : 9;
  return width <= usable.w * share / 10 && height <= usable.h * share / 10;
}

bool Graphics::open_full_screen(int width, int height, int depth, int rate, std::string* why) {
  if (width <= 0 || height <= 0 || rate <= 0) return fail(why, "cannot open graphics of that size or rate");
  if (!start_video(why) || !ensure_window(width, height, why)) return false;
  if (kInPage) {
    ask_page_for_full_screen();
    finish_opening(Fit::Window, centred_viewport(width, height, width, height, 1), rate);
    return true;
  }
  SDL_DisplayMode wanted{depth >= 24 ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_RGB565, width, height, rate, nullptr};
  SDL_DisplayMode mode{};
  const bool offered = SDL_GetClosestDisplayMode(0, &wanted, &mode) && mode.w == width && mode.h == height;
  if (offered && SDL_SetWindowDisplayMode(impl_->window, &mode) == 0 &&
      SDL_SetWindowFullscreen(impl_->window, SDL_WINDOW_FULLSCREEN) == 0) {
    finish_opening(Fit::ExactMode, centred_viewport(width, height, width, height, 1), rate);
    return true;
  }
  // Most displays no longer offer so small a mode: fill the desktop as it is and enlarge the picture instead.
  Viewport desktop;
  if (!set_desktop_full_screen(width, height, &desktop, why)) return false;
  finish_opening(Fit::Desktop, desktop, rate);
  return true;
}

// Fills the display the window is on; `viewport` then places the picture on it.
bool Graphics::set_desktop_full_screen(int width, int height, Viewport* viewport, std::string* why) {
  SDL_Rect bounds{};
  const int display = std::max(SDL_GetWindowDisplayIndex(impl_->window), 0);
  if (SDL_GetDisplayBounds(display, &bounds) != 0)
    return fail(why, "full screen " + size_text(width, height) + " was refused: " + sdl_error());
  if (full_screen_unanswered(impl_->window)) {
    // Nobody would act on a request for full screen: cover the display with a borderless window ourselves.
    SDL_SetWindowBordered(impl_->window, SDL_FALSE);
    SDL_SetWindowPosition(impl_->window, bounds.x, bounds.y);
    SDL_SetWindowSize(impl_->window, bounds.w, bounds.h);
  } else if (SDL_SetWindowFullscreen(impl_->window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    SDL_SetWindowFullscreen(impl_->window, 0);
    return fail(why, "full screen " + size_text(width, height) + " was refused: " + sdl_error());
  }
  *viewport = fitted_viewport(width, height, bounds.w, bounds.h);
  return true;
}

void Graphics::finish_opening(Fit fit, Viewport viewport, int rate) {
  fit_ = fit;
  viewport_ = viewport;
  page_factor_ = 0;  // a page's canvas was made the picture's size again: its factor is asked for anew
  SDL_ShowWindow(impl_->window);
  refit_to_window();
  // Both buffers and the picture start black.
  glClearColor(0, 0, 0, 1);
  bind_picture_target();
  glClear(GL_COLOR_BUFFER_BIT);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  for (int i = 0; i < 2; ++i) {
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(impl_->window);
  }
  // In a page its animation frames pace (see frame_loop.h), and SDL's swap interval there would reschedule them.
  if (!kInPage) {
    vsync_ = fit != Fit::Window && fit != Fit::Resizable && measure_vsync(rate);
    if (!vsync_) SDL_GL_SetSwapInterval(0);  // drivers may sync by default; in a window the timer alone paces
  }
  impl_->pacer = FramePacer(rate, clock_.millis());
  // A new window, size, scale or full screen: the first frame is shown whatever it holds.
  gate_.spoil();
  presented_ = skipped_ = 0;
}

// The window's real size decides the layout: a window manager may grant a size a moment late, or another.
void Graphics::refit_to_window() {
  int out_w = 0, out_h = 0;
  SDL_GL_GetDrawableSize(impl_->window, &out_w, &out_h);
  if (out_w <= 0 || out_h <= 0 || (out_w == viewport_.output_w && out_h == viewport_.output_h)) return;
  viewport_ = viewport_for(viewport_.picture_w, viewport_.picture_h, out_w, out_h);
  gate_.spoil();
}

// A full screen of the desktop's size and a window the player resizes take the largest factor that fits, or, a
// filled window, the largest scale; a window of a chosen factor and a display mode of the picture's size keep
// their scale.
Viewport Graphics::viewport_for(int picture_w, int picture_h, int output_w, int output_h) const {
  if (fit_ == Fit::Resizable && fill_) return filled_viewport(picture_w, picture_h, output_w, output_h);
  if (fit_ == Fit::Desktop || fit_ == Fit::Resizable) return fitted_viewport(picture_w, picture_h, output_w, output_h);
  return centred_viewport(picture_w, picture_h, output_w, output_h, viewport_.scale);
}

// The canvas is the picture enlarged by the page's factor: the pointer's and the fingers' places on it come back
// through the viewport as a window's do.
void Graphics::follow_page(int width, int height) {
  const int factor = page_enlargement();
  const bool resized = width != viewport_.picture_w || height != viewport_.picture_h;
  if (factor == page_factor_ && !resized) return;
  if (resized || page_factor_ == 0) tell_page_picture(width, height);
  page_factor_ = factor;
  SDL_SetWindowSize(impl_->window, width * factor, height * factor);
  viewport_ = centred_viewport(width, height, width * factor, height * factor, factor);
  gate_.spoil();
}

void Graphics::set_picture_size(int width, int height) {
  if (kInPage) {
    follow_page(width, height);
    return;
  }
  if (width == viewport_.picture_w && height == viewport_.picture_h) return;
  if (fit_ == Fit::Window) {
    const int factor = std::max(1, static_cast<int>(viewport_.scale));
    SDL_SetWindowSize(impl_->window, width * factor, height * factor);
  } else if (fit_ == Fit::Resizable) {
    // A window too small for the picture at its own size grows to hold it, as far as the desktop allows, and
    // stays on the desktop. (Its smallest size stays the first picture's: SDL would move the window to where it
    // last placed it when that changes, whatever the player did since.)
    int out_w = 0, out_h = 0;
    SDL_GetWindowSize(impl_->window, &out_w, &out_h);
    if (out_w < width || out_h < height) {
      const SDL_Rect usable = usable_area(width, height);
      SDL_SetWindowSize(impl_->window, std::min(std::max(out_w, width), usable.w),
                        std::min(std::max(out_h, height), usable.h));
      SDL_SetWindowPosition(impl_->window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
  }
  int out_w = 0, out_h = 0;
  SDL_GL_GetDrawableSize(impl_->window, &out_w, &out_h);
  viewport_ = viewport_for(width, height, out_w, out_h);
  gate_.spoil();
}

// Where the game's drawing goes: straight to the window's back buffer, or to the picture to be enlarged.
void Graphics::bind_picture_target() {
  Impl& impl = *impl_;
  if (viewport_.direct()) {
    if (impl.picture_fbo) impl.drop_picture_target();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return;
  }
  if (impl.picture_fbo && (impl.picture_w != viewport_.picture_w || impl.picture_h != viewport_.picture_h))
    impl.drop_picture_target();
  if (!impl.picture_fbo) {
    glGenRenderbuffers(1, &impl.picture_buffer);
    glBindRenderbuffer(GL_RENDERBUFFER, impl.picture_buffer);
    // No alpha channel, as the window has none: reading the picture back gives what the window would show.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGB8, viewport_.picture_w, viewport_.picture_h);
    glGenFramebuffers(1, &impl.picture_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, impl.picture_fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, impl.picture_buffer);
    impl.picture_w = viewport_.picture_w;
    impl.picture_h = viewport_.picture_h;
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, impl.picture_fbo);
}

// Vertical sync paces a full screen only when it runs at the requested rate; many drivers (Xvfb's among
// them) refuse a swap interval, which is normal and leaves the timer to pace.
bool Graphics::measure_vsync(int rate) {
  if (SDL_GL_SetSwapInterval(1) != 0) return false;
  // A few swaps first: right after a mode change the display may not have settled.
  constexpr int kWarmUp = 5;
  constexpr int kMeasured = 30;
  std::vector<double> intervals;
  Uint64 last = 0;
  for (int i = 0; i < kWarmUp + kMeasured; ++i) {
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(impl_->window);
    glFinish();
    const Uint64 now = SDL_GetPerformanceCounter();
    if (i >= kWarmUp)
      intervals.push_back(static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency()));
    last = now;
  }
  return swaps_keep_rate(std::move(intervals), rate);
}

void Graphics::attach_input(Input& input) {
  input.set_pump([this, &input] { pump_sdl_events(input, viewport_, gate_, [this] { refit_to_window(); }); });
}

void Graphics::compose() {
  if (!impl_->window || viewport_.direct() || !impl_->picture_fbo) return;
  const Viewport& v = viewport_;
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  if (v.w != v.output_w || v.h != v.output_h) {  // the border
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, impl_->picture_fbo);
  // GL counts rows from the bottom: the picture's top edge lies v.y pixels below the output's top.
  const int bottom = v.output_h - v.y - v.h;
  if (v.whole()) {
    glBlitFramebuffer(0, 0, v.picture_w, v.picture_h, v.x, bottom, v.x + v.w, bottom + v.h, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
  } else {
    // Filled: every game pixel first an equal block at the whole factor just above, then the whole reduced
    // smoothly into place, so no row or column of game pixels shows wider than another.
    const int k = v.enlargement();
    impl_->bind_enlarged_target(v.picture_w * k, v.picture_h * k);
    glBlitFramebuffer(0, 0, v.picture_w, v.picture_h, 0, 0, v.picture_w * k, v.picture_h * k, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, impl_->enlarged_fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, v.picture_w * k, v.picture_h * k, v.x, bottom, v.x + v.w, bottom + v.h,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Graphics::swap() {
  if (impl_->window) SDL_GL_SwapWindow(impl_->window);
}

void Graphics::make_current() {
  if (impl_->window) SDL_GL_MakeCurrent(impl_->window, impl_->context);
}

bool Graphics::present(const DrawList& list, const ImageStore& images, std::string* why) {
  if (!impl_->window) return true;
  set_picture_size(list.screen_width(), list.screen_height());
  refit_to_window();
  const std::int64_t now = clock_.millis();
  unchanged_ = !gate_.must_present(list, images, now);
  if (unchanged_) {
    ++skipped_;
    pace();  // even under vertical sync: with no swap to wait on, the timer keeps the frame's slot
    return true;
  }
  if (!draw_and_show(list, images, why)) return false;
  gate_.presented(list, images, now);
  ++presented_;
  if (vsync_) {
    // The swap waited for the display's next slot; the timer's schedule keeps in step. Should a swap ever
    // return at once (a driver that stops waiting), the timer still holds the frame to its slot.
    const std::int64_t swapped = clock_.millis();
    const std::int64_t target = impl_->pacer.next_target(swapped);
    if (target - swapped > 500 / impl_->pacer.rate()) clock_.sleep_until_millis(target);
  } else {
    pace();
  }
  return true;
}

bool Graphics::draw_and_show(const DrawList& list, const ImageStore& images, std::string* why) {
  bind_picture_target();
  if (!impl_->renderer->render(list, images, viewport_.picture_w, viewport_.picture_h, why)) return false;
  compose();
  swap();
  return true;
}

void Graphics::pace() {
  // In a page its animation frames pace the game (see frame_loop.h); a wait here would stall the page.
  if (kInPage) return;
  const std::int64_t target = impl_->pacer.next_target(clock_.millis());
  clock_.sleep_until_millis(target);
}

void Graphics::hide_pointer(bool hidden) { SDL_ShowCursor(hidden ? SDL_DISABLE : SDL_ENABLE); }

int Graphics::rate() const { return impl_->pacer.rate(); }

int Graphics::max_texture_size() const {
  if (!impl_->window) return 0;
  GLint size = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
  return size;
}

// The probe's looks inside, here beside the graphics' private state that only this file knows.

bool GraphicsProbe::render(const DrawList& list, const ImageStore& images, std::string* why) {
  Graphics& g = graphics_;
  if (!g.impl_->window) return true;
  g.gate_.spoil();  // drawn outside present(): the frame that present() remembers may no longer be the one shown
  g.bind_picture_target();
  return g.impl_->renderer->render(list, images, g.viewport_.picture_w, g.viewport_.picture_h, why);
}

void GraphicsProbe::compose() { graphics_.compose(); }

void GraphicsProbe::swap() { graphics_.swap(); }

void GraphicsProbe::clear() {
  Graphics& g = graphics_;
  if (!g.impl_->window) return;
  g.gate_.spoil();
  g.bind_picture_target();
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
}

void GraphicsProbe::make_current() { graphics_.make_current(); }

std::vector<std::uint8_t> GraphicsProbe::read_pixels() {
  const Graphics& g = graphics_;
  const int w = g.width(), h = g.height();
  if (!g.impl_->window) return std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4);
  if (g.viewport_.direct() || !g.impl_->picture_fbo) return read_rows(0, GL_BACK, w, h);
  auto pixels = read_rows(g.impl_->picture_fbo, GL_COLOR_ATTACHMENT0, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return pixels;
}

std::vector<std::uint8_t> GraphicsProbe::read_output_pixels() {
  const Graphics& g = graphics_;
  const int w = g.viewport_.output_w, h = g.viewport_.output_h;
  if (!g.impl_->window) return std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4);
  return read_rows(0, GL_BACK, w, h);
}

int GraphicsProbe::draw_calls() const {
  return graphics_.impl_->renderer ? graphics_.impl_->renderer->draw_calls() : 0;
}

int GraphicsProbe::presented_frames() const { return graphics_.presented_; }

int GraphicsProbe::skipped_frames() const { return graphics_.skipped_; }

std::int64_t GraphicsProbe::pace_target() const { return graphics_.impl_->pacer.target(); }

}  // namespace platform
