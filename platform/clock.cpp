// The steady millisecond clock and its sleep: the OS sleep is coarse, so the last stretch is spun.
#include "platform/clock.h"

#include <thread>

namespace platform {

std::int64_t SteadyClock::millis() {
  const auto elapsed = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
}

void SteadyClock::sleep_until_millis(std::int64_t ms) {
  using namespace std::chrono;
  const auto deadline = steady_clock::time_point(milliseconds(ms));
  constexpr auto kSpin = microseconds(1500);  // longer than the scheduler's usual overshoot
  auto now = steady_clock::now();
  if (deadline - now > kSpin) std::this_thread::sleep_until(deadline - kSpin);
  while (steady_clock::now() < deadline) std::this_thread::yield();
}

}  // namespace platform
