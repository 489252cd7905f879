// What the graphics need from the system that shows their window, beyond SDL's portable calls: on the desktop
// an X11 or Wayland display (window_system_desktop.cpp), in a browser the page's canvas and WebGL 2
// (window_system_browser.cpp). The build compiles the one for its target, and says here whether that is a page.
#pragma once

#include <SDL.h>

#include <string>

#include "platform/in_page.h"

namespace platform {


// The OpenGL the graphics ask for, as the player is told when it is missing.
extern const char* const kOpenGlName;

// Before SDL starts its video: SDL's hints for this system. False, with `why`, when there is nowhere to show a
// window at all.
bool prepare_video(std::string* why);
// After SDL started its video: false, with `why`, when its video driver shows nothing a player could see.
bool video_shows_windows(std::string* why);
// Before the window is made: the attributes of the GL context it gets (kOpenGlName).
void request_gl_context();
// In a browser: asks the page to show the canvas full screen. The page answers later (a refusal plays on in the
// page, as the desktop falls back to a window); the canvas and the game's picture stay as they are.
void ask_page_for_full_screen();
// The area a window of the game may take, in pixels: the desktop without its panels (the whole display where
// that is unknown, `fallback_w` × `fallback_h` where neither is); in a page, the page's room for the game, in
// the display's own pixels.
SDL_Rect usable_area(int fallback_w, int fallback_h);
// In a page: the whole factor at which the canvas should hold the picture (1 to kMaxScale). A page that shows the
// picture at a size that is not a whole factor of it reduces it smoothly from there, so that every game pixel first
// is an equal block, as a filled window does; at a whole factor it enlarges the picture itself and asks for 1.
// Always 1 on the desktop.
int page_enlargement();
// In a page: tells the page the picture's own size, whatever the canvas holds it at. Nothing on the desktop.
void tell_page_picture(int width, int height);
// True when a request for full screen would go unanswered on the window's display (an X display where no
// window manager runs): the graphics then cover the display with the window themselves.
bool full_screen_unanswered(SDL_Window* window);

}  // namespace platform
