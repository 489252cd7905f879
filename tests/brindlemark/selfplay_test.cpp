// Whole headless games of the computer general against the baselines, on every shipped map and from both
// sides, with fixed seeds: it must win nearly all against the random player, most against the greedy one,
// and every one against a side that never comes out to fight; the easy general, half at most against the
// greedy one. Its own side is never struck by its orders at either level.
#include <gtest/gtest.h>

#include "selfplay.h"

namespace brindlemark {
namespace {

constexpr int kSeedsPerSide = 3;
constexpr std::uint64_t kFirstSeed = 1000;

selfplay::Tally PlayAll(selfplay::Opponent against, TLevel level = TLevel::Normal) {
  selfplay::Tally record;
  for (const std::string& map : selfplay::MapsIn(BRINDLEMARK_SOURCE_DIR "/brindlemark/maps")) {
    for (const int team : {kBlue, kRed}) {
      for (int seed = 0; seed < kSeedsPerSide; ++seed) {
        const selfplay::MatchResult result = selfplay::Play({map, team, against, kFirstSeed + seed, level});
        EXPECT_EQ(result.OwnHealthLost, 0) << map << " side " << team << " seed " << seed;
        record.Add(result);
      }
    }
  }
  return record;
}

TEST(SelfPlay, WinsNearlyEveryGameAgainstTheRandomPlayer) {
  const selfplay::Tally record = PlayAll(selfplay::Opponent::Random);
  ASSERT_EQ(record.Games, 4 * 2 * kSeedsPerSide);  // four shipped maps
  EXPECT_GE(record.Won * 100, 95 * record.Games) << record.Won << " of " << record.Games;
  std::printf("against the random player: %d of %d won, %d capped\n", record.Won, record.Games, record.Capped);
}

TEST(SelfPlay, WinsMostGamesAgainstTheGreedyBaseline) {
  const selfplay::Tally record = PlayAll(selfplay::Opponent::Greedy);
  ASSERT_EQ(record.Games, 4 * 2 * kSeedsPerSide);
  EXPECT_GE(record.Won * 100, 70 * record.Games) << record.Won << " of " << record.Games;
  std::printf("against the greedy baseline: %d of %d won, %d capped\n", record.Won, record.Games, record.Capped);
}

// A side that only ends its turns cannot hold the general off in a standoff: it comes and wins.
TEST(SelfPlay, WinsEveryGameAgainstASideThatOnlyEndsItsTurns) {
  const selfplay::Tally record = PlayAll(selfplay::Opponent::Passive);
  ASSERT_EQ(record.Games, 4 * 2 * kSeedsPerSide);
  EXPECT_EQ(record.Won, record.Games) << record.Capped << " capped";
}

// The easy general is one a beginner can beat: it loses at least half its games to the greedy baseline, yet
// still beats the random player most of the time, and never gives up against a side that waits.
TEST(SelfPlay, TheEasyGeneralLosesHalfToGreedyPlayYetBeatsRandomPlay) {
  const selfplay::Tally greedy = PlayAll(selfplay::Opponent::Greedy, TLevel::Easy);
  EXPECT_LE(greedy.Won * 2, greedy.Games) << greedy.Won << " of " << greedy.Games;
  const selfplay::Tally random = PlayAll(selfplay::Opponent::Random, TLevel::Easy);
  EXPECT_GE(random.Won * 100, 75 * random.Games) << random.Won << " of " << random.Games;
  const selfplay::Tally passive = PlayAll(selfplay::Opponent::Passive, TLevel::Easy);
  EXPECT_EQ(passive.Won, passive.Games) << passive.Capped << " capped";
  std::printf("the easy general: %d of %d won against the greedy baseline, %d of %d against the random player\n",
              greedy.Won, greedy.Games, random.Won, random.Games);
}

TEST(SelfPlay, TheSameSeedPlaysTheSameGame) {
  const std::string map = BRINDLEMARK_SOURCE_DIR "/brindlemark/maps/river.map";
  for (const auto against : {selfplay::Opponent::Random, selfplay::Opponent::Greedy}) {
    const selfplay::MatchResult a = selfplay::Play({map, kRed, against, 7});
    const selfplay::MatchResult b = selfplay::Play({map, kRed, against, 7});
    EXPECT_EQ(a.Won, b.Won);
    EXPECT_EQ(a.Turns, b.Turns);
  }
}

}  // namespace
}  // namespace brindlemark
