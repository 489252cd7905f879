// pellicor_selfplay: plays the computer's levels against level 1 and against a person-like player that takes the
// most cells each move, on boards dealt from fixed seeds, and prints the win rates.
// Usage: pellicor_selfplay [BOARDS]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/pellicor_selfplay/selfplay.h"

namespace {

constexpr int kDefaultBoards = 100;
constexpr std::uint64_t kFirstSeed = 5000;

void PrintRow(const std::string& what, const pellicor_selfplay::Tally& tally) {
  std::printf("  %-36s %5d games  won %5.1f %%  capped %3d  average length %5.1f moves\n", what.c_str(), tally.games,
              tally.WinRate(), tally.capped, tally.AverageMoves());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  const int boards = argc > 1 ? std::atoi(argv[1]) : kDefaultBoards;
  if (boards <= 0) {
    std::fprintf(stderr, "usage: pellicor_selfplay [BOARDS]\n");
    return 2;
  }
  namespace sp = pellicor_selfplay;
  std::printf("pellicor self-play, %d boards from seed %llu\n", boards, static_cast<unsigned long long>(kFirstSeed));
  std::printf("both ways (either side as player 1, either player first, 4 games a board):\n");
  PrintRow("level 2 against level 1", sp::PlayBothWays(sp::Level(2), sp::Level(1), kFirstSeed, boards));
  PrintRow("level 3 against level 1", sp::PlayBothWays(sp::Level(3), sp::Level(1), kFirstSeed, boards));
  PrintRow("level 3 against level 2", sp::PlayBothWays(sp::Level(3), sp::Level(2), kFirstSeed, boards));
  std::printf("as in the game (the computer player 2, either player first, 2 games a board):\n");
  for (int level = 1; level <= 3; ++level) {
    PrintRow("level " + std::to_string(level) + " against person-like greedy",
             sp::PlayAsInTheGame(sp::Level(level), sp::PersonLike(), kFirstSeed, boards));
  }
  return 0;
}
