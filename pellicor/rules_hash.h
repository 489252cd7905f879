// A hash of pellicor's rules: everything that decides what any move does from now on (every cell's colour and
// owner, whose move it is, the two territories' counts, the board's number and the move's) and the state of the
// random numbers that deal the next board. Two machines playing one game compare it after every move.
#pragma once

#include <cstdint>

#include "pellicor/state.h"
#include "platform/random.h"

namespace pellicor {

// `board` and `move` count from 1: the board on the table and the moves made on it.
std::uint64_t RulesHash(const Game& game, std::int32_t board, std::int32_t move, const platform::SeededRandom& random);

}  // namespace pellicor
