// Whole games of the colour-territory game between the computer's levels and a person-like player, without a
// window: boards dealt from fixed seeds, every move made and counted by the game's own rules. Used by the
// pellicor_selfplay tool, the levels' test and the benchmark.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "pellicor/state.h"

namespace pellicor_selfplay {

// A player: the colour it names for its side (1 or 2) in a position.
struct Contender {
  std::string name;
  std::function<int(const pellicor::Game& game, int player)> choose;
};

// The computer at a level, 1 to pellicor::kLevels.
Contender Level(int level);
// A person who takes the most cells each move: the greedy choice for whichever side it plays.
Contender PersonLike();

// No game needs this many moves (each takes a cell or changes a colour, and a colour never stays held); more
// would mean two players that keep from taking anything.
inline constexpr int kMoveCap = 1000;

struct Match {
  std::uint64_t seed = 1;  // deals the board
  int first = 1;           // the player who moves first
};

struct MatchResult {
  int winner = 0;  // 1 or 2; 0 when the game reached kMoveCap
  int moves = 0;
};

// Deals the board of `match.seed`, lets `match.first` begin, and plays player 1 and player 2 to the end.
// `moving`, when given, is shown each position and the player about to move in it (the benchmark collects them).
MatchResult Play(const Match& match, const Contender& player1, const Contender& player2,
                 const std::function<void(const pellicor::Game& before, int player)>& moving = {});

// Games added up from one contender's side.
struct Tally {
  int games = 0;
  int won = 0;
  int capped = 0;
  long moves = 0;

  void Add(const MatchResult& result, int side);
  double WinRate() const { return games ? 100.0 * won / games : 0; }
  double AverageMoves() const { return games ? static_cast<double>(moves) / games : 0; }
};

// `contender` against `opponent` on the boards of seeds first_seed .. first_seed + seeds − 1, four games a
// board: either side as player 1, either player moving first.
Tally PlayBothWays(const Contender& contender, const Contender& opponent, std::uint64_t first_seed, int seeds);

// The computer against the person as in the game: the computer is player 2, the person player 1, two games a
// board with either moving first.
Tally PlayAsInTheGame(const Contender& computer, const Contender& person, std::uint64_t first_seed, int seeds);

}  // namespace pellicor_selfplay
