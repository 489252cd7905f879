// See pacing.h.
#include "platform/pacing.h"

namespace platform {

std::int64_t FramePacer::next_target(std::int64_t now_ms) {
  const int step = 1000 / rate_;
  target_ += step;
  remainder_ += 1000 - step * rate_;
  if (remainder_ >= rate_) {
    remainder_ -= rate_;
    target_ += 1;
  }
  if (target_ < now_ms) target_ = now_ms;
  return target_;
}

}  // namespace platform
