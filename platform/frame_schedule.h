// Which of a browser's animation frames run a game frame, so that a game keeps its own rate on a display of
// any refresh rate: a 60 Hz display runs one game frame at each of its frames, a faster one skips some, a
// slower one runs two or more at once; and when a waiting game's frames come from a timer instead. Pure
// functions of what they are given.
#pragma once

namespace platform {

// How early a game frame may run, as a share of its period. An animation frame's callback starts a little
// late when the page was busy, never early, so the schedule's first time may itself be late by that much;
// the next frames, on time, must still count as due. The rest of the period is left for late frames.
inline constexpr double kEarliness = 0.3;
// The most game frames one animation frame runs: a display down to a quarter of the game's rate still gives
// the game its rate. A longer gap (a hidden page, a stall) is not caught up: one frame runs, and the schedule
// starts again from that animation frame.
inline constexpr int kMostFramesAtOnce = 4;

struct FramesDue {
  int count = 0;       // game frames to run at this animation frame
  double last_ms = 0;  // the time the last game frame that has run was due: the next call's `last_ms`
};

// At the animation frame at `now_ms`, the game frames due at `rate` frames a second since the one due at
// `last_ms`: those whose times, last_ms + k × 1000 / rate, come before now plus kEarliness of a period. A
// schedule not yet started (`last_ms` of minus infinity) starts at `now_ms` with one frame.
FramesDue frames_due(double now_ms, double last_ms, int rate);

// A game whose frames drew nothing new this many times in a row waits for its player: its frames then come
// from a timer at the game's pace instead of the page's animation frames, which keep the browser composing
// (about three times the CPU of a timer, in all). The first frame that draws brings the animation frames back.
inline constexpr int kWaitingFrames = 30;

struct FrameTiming {
  int unchanged = 0;      // game frames in a row that drew nothing new
  bool on_timer = false;  // the frames come from a timer
};

// After a game frame that drew something (`drew`) or nothing: the timing from now on. True when it changed.
bool note_frame(FrameTiming& timing, bool drew);

}  // namespace platform
