// Turns and commands: end of turn (Space), strike (right button), select or move (left button) and the
// victory test, applied once per frame while no side has won.
#pragma once

#include "platform/input.h"
#include "platform/random.h"

namespace brindlemark {

struct Game;

void RunCommands(Game& game, platform::Input& input, platform::Random& random);

}  // namespace brindlemark
