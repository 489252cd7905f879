// Whether this build runs in a browser's page, known without the window system's headers (a program's main asks
// it to tell its player what the page does otherwise), and defined with the window system's other facts
// (window_system_desktop.cpp, window_system_browser.cpp).
#pragma once

namespace platform {

// True when this build runs in a browser's page. The page then shows the game: its canvas always holds the
// game's picture at its own size, and the page places and enlarges it (by a whole factor that fits, or the one
// the address asks for) and shows it full screen. And the page's animation frames drive and pace the frames
// (frame_loop.h): the graphics never wait for a frame's slot themselves.
extern const bool kInPage;

}  // namespace platform
