// selfplay: plays the computer general against the passive, the random and the greedy baseline on every
// shipped map, from both sides, with fixed seeds, and prints its win rates and the average game length.
// Both levels of the general play, and a table of their win rates ends the report.
// Usage: selfplay [GAMES_PER_SIDE [MAPS_FOLDER]]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/failure.h"
#include "selfplay.h"

namespace {

constexpr int kDefaultGames = 25;
constexpr std::uint64_t kFirstSeed = 1000;

using selfplay::Tally;

void PrintRow(const std::string& what, const Tally& tally) {
  std::printf("  %-24s %4d games  won %5.1f %%  capped %3d  average length %5.1f turns\n", what.c_str(), tally.Games,
              tally.WinRate(), tally.Capped, tally.AverageTurns());
}

}  // namespace

int main(int argc, char** argv) {
  const int games = argc > 1 ? std::atoi(argv[1]) : kDefaultGames;
  const std::string folder = argc > 2 ? argv[2] : BRINDLEMARK_MAPS_DIR;
  if (games <= 0) {
    std::fprintf(stderr, "usage: selfplay [GAMES_PER_SIDE [MAPS_FOLDER]]\n");
    return 2;
  }
  const auto maps = selfplay::MapsIn(folder);
  if (maps.empty()) return platform::failed("selfplay", folder + ": no .map files");
  constexpr brindlemark::TLevel kLevels[] = {brindlemark::TLevel::Normal, brindlemark::TLevel::Easy};
  constexpr selfplay::Opponent kOpponents[] = {selfplay::Opponent::Passive, selfplay::Opponent::Random,
                                               selfplay::Opponent::Greedy};
  std::string summary;
  for (const auto level : kLevels) {
    std::printf("the %s computer general, %d games per map and side, seeds %llu.., cap %d turns (both sides')\n",
                brindlemark::LevelName(level), games, static_cast<unsigned long long>(kFirstSeed), selfplay::kTurnCap);
    char row[128];
    std::snprintf(row, sizeof row, "  %-8s", brindlemark::LevelName(level));
    summary += row;
    for (const auto against : kOpponents) {
      std::printf("against the %s baseline:\n", selfplay::Name(against));
      Tally all;
      for (const std::string& map : maps) {
        for (const int team : {brindlemark::kBlue, brindlemark::kRed}) {
          Tally side;
          for (int g = 0; g < games; ++g) side.Add(selfplay::Play({map, team, against, kFirstSeed + g, level}));
          const std::string name = map.substr(map.find_last_of('/') + 1);
          PrintRow(name + (team == brindlemark::kBlue ? " as Blue" : " as Red"), side);
          all.Add(side);
        }
      }
      PrintRow("all", all);
      std::snprintf(row, sizeof row, "  %7.1f %%", all.WinRate());
      summary += row;
    }
    summary += "\n";
  }
  std::printf("games won, by level and baseline:\n  %-8s  %9s  %9s  %9s\n%s", "level", "passive", "random", "greedy",
              summary.c_str());
  return 0;
}
