// Turns SDL's window events into the counters of platform::Input.
#pragma once

#include "platform/input.h"
#include "platform/present_gate.h"
#include "platform/viewport.h"

namespace platform {

// Processes every pending SDL event into `input`, with pointer positions turned into game pixels; window
// events that may have spoiled the window's content tell `gate`, so the next frame is shown again.
void pump_sdl_events(Input& input, const Viewport& viewport, PresentGate& gate);

// Our key code for an SDL key: letters and digits as upper-case ASCII, Escape 27, Space 32, other ASCII keys
// as themselves; -1 for keys without a code.
int key_code_from_sdl(int sdl_key);

}  // namespace platform
