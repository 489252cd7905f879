// The browser's frame schedule against simulated displays: every refresh rate gives each game its own frames
// a second, evenly spread; a 60 Hz display runs exactly one game frame at each of its frames, even when the
// callbacks come late; a hidden page's gap is not caught up; a new rate takes over at once.
#include "platform/frame_schedule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

namespace platform {
namespace {

constexpr double kNotStarted = -std::numeric_limits<double>::infinity();

// The game frames run at each of the animation frames at `times`.
std::vector<int> run(const std::vector<double>& times, const std::function<int(double)>& rate_at) {
  std::vector<int> counts;
  double last = kNotStarted;
  for (double now : times) {
    const FramesDue due = frames_due(now, last, rate_at(now));
    counts.push_back(due.count);
    last = due.last_ms;
  }
  return counts;
}

std::vector<int> run(const std::vector<double>& times, int rate) {
  return run(times, [rate](double) { return rate; });
}

// A display's animation frames for `seconds` from t = 1000 ms, each callback `late(k)` ms after its vertical
// blank.
std::vector<double> display(double hz, double seconds, const std::function<double(int)>& late = nullptr) {
  std::vector<double> times;
  for (int k = 0; k < std::lround(hz * seconds); ++k) times.push_back(1000 + k * 1000 / hz + (late ? late(k) : 0));
  return times;
}

int total(const std::vector<int>& counts, std::size_t from = 0) {
  int sum = 0;
  for (std::size_t i = from; i < counts.size(); ++i) sum += counts[i];
  return sum;
}

TEST(FrameSchedule, EveryRefreshRateGivesEachGameItsOwnFramesASecondEvenlySpread) {
  struct Case {
    double hz;
    int rate;
    int most_at_once;  // game frames at one animation frame
  };
  const Case cases[] = {
      {30, 60, 2},    {60, 60, 1}, {75, 60, 1}, {120, 60, 1}, {144, 60, 1}, {165, 60, 1},
      {59.94, 60, 2},  // a little slower than the game: every 17 s or so one animation frame brings two
      {30, 30, 1},    {60, 30, 1}, {75, 30, 1}, {120, 30, 1}, {144, 30, 1}, {59.94, 30, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hz << " Hz display, game at " << c.rate);
    const std::vector<int> counts = run(display(c.hz, 30), c.rate);
    EXPECT_NEAR(total(counts), c.rate * 30, 1);
    EXPECT_EQ(*std::max_element(counts.begin(), counts.end()), c.most_at_once);
    // Evenly: on a display at least as fast as the game, the animation frames between two game frames
    // differ by one at most (75 Hz: 1 or 2; 144 Hz: 2 or 3); on a slower one, the count at once does.
    if (c.hz >= c.rate) {
      std::vector<int> gaps;
      int since = 0;
      for (int count : counts) {
        ++since;
        if (count > 0) gaps.push_back(since), since = 0;
      }
      gaps.erase(gaps.begin());  // from before the start
      EXPECT_LE(*std::max_element(gaps.begin(), gaps.end()) - *std::min_element(gaps.begin(), gaps.end()), 1);
    } else {
      EXPECT_LE(*std::max_element(counts.begin(), counts.end()) - *std::min_element(counts.begin(), counts.end()), 1);
    }
  }
}

TEST(FrameSchedule, SixtyHertzRunsOneGameFrameAtEachAnimationFrameWhateverTheCallbacksLateness) {
  struct Case {
    const char* name;
    std::function<double(int)> late;
  };
  const Case cases[] = {
      {"on time", [](int) { return 0.0; }},
      {"late by up to 4 ms, unevenly", [](int k) { return (k * 7919 % 41) / 10.0; }},
      {"the first callback 4.5 ms late, the rest on time", [](int k) { return k == 0 ? 4.5 : 0.0; }},
      {"every third 8 ms late", [](int k) { return k % 3 == 2 ? 8.0 : 0.0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<int> counts = run(display(60, 10, c.late), 60);
    EXPECT_EQ(std::count(counts.begin(), counts.end(), 1), static_cast<long>(counts.size()));
  }
}

TEST(FrameSchedule, AHiddenPagesGapIsNotCaughtUp) {
  std::vector<double> times = display(60, 1);
  const std::vector<double> after = display(60, 1);
  for (double t : after) times.push_back(t + 6000);  // five seconds without animation frames
  const std::vector<int> counts = run(times, 60);
  EXPECT_EQ(counts[60], 1) << "one frame, not three hundred";
  EXPECT_EQ(total(counts, 60), 60) << "then one a frame again, from there";
}

TEST(FrameSchedule, NotStartedRunsOneFrameAtOnce) {
  const FramesDue first = frames_due(1234.5, kNotStarted, 60);
  EXPECT_EQ(first.count, 1);
  EXPECT_EQ(first.last_ms, 1234.5);
}

TEST(FrameSchedule, ANewRateTakesOverAtOnce) {
  // Pellicor's window asks 60 frames a second, its full screen 30: after two seconds at 60 the rate drops.
  const std::vector<int> counts = run(display(60, 4), [](double now) { return now < 3000 ? 60 : 30; });
  EXPECT_EQ(total(counts, 0) - total(counts, 120), 120);
  EXPECT_NEAR(total(counts, 120), 60, 1);
}

// A waiting game's frames move to a timer after kWaitingFrames frames in a row that drew nothing, and back to
// the animation frames at the first that draws; a drawing frame in between starts the count again.
TEST(FrameTiming, ATimerAfterEnoughUnchangedFramesAndAnimationFramesAtTheFirstThatDraws) {
  struct Case {
    const char* name;
    std::vector<bool> drew;  // each frame in turn: whether it drew something new
    bool on_timer;           // at the end
    int changes;             // how many times the timing changed
  };
  const auto frames = [](std::initializer_list<std::pair<int, bool>> runs) {
    std::vector<bool> drew;
    for (const auto& [n, d] : runs) drew.insert(drew.end(), n, d);
    return drew;
  };
  const Case cases[] = {
      {"a game that keeps drawing", frames({{500, true}}), false, 0},
      {"one frame short of waiting", frames({{1, true}, {kWaitingFrames - 1, false}}), false, 0},
      {"waiting", frames({{1, true}, {kWaitingFrames, false}}), true, 1},
      {"waiting long", frames({{kWaitingFrames * 100, false}}), true, 1},
      {"a drawing frame just before: the count starts again",
       frames({{kWaitingFrames - 1, false}, {1, true}, {kWaitingFrames - 1, false}}), false, 0},
      {"the player comes back", frames({{kWaitingFrames, false}, {1, true}}), false, 2},
      {"and goes again", frames({{kWaitingFrames, false}, {1, true}, {kWaitingFrames, false}}), true, 3},
  };
  for (const Case& c : cases) {
    FrameTiming timing;
    int changes = 0;
    for (const bool drew : c.drew) changes += note_frame(timing, drew) ? 1 : 0;
    EXPECT_EQ(timing.on_timer, c.on_timer) << c.name;
    EXPECT_EQ(changes, c.changes) << c.name;
  }
}

}  // namespace
}  // namespace platform
