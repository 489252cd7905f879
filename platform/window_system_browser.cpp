// The browser's window system: the page's canvas (SDL's Emscripten driver) and WebGL 2, which Emscripten
// offers as OpenGL ES 3.0; see window_system.h.
#include "platform/window_system.h"

#include <emscripten.h>

#include <algorithm>

#include "platform/viewport.h"

// The page's own function, outside any namespace as Emscripten's JavaScript functions are.
EM_JS(void, tell_page_picture_js, (int width, int height), {
  if (Module.pictureSized) Module.pictureSized(width, height);
});

namespace platform {

const bool kInPage = true;
const char* const kOpenGlName = "WebGL 2";

// The page is always there; whether it offers WebGL 2 shows when the context is made.
bool prepare_video(std::string*) { return true; }

bool video_shows_windows(std::string*) { return true; }

// WebGL 2 is OpenGL ES 3.0. SDL makes the context through Emscripten's EGL, which knows no desktop profiles.
void request_gl_context() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
}

// The page (page.js) keeps the canvas at a whole factor in full screen as in the page. The key that asked for
// it came moments ago, so the browser still counts the request as the player's own.
void ask_page_for_full_screen() {
  EM_ASM({
    if (Module.requestFullScreen) Module.requestFullScreen();
  });
}

int page_enlargement() {
  const int factor = EM_ASM_INT({ return Module.pictureEnlargement ? Module.pictureEnlargement() : 1; });
  return std::clamp(factor, 1, kMaxScale);
}

void tell_page_picture(int width, int height) { tell_page_picture_js(width, height); }

// The page's full screen is asked for above, never through SDL.
bool full_screen_unanswered(SDL_Window*) { return false; }

// The page's play area in device pixels, as the page enlarges the canvas in them (page.js).
SDL_Rect usable_area(int fallback_w, int fallback_h) {
  const int w = EM_ASM_INT({
    const play = document.getElementById("play");
    return play ? Math.floor(play.clientWidth * (window.devicePixelRatio || 1)) : 0;
  });
  const int h = EM_ASM_INT({
    const play = document.getElementById("play");
    return play ? Math.floor(play.clientHeight * (window.devicePixelRatio || 1)) : 0;
  });
  return SDL_Rect{0, 0, w > 0 ? w : fallback_w, h > 0 ? h : fallback_h};
}

}  // namespace platform
