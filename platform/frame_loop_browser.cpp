// The browser's frame loop: the page's animation frames call the game's frames in, and frame_schedule.h picks
// those that run one; see frame_loop.h.
#include <emscripten.h>

#include <algorithm>
#include <limits>

#include "platform/frame_loop.h"
#include "platform/frame_schedule.h"

namespace platform {

namespace {

// What the page's animation frames carry from one to the next.
struct BrowserLoop {
  const Graphics& graphics;
  std::function<FrameEnd()> frame;
  double last_ms = -std::numeric_limits<double>::infinity();  // the schedule starts at the first animation frame
  bool shown = false;                                          // a game frame has been presented
  FrameTiming timing{};                                        // animation frames, or a timer while it waits
};

// Animation frames while the picture changes, a timer at the game's pace while it waits (frame_schedule.h).
void choose_timing(BrowserLoop& loop) {
  if (!note_frame(loop.timing, !loop.graphics.last_present_unchanged())) return;
  if (loop.timing.on_timer)
    emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, std::max(1, 1000 / loop.graphics.rate()));
  else
    emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
}

// The page hears of the first frame on the canvas (its loading line goes), and of the last while that is still
// on the canvas: the game's window goes with the program, and the page keeps a copy of its picture.
void tell_page_first_frame() {
  EM_ASM({
    if (Module.firstFrame) Module.firstFrame();
  });
}
void tell_page_last_frame() {
  EM_ASM({
    if (Module.lastFrame) Module.lastFrame();
  });
}

void animation_frame(void* state) {
  auto* loop = static_cast<BrowserLoop*>(state);
  const FramesDue due = frames_due(emscripten_get_now(), loop->last_ms, loop->graphics.rate());
  loop->last_ms = due.last_ms;
  for (int i = 0; i < due.count; ++i) {
    if (const FrameEnd end = loop->frame()) {
      tell_page_last_frame();
      emscripten_cancel_main_loop();
      delete loop;  // the game, its window and SDL go before the page hears that the program ended
      emscripten_force_exit(*end);
      return;
    }
    if (!loop->shown) tell_page_first_frame();
    loop->shown = true;
    choose_timing(*loop);
  }
}

}  // namespace

int run_frames(const Graphics& graphics, std::function<FrameEnd()> frame) {
  // 0 frames a second: at the page's animation frames. Simulating an endless loop leaves main here, so its
  // end is not reached while the game runs; the game's state must live in `frame`, not on main's stack.
  emscripten_set_main_loop_arg(animation_frame, new BrowserLoop{graphics, std::move(frame)}, 0, 1);
  return 0;  // not reached
}

}  // namespace platform
