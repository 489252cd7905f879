// Time for the games and the frame pacing: milliseconds since an arbitrary start, and precise sleeping.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>

namespace platform {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::int64_t millis() = 0;                   // 1 ms resolution
  virtual void sleep_until_millis(std::int64_t ms) = 0;  // returns at `ms`, well within a millisecond
};

// How late this system's sleep wakes up, learnt from the last wake-ups: a sleep ends that much before its
// deadline and the rest is spun, so the deadline is met without spinning longer than the system needs.
class SpinEstimate {
 public:
  static constexpr std::chrono::microseconds kMost{300};    // never spin longer than this
  static constexpr std::chrono::microseconds kMargin{20};   // above the latest wake-ups seen
  static constexpr std::size_t kRemembered = 32;            // wake-ups; about half a second of frames

  // How long before a deadline to stop sleeping.
  std::chrono::nanoseconds spin() const { return spin_; }
  // A sleep asked to end at some time ended `late` after it.
  void woke_late_by(std::chrono::nanoseconds late);

 private:
  std::array<std::chrono::nanoseconds, kRemembered> late_{};
  std::size_t next_ = 0;
  std::size_t seen_ = 0;
  std::chrono::nanoseconds spin_ = kMost;  // until the first wake-ups are known
};

// Counts from the system's monotonic start (its boot), so it never jumps and differs from run to run, which
// makes it a fair seed for the games' random numbers.
class SteadyClock final : public Clock {
 public:
  std::int64_t millis() override;
  void sleep_until_millis(std::int64_t ms) override;

 private:
  SpinEstimate spin_;
};

}  // namespace platform
