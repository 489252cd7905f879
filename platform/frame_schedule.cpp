// See frame_schedule.h.
#include "platform/frame_schedule.h"

#include <cmath>

namespace platform {

FramesDue frames_due(double now_ms, double last_ms, int rate) {
  const double period = 1000.0 / (rate > 0 ? rate : 60);
  const double due = std::floor((now_ms - last_ms) / period + kEarliness);
  if (!(due <= kMostFramesAtOnce)) return FramesDue{1, now_ms};  // too far behind, or not started
  if (due < 1) return FramesDue{0, last_ms};
  const int count = static_cast<int>(due);
  // The schedule moves on by whole periods, not to now_ms, so the remainder carries over: at rate
  // 50 from 0, now_ms 47 gives floor(2.35 + 0.3) = 2 frames and a last_ms of 40.
  return FramesDue{count, last_ms + count * period};
}

bool note_frame(FrameTiming& timing, bool drew) {
  timing.unchanged = drew ? 0 : timing.unchanged + 1;
  const bool waiting = timing.unchanged >= kWaitingFrames;
  // The 30th unchanged frame reports the switch; the 31st finds on_timer set and returns false.
  if (waiting == timing.on_timer) return false;
  timing.on_timer = waiting;
  return true;
}

}  // namespace platform
