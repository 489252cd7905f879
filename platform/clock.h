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

class SteadyClock final : public Clock {
 public:
  std::int64_t millis() override;
  void sleep_until_millis(std::int64_t ms) override;

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace platform
