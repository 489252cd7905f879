// A program's loop without a window, for a tool that plays online battles headless (tools/online_duel): its step
// runs again and again, as often as the machine allows while the network's news comes in between, until it gives
// an exit code. On the desktop a plain loop that yields a moment each time (headless_loop_desktop.cpp); under node,
// where the WebAssembly build runs, the event loop's turns (headless_loop_browser.cpp), so that the WebSocket's
// callbacks come.
#pragma once

#include <functional>
#include <optional>

namespace platform {

// Runs `step` until it gives an exit code, then ends the program with it. Does not return.
[[noreturn]] void run_headless(std::function<std::optional<int>()> step);

}  // namespace platform
