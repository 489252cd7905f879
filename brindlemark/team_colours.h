// The two sides' colours: the game writes each unit's health label and tints the reach markers in them, and
// the art tool paints the sides' shields of the application icon in them, so both always agree.
#pragma once

#include "platform/colour.h"

namespace brindlemark {

inline constexpr platform::Rgb kBlueColour{80, 100, 200};
inline constexpr platform::Rgb kRedColour{200, 100, 80};

}  // namespace brindlemark
