// The SDL2 window or full screen with its OpenGL 3.3 core context, and the paced present; see graphics.h.
#include "platform/graphics.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cmath>
#include <cstdlib>

#include "platform/gl_renderer.h"
#include "platform/pacing.h"
#include "platform/sdl_events.h"

namespace platform {

struct Graphics::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  std::unique_ptr<GlRenderer> renderer;  // destroyed before the context it draws with
  FramePacer pacer{60, 0};
  bool sdl_ready = false;
};

namespace {

std::string sdl_error() {
  const char* e = SDL_GetError();
  return (e && *e) ? e : "unknown error";
}

bool make_context(Graphics::Impl& impl, std::string* why) {
  impl.context = SDL_GL_CreateContext(impl.window);
  if (!impl.context) {
    *why = "OpenGL 3.3 core is not available: " + sdl_error();
    return false;
  }
  SDL_GL_MakeCurrent(impl.window, impl.context);
  impl.renderer = std::make_unique<GlRenderer>();
  return impl.renderer->init(why);
}

bool set_in_environment(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

bool has_display() { return set_in_environment("DISPLAY") || set_in_environment("WAYLAND_DISPLAY"); }

void clear_both_buffers(SDL_Window* window) {
  glClearColor(0, 0, 0, 1);
  for (int i = 0; i < 2; ++i) {
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
  }
}

}  // namespace

Graphics::Graphics(Clock& clock) : clock_(clock), impl_(std::make_unique<Impl>()) {}

Graphics::~Graphics() {
  make_current();  // another GL user on the thread may have taken over the current context
  impl_->renderer.reset();
  if (impl_->context) SDL_GL_DeleteContext(impl_->context);
  if (impl_->window) SDL_DestroyWindow(impl_->window);
  if (impl_->sdl_ready) SDL_Quit();
}

void Graphics::set_caption(const std::string& caption) {
  caption_ = caption;
  if (impl_->window) SDL_SetWindowTitle(impl_->window, caption_.c_str());
}

bool Graphics::fail(const std::string& why) {
  error_ = why;
  return false;
}

bool Graphics::open(int width, int height, int depth, int rate) {
  if (width <= 0 || height <= 0 || rate <= 0) return fail("cannot open graphics of that size or rate");
  if (!impl_->sdl_ready) {
    if (!has_display()) return fail("cannot open a window: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)");
    // Signals end the program as usual; the close box alone is reported as a close request.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // On X alone, ask for X: a failed connection then says so instead of trying drivers that show nothing.
    if (!set_in_environment("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return fail("cannot open a window (is there a display?): " + sdl_error());
    impl_->sdl_ready = true;
    // Without a desktop SDL falls back to drivers that show nothing (a console's frame buffer, or none at all);
    // a game nobody can see should say so instead.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver != "x11" && driver != "wayland") {
      SDL_Quit();
      impl_->sdl_ready = false;
      return fail("cannot open a window: no X11 or Wayland display (is DISPLAY set?); SDL offered only \"" +
                  driver + "\"");
    }
  }
  const bool want_full = depth > 0;
  SDL_DisplayMode mode{};
  if (want_full) {
    SDL_DisplayMode wanted{depth >= 24 ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_RGB565, width, height, rate, nullptr};
    if (!SDL_GetClosestDisplayMode(0, &wanted, &mode) || mode.w != width || mode.h != height)
      return fail("full screen " + std::to_string(width) + " x " + std::to_string(height) +
                  " is not offered by the display");
  }

  if (!impl_->window) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    impl_->window = SDL_CreateWindow(caption_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!impl_->window) return fail("cannot open a window: " + sdl_error());
    std::string why;
    if (!make_context(*impl_, &why)) {
      impl_->renderer.reset();
      if (impl_->context) SDL_GL_DeleteContext(impl_->context);
      impl_->context = nullptr;
      SDL_DestroyWindow(impl_->window);
      impl_->window = nullptr;
      return fail(why);
    }
  }

  // The same window and context serve every opening, so the loaded images stay on the GPU.
  if (want_full) {
    if (SDL_SetWindowDisplayMode(impl_->window, &mode) != 0 ||
        SDL_SetWindowFullscreen(impl_->window, SDL_WINDOW_FULLSCREEN) != 0) {
      SDL_SetWindowFullscreen(impl_->window, 0);
      return fail("full screen " + std::to_string(width) + " x " + std::to_string(height) +
                  " was refused: " + sdl_error());
    }
  } else {
    SDL_SetWindowFullscreen(impl_->window, 0);
    SDL_SetWindowSize(impl_->window, width, height);
  }
  SDL_ShowWindow(impl_->window);
  width_ = width;
  height_ = height;
  fullscreen_ = want_full;
  clear_both_buffers(impl_->window);
  vsync_ = want_full && measure_vsync(rate);
  if (!vsync_) SDL_GL_SetSwapInterval(0);  // drivers may sync by default; in a window the timer alone paces
  impl_->pacer = FramePacer(rate, clock_.millis());
  return true;
}

// Vertical sync paces a full screen only when it runs at the requested rate; many drivers (Xvfb's among
// them) refuse a swap interval, which is normal and leaves the timer to pace.
bool Graphics::measure_vsync(int rate) {
  if (SDL_GL_SetSwapInterval(1) != 0) return false;
  constexpr int kFrames = 12;
  SDL_GL_SwapWindow(impl_->window);
  const Uint64 start = SDL_GetPerformanceCounter();
  for (int i = 0; i < kFrames; ++i) {
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(impl_->window);
  }
  glFinish();
  const double seconds = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                         static_cast<double>(SDL_GetPerformanceFrequency());
  const double measured = kFrames / seconds;
  return std::abs(measured - rate) < rate * 0.1;
}

void Graphics::attach_input(Input& input) {
  input.set_pump([&input] { pump_sdl_events(input); });
}

bool Graphics::render(const DrawList& list, const ImageStore& images) {
  if (!impl_->window) return true;
  std::string why;
  if (!impl_->renderer->render(list, images, width_, height_, &why)) return fail(why);
  return true;
}

void Graphics::swap() {
  if (impl_->window) SDL_GL_SwapWindow(impl_->window);
}

void Graphics::clear() {
  if (!impl_->window) return;
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
}

void Graphics::make_current() {
  if (impl_->window) SDL_GL_MakeCurrent(impl_->window, impl_->context);
}

void Graphics::finish() {
  if (impl_->window) glFinish();
}

bool Graphics::present(const DrawList& list, const ImageStore& images) {
  if (!render(list, images)) return false;
  swap();
  if (!vsync_) pace();
  return true;
}

void Graphics::pace() {
  const std::int64_t target = impl_->pacer.next_target(clock_.millis());
  clock_.sleep_until_millis(target);
}

std::vector<std::uint8_t> Graphics::read_pixels() {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width_) * height_ * 4);
  if (!impl_->window) return pixels;
  glFinish();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL's rows run bottom-up; ours run top-down.
  const std::size_t stride = static_cast<std::size_t>(width_) * 4;
  for (int y = 0; y < height_ / 2; ++y)
    std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(y * stride),
                     pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * stride),
                     pixels.begin() + static_cast<std::ptrdiff_t>((height_ - 1 - y) * stride));
  return pixels;
}

void Graphics::hide_pointer(bool hidden) { SDL_ShowCursor(hidden ? SDL_DISABLE : SDL_ENABLE); }

int Graphics::rate() const { return impl_->pacer.rate(); }

int Graphics::max_texture_size() const {
  if (!impl_->window) return 0;
  GLint size = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
  return size;
}

int Graphics::draw_calls() const { return impl_->renderer ? impl_->renderer->draw_calls() : 0; }

}  // namespace platform
