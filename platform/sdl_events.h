// Turns SDL's window events into the counters of platform::Input.
#pragma once

#include "platform/input.h"

namespace platform {

// Processes every pending SDL event into `input`.
void pump_sdl_events(Input& input);

// Our key code for an SDL key: letters and digits as upper-case ASCII, Escape 27, Space 32, other ASCII keys
// as themselves; -1 for keys without a code.
int key_code_from_sdl(int sdl_key);

}  // namespace platform
