// Time for the games and the frame pacing: milliseconds since an arbitrary start, and precise sleeping.
#pragma once

#include <chrono>
#include <cstdint>

namespace platform {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::int64_t millis() = 0;                   // 1 ms resolution
  virtual void sleep_until_millis(std::int64_t ms) = 0;  // returns at `ms`, well within a millisecond
};

// Counts from the system's monotonic start (its boot), so it never jumps and differs from run to run, which
// makes it a fair seed for the games' random numbers.
class SteadyClock final : public Clock {
 public:
  std::int64_t millis() override;
  void sleep_until_millis(std::int64_t ms) override;
};

}  // namespace platform
