// Headless games between the computer's levels and a person-like player; see selfplay.h.
#include "selfplay.h"

#include "pellicor/board.h"
#include "pellicor/computer.h"
#include "pellicor/lookahead.h"
#include "platform/random.h"

namespace pellicor_selfplay {

// Plays whole games in memory, asking each Contender for a colour through its `choose` function,
// so Play needs no knowledge of what kind of player it drives. PlayBothWays and PlayAsInTheGame
// call Play for each seed and starting player, and Tally sums the results from one side's view.
// Each Play call builds its own board and random source.
Contender Level(int level) {
  return {"level " + std::to_string(level),
          [level](const pellicor::Game& game, int player) { return pellicor::LevelMove(game, player, level); }};
}

Contender PersonLike() { return {"person-like greedy", pellicor::GreedyMove}; }

MatchResult Play(const Match& match, const Contender& player1, const Contender& player2,
                 const std::function<void(const pellicor::Game& before, int player)>& moving) {
  pellicor::Game game;
  platform::SeededRandom random(match.seed);
  pellicor::NewBoard(game, random);
  game.Screen = pellicor::kTwoPersonGame;
  MatchResult result;
  // 3 - player swaps 1 and 2. When the cap ends the loop, result.winner keeps its default 0.
  for (int player = match.first; result.moves < kMoveCap; player = 3 - player) {
    if (moving) moving(game, player);
    const int colour = (player == 1 ? player1 : player2).choose(game, player);
    pellicor::Capture(game, player, colour);
    ++result.moves;
    pellicor::CountCells(game);
    if (game.Screen == pellicor::kGameOver) {
      // Whoever moved last, player 2 gets a finished game unless Cells1 is above kWinningCount.
      result.winner = game.Cells1 > pellicor::kWinningCount ? 1 : 2;
      break;
    }
  }
  return result;
}

// A capped game still counts in `games`, so it lowers WinRate: 6 wins, 3 losses and 1 capped give
// 60 %.
void Tally::Add(const MatchResult& result, int side) {
  ++games;
  won += result.winner == side ? 1 : 0;
  capped += result.winner == 0 ? 1 : 0;
  moves += result.moves;
}

Tally PlayBothWays(const Contender& contender, const Contender& opponent, std::uint64_t first_seed, int seeds) {
  Tally tally;
  for (int s = 0; s < seeds; ++s) {
    for (const int side : {1, 2}) {
      for (const int first : {1, 2}) {
        // The seed ignores side and first, so all four games start from the same deal.
        const Match match{first_seed + static_cast<std::uint64_t>(s), first};
        const MatchResult result = side == 1 ? Play(match, contender, opponent) : Play(match, opponent, contender);
        tally.Add(result, side);
      }
    }
  }
  return tally;
}

Tally PlayAsInTheGame(const Contender& computer, const Contender& person, std::uint64_t first_seed, int seeds) {
  Tally tally;
  for (int s = 0; s < seeds; ++s) {
    for (const int first : {1, 2}) {
      // The 2 must match the computer's place as second player in this call.
      tally.Add(Play({first_seed + static_cast<std::uint64_t>(s), first}, person, computer), 2);
    }
  }
  return tally;
}

}  // namespace pellicor_selfplay
