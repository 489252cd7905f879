// The frame loop, where the desktop and the browser differ in who drives the frames: on the desktop the
// program loops and Graphics::present paces it (frame_loop_desktop.cpp); in a browser the page's animation
// frames call in, and frame_schedule.h picks those that run a game frame (frame_loop_browser.cpp). The build
// compiles the one for its target, as it does the window system's (window_system.h).
#pragma once

#include <functional>
#include <optional>

#include "platform/graphics.h"

namespace platform {

// What a frame tells the loop: nothing to go on, or the exit code the program ends with.
using FrameEnd = std::optional<int>;

// Runs `frame`, which presents through `graphics`, until it gives an exit code. On the desktop that code is
// returned. In a browser `frame` runs at the page's animation frames, as often as graphics.rate() asks, and
// run_frames does not return: main ends here while the page goes on, and once `frame` gives a code it is
// destroyed (with all it holds) and the program ends with that code.
int run_frames(const Graphics& graphics, std::function<FrameEnd()> frame);

}  // namespace platform
