// The steady millisecond clock and its sleep: the OS sleep wakes a little late, so the last stretch, as long
// as the system has lately been late, is spun.
#include "platform/clock.h"

#include <algorithm>
#include <thread>

namespace platform {

void SpinEstimate::woke_late_by(std::chrono::nanoseconds late) {
  late_[next_] = std::max(late, std::chrono::nanoseconds::zero());
  next_ = (next_ + 1) % kRemembered;
  seen_ = std::min(seen_ + 1, kRemembered);
  const auto latest = *std::max_element(late_.begin(), late_.begin() + static_cast<std::ptrdiff_t>(seen_));
  spin_ = std::min<std::chrono::nanoseconds>(latest + kMargin, kMost);
}

std::int64_t SteadyClock::millis() {
  const auto elapsed = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
}

void SteadyClock::sleep_until_millis(std::int64_t ms) {
  using namespace std::chrono;
  const auto deadline = steady_clock::time_point(milliseconds(ms));
  const auto wake = deadline - spin_.spin();
  if (steady_clock::now() < wake) {
    std::this_thread::sleep_until(wake);
    spin_.woke_late_by(steady_clock::now() - wake);
  }
  while (steady_clock::now() < deadline) std::this_thread::yield();
}

}  // namespace platform
