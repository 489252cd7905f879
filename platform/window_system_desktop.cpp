// The desktop's window system: an X11 or Wayland display and OpenGL 3.3 core; see window_system.h.
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdlib>

#include "platform/failure.h"
#include "platform/window_system.h"

namespace platform {

const bool kInPage = false;
const char* const kOpenGlName = "OpenGL 3.3 core";

namespace {

bool set_in_environment(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

bool has_display() { return set_in_environment("DISPLAY") || set_in_environment("WAYLAND_DISPLAY"); }

}  // namespace

bool prepare_video(std::string* why) {
  if (!has_display()) return fail(why, "cannot open a window: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)");
  // On X alone, ask for X: a failed connection then says so instead of trying drivers that show nothing.
  if (!set_in_environment("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  return true;
}

bool video_shows_windows(std::string* why) {
  // Without a desktop SDL falls back to drivers that show nothing (a console's frame buffer, or none at all);
  // a game nobody can see should say so instead.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver == "x11" || driver == "wayland") return true;
  return fail(why,
              "cannot open a window: no X11 or Wayland display (is DISPLAY set?); SDL offered only \"" + driver + "\"");
}

void request_gl_context() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
}

// A request for full screen is a message to the window manager, so on an X display where none runs (a kiosk,
// a test server) nobody would act on it.
bool full_screen_unanswered(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  Display* display = info.info.x11.display;
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  Atom type = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  const bool managed = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &items, &after, &data) == Success &&
                       data && items == 1;
  if (data) XFree(data);
  return !managed;
}

// There is no page on the desktop; the graphics ask the window manager, and enlarge the picture themselves.
void ask_page_for_full_screen() {}
int page_enlargement() { return 1; }
void tell_page_picture(int, int) {}

SDL_Rect usable_area(int fallback_w, int fallback_h) {
  SDL_Rect usable{0, 0, fallback_w, fallback_h};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
  return usable;
}

}  // namespace platform
