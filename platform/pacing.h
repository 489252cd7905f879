// The frame pace: a target time that advances by 1000 div rate ms a frame, plus 1 ms whenever the
// accumulated remainder reaches the rate (16, 17, 17 ms at 60 Hz; 33, 33, 34 ms at 30 Hz). A late frame moves
// the target to now, so lateness is never caught up. A pure function of the times it is given.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

class FramePacer {
 public:
  FramePacer(int rate, std::int64_t now_ms) : rate_(rate > 0 ? rate : 60), target_(now_ms) {}

  // Advances to the next frame's target given the present time, and returns it (never before now).
  std::int64_t next_target(std::int64_t now_ms);
  std::int64_t target() const { return target_; }
  int rate() const { return rate_; }

 private:
  int rate_;
  std::int64_t target_;
  int remainder_ = 0;
};

// Whether swaps that took these intervals (in seconds) keep the pace of `rate`: their median lies within a
// tenth of the frame time. The median, because a stray slow swap, or a fast one before the display settles,
// says nothing about the display; and swaps that do not wait at all run far faster than any display.
bool swaps_keep_rate(std::vector<double> intervals, int rate);

}  // namespace platform
