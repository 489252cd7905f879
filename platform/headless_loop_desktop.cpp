// The headless loop on the desktop; see headless_loop.h.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/headless_loop.h"

namespace platform {

void run_headless(std::function<std::optional<int>()> step) {
  for (;;) {
    if (const std::optional<int> end = step()) {
      std::fflush(stdout);
      std::exit(*end);
    }
    // A moment for the other side and the relay: the step polls the network without waiting on it.
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

}  // namespace platform
