// Times the computer general's thinking and prints the figures: for whole headless games against the random
// and the greedy baseline on every shipped map, from both sides, the time all of one turn's decisions take
// (every step of the general in that turn, choosing each unit's action included). Needs no display.
// Run: build/.../bench/brindlemark/general_bench [GAMES_PER_SIDE [MAPS_FOLDER]]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "selfplay.h"
#include "support/measure.h"

namespace {

constexpr int kDefaultGames = 10;
constexpr std::uint64_t kFirstSeed = 5000;

using support::Percentile;

}  // namespace

int main(int argc, char** argv) {
  const int games = argc > 1 ? std::atoi(argv[1]) : kDefaultGames;
  const std::string folder = argc > 2 ? argv[2] : BRINDLEMARK_MAPS_DIR;
  const auto maps = selfplay::MapsIn(folder);
  if (games <= 0 || maps.empty()) {
    std::fprintf(stderr, "general_bench: no games to play (%d per side, %zu maps in %s)\n", games, maps.size(),
                 folder.c_str());
    return 1;
  }
  for (const auto against : {selfplay::Opponent::Random, selfplay::Opponent::Greedy}) {
    std::vector<double> turns;
    for (const std::string& map : maps)
      for (const int team : {brindlemark::kBlue, brindlemark::kRed})
        for (int g = 0; g < games; ++g)
          selfplay::Play({map, team, against, kFirstSeed + g}, [&](double micros) { turns.push_back(micros); });
    std::printf("a whole turn's decisions, against the %s baseline, %zu turns of %d games:\n", selfplay::Name(against),
                turns.size(), games * 2 * static_cast<int>(maps.size()));
    std::printf("  median %.1f us   90th percentile %.1f us   99th percentile %.1f us   slowest %.1f us\n",
                Percentile(turns, 0.5), Percentile(turns, 0.9), Percentile(turns, 0.99), Percentile(turns, 1.0));
  }
  return 0;
}
