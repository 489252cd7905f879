// The headless loop under Emscripten (node, or a page); see headless_loop.h.
#include <emscripten.h>

#include <cstdio>
#include <utility>

#include "platform/headless_loop.h"

namespace platform {

namespace {

void turn(void* state) {
  auto& step = *static_cast<std::function<std::optional<int>()>*>(state);
  if (const std::optional<int> end = step()) {
    std::fflush(stdout);
    emscripten_cancel_main_loop();
    emscripten_force_exit(*end);
  }
}

}  // namespace

void run_headless(std::function<std::optional<int>()> step) {
  // At every turn of the event loop (setImmediate), so that the WebSocket's callbacks come between two steps.
  emscripten_set_main_loop_arg(turn, new std::function<std::optional<int>()>(std::move(step)), 0, 0);
  emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
  emscripten_exit_with_live_runtime();
  __builtin_unreachable();
}

}  // namespace platform
