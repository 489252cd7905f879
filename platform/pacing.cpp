// See pacing.h.
#include "platform/pacing.h"

#include <algorithm>
#include <cmath>

namespace platform {

std::int64_t FramePacer::next_target(std::int64_t now_ms) {
  const int step = 1000 / rate_;
  target_ += step;
  // At 60 Hz each frame adds 40: the remainder goes to 40, then 80 less 60 is 20, then 60 less 60
  // is 0.
  remainder_ += 1000 - step * rate_;
  if (remainder_ >= rate_) {
    remainder_ -= rate_;
    target_ += 1;
  }
  if (target_ < now_ms) target_ = now_ms;
  return target_;
}

bool swaps_keep_rate(std::vector<double> intervals, int rate) {
  if (intervals.empty() || rate <= 0) return false;
  const auto middle = intervals.begin() + static_cast<std::ptrdiff_t>(intervals.size() / 2);
  // An even count takes the upper of the two middle values; the reordering touches only this
  // by-value copy.
  std::nth_element(intervals.begin(), middle, intervals.end());
  const double frame = 1.0 / rate;
  return std::abs(*middle - frame) < frame * 0.1;
}

}  // namespace platform
