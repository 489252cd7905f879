// The computer's levels beside the greedy ComputerMove. Level 2 weighs each colour by the person's best reply to
// it; level 3 searches eight moves deep and, when it finds itself well behind, plays for the replies a person is
// likely to make. Both judge positions by territory and reach. No randomness: a position always gives one colour.
#pragma once

#include "pellicor/cell_sets.h"
#include "pellicor/state.h"

namespace pellicor {

inline constexpr int kLevels = 3;

// The colour the computer of `level` (1 to kLevels) names for `player` (1 or 2); level 1 is GreedyMove.
// `game` is left alone.
int LevelMove(const Game& game, int player, int level);

// The colour that takes the most cells for `player`, the lowest on a tie: the greedy choice, on cell sets. The
// lookahead expects it of a person.
int TakesMost(const SetBoard& board, int player);

}  // namespace pellicor
