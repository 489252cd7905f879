// The frame pace against a fake clock: the 16/17/17 and 33/33/34 schedules, and lateness never caught up;
// and how long the sleep spins before a deadline.
#include "platform/pacing.h"

#include <gtest/gtest.h>

#include "platform/clock.h"

#include <vector>

namespace platform {
namespace {

std::vector<std::int64_t> steps(int rate, int frames) {
  FramePacer pacer(rate, 1000);
  std::vector<std::int64_t> out;
  std::int64_t previous = pacer.target();
  for (int i = 0; i < frames; ++i) {
    const std::int64_t target = pacer.next_target(previous);  // always on time
    out.push_back(target - previous);
    previous = target;
  }
  return out;
}

TEST(FramePacer, SixtyHertzGives16_17_17) {
  EXPECT_EQ(steps(60, 6), (std::vector<std::int64_t>{16, 17, 17, 16, 17, 17}));
}

TEST(FramePacer, ThirtyHertzGives33_33_34) {
  EXPECT_EQ(steps(30, 6), (std::vector<std::int64_t>{33, 33, 34, 33, 33, 34}));
}

TEST(FramePacer, OneSecondIsExactlyRateFrames) {
  for (int rate : {24, 30, 50, 60, 75, 144}) {
    FramePacer pacer(rate, 0);
    std::int64_t target = 0;
    for (int i = 0; i < rate; ++i) target = pacer.next_target(0);
    EXPECT_EQ(target, 1000) << rate << " Hz";
  }
}

TEST(FramePacer, LatenessMovesTheTargetToNowAndIsNeverCaughtUp) {
  FramePacer pacer(60, 0);
  EXPECT_EQ(pacer.next_target(0), 16);
  EXPECT_EQ(pacer.next_target(100), 100) << "late: the target moves to now";
  EXPECT_EQ(pacer.next_target(100), 117) << "the 16/17/17 cycle goes on from now";
  EXPECT_EQ(pacer.next_target(117), 133);
}

// The spin before a deadline follows how late the system's sleep has lately woken: a margin above the latest
// of the last wake-ups, never above 0.3 ms, and shrinking again once a late wake-up is forgotten.
TEST(SpinEstimate, SpinsAsLongAsTheSystemWasLatelyLateAndNeverOverAThirdOfAMillisecond) {
  using std::chrono::microseconds;
  SpinEstimate spin;
  EXPECT_EQ(spin.spin(), microseconds(300)) << "before any wake-up is known";
  spin.woke_late_by(microseconds(60));
  EXPECT_EQ(spin.spin(), microseconds(80));
  spin.woke_late_by(microseconds(20));
  EXPECT_EQ(spin.spin(), microseconds(80)) << "the latest wake-up remembered counts";
  spin.woke_late_by(microseconds(2000));
  EXPECT_EQ(spin.spin(), microseconds(300)) << "an outlier: the most there is";
  for (std::size_t i = 0; i < SpinEstimate::kRemembered - 1; ++i) spin.woke_late_by(microseconds(30));
  EXPECT_EQ(spin.spin(), microseconds(300)) << "still remembered";
  spin.woke_late_by(microseconds(30));
  EXPECT_EQ(spin.spin(), microseconds(50)) << "forgotten";
  spin.woke_late_by(microseconds(-5));
  EXPECT_EQ(spin.spin(), microseconds(50)) << "an early wake-up counts as on time";
}

// The full screen waits for vertical sync only when the swaps measured at opening keep the requested pace.
TEST(SwapsKeepRate, TheMedianIntervalMustBeWithinATenthOfAFrame) {
  struct Case {
    const char* name;
    std::vector<double> intervals;
    int rate;
    bool keeps;
  };
  const std::vector<double> at_60(30, 1.0 / 60);
  std::vector<double> outliers = at_60;
  outliers[0] = 0.2;   // a slow first swap
  outliers[7] = 0.0;   // and one that did not wait
  const Case cases[] = {
      {"a 60 Hz display asked for 60", at_60, 60, true},
      {"a 60 Hz display asked for 30", at_60, 30, false},
      {"a 30 Hz display asked for 30", std::vector<double>(30, 1.0 / 30), 30, true},
      {"a few stray swaps", outliers, 60, true},
      {"swaps that never wait", std::vector<double>(30, 0.0002), 60, false},
      {"75 Hz asked for 60", std::vector<double>(30, 1.0 / 75), 60, false},
      {"nothing measured", {}, 60, false},
  };
  for (const Case& c : cases) EXPECT_EQ(swaps_keep_rate(c.intervals, c.rate), c.keeps) << c.name;
}

}  // namespace
}  // namespace platform
