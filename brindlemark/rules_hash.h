// A hash of a battle's rules: everything that decides what any order does from now on (the battlefield, every
// unit's side, kind, health, tile and what it has done this turn, whose turn it is, the selection, the victory's
// count, the last strike, the frame) and the state of the battle's random numbers. Two machines playing one
// battle compare it at the end of every turn; what only shows (the view, a walk's steps, the sparks) is left out.
#pragma once

#include <cstdint>

#include "platform/random.h"

namespace brindlemark {

struct Game;

std::uint64_t RulesHash(const Game& game, const platform::SeededRandom& random);

}  // namespace brindlemark
