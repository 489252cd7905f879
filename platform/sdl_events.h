// Turns SDL's window events into the counters of platform::Input.
#pragma once

#include <functional>

#include "platform/input.h"
#include "platform/present_gate.h"
#include "platform/viewport.h"

namespace platform {

// Processes every pending SDL event into `input`, with pointer positions turned into game pixels; window
// events that may have spoiled the window's content tell `gate`, so the next frame is shown again. When the
// window's size changes, `refit` places the picture anew before the events after it are read, and the pointer,
// even one that did not move, is placed again through the new viewport.
void pump_sdl_events(Input& input, const Viewport& viewport, PresentGate& gate, const std::function<void()>& refit);

// Our key code for an SDL key: letters and digits as upper-case ASCII, Escape 27, Space 32, other ASCII keys
// as themselves (Tab 9, Enter 13, the keypad's Enter too), the arrows as kKeyLeft..kKeyDown; -1 for keys
// without a code.
int key_code_from_sdl(int sdl_key);

}  // namespace platform
