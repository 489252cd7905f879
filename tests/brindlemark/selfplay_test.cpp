// Whole headless games of the computer general against the two baselines, on every shipped map and from both
// sides, with fixed seeds: it must win nearly all against the random player and most against the greedy one.
#include <gtest/gtest.h>

#include "selfplay.h"

namespace brindlemark {
namespace {

constexpr int kSeedsPerSide = 3;
constexpr std::uint64_t kFirstSeed = 1000;

struct Record {
  int games = 0;
  int won = 0;
  int capped = 0;
};

Record PlayAll(selfplay::Opponent against) {
  Record record;
  for (const std::string& map : selfplay::MapsIn(BRINDLEMARK_SOURCE_DIR "/brindlemark/maps")) {
    for (const int team : {kBlue, kRed}) {
      for (int seed = 0; seed < kSeedsPerSide; ++seed) {
        const selfplay::MatchResult result = selfplay::Play({map, team, against, kFirstSeed + seed});
        EXPECT_EQ(result.OwnHealthLost, 0) << map << " side " << team << " seed " << seed;
        ++record.games;
        record.won += result.Won;
        record.capped += result.Capped;
      }
    }
  }
  return record;
}

TEST(SelfPlay, WinsNearlyEveryGameAgainstTheRandomPlayer) {
  const Record record = PlayAll(selfplay::Opponent::Random);
  ASSERT_EQ(record.games, 4 * 2 * kSeedsPerSide);  // four shipped maps
  EXPECT_GE(record.won * 100, 95 * record.games) << record.won << " of " << record.games;
  std::printf("against the random player: %d of %d won, %d capped\n", record.won, record.games, record.capped);
}

TEST(SelfPlay, WinsMostGamesAgainstTheGreedyBaseline) {
  const Record record = PlayAll(selfplay::Opponent::Greedy);
  ASSERT_EQ(record.games, 4 * 2 * kSeedsPerSide);
  EXPECT_GE(record.won * 100, 70 * record.games) << record.won << " of " << record.games;
  std::printf("against the greedy baseline: %d of %d won, %d capped\n", record.won, record.games, record.capped);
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
